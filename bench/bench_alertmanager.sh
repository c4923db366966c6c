#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# The time from posting an alert to Prometheus Alertmanager to the dial command on the modem's
# line, through the shipped receiver, hook and unit (tests/alertmanager_fixture.sh), against the
# route's group_wait, which Alertmanager waits on purpose before the first notification of a
# group. Prints figures; fails nothing.
#
#   bench_alertmanager.sh ROOT [RUNS]
#
# ROOT is / for the installed package, or a folder the build was installed into with
# DESTDIR=ROOT and the prefix /usr. RUNS alerts (5 by default) are posted one after another, each
# with a code of its own, so each is a group of its own and waits group_wait.
set -u
root=${1%/}
runs=${2:-5}
. "$(dirname "$0")/../tests/alertmanager_fixture.sh"

start_paging bench

: >"$tmp/times"
run=1
while [ $run -le "$runs" ]; do
    posted=$(now)
    post_alert "$am_port" "\"pager_code\":\"$((900 + run))\""
    wait_until $((group_wait + 60)) at_least hang_ups_seen $run ||
        { echo "the page of alert $run did not go out: $(commands_seen)"; exit 1; }
    # The time the dial command's line came from the simulator.
    dialled=$(grep ' ATDT 5551212;$' "$tmp/sim.log" | sed -n "${run}p" | cut -d' ' -f1)
    awk -v posted="$posted" -v dialled="$dialled" 'BEGIN { printf "%.3f\n", dialled - posted }' \
        >>"$tmp/times"
    run=$((run + 1))
done

version=$(prometheus-alertmanager --version 2>&1 | sed -n '1s/.*version \([^ ]*\).*/\1/p')
echo "Alertmanager $version, webhook $(webhook -version | sed 's/.* //'), $runs alerts one after another"
echo "posting the alert to the dial command, against the route's group_wait of ${group_wait} s:"
sort -n "$tmp/times" | awk -v wait="$group_wait" '
    { t[NR] = $1 }
    END {
        median = (NR % 2) ? t[(NR + 1) / 2] : (t[NR / 2] + t[NR / 2 + 1]) / 2
        printf "  median %.3f s, min %.3f s, max %.3f s\n", median, t[1], t[NR]
        printf "  beyond group_wait: median %.0f ms, min %.0f ms, max %.0f ms\n",
            (median - wait) * 1000, (t[1] - wait) * 1000, (t[NR] - wait) * 1000
    }'
exit 0
