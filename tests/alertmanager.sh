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
#   retry     a line busy three times, then a page still waiting its pager delay when
#             Alertmanager gives up on it and sends the notification again: one page
#   restart   webhook restarted as systemctl restart does it, after the message went out:
#             Alertmanager tries again, and the page is not sent again
#   split     two Alertmanagers of a pair whose gossip is cut (nftables in a network namespace of
#             the test's own; where it cannot run, two that are not told of each other), each
#             sending the alert: one page
#   failover  the first Alertmanager of a pair killed 3 s after the dial: the second sends the
#             alert, and the page goes out once
#   burst     50 alerts at once, with group_wait 0, against one modem: each paged once, and the
#             page history holds one record for each
#   payload   notifications larger than one argument may hold (many alerts; one alert with a
#             long description) page, each once, and webhook leaves no file of them behind
#   guide     the guide's steps as written, in a folder standing for /etc, systemd's part played
#             here: an empty token is refused, Debian's files are kept, the test alert pages and
#             the hook's journal shows it; an Alertmanager with the guide's password refuses
#             alerts without it; and the guide's undoing leaves Debian's files as they were
# Exits 77 (skipped) when Alertmanager, webhook, curl or socat is not installed.
set -u
root=${1%/}
part=$2

# split cuts the gossip of its pair with nftables, in a network namespace of its own (root makes
# it itself; another user through a user namespace), so that the machine's own rules stay as
# they are.
if [ "$part" = split ] && [ -z "${SUMMORA_ALERTMANAGER_NETNS:-}" ] &&
    command -v nft >/dev/null && command -v ip >/dev/null && command -v unshare >/dev/null; then
    userns=
    [ "$(id -u)" = 0 ] || userns=-r
    if unshare $userns --net sh -c 'ip link set lo up && nft list ruleset' >/dev/null 2>&1; then
        SUMMORA_ALERTMANAGER_NETNS=1 exec unshare $userns --net sh -c 'ip link set lo up && exec sh "$@"' \
            sh "$0" "$@"
    fi
fi

. "$(dirname "$0")/alertmanager_fixture.sh"

# expect_quiet SECONDS: no page starts meanwhile (the simulator's lines of a page that has just
# ended may still come).
expect_quiet() {
    before=$(calls_seen)
    sleep "$1"
    [ "$(calls_seen)" = "$before" ] || fail "the modem was called again: $(commands_seen)"
}

