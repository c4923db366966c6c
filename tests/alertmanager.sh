#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Paging from Prometheus Alertmanager through the files the package ships for it
# (/usr/share/doc/summora/examples/alertmanager/): alerts are posted to Alertmanager's API, and
# what the modem simulator received and the page history are checked. Everything listens on the
# loopback interface, on ports chosen at run time.
#
#   alertmanager.sh ROOT PART
#
# ROOT is / for the installed package, or a folder the build was installed into with
# DESTDIR=ROOT and the prefix /usr. PART is one of:
#   routes    a pager_code label pages the Auto Notify contact with that code, a route naming a
#             contact pages that one, an alert without the label pages the stored message, and
#             at night the night's contact is paged instead
#   busy      a line busy at the first call: Alertmanager tries again, and the page goes out once
#   cluster   the alert posted to both Alertmanagers of a two-peer cluster, the page taking its
#             full length (a 10 s pager delay): one page
#   resolved  a page, then its alert resolved: nobody is paged when Alertmanager next looks
#   refused   requests without the token, with a wrong one, or of a resolved alert page nobody
#             and are answered 401, and so is every request where the token was left empty; a
#             label that cannot be passed to a program pages nobody, and webhook's log says why
# Exits 77 (skipped) when Alertmanager, webhook, curl or socat is not installed.
set -u
root=${1%/}
part=$2
. "$(dirname "$0")/alertmanager_fixture.sh"

# expect_quiet SECONDS: no page starts meanwhile.
expect_quiet() {
    before=$(commands_seen)
    sleep "$1"
    [ "$(commands_seen)" = "$before" ] || fail "the modem was called again: $(commands_seen)"
}

# --- routes

