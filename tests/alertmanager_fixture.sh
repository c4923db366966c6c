# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by tests/alertmanager.sh and bench/bench_alertmanager.sh: Prometheus Alertmanager and
# the webhook program started from the files the package ships for them, on the loopback
# interface, paging through summora-notify into the modem simulator. Only ports, paths and the
# token are changed from the shipped files, and a timing where a test says so (timed_config).
#
# Set before sourcing: root (/ for the installed package, or a folder the build was installed
# into with DESTDIR=root and the prefix /usr). Every process started is ended on exit.

shipped=$root/usr/share/doc/summora/examples/alertmanager
program=$root/usr/bin/summora-notify
simulator=$root/usr/bin/summora-modem-sim

tmp=$(mktemp -d)
pids=
groups=
cleanup() {
    # webhook and every summora-notify it started, also one that outlived it.
    for group in $groups; do kill -- "-$group" 2>/dev/null; done
    for pid in $pids; do
        # A page that webhook started goes with it.
        for child in $(ps -o pid= --ppid "$pid" 2>/dev/null); do kill "$child" 2>/dev/null; done
        kill "$pid" 2>/dev/null
    done
    wait 2>/dev/null
    rm -rf "$tmp"
}
trap cleanup EXIT
trap 'exit 1' INT TERM

. "$(dirname "$0")/../tests/shell_support.sh"

need prometheus-alertmanager webhook curl socat

# at_least COUNTER N: the function COUNTER prints N or more (for wait_until, which runs it anew
# at every try).
at_least() {
    [ "$($1)" -ge "$2" ]
}

now() {
    date +%s.%N
}

# Sleeps until SECONDS after the moment FROM (a time from now).
sleep_until() {  # FROM SECONDS
    sleep "$(awk -v from="$1" -v span="$2" -v now="$(now)" \
        'BEGIN { left = from + span - now; print (left > 0 ? left : 0) }')"
}

# A loopback port nothing listens on, a different one at each call.
next_port=$((20000 + ($$ * 7) % 30000))
free_port() {
    while socat -u OPEN:/dev/null TCP:127.0.0.1:$next_port 2>/dev/null; do
        next_port=$((next_port + 1))
    done
    free=$next_port
    next_port=$((next_port + 1))
}

# --- The modem and the data folder.

# Every line the simulator prints, with the time it arrived (seconds since the epoch) first.
stamp() {
    while IFS= read -r line; do
        printf '%s %s\n' "$(now)" "$line"
    done
}

start_simulator() {  # OPTIONS...: the device path is in $pty
    mkfifo "$tmp/sim.fifo"
    : >"$tmp/sim.log"
    "$simulator" --log-results "$@" >"$tmp/sim.fifo" 2>&1 &
    pids="$pids $!"
    stamp <"$tmp/sim.fifo" >>"$tmp/sim.log" &
    wait_until 5 grep -q ' /dev/' "$tmp/sim.log" || { echo "FAIL: the simulator did not start"; exit 1; }
    pty=$(sed -n 's#^[0-9.]* \(/dev/.*\)$#\1#p' "$tmp/sim.log")
}

# How many messages and hang-ups the modem received (commands_seen lists what it received).
messages_seen() {
    grep -c '#;$' "$tmp/sim.log"
}
hang_ups_seen() {
    grep -c ' ATH$' "$tmp/sim.log"
}

