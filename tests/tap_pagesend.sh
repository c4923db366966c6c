#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Another TAP client than Summora's own against the simulator's TAP service: Debian's HylaFAX
# page sender, pagesend, dials the service through the simulated modem and sends one page job
# (a job file of its sendq format) in a spool folder of the test's own. Each case checks what
# the simulator accepted and what pagesend made of the service's answer:
#   good      the page arrives with exactly the pager ID and the text sent
#   nak-once  the service rejects the first block; pagesend sends it again and it arrives
#   refused   the service answers the block with RS; pagesend gives the job up as failed
#   password  the logon gives the wrong password; nothing is accepted and the job fails
#   long      a text of 300 characters, which pagesend sends whole in one block (longer than
#             the 250 characters a block is meant to carry), arrives whole
#
#   tap_pagesend.sh SUMMORA_MODEM_SIM CASE
# pagesend runs as root (it changes the owner of the line it is given and its own user), so the
# test skips for other users and where hylafax-server is not installed (in CI both fail).
# Nothing outside the test's temporary folder is changed: pagesend is run directly, not through
# Debian's wrapper (which mounts /etc/hylafax over the system's spool), with the temporary
# folder as its spool and without taking a lock file; it starts no daemon.
set -u
simulator=$1
case=$2
. "$(dirname "$0")/shell_support.sh"

pagesend=/usr/lib/hylafax/bin/pagesend
[ -x "$pagesend" ] || skip "hylafax-server is not installed"
[ "$(id -u)" = 0 ] || skip "pagesend runs as root only"

make_scratch

number=5550100
pager=123456
password=000000
text='db1: disk 97% full, /var at 1.2 GB'
max_length=128
sim_args=
case $case in
    good) ;;
    long)
        text=$(printf 'db1: disk full %.0s' $(seq 20))
        max_length=300
        ;;
    nak-once) sim_args=--tap-nak-once ;;
    refused) sim_args="--tap-refuse 'Invalid pager ID'" ;;
    password) password=wrong1 ;;
    *)
        echo "unknown case $case"
        exit 2
        ;;
esac

# A pseudo-terminal takes no 7-bit framing with even parity here, so pagesend is set to 8 bits
# without parity and the service to match.
eval "set -- $sim_args"
"$simulator" --tap-number "$number" --tap-framing 8N1 --log-results "$@" >"$tmp/sim.log" 2>&1 &
sim_pid=$!
wait_until 5 grep -q '^/dev/' "$tmp/sim.log" || {
    fail "the simulator gave no line"
    exit 1
}
line=$(head -n 1 "$tmp/sim.log")
# pagesend is told a device ID: the path below /dev with "/" written as "_".
device=$(echo "${line#/dev/}" | tr / _)

spool=$tmp/spool
mkdir -p "$spool/etc" "$spool/sendq" "$spool/docq" "$spool/info" "$spool/log" \
    "$spool/status" "$spool/tmp"
# The modem as a data modem of class 1: its answers to the queries a fax modem is asked are
# given here ("!" is the answer itself), since the simulator is no fax modem. No wait after the
# reset beyond HylaFAX's own.
cat >"$spool/etc/config.$device" <<EOF
ModemType: Class1
ModemDialCmd: ATDT%s
ModemClassQueryCmd: !0,1
ModemMfrQueryCmd: !Test
ModemModelQueryCmd: !Simulator
ModemRevQueryCmd: !1
Class1TMQueryCmd: !3,24,48,72,96
Class1RMQueryCmd: !3,24,48,72,96
PagerTTYParity: none
PagerMaxMsgLength: $max_length
IXOXmitRetries: 3
SessionTracing: 0xFFF
EOF
# What pagesend knows of the service, kept as it is (&): the password it logs on with.
printf '&pagerPassword: %s\n' "$password" >"$spool/info/$number"
printf '%s' "$text" >"$spool/docq/doc1.page"
cat >"$spool/sendq/q1" <<EOF
jobid: 1
groupid: 1
jobtype: pager
state: 6
number: $number
external: $number
modem: $device
client: localhost
owner: root
sender: root
mailaddr: root@localhost
maxdials: 1
maxtries: 1
killtime: $(($(date +%s) + 600))
tts: 0
notify: none
page:0::$pager
data:0::docq/doc1.page
EOF

# pagesend's exit status is the job's fate: 2 done, 1 failed, 0 to be tried again.
(cd "$spool" && timeout 120 "$pagesend" -m "$device" sendq/q1) >"$tmp/pagesend.out" 2>&1
result=$?
job_status=$(sed -n 's/^status://p' "$spool/sendq/q1")
pages=$(grep -c ' PAGE ' "$tmp/sim.log")

case $case in
    good | nak-once | long)
        [ $result = 2 ] || fail "pagesend ended with $result, not 2 (done): $job_status"
        [ "$pages" = 1 ] || fail "the simulator accepted $pages pages, not 1"
        grep -qxF "$pager $text" <<EOF || fail "the page arrived otherwise than sent"
$(sed -n 's/^[0-9.]* PAGE //p' "$tmp/sim.log")
EOF
        ;;
    refused | password)
        [ $result = 1 ] || fail "pagesend ended with $result, not 1 (failed): $job_status"
        [ "$pages" = 0 ] || fail "the simulator accepted $pages pages, not none"
        [ -n "$job_status" ] || fail "the job holds no reason for its failure"
        ;;
esac
blocks=$(grep -c '<STX>' "$tmp/sim.log")
case $case in
    nak-once)
        [ "$blocks" = 2 ] || fail "the simulator received $blocks blocks, not 2 (the one refused, again)"
        ;;
    refused)
        # Refused after the logon, not at it: the block came, and was not sent again.
        [ "$blocks" = 1 ] || fail "the simulator received $blocks blocks, not 1"
        ;;
esac
if [ "$case" = password ]; then
    grep -q "<ESC>PG1$password\$" "$tmp/sim.log" || fail "pagesend did not log on with $password"
    grep -q '<STX>' "$tmp/sim.log" && fail "pagesend sent a block although its logon was refused"
fi

if [ $status != 0 ]; then
    echo "--- job status: $job_status"
    echo "--- simulator:"
    cat "$tmp/sim.log"
    echo "--- pagesend's session:"
    cat "$spool"/log/c* 2>/dev/null
    cat "$tmp/pagesend.out"
fi
exit $status