run_routes() {
    start_paging day
    post_alert "$am_port" '"pager_code":"911"'
    post_alert "$am_port" '"team":"database"'
    post_alert "$am_port" ''
    # Three pages at once take the modem in turn.
    expect_pages 3 90 "three pages did not go out"
    expect_quiet 5
    expected=$(printf '%s\n' "Joe|5551212|911|paged" "Ann Lee|5550101|2|paged" \
        "Joe|5551212|9115569|paged" | LC_ALL=C sort)
    [ "$(history | LC_ALL=C sort)" = "$expected" ] ||
        fail "by day, the pages recorded are: $(history_line)"
    for pair in "5551212;|911#;" "5550101;|2#;" "5551212;|9115569#;"; do
        [ "$(commands_seen | grep -o "ATDT ${pair%|*} ATDT ${pair#*|} ATH" | wc -l)" = 1 ] ||
            fail "the modem did not get the page ${pair} once: $(commands_seen)"
    done
    [ "$(messages_seen)" = 3 ] || fail "the modem got $(messages_seen) messages: $(commands_seen)"

    # The same alert at night: the night's contact, and nobody else.
    : >"$data/pagelog.dzr"
    set -f
    # shellcheck disable=SC2046
    start_alertmanager night "$night_zone" $(shipped_args one)
    set +f
    post_alert "$am_port" '"service":"backup"'
    expect_pages 1 30 "at night the page did not go out"
    expect_quiet 5
    [ "$(history)" = "Bob Stone|5550202|3|paged" ] ||
        fail "at night, the pages recorded are: $(history_line)"
}

# --- busy

run_busy() {
    start_paging one --result BUSY --result OK
    post_alert "$am_port" '"pager_code":"911"'
    expect_pages 1 60 "the page did not go out"
    expect_quiet 10
    [ "$(commands_seen)" = "ATDT 5551212; ATH ATDT 5551212; ATDT 911#; ATH " ] ||
        fail "the modem received: $(commands_seen)"
    [ "$(history_line)" = "Joe|5551212|911|busy Joe|5551212|911|paged " ] ||
        fail "the page history holds: $(history_line)"
    # The second call was Alertmanager's: summora-notify tried once and answered the busy line.
    grep -q 'Notify attempt failed, will retry later.*answered BUSY' "$tmp/one.log" ||
        fail "Alertmanager did not try again: $(grep -i notify "$tmp/one.log")"
    grep -q 'Notify success.*attempts=2' "$tmp/one.log" ||
        fail "Alertmanager's second try was not the page: $(grep -i notify "$tmp/one.log")"
}

# --- cluster

run_cluster() {
    start_simulator
    make_alert_data 10
    start_webhook
    # The shipped command line of both peers, each naming the other.
    ARGS=$(shipped_args pair)
    peer_timeout=$(seconds "$(printf '%s\n' "$ARGS" | sed -nE 's/.*--cluster\.peer-timeout=([0-9]+[sm]).*/\1/p')")
    [ -n "$peer_timeout" ] || fail "prometheus-alertmanager.default sets no --cluster.peer-timeout"
    free_port
    gossip_a=$free
    free_port
    gossip_b=$free
    peer_args() {  # OWN OTHER
        printf '%s\n' "$ARGS" | sed -e "s#--cluster.listen-address=0.0.0.0:9094#--cluster.listen-address=127.0.0.1:$1#" \
            -e "s#--cluster.peer=alertmanager-2.example.org:9094#--cluster.peer=127.0.0.1:$2#"
    }
    set -f
    # shellcheck disable=SC2046
    start_alertmanager first "$day_zone" $(peer_args "$gossip_a" "$gossip_b")
    first=$am_port
    # shellcheck disable=SC2046
    start_alertmanager second "$day_zone" $(peer_args "$gossip_b" "$gossip_a")
    second=$am_port
    set +f
    peers() {
        [ "$(curl -sf "http://127.0.0.1:$1/api/v2/status" | grep -o '"address":' | wc -l)" = 2 ]
    }
    wait_until 30 peers "$first" && wait_until 30 peers "$second" ||
        fail "the two Alertmanagers did not join: $(cat "$tmp/first.log")"

    posted=$(now)
    post_alert "$first" '"pager_code":"911"'
    post_alert "$second" '"pager_code":"911"'
    expect_pages 1 60 "the page did not go out"
    # The second peer looks once its wait is over: by then the first's page must be known.
    sleep_until "$posted" $((group_wait + peer_timeout + 15))
    [ "$(commands_seen)" = "ATDT 5551212; ATDT 911#; ATH " ] ||
        fail "the modem received: $(commands_seen)"
    [ "$(history)" = "Joe|5551212|911|paged" ] ||
        fail "the page history holds: $(history_line)"
}

# --- resolved

run_resolved() {
    start_paging one
    posted=$(now)
    post_alert "$am_port" '"pager_code":"911"'
    expect_pages 1 30 "the page did not go out"
    # Resolved now: the next look at the group, a group_interval after the page, finds it so.
    post_alert "$am_port" '"pager_code":"911"' "$(date -u +%Y-%m-%dT%H:%M:%S.000Z)"
    sleep_until "$posted" $((group_wait + group_interval + 15))
    [ "$(commands_seen)" = "ATDT 5551212; ATDT 911#; ATH " ] ||
        fail "the modem received: $(commands_seen)"
    [ "$(history)" = "Joe|5551212|911|paged" ] ||
        fail "the page history holds: $(history_line)"
    # Not even sent: the hook would refuse it, but Alertmanager would log that as a failure.
    ! grep -q 'Notify attempt failed\|Notify for alerts failed' "$tmp/one.log" ||
        fail "Alertmanager sent the resolved alert: $(grep -i notify "$tmp/one.log")"
}

# --- refused

run_refused() {
    start_simulator
    make_alert_data 0
    start_webhook
    firing='{"receiver":"auto-notify","status":"firing","commonLabels":{"pager_code":"911"}}'
    resolved='{"receiver":"auto-notify","status":"resolved","commonLabels":{"pager_code":"911"}}'
    for case in "no token||$firing" "a wrong token|Bearer $token-x|$firing" \
        "the token of a resolved alert|Bearer $token|$resolved"; do
        what=${case%%|*}
        rest=${case#*|}
        answer=$(post_hook "${rest%%|*}" "${rest#*|}")
        [ "$answer" = 401 ] || fail "$what: answered $answer, not 401"
    done
    # A NUL in a label: no program can be started with it, and webhook's log says so.
    answer=$(post_hook "Bearer $token" \
        '{"receiver":"auto-notify","status":"firing","commonLabels":{"pager_code":"9\u00001"}}')
    [ "$answer" = 500 ] || fail "a NUL in a label: answered $answer, not 500"
    wait_until 2 grep -q 'invalid argument' "$tmp/webhook.log" ||
        fail "webhook's log does not say why a NUL in a label paged nobody: $(cat "$tmp/webhook.log")"
    sleep 2
    [ -z "$(commands_seen)" ] || fail "the modem received: $(commands_seen)"
    [ -z "$(history)" ] || fail "the page history holds: $(history_line)"

    # The same request with the token pages: the hook itself works.
    answer=$(post_hook "Bearer $token" "$firing")
    [ "$answer" = 200 ] || fail "with the token: answered $answer: $(cat "$tmp/answer")"
    wait_until 5 at_least hang_ups_seen 1
    [ "$(commands_seen)" = "ATDT 5551212; ATDT 911#; ATH " ] ||
        fail "with the token, the modem received: $(commands_seen)"

    # The hook made with an empty token (the guide's steps with $token unset): nobody may page,
    # whether sending "Bearer" with nothing after it or nothing at all.
    start_webhook ''
    for authorization in 'Bearer ' 'Bearer' ''; do
        answer=$(post_hook "$authorization" "$firing")
        [ "$answer" = 401 ] ||
            fail "with the token left empty, '$authorization' was answered $answer, not 401"
    done
    sleep 1
    [ "$(messages_seen)" = 1 ] || fail "with the token left empty, the modem received: $(commands_seen)"
}

case $part in
    routes) run_routes ;;
    busy) run_busy ;;
    cluster) run_cluster ;;
    resolved) run_resolved ;;
    refused) run_refused ;;
    *)
        echo "usage: $0 ROOT routes|busy|cluster|resolved|refused"
        exit 2
        ;;
esac
[ $status = 0 ] && echo "PASS: $part"
exit $status
