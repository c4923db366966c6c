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
#   guide     the guide's steps as written, in a folder standing for /etc, systemd's part played
#             here: an empty token is refused, Debian's files are kept, the test alert pages and
#             the hook's journal shows it; an Alertmanager with the guide's password refuses
#             alerts without it; and the guide's undoing leaves Debian's files as they were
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
    guide) run_guide ;;
    *)
        echo "usage: $0 ROOT routes|busy|cluster|resolved|refused|guide"
        exit 2
        ;;
esac
[ $status = 0 ] && echo "PASS: $part"
exit $status