# The home of the user who pages, as systemd gives it to the unit: Joe is marked for Auto
# Notify; Ann Lee and Bob Stone are the contacts the shipped routes name.
home=$tmp/home
data=$home/.local/share/summdat
make_alert_data() {  # PAGER_DELAY: the data folder there, its modem the simulator
    mkdir -p "$data"
    chmod 700 "$data"
    printf '"Joe","5551212","9115569","1"\r\n"Ann Lee","5550101","2","0"\r\n"Bob Stone","5550202","3","0"\r\n' \
        >"$data/pagerfile.dzr"
    printf '"Joe","5551212","9115569"\r\n' >"$data/primary.dzr"
    printf '"%s","%s","ATDT"\r\n' "$1" "$pty" >"$data/configure.dzr"
    chmod 600 "$data"/*
}

# The page history: name|number|message|outcome of each record, oldest first.
history() {
    [ -f "$data/pagelog.dzr" ] || return 0
    cut -d, -f3-6 "$data/pagelog.dzr" | tr -d '"\r' | tr ',' '|'
}
pages_recorded() {
    history | grep -c '|paged$'
}
# The page history on one line, for a failure to show.
history_line() {
    history | tr '\n' ' '
}

# --- webhook, as summora-webhook@.service runs it, with the hook of hooks.yaml.

# start_webhook [TOKEN]: the token as the guide makes it, or TOKEN.
token=
start_webhook() {
    if [ $# -gt 0 ]; then
        token=$1
    else
        token=$(head -c 30 /dev/urandom | base64 | tr '+/' '-_')
    fi
    sed -e "s/REPLACE-WITH-THE-TOKEN/$token/" "$shipped/hooks.yaml" >"$tmp/hooks.yaml"
    chmod 600 "$tmp/hooks.yaml"
    grep -q "Bearer $token\$" "$tmp/hooks.yaml" || fail "hooks.yaml has no place for the token"
    printf '%s\n' "$token" >"$tmp/token"
    chmod 600 "$tmp/token"
    run_webhook_unit "$shipped/summora-webhook@.service" "$tmp/hooks.yaml"
}

# run_webhook_unit UNIT HOOKS: webhook as the unit UNIT runs it (its ExecStartPre, then its
# ExecStart), with the hooks file HOOKS in place of /etc/summora/hooks.yaml; its log is
# $tmp/webhook.log, its port $webhook_port.
run_webhook_unit() {
    unit=$1
    hooks=$2
    if [ -n "$root" ]; then
        sed "s#'exec /usr/bin/summora-notify #'exec $program #" "$hooks" >"$tmp/hooks-run.yaml"
        chmod 600 "$tmp/hooks-run.yaml"
        hooks=$tmp/hooks-run.yaml
    fi
    grep -qF "'exec $program --alert-file \"\$SUMMORA_ALERT\" \"\$@\"'" "$hooks" ||
        fail "hooks.yaml does not run /usr/bin/summora-notify"
    pre=$(sed -n 's/^ExecStartPre=//p' "$unit" | sed "s#/etc/summora/hooks.yaml#$hooks#g")
    if [ -n "$pre" ] && ! sh -c "$pre"; then
        echo "FAIL: the unit would not start: $pre failed"
        exit 1
    fi

    free_port
    webhook_port=$free
    line=$(sed -n 's/^ExecStart=//p' "$unit")
    case $line in
        *" -ip 127.0.0.1 "*) ;;
        *) fail "summora-webhook@.service does not listen on the loopback interface only: $line" ;;
    esac
    command=$(printf '%s\n' "$line" |
        sed -e "s# -hooks /etc/summora/hooks.yaml # -hooks $hooks #" \
            -e "s# -port 9000\$# -port $webhook_port#")
    [ "$command" != "$line" ] && [ "${command#*"$hooks"}" != "$command" ] &&
        [ "${command%"-port $webhook_port"}" != "$command" ] ||
        { echo "FAIL: the unit's command line is not as expected: $line"; exit 1; }
    webhook_command=$command
    : >"$tmp/webhook.log"
    launch_webhook
}

# webhook started with the command line run_webhook_unit made, in a session of its own, as in a
# service's control group, which systemctl signals whole; its process is $webhook_pid.
launch_webhook() {
    # What systemd gives a service of User=: its home and name, a plain PATH, no display; and a
    # temporary folder of the test's own, where webhook keeps the notifications it hands over.
    mkdir -p "$tmp/webhook-files"
    set -f
    # shellcheck disable=SC2086
    setsid env -i HOME="$home" USER="$(id -un)" LOGNAME="$(id -un)" SHELL=/bin/sh PATH=/usr/bin:/bin \
        TMPDIR="$tmp/webhook-files" $webhook_command >>"$tmp/webhook.log" 2>&1 &
    webhook_pid=$!
    pids="$pids $webhook_pid"
    groups="$groups $webhook_pid"
    set +f
    wait_until 10 curl -s -o /dev/null "http://127.0.0.1:$webhook_port/" ||
        { echo "FAIL: webhook does not listen: $(cat "$tmp/webhook.log")"; exit 1; }
}

# webhook holds no notification's file.
no_payload_files() {
    [ -z "$(ls -A "$tmp/webhook-files")" ]
}

# A process of webhook's session is still running (webhook, or a summora-notify it started).
webhook_session_runs() {
    ps -o stat= -s "$webhook_pid" | grep -qv '^Z'
}

# webhook restarted as systemctl restart does it: SIGTERM to every process of the service, a
# wait for all of them to end (SIGKILL after systemd's 90 s), and webhook started again, on the
# same port.
restart_webhook() {
    kill -s TERM -- "-$webhook_pid"
    wait_until 90 not webhook_session_runs || kill -s KILL -- "-$webhook_pid"
    launch_webhook
}

# How many of Alertmanager's requests webhook has answered 200: paged, now or before. (Alertmanager
# itself logs a notification that went out only when it took more than one try.)
answered() {
    grep -c ' 200 | .* | POST /hooks/summora$' "$tmp/webhook.log"
}

# How many summora-notify webhook has started that still run.
notify_running() {
    ps -o pid= --ppid "$webhook_pid" | wc -l
}

not() {
    ! "$@"
}

# POST BODY with the Authorization header AUTHORIZATION (empty: none) to the hook; prints the
# HTTP status.
post_hook() {  # AUTHORIZATION BODY
    curl -s -o "$tmp/answer" -w '%{http_code}' ${1:+-H} ${1:+"Authorization: $1"} \
        -H 'Content-Type: application/json' -d "$2" "http://127.0.0.1:$webhook_port/hooks/summora"
}

# --- Alertmanager, with the shipped configuration.

# The zone in which the time is now about HOUR o'clock (Etc/GMT-N is N hours east of UTC), so
# that the shipped night interval is on or off whenever the test runs.
zone_at() {  # HOUR
    offset=$((($1 - $(date -u +%-H) + 24) % 24))
    [ $offset -gt 12 ] && offset=$((offset - 24))
    if [ $offset -gt 0 ]; then
        zone=Etc/GMT-$offset
    elif [ $offset -lt 0 ]; then
        zone=Etc/GMT+$((-offset))
    else
        zone=Etc/GMT
    fi
}
zone_at 13
day_zone=$zone
zone_at 2
night_zone=$zone

# The seconds of a duration the shipped files give ("10s", "5m", "2m").
seconds() {
    case $1 in
        *m) echo $((${1%m} * 60)) ;;
        *s) echo "${1%s}" ;;
        *) echo "$1" ;;
    esac
}
group_wait=$(seconds "$(sed -nE 's/^  group_wait: *([0-9]+[sm]).*/\1/p' "$shipped/alertmanager.yml")")
group_interval=$(seconds "$(sed -nE 's/^  group_interval: *([0-9]+[sm]).*/\1/p' "$shipped/alertmanager.yml")")

# The command line that the shipped prometheus-alertmanager.default gives one Alertmanager, or
# each of a pair (the line to put in its place).
shipped_args() {  # one|pair
    if [ "$1" = one ]; then
        line=$(grep '^ARGS=' "$shipped/prometheus-alertmanager.default")
    else
        line=$(sed -n 's/^#ARGS=/ARGS=/p' "$shipped/prometheus-alertmanager.default")
    fi
    ARGS=
    eval "$line"
    printf '%s\n' "$ARGS"
}

# Alertmanager answers on $am_port: ready, or asking for its password.
am_ready() {
    case $(curl -s -o /dev/null -w '%{http_code}' "http://127.0.0.1:$am_port/-/ready") in
        200 | 401) return 0 ;;
    esac
    return 1
}

