#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# A modem on another machine, set up as the user's guide says, word for word: its commands for
# the modem host run on the installed ser2net package's own /etc/ser2net.yaml, and its socat
# lines link a pseudo-terminal here. The "other machine" is this one in a network and mount
# namespace of the test's own, where modemhost names an address of its own on the loopback
# interface, and /etc/ser2net.yaml, /etc/hosts and the serial ports of Debian's connections are
# the test's (the ports /dev/null); its modem is the simulator. summora-notify pages through the
# link twice, so the link outlives a page; when ser2net restarts, the link goes and a page says
# to start what makes it; the guide's loop makes it again for the next page.
#
#   remote_modem.sh USER_GUIDE SUMMORA_NOTIFY SUMMORA_MODEM_SIM
# Exits 77 (skipped) when ser2net, socat, ip or namespaces are not to be had, or when
# /etc/ser2net.yaml is not the package's own.
set -u
guide=$1
notify=$2
simulator=$3
. "$(dirname "$0")/shell_support.sh"

if [ -z "${SUMMORA_REMOTE_MODEM_INSIDE:-}" ]; then
    need ser2net socat ip unshare
    shipped=$(dpkg-query -W -f='${Conffiles}\n' ser2net 2>/dev/null |
        awk '$1 == "/etc/ser2net.yaml" { print $2 }')
    [ -n "$shipped" ] && [ "$(md5sum </etc/ser2net.yaml | cut -d' ' -f1)" = "$shipped" ] ||
        skip "/etc/ser2net.yaml is not the one the ser2net package installs"
    # Root makes the namespaces itself; another user through a user namespace of its own.
    userns=
    [ "$(id -u)" = 0 ] || userns=-r
    unshare $userns --mount --net --propagation private true 2>/dev/null ||
        skip "this machine allows no network namespace"
    SUMMORA_REMOTE_MODEM_INSIDE=1 exec unshare $userns --mount --net --propagation private \
        sh "$0" "$@"
fi

tmp=$(mktemp -d)
groups=
ser2net_pid=
sim_pid=
cleanup() {
    [ -n "$ser2net_pid" ] && kill "$ser2net_pid" 2>/dev/null
    [ -n "$sim_pid" ] && kill "$sim_pid" 2>/dev/null
    # shellcheck disable=SC2086
    for group in $groups; do kill -- "-$group" 2>/dev/null; done
    rm -rf "$tmp"
}
trap cleanup EXIT
trap 'exit 1' INT TERM
# Runs a shell command in a process group of its own, in the background, as the user runs it
# in a terminal; the group is ended with the test.
in_background() {
    setsid sh -c "$1" >>"$tmp/background.log" 2>&1 &
    groups="$groups $!"
    last_group=$!
}

# --- The guide's commands: for the modem host, then for this machine.
awk '/^## A modem on another machine$/ { on = 1; next } /^## / { on = 0 }
     on && /^```sh$/ { n++; block = 1; next } block && /^```$/ { block = 0; next }
     block { print > (dir "/block" n) }' dir="$tmp" "$guide"
host_block= socat_block= loop_block=
for block in "$tmp"/block*; do
    [ -f "$block" ] || continue
    grep -q '/etc/ser2net.yaml' "$block" && host_block=$block
    head -n1 "$block" | grep -q '^socat ' && socat_block=$(cat "$block")
    head -n1 "$block" | grep -q '^while ' && loop_block=$(cat "$block")
done
[ -n "$host_block" ] && [ -n "$socat_block" ] && [ -n "$loop_block" ] || {
    echo "FAIL: the guide's section on a modem on another machine lacks its ser2net block, its socat line or its loop"
    exit 1
}
grep -q '/dev/ttyUSB0' "$host_block" || fail "the guide's ser2net block names no /dev/ttyUSB0 for the reader's modem"
port=$(sed -nE 's/^[[:space:]]*accepter: tcp,([0-9]+)$/\1/p' "$host_block")
[ -n "$port" ] || { echo "FAIL: the guide's connection names no port"; exit 1; }

# --- The modem host: a network of its own with modemhost on it, Debian's /etc/ser2net.yaml as
# the package installs it, and the serial ports its connections name kept out of reach.
ip link set lo up && ip addr add 192.0.2.1/32 dev lo ||
    { echo "FAIL: no address for modemhost"; exit 1; }
{ cat /etc/hosts; echo "192.0.2.1 modemhost"; } >"$tmp/hosts"
cp /etc/ser2net.yaml "$tmp/ser2net.yaml"
mount --bind "$tmp/hosts" /etc/hosts && mount --bind "$tmp/ser2net.yaml" /etc/ser2net.yaml ||
    { echo "FAIL: /etc/hosts and /etc/ser2net.yaml cannot be the test's"; exit 1; }
