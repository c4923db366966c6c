# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the shell tests: a failure is said and counted, and a tool that is not installed
# skips the test (status 77, which CTest is told means skipped).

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
