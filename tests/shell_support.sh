# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the shell tests: a failure is said and counted, a tool that is not installed skips
# the test (status 77, which CTest is told means skipped), and a test waits for what it expects.

status=0
fail() {
    echo "FAIL: $*"
    status=1
}

need() {
    for tool in "$@"; do
        if ! command -v "$tool" >/dev/null; then
            echo "SKIP: $tool is not installed"
            exit 77
        fi
    done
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