for device in $(grep -o '/dev/tty[A-Za-z0-9]*' /etc/ser2net.yaml | sort -u); do
    if [ -e "$device" ]; then
        mount --bind /dev/null "$device" || { echo "FAIL: $device cannot be kept out"; exit 1; }
    fi
done

# The modem, at a fixed path as /dev/ttyUSB0 would be. Its log is appended to, so that it can be
# emptied between pages.
"$simulator" --log-results --link "$tmp/ttyUSB0" >>"$tmp/sim.log" 2>&1 &
sim_pid=$!
wait_until 10 test -L "$tmp/ttyUSB0" || { echo "FAIL: the simulator did not start"; exit 1; }

# systemctl restart ser2net, as Debian's unit starts it (with -d for -n, so that what it would
# tell syslog comes to the test's log).
stop_ser2net() {
    if [ -n "$ser2net_pid" ]; then
        kill "$ser2net_pid" 2>/dev/null
        wait "$ser2net_pid" 2>/dev/null
        ser2net_pid=
    fi
}
systemctl() {
    if [ "$*" != "restart ser2net" ]; then
        fail "the guide runs 'systemctl $*'"
        return 1
    fi
    stop_ser2net
    CONFFILE=/etc/ser2net.yaml
    if [ -f /etc/default/ser2net ]; then . /etc/default/ser2net; fi
    ser2net -d -c "$CONFFILE" -P "$tmp/ser2net.pid" >>"$tmp/ser2net.log" 2>&1 &
    ser2net_pid=$!
    wait_until 10 socat -u OPEN:/dev/null "TCP:modemhost:$port" 2>/dev/null ||
        fail "ser2net does not listen on modemhost:$port: $(cat "$tmp/ser2net.log")"
}

sed "s#/dev/ttyUSB0#$tmp/ttyUSB0#g" "$host_block" >"$tmp/host.sh"
. "$tmp/host.sh"
[ -n "$ser2net_pid" ] || fail "the guide's commands for the modem host start no ser2net"
# Only the sandbox's own complaint about mDNS may be there.
problems=$(grep -Ei 'unable|invalid|error|in use' "$tmp/ser2net.log" | grep -v mdns)
[ -z "$problems" ] || fail "ser2net: $problems"

# --- This machine: the user's home with the data folder, whose modem port is ~/vmodem.
home=$tmp/home
# shellcheck disable=SC2088 # the port as the user types it, for summora-notify to expand
make_data "$home/.local/share/summdat" '~/vmodem' yes
export HOME="$home"

# page WHAT: summora-notify with cron's environment, ended once the message is keyed in (a page
# that went out ends 0 on SIGTERM) instead of after its final wait.
page() {
    : >"$tmp/sim.log"
    env -i PATH=/usr/bin:/bin HOME="$home" "$notify" >"$tmp/out" 2>&1 &
    notify_pid=$!
    wait_until 10 grep -qE '^[0-9.]+ ATDT 9115569#;$' "$tmp/sim.log" || true
    kill -TERM "$notify_pid" 2>/dev/null
    wait "$notify_pid"
    result=$?
    [ $result = 0 ] || fail "$1 ended with status $result: $(cat "$tmp/out")"
    wait_until 10 grep -qE '^[0-9.]+ ATH$' "$tmp/sim.log"
    seen=$(commands_seen)
    [ "$seen" = "ATDT 5551212; ATDT 9115569#; ATH " ] || fail "$1: the modem received '$seen'"
}

in_background "$socat_block"
wait_until 10 test -L "$home/vmodem" ||
    { echo "FAIL: the guide's socat line made no link: $(cat "$tmp/background.log")"; exit 1; }
page "the first page"
page "the second page"
kill -- "-$last_group" 2>/dev/null
wait_until 10 test ! -e "$home/vmodem" || fail "the link outlived socat"

# The loop: ser2net restarts, socat ends and the link goes; a page meanwhile says what to do;
# the loop connects again.
in_background "$loop_block"
wait_until 10 test -L "$home/vmodem" || fail "the guide's loop made no link"
stop_ser2net
wait_until 10 test ! -e "$home/vmodem" || fail "the link outlived ser2net"
env -i PATH=/usr/bin:/bin HOME="$home" "$notify" >"$tmp/out" 2>&1
result=$?
[ $result = 1 ] || fail "a page without socat ended with status $result: $(cat "$tmp/out")"
grep -q "There is no such device. Start what makes it at that path" "$tmp/out" ||
    fail "a page without socat did not say to start it: $(cat "$tmp/out")"
systemctl restart ser2net
wait_until 10 test -L "$home/vmodem" || fail "the guide's loop did not connect again"
page "the page after ser2net's restart"

[ $status = 0 ] && echo "PASS: pages through ser2net and socat as the user's guide sets them up"
exit $status
