#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Counts the instructions summora-notify runs on its way to a port failure (a modem port with no
# device behind it: the data files read, the call checked, the port tried, the failure worded
# and recorded), against a bare Qt program that only opens the same port, with callgrind, whose
# counts do not change with the machine's load. Prints both and their ratio.
#   sh bench/bench_instructions.sh BUILD_FOLDER
set -eu
build=${1:?usage: bench_instructions.sh BUILD_FOLDER}
command -v valgrind >/dev/null || { echo "bench_instructions: valgrind is missing" >&2; exit 1; }
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
port=ttySummoraBenchNone0

# Instructions of one run of a command, in English, with a fresh data folder.
count() {
    rm -rf "$scratch/home"
    mkdir -p "$scratch/home/summdat"
    chmod 700 "$scratch/home/summdat"
    printf '"Joe","5551212","9115569"\r\n' >"$scratch/home/summdat/primary.dzr"
    printf '"0","%s","ATDT"\r\n' "$port" >"$scratch/home/summdat/configure.dzr"
    : >"$scratch/home/summdat/pagerfile.dzr"
    chmod 600 "$scratch/home/summdat/"*
    env -i PATH=/usr/bin:/bin HOME="$scratch" LANG=C.UTF-8 XDG_DATA_HOME="$scratch/home" \
        valgrind --tool=callgrind --callgrind-out-file="$scratch/out" "$@" \
        2>"$scratch/log" >/dev/null || true
    sed -n 's/.*Collected : \([0-9]*\).*/\1/p' "$scratch/log"
}

bare=$(count "$build/bench/bench_bare_port" "/dev/$port")
notify=$(count "$build/notify/summora-notify")
echo "Instructions to a port failure (callgrind; no device behind the modem port):"
printf '  %-44s %12d\n' "a bare Qt program opening the port" "$bare"
printf '  %-44s %12d  %sx  (goal: within 1.10x)\n' "summora-notify, paging to a port failure" \
    "$notify" "$(awk "BEGIN { printf \"%.2f\", $notify / $bare }")"