calls_seen() {
    grep -c ' ATDT *[0-9]*;$' "$tmp/sim.log"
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
    start_pair "$day_zone"
    # Each peer takes the moment the alert came for its start, as when each has it from a
    # Prometheus of its own: the two notifications are not the same alert to summora-notify,
    # and the peer timeout alone keeps the second from paging.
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
    # Notifications as Alertmanager posts them, with what identifies them.
    alerts='"groupKey":"{}:{pager_code=\"911\"}","alerts":[{"status":"firing","fingerprint":"5d1d0e9a0c9ab5d2","startsAt":"2026-01-01T00:00:00Z"}]'
    firing='{"receiver":"auto-notify","status":"firing",'$alerts',"commonLabels":{"pager_code":"911"}}'
    resolved='{"receiver":"auto-notify","status":"resolved",'$alerts',"commonLabels":{"pager_code":"911"}}'
    for case in "no token||$firing" "a wrong token|Bearer $token-x|$firing" \
        "the token of a resolved alert|Bearer $token|$resolved"; do
        what=${case%%|*}
        rest=${case#*|}
        answer=$(post_hook "${rest%%|*}" "${rest#*|}")
        [ "$answer" = 401 ] || fail "$what: answered $answer, not 401"
    done
    # A NUL in a label: no program can be started with it, and webhook's log says so.
    answer=$(post_hook "Bearer $token" \
        '{"receiver":"auto-notify","status":"firing",'$alerts',"commonLabels":{"pager_code":"9\u00001"}}')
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

# --- retry

run_retry() {
    # group_interval 25 s in the test's copy instead of the shipped 5 minutes: the same story in
    # a minute.
    timed_config group_interval 25s
    interval=25
    start_simulator --result BUSY --result BUSY --result BUSY --result OK
    # A pager delay that outlasts the rest of group_interval: the page is still waiting to key
    # in the message when Alertmanager gives up on its request.
    make_alert_data 25
    start_webhook
    set -f
    # shellcheck disable=SC2046
    start_alertmanager retry "$day_zone" $(shipped_args one)
    set +f
    post_alert "$am_port" '"pager_code":"911"'
    # Alertmanager tries again after each busy line; the fourth try pages, and outlives the
    # notification's time: Alertmanager gives up on it and sends the notification again.
    wait_until $((group_wait + interval + 10)) grep -q 'context deadline exceeded' "$tmp/retry.log" ||
        fail "Alertmanager did not give up on the page: $(grep -i notify "$tmp/retry.log")"
    # The notification sent again is answered once the page it found under way has gone out,
    # and so is the one given up on.
    wait_until $((interval + 60)) at_least answered 2 ||
        fail "the notification sent again was not answered: $(grep -i notify "$tmp/retry.log")"
    expect_one_page_each 911
    [ "$(history_line)" = "Joe|5551212|911|busy Joe|5551212|911|busy Joe|5551212|911|busy Joe|5551212|911|paged " ] ||
        fail "the page history holds: $(history_line)"
}

# --- restart

run_restart() {
    start_paging restart
    post_alert "$am_port" '"pager_code":"911"'
    # The message is on the line: the page has gone out, and summora-notify waits to hang up.
    wait_until $((group_wait + 30)) at_least messages_seen 1 ||
        fail "the page did not go out: $(commands_seen)"
    restart_webhook
    # Alertmanager's request ended with webhook: it tries again, and the new webhook answers.
    wait_until 120 grep -q 'Notify success' "$tmp/restart.log" ||
        fail "Alertmanager's notification was not answered: $(grep -i notify "$tmp/restart.log")"
    grep -q 'Notify attempt failed' "$tmp/restart.log" ||
        fail "Alertmanager's request outlived webhook: $(grep -i notify "$tmp/restart.log")"
    expect_one_page_each 911
    [ "$(history_line)" = "Joe|5551212|911|paged " ] || fail "the page history holds: $(history_line)"
}

# --- split

# The gossip between the pair dropped, both ways, until each counts itself alone.
cut_gossip() {
    nft add table inet summora_test
    nft add chain inet summora_test input '{ type filter hook input priority 0; }'
    for direction in dport sport; do
        for protocol in tcp udp; do
            nft add rule inet summora_test input $protocol $direction "{ $gossip_first, $gossip_second }" drop
        done
    done
    wait_until 60 peers_seen "$first" 1 && wait_until 60 peers_seen "$second" 1 ||
        fail "the pair still gossips: $(curl -sf "http://127.0.0.1:$first/api/v2/status")"
}

run_split() {
    start_simulator
    make_alert_data 10
    start_webhook
    if [ -n "${SUMMORA_ALERTMANAGER_NETNS:-}" ]; then
        start_pair "$day_zone"
        cut_gossip
    else
        echo "nftables cannot run here: the two Alertmanagers are not told of each other"
        pair_args=$(shipped_args pair | sed 's/ --cluster\.peer=[^ ]*//')
        free_port
        set -f
        # shellcheck disable=SC2046
        start_alertmanager first "$day_zone" $(peer_args "$free" 0)
        first=$am_port
        free_port
        # shellcheck disable=SC2046
        start_alertmanager second "$day_zone" $(peer_args "$free" 0)
        second=$am_port
        set +f
    fi
    # One Prometheus sends the alert to both: it started once.
    starts_at=$(alert_time)
    post_alert "$first" '"pager_code":"911"'
    post_alert "$second" '"pager_code":"911"'
    # Each, alone, sends the notification at once, and each is answered.
    wait_until $((group_wait + 60)) at_least answered 2 ||
        fail "the notifications were not both answered: $(grep -h 'POST /hooks' "$tmp/webhook.log")"
    expect_one_page_each 911
    [ "$(history_line)" = "Joe|5551212|911|paged " ] || fail "the page history holds: $(history_line)"
}

# --- failover

# The name a peer goes by in its cluster.
peer_name() {  # PORT
    curl -sf "http://127.0.0.1:$1/api/v2/status" | sed -n 's/^{"cluster":{"name":"\([^"]*\)".*/\1/p'
}

run_failover() {
    start_simulator
    make_alert_data 10
    start_webhook
    # --cluster.peer-timeout 15 s in the test's copy instead of the shipped 2 minutes: the
    # second peer sends the alert while the page of the first is still under way.
    start_pair "$day_zone" 15s
    # The peer that sends first is the first by name.
    leading=$(printf '%s\n' "$(peer_name "$first")" "$(peer_name "$second")" | LC_ALL=C sort | head -n 1)
    [ -n "$leading" ] || fail "the peers' names are not known"
    if [ "$leading" = "$(peer_name "$first")" ]; then
        leader=$first_pid
        survivor=second
    else
        leader=$second_pid
        survivor=first
    fi
    starts_at=$(alert_time)
    post_alert "$first" '"pager_code":"911"'
    post_alert "$second" '"pager_code":"911"'
    wait_until $((group_wait + 30)) grep -q ' ATDT 5551212;$' "$tmp/sim.log" ||
        fail "the page did not start: $(commands_seen)"
    sleep 3
    kill -s KILL "$leader"
    # The second hears nothing of the page, sends the notification itself, and is answered (as
    # is the first's request, which nobody hears any more).
    wait_until $((peer_timeout + 60)) at_least answered 2 ||
        fail "the second peer's notification was not answered: $(grep -i notify "$tmp/$survivor.log")"
    expect_one_page_each 911
    [ "$(history_line)" = "Joe|5551212|911|paged " ] || fail "the page history holds: $(history_line)"
}

# --- burst

burst_paged() {  # COUNT: that many pages recorded, and no summora-notify left waiting
    [ "$(pages_recorded)" -ge "$1" ] && [ "$(notify_running)" = 0 ]
}

run_burst() {
    # group_wait 0 in the test's copy: every alert's notification goes out at once.
    timed_config group_wait 0s
    start_paging burst
    codes=$(seq 1000 1049)
    starts_at=$(alert_time)
    # shellcheck disable=SC2086
    keep_firing "$am_port" $codes
    # One page after another, each about 10 s (the wait after the message): Alertmanager gives
    # up on the notifications still waiting a group_interval later, and sends them again.
    wait_until 750 burst_paged 50 ||
        fail "the burst was not paged: $(pages_recorded) pages, $(notify_running) waiting"
    # shellcheck disable=SC2086
    expect_one_page_each $codes
    [ "$(history | wc -l)" = 50 ] ||
        fail "the page history holds $(history | wc -l) records for 50 alerts: $(history_line)"
}

# --- payload

# alerts_of CODE COUNT BYTES: COUNT alerts of the code, each of another instance and with a
# description of its own of about BYTES bytes, as a JSON array.
alerts_of() {
    awk -v code="$1" -v count="$2" -v bytes="$3" 'BEGIN {
        for (filler = "x"; length(filler) < bytes; filler = filler filler) {}
        filler = substr(filler, 1, bytes)
        printf "["
        for (i = 1; i <= count; i++)
            printf "%s{\"labels\":{\"alertname\":\"DiskFull\",\"pager_code\":\"%s\",\"instance\":\"host-%d\"},\"annotations\":{\"description\":\"host-%d: %s\"}}",
                (i > 1 ? "," : ""), code, i, i, filler
        printf "]"
    }'
}

run_payload() {
    start_paging payload
    # 40 alerts of one code, each with 5 KiB of labels and annotations: 200 KiB in one
    # notification, more than the 128 KiB a program's argument may hold; and one alert whose
    # description alone is larger than that.
    alerts_of 911 40 5000 | post_alerts "$am_port"
    alerts_of 912 1 135000 | post_alerts "$am_port"
    expect_pages 2 60 "the large notifications did not both page"
    expect_one_page_each 911 912
    ! grep -q 'argument list too long' "$tmp/webhook.log" ||
        fail "webhook could not start summora-notify: $(grep -v executing "$tmp/webhook.log")"
    # webhook removes the file it handed over once summora-notify has ended.
    wait_until 10 no_payload_files ||
        fail "webhook left the notifications' files behind: $(ls "$tmp/webhook-files")"
}

# --- guide

guide=$root/usr/share/doc/summora/alertmanager.md

# The Nth shell block of the guide's section HEADING: without the indentation of its list item,
# the paths below /etc in $etc, the files' owners this user.
guide_block() {  # HEADING N
    awk -v section="## $1" -v wanted="$2" '
        /^## / { inside = ($0 == section); next }
        inside && /^ *```sh$/ { block++; code = 1; match($0, /^ */); indent = RLENGTH; next }
        inside && code && /^ *```$/ { code = 0; next }
        inside && code && block == wanted { print substr($0, indent + 1) }
    ' "$guide" |
        sed -e "s#/etc/#$etc/#g" -e "s#/usr/share/doc/summora/#$root/usr/share/doc/summora/#g" \
            -e "s#-o alice #-o $(id -un) #g" \
            -e "s#-o prometheus -g prometheus #-o $(id -un) -g $(id -gn) #g"
}

# What the steps call of systemd, apt and amtool: systemd's part is played by the test, amtool
# talks to the test's Alertmanager, and the hook's journal is webhook's log.
stand_ins() {
    cat <<EOF
apt() { :; }
systemctl() { echo "\$*" >>"$tmp/systemctl.log"; }
journalctl() { cat "$tmp/webhook.log"; }
amtool() { command amtool --alertmanager.url="http://127.0.0.1:${am_port:-9093}/" "\$@"; }
EOF
}

# follow HEADING N...: the blocks N... of the guide's section HEADING, in one shell.
follow() {
    heading=$1
    shift
    stand_ins >"$tmp/follow.sh"
    for n in "$@"; do
        guide_block "$heading" "$n" >>"$tmp/follow.sh"
    done
    sh -e "$tmp/follow.sh" >"$tmp/follow.out" 2>&1
}

run_guide() {
    start_simulator
    make_alert_data 0
    steps='A first page, step by step'
    etc=$tmp/etc
    mkdir -p "$etc/prometheus" "$etc/default" "$etc/systemd/system"
    # Debian's own files, which the steps keep and the undoing puts back.
    cp /etc/prometheus/alertmanager.yml "$etc/prometheus/" 2>/dev/null ||
        printf 'route:\n  receiver: debian\nreceivers:\n  - name: debian\n' \
            >"$etc/prometheus/alertmanager.yml"
    cp /etc/default/prometheus-alertmanager "$etc/default/" 2>/dev/null ||
        printf 'ARGS=""\n' >"$etc/default/prometheus-alertmanager"
    debian=$(cat "$etc/prometheus/alertmanager.yml" "$etc/default/prometheus-alertmanager" | cksum)

    # Steps 3 and 4 in a shell without the token: no hook and no token file.
    follow "$steps" 3 4 || fail "steps 3 and 4 without the token failed: $(cat "$tmp/follow.out")"
    [ ! -e "$etc/summora/hooks.yaml" ] || fail "step 3 wrote a hook without a token"
    [ ! -e "$etc/prometheus/summora-webhook.token" ] || fail "step 4 wrote an empty token"

    # Steps 2 to 4 and the first of step 5, as written, one after the other.
    follow "$steps" 2 3 4 5 || fail "steps 2 to 4 failed: $(cat "$tmp/follow.out")"
    [ "$(stat -c %a "$etc/summora/hooks.yaml")" = 600 ] ||
        fail "the hook is not readable by its user alone"
    token=$(cat "$etc/prometheus/summora-webhook.token")
    [ -n "$token" ] && grep -q "Bearer $token\$" "$etc/summora/hooks.yaml" ||
        fail "the hook and Alertmanager were not given one token"
    kept=$(cat "$etc/prometheus/alertmanager.yml.debian" \
        "$etc/default/prometheus-alertmanager.debian" | cksum)
    [ "$kept" = "$debian" ] || fail "Debian's files were not kept as they were"
    grep -q '^enable --now summora-webhook@alice.service$' "$tmp/systemctl.log" ||
        fail "the steps do not start the hook's unit"

    # systemd's part: the unit the steps put in place, then Alertmanager as they left it.
    run_webhook_unit "$etc/systemd/system/summora-webhook@.service" "$etc/summora/hooks.yaml"
    ARGS=
    . "$etc/default/prometheus-alertmanager"
    set -f
    # shellcheck disable=SC2086
    am_config=$etc/prometheus/alertmanager.yml am_token=$etc/prometheus/summora-webhook.token \
        start_alertmanager guide "$day_zone" $ARGS
    set +f

    # The test alert pages, and the check the guide gives shows that it went out.
    follow "$steps" 6 || fail "the test alert was not sent: $(cat "$tmp/follow.out")"
    expect_pages 1 30 "the test alert did not page"
    wait_until 5 grep -q ' 200 | ' "$tmp/webhook.log"
    follow "$steps" 7
    grep -q ' 200 | .*POST /hooks/summora' "$tmp/follow.out" ||
        fail "the guide's check does not show the page: $(cat "$tmp/follow.out")"

    # With the password the guide makes, Alertmanager refuses an alert without it.
    if command -v htpasswd >/dev/null; then
        follow 'Who may send alerts' 1 || fail "the password was not made: $(cat "$tmp/follow.out")"
        set -f
        # shellcheck disable=SC2086
        start_alertmanager protected "$day_zone" $ARGS --web.config.file="$etc/prometheus/web.yml"
        set +f
        answer=$(curl -s -o /dev/null -w '%{http_code}' -H 'Content-Type: application/json' \
            -d '[{"labels":{"alertname":"Unasked"}}]' "http://127.0.0.1:$am_port/api/v2/alerts")
        [ "$answer" = 401 ] || fail "without the password, an alert was answered $answer, not 401"
        amtool --alertmanager.url="http://127.0.0.1:$am_port/" \
            --http.config.file="$etc/prometheus/amtool-http.yml" alert add Asked >/dev/null 2>&1 ||
            fail "amtool with the guide's file could not send an alert"
    else
        echo "Alertmanager's password not checked: htpasswd is not installed"
    fi

    # Undoing it: Debian's files as they were, and nothing else left.
    follow 'Undoing it' 1 || fail "the undoing failed: $(cat "$tmp/follow.out")"
    back=$(cat "$etc/prometheus/alertmanager.yml" "$etc/default/prometheus-alertmanager" | cksum)
    [ "$back" = "$debian" ] || fail "the undoing did not put Debian's files back"
    left=$(cd "$etc" && find . -type f ! -path ./prometheus/alertmanager.yml \
        ! -path ./default/prometheus-alertmanager)
    [ -z "$left" ] || fail "the undoing left: $left"
}

case $part in
    routes) run_routes ;;
    busy) run_busy ;;
    cluster) run_cluster ;;
    resolved) run_resolved ;;
    refused) run_refused ;;
    retry) run_retry ;;
    restart) run_restart ;;
    split) run_split ;;
    failover) run_failover ;;
    burst) run_burst ;;
    payload) run_payload ;;
    guide) run_guide ;;
    *)
        echo "usage: $0 ROOT routes|busy|cluster|resolved|refused|retry|restart|split|failover|burst|payload|guide"
        exit 2
        ;;
esac
[ $status = 0 ] && echo "PASS: $part"
exit $status
