#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# The translations' check as a developer meets it in CI (scripts/update-translations --check), on
# a copy of the sources: it passes on them as they are, a text that only moved to another line
# leaves it passing although the template says where each text is, and a changed text fails it.
#   translations_check.sh SOURCE_DIR
set -eu
source=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
for part in app messages notify widgets translations scripts resources/help; do
    mkdir -p "$scratch/$(dirname "$part")"
    cp -R "$source/$part" "$scratch/$part"
done
check() { bash "$scratch/scripts/update-translations" --check >"$scratch/said" 2>&1; }

if ! check; then
    echo "The check fails on the sources as they are:"
    cat "$scratch/said"
    exit 1
fi
# Every text of a file one line further down.
sed -i '1G' "$scratch/messages/file_messages.cpp"
if ! check; then
    echo "The check fails where texts only moved:"
    cat "$scratch/said"
    exit 1
fi
sed -i 's/"Try again\."/"Try once more."/' "$scratch/messages/file_messages.cpp"
if check; then
    echo "The check passes a changed text."
    exit 1
fi
