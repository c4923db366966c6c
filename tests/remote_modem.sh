#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# A modem on another machine, as the README sets it up: ser2net shares the modem's serial line
# over TCP, and socat here links a pseudo-terminal to it at a path the modem port names. The
# "other machine" is this one over loopback, its modem the simulator; summora-notify pages
# through the link twice, so the link outlives a page.
#
#   remote_modem.sh SUMMORA_NOTIFY SUMMORA_MODEM_SIM
# Exits 77 (skipped) when ser2net or socat is not installed.
set -u
notify=$1
simulator=$2
for tool in ser2net socat; do
    command -v $tool >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done

tmp=$(mktemp -d)
pids=
cleanup() {
    # shellcheck disable=SC2086
    [ -n "$pids" ] && kill $pids 2>/dev/null
    rm -rf "$tmp"
}
trap cleanup EXIT
trap 'exit 1' INT TERM
status=0
fail() {
    echo "FAIL: $*"
    status=1
}
wait_for() {  # TEST...: up to 5 s
    tries=0
    until "$@"; do
        tries=$((tries + 1))
        [ $tries -gt 100 ] && return 1
        sleep 0.05
    done
}

# The modem host: its modem, at a fixed path as /dev/ttyUSB0 would be, shared by ser2net on a
# port nothing listens on yet. The log is appended to, so that it can be emptied between pages.
"$simulator" --log-results --link "$tmp/ttyUSB0" >>"$tmp/sim.log" 2>&1 &
pids="$pids $!"
wait_for test -L "$tmp/ttyUSB0" || { echo "FAIL: the simulator did not start"; exit 1; }
port=$((20000 + $$ % 20000))
while socat -u OPEN:/dev/null TCP:127.0.0.1:$port 2>/dev/null; do port=$((port + 1)); done
cat >"$tmp/ser2net.yaml" <<EOF
connection: &modem
    accepter: tcp,127.0.0.1,$port
    connector: serialdev,$tmp/ttyUSB0,9600n81,local
EOF
ser2net -n -c "$tmp/ser2net.yaml" -P "$tmp/ser2net.pid" >"$tmp/ser2net.log" 2>&1 &
pids="$pids $!"
wait_for socat -u OPEN:/dev/null TCP:127.0.0.1:$port 2>/dev/null ||
    { echo "FAIL: ser2net does not listen: $(cat "$tmp/ser2net.log")"; exit 1; }

# This machine: the README's socat line, and a data folder whose modem port is the link.
socat pty,link="$tmp/vmodem",rawer tcp:127.0.0.1:$port 2>"$tmp/socat.log" &
pids="$pids $!"
wait_for test -L "$tmp/vmodem" || { echo "FAIL: socat made no link: $(cat "$tmp/socat.log")"; exit 1; }
data=$tmp/data/summdat
mkdir -p "$data"
chmod 700 "$data"
printf '"Joe Smith","5551212","9115569","1"\r\n' >"$data/pagerfile.dzr"
printf '"Joe Smith","5551212","9115569"\r\n' >"$data/primary.dzr"
printf '"0","%s","ATDT"\r\n' "$tmp/vmodem" >"$data/configure.dzr"
chmod 600 "$data"/*

for page in first second; do
    env -i PATH=/usr/bin:/bin HOME="$tmp" XDG_DATA_HOME="$tmp/data" "$notify" >"$tmp/out" 2>&1
    result=$?
    [ $result = 0 ] || fail "the $page page ended with status $result: $(cat "$tmp/out")"
    wait_for grep -qE '^[0-9.]+ ATH$' "$tmp/sim.log"
    seen=$(sed -nE 's/^[0-9.]+ (AT.*)$/\1/p' "$tmp/sim.log" | tr '\n' ' ')
    [ "$seen" = "ATDT 5551212; ATDT 9115569#; ATH " ] ||
        fail "the $page page: the modem received '$seen'"
    : >"$tmp/sim.log"
done
[ $status = 0 ] && echo "PASS: two pages through ser2net and socat"
exit $status
