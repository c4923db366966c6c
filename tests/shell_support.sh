# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the shell tests: a failure is said and counted, a tool that is not installed skips
# the test (status 77, which CTest is told means skipped; in CI it fails), a test waits for what it expects, and
# the data folder and the modem simulator's log of a test that pages.

status=0
fail() {
    echo "FAIL: $*"
    status=1
}

# What a test cannot have here: it skips, saying why; in CI (CI=true), where everything it needs
# is installed, it fails.
skip() {
    if [ "${CI:-}" = true ]; then
        echo "FAIL: $*, which CI must have"
        exit 1
    fi
    echo "SKIP: $*"
    exit 77
}

need() {
    for tool in "$@"; do
        command -v "$tool" >/dev/null || skip "$tool is not installed"
    done
}

# A scratch folder, $tmp, removed when the test ends, with the modem simulator the test starts
# in the background ($sim_pid, empty until then).
make_scratch() {
    tmp=$(mktemp -d)
    sim_pid=
    trap remove_scratch EXIT
    trap 'exit 1' INT TERM
}
remove_scratch() {
    [ -n "$sim_pid" ] && kill "$sim_pid" 2>/dev/null
    rm -rf "$tmp"
}

wait_until() {  # SECONDS TEST...: true once TEST holds, false when SECONDS pass first
    wait_limit=$(($1 * 20))
    shift
    wait_tries=0
    until "$@"; do
        wait_tries=$((wait_tries + 1))
        [ $wait_tries -gt $wait_limit ] && return 1
        sleep 0.05
    done
}

# make_data FOLDER PORT yes|no: Joe Smith, marked for Auto Notify or not; no pager delay.
make_data() {
    mkdir -p "$1"
    chmod 700 "$1"
    printf '"Joe Smith","5551212","9115569","1"\r\n' >"$1/pagerfile.dzr"
    if [ "$3" = yes ]; then
        printf '"Joe Smith","5551212","9115569"\r\n' >"$1/primary.dzr"
    else
        : >"$1/primary.dzr"
    fi
    printf '"0","%s","ATDT"\r\n' "$2" >"$1/configure.dzr"
    chmod 600 "$1"/*
}

# The commands the modem simulator logged to $tmp/sim.log (--log-results), in turn, on one line;
# the times before each, the simulator's and any a test stamped it with, left out.
commands_seen() {
    sed -nE 's/^([0-9.]+ )+(AT.*)$/\2/p' "$tmp/sim.log" | tr '\n' ' '
}
