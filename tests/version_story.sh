#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# One version everywhere a user or a packager reads it: the build's, the newest release of
# CHANGELOG.md and of the AppStream metadata (on the same day), every manual page, and the
# Debian changelog, which must be what CHANGELOG.md makes (scripts/debian-changelog).
#   version_story.sh VERSION SOURCE_DIR
set -u
version="$1" source="$2"
status=0
check() {  # what, found
    if [ "$2" != "$version" ]; then
        echo "$1 says ${2:-nothing}, the build $version"
        status=1
    fi
}

heading=$(grep -m1 -E '^## [0-9]+\.[0-9]+\.[0-9]+ - ' "$source/CHANGELOG.md")
check "CHANGELOG.md's newest release" "$(echo "$heading" | sed -E 's/^## ([^ ]+) - .*/\1/')"
release=$(grep -m1 -E '<release version=' "$source/resources/io.github.summora.Summora.metainfo.xml")
check "the metainfo's newest release" "$(echo "$release" | sed -E 's/.*version="([^"]+)".*/\1/')"
changelog_date=$(echo "$heading" | sed -E 's/^## [^ ]+ - //')
metainfo_date=$(echo "$release" | sed -E 's/.*date="([^"]+)".*/\1/')
if [ "$changelog_date" != "$metainfo_date" ]; then
    echo "CHANGELOG.md dates the release $changelog_date, the metainfo $metainfo_date"
    status=1
fi
for page in "$source"/docs/*.1; do
    check "$(basename "$page")" "$(sed -nE 's/^\.TH .*"Summora ([^"]+)".*/\1/p' "$page")"
done
check "debian/changelog" "$(sed -nE '1s/^summora \(([^)]+)\).*/\1/p' "$source/debian/changelog")"
bash "$source/scripts/debian-changelog" --check || status=1
exit $status