# start_alertmanager NAME ZONE ARGUMENTS...: ARGUMENTS as the shipped default gives them, but for
# the port of its API, which is in $am_port; the configuration and the token file are the
# shipped alertmanager.yml and start_webhook's, or $am_config and $am_token.
start_alertmanager() {
    name=$1
    zone=$2
    shift 2
    case " $* " in
        *" --web.listen-address=127.0.0.1:9093 "*) ;;
        *) fail "Alertmanager's API would listen elsewhere than on the loopback interface: $*" ;;
    esac
    sed -e "s#'http://127.0.0.1:9000/#'http://127.0.0.1:$webhook_port/#" \
        -e "s#credentials_file: /etc/prometheus/summora-webhook.token\$#credentials_file: ${am_token:-$tmp/token}#" \
        "${am_config:-$shipped/alertmanager.yml}" >"$tmp/$name.yml"
    ! grep -q '127.0.0.1:9000\|: /etc/prometheus/summora-webhook.token' "$tmp/$name.yml" ||
        fail "alertmanager.yml names the hook or the token other than expected"
    free_port
    am_port=$free
    mkdir -p "$tmp/$name"
    set -f
    # shellcheck disable=SC2046
    set -- $(printf '%s\n' "$*" | sed "s#--web.listen-address=127.0.0.1:9093#--web.listen-address=127.0.0.1:$am_port#")
    set +f
    env TZ="$zone" prometheus-alertmanager --config.file="$tmp/$name.yml" \
        --storage.path="$tmp/$name" "$@" >"$tmp/$name.log" 2>&1 &
    am_pid=$!
    pids="$pids $am_pid"
    wait_until 20 am_ready ||
        { echo "FAIL: Alertmanager $name did not start: $(cat "$tmp/$name.log")"; exit 1; }
}

