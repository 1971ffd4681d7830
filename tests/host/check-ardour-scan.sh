#!/usr/bin/env bash
# Ardour's VST3 scanner, a second and independent host, must accept the bundle.
#
#   check-ardour-scan.sh BUNDLE OUT_DIR EXPECTED
#
# The scanner exits 0 even when loading fails, so its output is read instead: it must
# say "Found Plugin:", report no error, and contain every line of EXPECTED (compared
# without leading blanks; '#' starts a comment).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/host-check-setup.sh"

bundle=$1 out_dir=$2 expected=$3
ardour_lib=/usr/lib/ardour7
scanner=$ardour_lib/ardour-vst3-scanner

if [ ! -x "$scanner" ]; then
    echo "SKIPPED: $scanner not found (Debian package: ardour)" >&2
    exit 77
fi
if [ ! -f "$expected" ]; then
    echo "FAIL: no expectation file '$expected'" >&2
    exit 1
fi
begin_host_check "$bundle" "$out_dir"

report="$out_dir/$(basename "$bundle" .vst3).ardour-scan.txt"
scan_status=0
LD_LIBRARY_PATH="$ardour_lib${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}" \
    "$scanner" -f -v "$bundle" > "$report.raw" 2>&1 || scan_status=$?
sed 's/^[[:space:]]*//' "$report.raw" > "$report"
rm -f "$report.raw"

failed=0
if [ "$scan_status" -ne 0 ]; then
    echo "FAIL: the scanner exited with $scan_status" >&2
    failed=1
fi
if ! grep -q "Found Plugin:" "$report"; then
    echo "FAIL: the scanner found no plug-in" >&2
    failed=1
fi
if grep -q "\[ERROR\]" "$report"; then
    echo "FAIL: the scanner reported errors:" >&2
    grep "\[ERROR\]" "$report" | sed 's/^/  /' >&2
    failed=1
fi
missing=$(grep -v '^#' "$expected" | grep -v '^[[:space:]]*$' | grep -Fxv -f "$report" || true)
if [ -n "$missing" ]; then
    echo "FAIL: lines expected but not in the scanner's output:" >&2
    sed 's/^/  /' <<< "$missing" >&2
    failed=1
fi
if [ "$failed" -ne 0 ]; then
    echo "scanner output in '$report'" >&2
    exit 1
fi
echo "OK: Ardour's scanner accepts '$bundle'"
