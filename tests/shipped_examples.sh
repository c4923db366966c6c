#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# The examples as the package ships them in /usr/share/doc/summora/examples/, run the way cron,
# procmail and systemd run them, against the programs installed beside them.
#
#   shipped_examples.sh ROOT PART [LOCAL_ROOT]
#
# ROOT is / for the installed package, or a folder the build was installed into with
# DESTDIR=ROOT and the prefix /usr (the programs are then called from there: the examples' path
# /usr/bin/summora-notify is read as ROOT/usr/bin/summora-notify). PART is one of:
#   paths     every example calls the program where the package installs it, and gives the
#             /usr/local form where a source install puts it (LOCAL_ROOT: the build installed
#             with DESTDIR=LOCAL_ROOT and the prefix /usr/local); the user's guide and the
#             manual page show the same lines, every link of the installed guide leads to
#             a file installed beside it, and the programs find their German translation where
#             each install puts it
#   cron      the crontab line, run with cron's environment: a page, then a failed page logged
#             to syslog with its status and its reason
#   procmail  the recipe in a real procmail with a 300 kB message: a page, a failed page logged
#             with its status in the recipe's own LOGFILE, a message that pages nobody; the
#             message is delivered whole
#   systemd   the service, the timer and the OnFailure= drop-in pass systemd-analyze verify, and
#             so does the unit that runs webhook for Alertmanager
# Exits 77 (skipped) when the tool a part needs is not installed.
set -u
root=${1%/}
part=$2
local_root=${3:-}

shipped=$root/usr/share/doc/summora/examples
program=/usr/bin/summora-notify
simulator=$root/usr/bin/summora-modem-sim
. "$(dirname "$0")/shell_support.sh"

make_scratch

# The examples to run: as shipped, or with the program's path inside ROOT (comments, which
# hold the /usr/local forms, are left as they are).
examples=$shipped
if [ -n "$root" ]; then
    examples=$tmp/examples
    cp -R "$shipped" "$examples"
    find "$examples" -type f -exec sed -i "/^[[:space:]]*#/!s#$program#$root$program#g" {} +
fi

# --- A modem and a data folder.

start_simulator() {
    # Appended to, so that emptying the log between cases leaves no gap the next line follows.
    "$simulator" --log-results >>"$tmp/sim.log" 2>&1 &
    sim_pid=$!
    wait_until 5 grep -qs '^/dev/' "$tmp/sim.log" ||
        { echo "FAIL: the simulator did not start"; exit 1; }
    pty=$(head -n1 "$tmp/sim.log")
}

# expect_page WHAT: the simulator was dialled, took the message and was hung up on (the
# simulator may log the hang-up a moment after the program has ended).
expect_page() {
    wait_until 2 grep -qE '^[0-9.]+ ATH$' "$tmp/sim.log"
    seen=$(commands_seen)
    [ "$seen" = "ATDT 5551212; ATDT 9115569#; ATH " ] ||
        fail "$1: the modem received '$seen', not the dial, the message and the hang-up"
}

expect_no_page() {
    seen=$(commands_seen)
    [ -z "$seen" ] || fail "$1: the modem received '$seen'"
}

# A datagram socket that stands in for syslog's /dev/log; what arrives is in $tmp/syslog. The
# command runs in a mount namespace of its own, whose /dev is the system's but for log, the
# stand-in: the system's syslog, or its lack of one, stays as it is.
private_dev='
    mkdir "$0/dev" && mount --rbind /dev "$0/dev" && mount -t tmpfs -o mode=755 dev /dev || exit 125
    for entry in "$0"/dev/*; do
        name=${entry##*/}
        [ "$name" = log ] && continue
        if [ -L "$entry" ]; then
            cp -P "$entry" /dev/
        elif [ -d "$entry" ]; then
            mkdir "/dev/$name" && mount --rbind "$entry" "/dev/$name"
        else
            : >"/dev/$name" && mount --bind "$entry" "/dev/$name"
        fi || exit 125
    done
    ln -s "$0/log.sock" /dev/log && exec "$@"'