# start_paging NAME [SIMULATOR_OPTIONS...]: the simulator so started, the data folder without a
# pager delay, webhook, and Alertmanager NAME on its own (no cluster), by day.
start_paging() {
    paging_name=$1
    shift
    start_simulator "$@"
    make_alert_data 0
    start_webhook
    set -f
    # shellcheck disable=SC2046
    start_alertmanager "$paging_name" "$day_zone" $(shipped_args one)
    set +f
}

# expect_pages COUNT SECONDS WHAT: COUNT pages or more recorded within SECONDS after the shipped
# group_wait; else WHAT fails, with the page history and what the modem received.
expect_pages() {
    wait_until $((group_wait + $2)) at_least pages_recorded "$1" ||
        fail "$3: $(history_line) $(commands_seen)"
}

# The time SECONDS from now (0 if not given) as Prometheus writes it in an alert.
alert_time() {  # [SECONDS]
    date -u -d "@$(($(date +%s) + ${1:-0}))" +%Y-%m-%dT%H:%M:%S.000Z
}

# post_alert PORT LABELS [ENDS_AT]: one alert posted to Alertmanager's API, as Prometheus posts
# it. LABELS is JSON without its braces, beside the alert's name. With $starts_at set, the alert
# says it started then, as an alert from one Prometheus does to every Alertmanager it is sent to;
# without, each Alertmanager takes the moment it came for its start.
starts_at=
post_alert() {
    ends=
    [ -n "${3:-}" ] && ends=",\"endsAt\":\"$3\""
    printf '[{"labels":{"alertname":"DiskFull"%s}%s%s}]' "${2:+,$2}" \
        "${starts_at:+,\"startsAt\":\"$starts_at\"}" "$ends" | post_alerts "$1"
}

# post_alerts PORT: the alerts of the JSON array on standard input posted to Alertmanager's API
# (from standard input, as an array larger than a program's argument may be posted).
post_alerts() {
    curl -sf -o /dev/null -H 'Content-Type: application/json' --data-binary @- \
        "http://127.0.0.1:$1/api/v2/alerts" || fail "Alertmanager on port $1 took no alert"
}

# keep_firing PORT CODE...: an alert for each code, each a group of its own, posted now and
# again every minute while the test runs, as Prometheus sends the alerts that fire (each valid
# for four minutes); all started at $starts_at.
keep_firing() {
    keep_port=$1
    shift
    while :; do
        ends=$(alert_time 240)
        for code in "$@"; do
            printf '{"labels":{"alertname":"DiskFull","pager_code":"%s"},"startsAt":"%s","endsAt":"%s"}\n' \
                "$code" "$starts_at" "$ends"
        done | paste -sd, | sed 's/.*/[&]/' | post_alerts "$keep_port"
        sleep 60
    done &
    pids="$pids $!"
}

