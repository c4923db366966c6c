#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# A burst of alerts through Prometheus Alertmanager and webhook, started from the shipped
# receiver, hook and unit (tests/alertmanager_fixture.sh), against one modem: N alerts of a code
# each, posted at once and again every minute as Prometheus does, with group_wait 0 in the
# benchmark's copy of alertmanager.yml so that every notification goes out at once. For each N:
# the time from the post to the last page's hang-up, the pages, records and requests per alert,
# and the most summora-notify running at once. Prints figures; fails nothing.
#
#   bench_alertmanager_burst.sh ROOT [N...]
#
# ROOT is / for the installed package, or a folder the build was installed into with
# DESTDIR=ROOT and the prefix /usr. N is 10, 50 and 200 unless given. Each burst has a modem,
# an Alertmanager, a webhook and a data folder of its own, so the bursts run side by side; the
# largest sets the time (some 10 s a page, one after another).
set -u
root=${1%/}
shift

if [ "${1:-}" != --one ]; then
    [ $# -gt 0 ] || set -- 10 50 200
    out=$(mktemp -d)
    for n in "$@"; do
        sh "$0" "$root" --one "$n" >"$out/$n" 2>&1 &
    done
    wait
    version=$(prometheus-alertmanager --version 2>&1 | sed -n '1s/.*version \([^ ]*\).*/\1/p')
    echo "Alertmanager $version, webhook $(webhook -version | sed 's/.* //'), a burst of N alerts, group_wait 0"
    echo "     N  to the last page  per page  pages/alert  records/alert  requests/alert  most at once"
    for n in "$@"; do
        cat "$out/$n"
    done
    rm -rf "$out"
    exit 0
fi

n=$2
. "$(dirname "$0")/../tests/alertmanager_fixture.sh"

timed_config group_wait 0s
start_paging burst
codes=$(seq 1000 $((999 + n)))
starts_at=$(alert_time)
posted=$(now)
# shellcheck disable=SC2086
keep_firing "$am_port" $codes

# Until every alert has a page and no summora-notify is left: the most that ran at once.
most=0
give_up=$(($(date +%s) + n * 30))
while [ "$(pages_recorded)" -lt "$n" ] || [ "$(notify_running)" != 0 ]; do
    running=$(notify_running)
    [ "$running" -gt "$most" ] && most=$running
    if [ "$(date +%s)" -gt "$give_up" ]; then
        printf '%6d  gave up: %d pages recorded, %d summora-notify running\n' "$n" \
            "$(pages_recorded)" "$running"
        exit 0
    fi
    sleep 0.5
done

last=$(grep ' ATH$' "$tmp/sim.log" | tail -n 1 | cut -d' ' -f1)
requests=$(grep -c ' | POST /hooks/summora$' "$tmp/webhook.log")
awk -v n="$n" -v posted="$posted" -v last="$last" -v pages="$(messages_seen)" \
    -v records="$(history | wc -l)" -v requests="$requests" -v most="$most" 'BEGIN {
        span = last - posted
        printf "%6d  %14.1f s  %6.2f s  %11.2f  %13.2f  %14.2f  %12d\n", n, span, span / n,
            pages / n, records / n, requests / n, most
    }'
exit 0
