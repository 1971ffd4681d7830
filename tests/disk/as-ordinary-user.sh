#!/usr/bin/env bash
# Runs a test program's stored-file tests as an ordinary user, so the cases that need
# permissions to stop somebody (a file that may not be read, a folder that may not be
# written) run where the suite runs as root, as CI does. Fails when any of them still
# skips. Exits 77 (skipped) when not run as root: the suite's own run covers them then.
#
#   as-ordinary-user.sh TEST_PROGRAM
set -euo pipefail
program=$1
filter='StoredFiles.*:FileNoticesNotKept.*:SettingsFile.*:PortsFile.*:BankDataFile.*:FileHelpers.*:LibraryFileSafety.*:LibClass.*:SharedFileLock.*'

if [ "$(id -u)" -ne 0 ]; then
    echo "SKIP: not root; the suite runs these cases as $(id -un) already"
    exit 77
fi

# "nobody" owns nothing here; the program is copied where that user can run it, whatever
# folder the build lies in, and its temporary homes go to a folder of its own.
user=nobody
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$program" "$work/tests"
mkdir "$work/tmp"
chmod 755 "$work" "$work/tests"
chown "$user" "$work/tmp"

status=0
TMPDIR="$work/tmp" setpriv --reuid="$user" --regid="$(id -g "$user")" --clear-groups \
    "$work/tests" --gtest_filter="$filter" > "$work/out.txt" 2>&1 || status=$?
cat "$work/out.txt"
[ "$status" -eq 0 ] || exit "$status"

if grep -q '^\[  SKIPPED \]' "$work/out.txt"; then
    echo "FAIL: cases skipped as an ordinary user (see above)"
    exit 1
fi