with_syslog() {
    if [ "$(id -u)" != 0 ] || ! command -v socat >/dev/null || ! command -v unshare >/dev/null; then
        "$@"
        return
    fi
    socat -u UNIX-RECV:"$tmp/log.sock" CREATE:"$tmp/syslog" &
    socat_pid=$!
    if ! wait_until 5 test -S "$tmp/log.sock"; then
        kill "$socat_pid" 2>/dev/null
        fail "socat made no socket to stand in for syslog"
        return 1
    fi
    unshare --mount --propagation private sh -c "$private_dev" "$tmp" "$@"
    result=$?
    sleep 0.2
    kill "$socat_pid" 2>/dev/null
    wait "$socat_pid" 2>/dev/null
    return $result
}

# --- paths

check_paths() {
    for file in crontab procmailrc systemd/summora-notify@.service alertmanager/hooks.yaml; do
        [ -f "$shipped/$file" ] || { fail "$file is not shipped"; continue; }
        called=$(grep -v '^[[:space:]]*#' "$shipped/$file" | grep -o '/[^[:space:]]*summora-notify\b' | sort -u)
        [ "$called" = "$program" ] || fail "$file calls '$called', not $program"
        [ -x "$root$program" ] || fail "the package installs no $program"
        local_form=$(grep '^[[:space:]]*#' "$shipped/$file" | grep -o '/[^[:space:]]*summora-notify\b' | sort -u)
        [ "$local_form" = /usr/local/bin/summora-notify ] ||
            fail "$file gives '$local_form' as the form for a source install"
        if [ -n "$local_root" ] && [ ! -x "$local_root/usr/local/bin/summora-notify" ]; then
            fail "a source install puts no /usr/local/bin/summora-notify"
        fi
    done

    # The user's guide and the manual page show the lines the examples hold.
    docs=$root/usr/share/doc/summora
    guide=$(cat "$docs/user-guide.md")
    page=$root/usr/share/man/man1/summora-notify.1.gz
    manual=
    if [ -f "$page" ]; then
        manual=$(gzip -dc "$page" | sed 's/\\-/-/g; s/\\(dq/"/g')
    else
        echo "summora-notify(1) not checked: this system installs no manual pages"
    fi
    for line in "$(grep -v '^[[:space:]]*#' "$shipped/crontab" | grep .)" \
        'LOGFILE=$HOME/procmail.log' ":0 hwc" "* ^Subject: ALERT" "| $program" \
        "ExecStart=$program" "OnFailure=summora-notify@alice.service"; do
        printf '%s\n' "$guide" | grep -qxF -- "$line" ||
            fail "the user's guide does not show '$line'"
        [ -z "$manual" ] || printf '%s\n' "$manual" | grep -qxF -- "$line" ||
            fail "summora-notify(1) does not show '$line'"
    done
    # Debian's notes come with the package alone.
    if [ -z "$root" ]; then
        grep -q '/usr/share/doc/summora/user-guide.md' "$docs/README.Debian" ||
            fail "README.Debian does not point to the user's guide"
    fi

    # The guide's links and pictures, read where it is installed: each leads to a file there.
    links=$(printf '%s\n' "$guide" | grep -oE '\]\([^)#]+[)#]' | sed -E 's/^\]\(//; s/[)#]$//' |
        grep -vE '^[a-z]+:' | sort -u)
    [ -n "$links" ] || fail "the user's guide links to nothing installed beside it"
    for link in $links; do
        [ -f "$docs/$link" ] || fail "the installed user's guide links to $link, which is not installed"
    done

    # The translation lies where each install's programs look for it, beside their bin/.
    for bin in "$root/usr/bin" ${local_root:+"$local_root/usr/local/bin"}; do
        for installed in summora summora-notify; do
            said=$(env -u LANGUAGE -u LC_ALL -u LC_MESSAGES LANG=de_DE.UTF-8 \
                "$bin/$installed" --help | head -n 1)
            case $said in
                "Aufruf: $installed "*) ;;
                *) fail "$bin/$installed --help in German says '$said'" ;;
            esac
        done
    done
}