# timed_config KEY VALUE...: the test's copy of the shipped alertmanager.yml, the route's KEY
# (group_wait, group_interval) set to VALUE, where the shipped value would make a test wait
# minutes; start_alertmanager uses it from then on.
timed_config() {
    cp "$shipped/alertmanager.yml" "$tmp/timed.yml"
    while [ $# -ge 2 ]; do
        grep -q "^  $1: " "$tmp/timed.yml" || fail "alertmanager.yml sets no $1"
        sed -i "s/^  $1: .*/  $1: $2/" "$tmp/timed.yml"
        shift 2
    done
    am_config=$tmp/timed.yml
}

# start_pair ZONE [PEER_TIMEOUT]: two Alertmanagers with the shipped command line of a pair,
# each naming the other, joined; their APIs are on $first and $second, their processes $first_pid
# and $second_pid, their gossip ports $gossip_first and $gossip_second. The peer timeout is the
# shipped one ($peer_timeout, in seconds), or PEER_TIMEOUT in the test's copy.
start_pair() {
    pair_args=$(shipped_args pair)
    peer_timeout=$(seconds "$(printf '%s\n' "$pair_args" | sed -nE 's/.*--cluster\.peer-timeout=([0-9]+[sm]).*/\1/p')")
    [ -n "$peer_timeout" ] || fail "prometheus-alertmanager.default sets no --cluster.peer-timeout"
    if [ -n "${2:-}" ]; then
        pair_args=$(printf '%s\n' "$pair_args" | sed "s/--cluster\.peer-timeout=[0-9]*[sm]/--cluster.peer-timeout=$2/")
        peer_timeout=$(seconds "$2")
    fi
    free_port
    gossip_first=$free
    free_port
    gossip_second=$free
    set -f
    # shellcheck disable=SC2046
    start_alertmanager first "$1" $(peer_args "$gossip_first" "$gossip_second")
    first=$am_port
    first_pid=$am_pid
    # shellcheck disable=SC2046
    start_alertmanager second "$1" $(peer_args "$gossip_second" "$gossip_first")
    second=$am_port
    second_pid=$am_pid
    set +f
    wait_until 30 peers_seen "$first" 2 && wait_until 30 peers_seen "$second" 2 ||
        fail "the two Alertmanagers did not join: $(cat "$tmp/first.log")"
}

peer_args() {  # OWN OTHER
    printf '%s\n' "$pair_args" | sed -e "s#--cluster.listen-address=0.0.0.0:9094#--cluster.listen-address=127.0.0.1:$1#" \
        -e "s#--cluster.peer=alertmanager-2.example.org:9094#--cluster.peer=127.0.0.1:$2#"
}

# peers_seen PORT N: the Alertmanager on PORT counts N peers in its cluster, itself included.
peers_seen() {
    [ "$(curl -sf "http://127.0.0.1:$1/api/v2/status" | grep -o '"address":' | wc -l)" = "$2" ]
}

# How many pages of the code the history records, and how often the modem was given it as the
# message.
pages_of() {  # CODE
    history | grep -c "|$1|paged\$"
}
messages_of() {  # CODE
    grep -c " ATDT *$1#;\$" "$tmp/sim.log"
}

# expect_one_page_each CODE...: each code paged once, by its record in the page history (which
# holds the alert it was for) and by the modem; else the failure says what there was.
expect_one_page_each() {
    wrong=
    for code in "$@"; do
        [ "$(pages_of "$code")" = 1 ] && [ "$(messages_of "$code")" = 1 ] ||
            wrong="$wrong $code ($(pages_of "$code") paged, $(messages_of "$code") at the modem)"
    done
    [ -z "$wrong" ] || fail "not paged once:$wrong; the page history holds: $(history_line)"
    # The hook passes the notification: every page's record holds the alert's identity.
    unmarked=$(cat "$data/pagelog.dzr" 2>/dev/null | tr -d '"\r' | awk -F, '$6 == "paged" && (length($9) != 64 || $9 ~ /[^0-9a-f]/)')
    [ -z "$unmarked" ] || fail "pages recorded without the alert they were for: $unmarked"
}