# --- cron

run_cron() {
    need socat
    line=$(grep -Ev '^[[:space:]]*(#|$)' "$examples/crontab" |
        grep -Ev '^[[:space:]]*[A-Za-z_][A-Za-z0-9_]*[[:space:]]*=')
    [ "$(printf '%s\n' "$line" | wc -l)" = 1 ] || fail "the crontab holds more than one job"
    set -f
    set -- $line
    set +f
    for field in "$1" "$2" "$3" "$4" "$5"; do
        printf '%s\n' "$field" | grep -qE '^[0-9*/,-]+$' || fail "'$field' is no time field"
    done
    command=$(printf '%s\n' "$line" | sed -E 's/^[[:space:]]*([^[:space:]]+[[:space:]]+){5}//')
    # cron ends the command at a % and hands the rest to its standard input.
    case $command in *%*) fail "cron would cut the command at its %: $command" ;; esac

    start_simulator
    home=$tmp/home
    make_data "$home/.local/share/summdat" "$pty" yes
    # What cron gives a job: a shell, its PATH, the user's home and name, no terminal; run
    # through the wrapper given, if any.
    cron_job() {  # [WRAPPER...]
        "$@" env -i HOME="$home" LOGNAME="$(id -un)" SHELL=/bin/sh PATH=/usr/bin:/bin \
            /bin/sh -c "$command" </dev/null >"$tmp/out" 2>&1
    }

    cron_job
    result=$?
    [ $result = 0 ] || fail "the page ended with status $result: $(cat "$tmp/out")"
    expect_page "the crontab line"
    [ ! -s "$tmp/out" ] || fail "a page that went out wrote: $(cat "$tmp/out")"

    : >"$tmp/sim.log"
    : >"$home/.local/share/summdat/primary.dzr"
    cron_job with_syslog
    result=$?
    grep -q 'No contact is marked for Auto Notify.' "$tmp/out" ||
        fail "the failed page's own line is missing: $(cat "$tmp/out")"
    expect_no_page "with nobody to page"
    if [ -f "$tmp/syslog" ]; then
        [ $result = 0 ] || fail "logger failed with status $result: $(cat "$tmp/out")"
        reason='summora-notify: No contact is marked for Auto Notify\.'
        grep -q "summora-notify: page failed: status 2: $reason" "$tmp/syslog" ||
            fail "syslog did not get the status and the reason: $(cat "$tmp/syslog")"
    else
        echo "syslog not checked: it needs root and socat"
    fi
}

# --- procmail

body_lines=3500
make_mail() {  # SUBJECT: a message of over 300 kB
    printf 'From alerts@example.org Tue Dec 15 07:00:00 2026\n'
    printf 'From: alerts@example.org\nTo: ops@example.org\nSubject: %s\n\n' "$1"
    yes 'Filesystem /srv is 100% full: 0 of 1953514584 blocks free, backup of 07:00 not written.' |
        head -n $body_lines
    printf 'End of the report.\n'
}

run_procmail() {
    need procmail
    start_simulator
    # The user's home, which procmail would take from the password file; the recipe sets where
    # procmail logs, in it.
    home=$tmp/home
    make_data "$home/.local/share/summdat" "$pty" yes
    log=$home/procmail.log
    cat >"$tmp/procmailrc" <<EOF
SHELL=/bin/sh
HOME=$home
MAILDIR=$tmp
DEFAULT=$tmp/inbox
INCLUDERC=$examples/procmailrc
EOF
    deliver() {  # SUBJECT WHAT: one message through procmail, delivered whole
        make_mail "$1" >"$tmp/mail"
        [ "$(wc -c <"$tmp/mail")" -gt 300000 ] || fail "the test message is under 300 kB"
        : >"$tmp/inbox"
        rm -f "$log"
        procmail "$tmp/procmailrc" <"$tmp/mail"
        result=$?
        [ $result = 0 ] || fail "$2: procmail ended with status $result"
        [ "$(grep -c '^Filesystem /srv' "$tmp/inbox")" = $body_lines ] &&
            grep -q '^End of the report' "$tmp/inbox" ||
            fail "$2: the message was not delivered whole"
        ! grep -q 'Error while writing' "$log" ||
            fail "$2: procmail could not hand over the message: $(cat "$log")"
    }

    deliver "ALERT: /srv is full" "a page"
    expect_page "an ALERT message"
    ! grep -q 'Program failure' "$log" ||
        fail "a page that went out was logged as failed: $(cat "$log")"

    : >"$tmp/sim.log"
    : >"$home/.local/share/summdat/primary.dzr"
    deliver "ALERT: /srv is full" "a failed page"
    expect_no_page "with nobody to page"
    grep -q 'Program failure (2) of ' "$log" ||
        fail "the failed page's status was not logged: $(cat "$log")"
    grep -q 'No contact is marked for Auto Notify.' "$log" ||
        fail "the failed page's own line was not logged: $(cat "$log")"

    deliver "Re: weekly report" "another message"
    expect_no_page "a message without ALERT"
}

# --- systemd

run_systemd() {
    need systemd-analyze
    units=$tmp/units
    mkdir -p "$units/backup.service.d"
    cp "$examples/systemd/summora-notify@.service" "$examples/systemd/summora-notify@.timer" "$units/"
    cp "$examples/systemd/page-on-failure.conf" "$units/backup.service.d/"
    # The instance the drop-in pages is the one verified with its timer.
    instance=$(sed -nE 's/^OnFailure=(summora-notify@[^.]+)\.service$/\1/p' "$units/backup.service.d/page-on-failure.conf")
    [ -n "$instance" ] || fail "page-on-failure.conf names no instance of summora-notify@.service"
    instance=${instance:-summora-notify@alice}
    ln -s summora-notify@.service "$units/$instance.service"
    ln -s summora-notify@.timer "$units/$instance.timer"
    printf '[Unit]\nDescription=Nightly backup\n\n[Service]\nType=oneshot\nExecStart=/bin/true\n' \
        >"$units/backup.service"

    # Documentation= is checked by opening the manual page, from the installed pages.
    man_check=--man=yes
    if ! command -v man >/dev/null || [ ! -f "$root/usr/share/man/man1/summora-notify.1.gz" ]; then
        man_check=--man=no
        echo "Documentation= not checked: no man, or no manual pages installed"
    fi
    # The unit of Alertmanager's hook runs webhook, which must be there to be verified.
    webhook_unit=
    if [ -x /usr/bin/webhook ]; then
        cp "$examples/alertmanager/summora-webhook@.service" "$units/"
        ln -s summora-webhook@.service "$units/summora-webhook@alice.service"
        webhook_unit=$units/summora-webhook@alice.service
    else
        echo "summora-webhook@.service not checked: webhook is not installed"
    fi
    MANPATH=$root/usr/share/man systemd-analyze verify $man_check "$units/$instance.service" \
        "$units/$instance.timer" "$units/backup.service" $webhook_unit >"$tmp/verify" 2>&1
    result=$?
    [ $result = 0 ] || fail "systemd-analyze verify: status $result"
    # It reports a misspelt key or a bad value without failing.
    [ ! -s "$tmp/verify" ] || fail "systemd-analyze verify: $(cat "$tmp/verify")"
    grep -q '^Type=oneshot$' "$units/summora-notify@.service" || fail "the service is no oneshot"
}

case $part in
    paths) check_paths ;;
    cron) run_cron ;;
    procmail) run_procmail ;;
    systemd) run_systemd ;;
    *)
        echo "usage: $0 ROOT paths|cron|procmail|systemd [LOCAL_ROOT]"
        exit 2
        ;;
esac
[ $status = 0 ] && echo "PASS: $part"
exit $status
