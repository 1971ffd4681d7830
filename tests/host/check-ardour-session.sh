#!/usr/bin/env bash
# A real DAW session with both plug-ins must come back as it was saved: Ardour's
# headless Lua host, on its dummy audio backend, makes a session (a MIDI track with the
# instrument, an audio track with the control build), sets three host parameters of
# each, rolls, saves; a fresh Ardour process reopens it, checks every parameter of
# both plug-ins against what was saved, and rolls again.
#
#   check-ardour-session.sh INSTRUMENT_BUNDLE CONTROL_BUNDLE OUT_DIR
#
# Each Ardour process is bounded in time: a hang is a failure.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/host-check-setup.sh"

instrument=$1 control=$2 out_dir=$3
ardour_lib=/usr/lib/ardour7
scanner=$ardour_lib/ardour-vst3-scanner
lua_host=$(command -v ardour7-lua || true)
step_seconds=${VANTOR_ARDOUR_STEP_SECONDS:-240}

if [ -z "$lua_host" ] || [ ! -x "$scanner" ]; then
    echo "SKIPPED: ardour7-lua or $scanner not found (Debian package: ardour)" >&2
    exit 77
fi
if [ ! -d "$control" ]; then
    echo "FAIL: no bundle at '$control' (build it first: ninja -C <build dir>)" >&2
    exit 1
fi
begin_host_check "$instrument" "$out_dir"

# Ardour finds VST3 plug-ins on its plug-in path, through the index its scanner keeps
# for each bundle there: both bundles go into one folder of the private home, and are
# indexed at the paths Ardour will look at.
vst3_dir="$home/vst3"
copy_for_ardour "$vst3_dir" "$instrument" "$control"
log="$out_dir/ardour-session.log"
: > "$log"
for bundle in "$vst3_dir"/*.vst3; do
    LD_LIBRARY_PATH="$ardour_lib${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}" \
        timeout "$step_seconds" "$scanner" -f "$bundle" >> "$log" 2>&1
done

session_dir="$home/session"
values="$out_dir/ardour-session-values.txt"
rm -f "$values"

run_step() {
    local status=0
    echo "== ardour7-lua $1" >> "$log"
    timeout -k 10 "$step_seconds" "$lua_host" "$here/ardour-session.lua" "$1" "$session_dir" "$vst3_dir" "$values" \
        >> "$log" 2>&1 < /dev/null || status=$?
    if [ "$status" -eq 124 ] || [ "$status" -eq 137 ]; then
        echo "FAIL: Ardour did not finish '$1' within ${step_seconds} s" >&2
    fi
    if [ "$status" -ne 0 ] || ! grep -q "OK: $1\$" "$log"; then
        echo "FAIL: the session's '$1' step failed (status $status):" >&2
        grep "^FAIL" "$log" | head -40 | sed 's/^/  /' >&2 || true
        echo "Ardour's output in '$log'" >&2
        exit 1
    fi
}

run_step create
run_step reopen
echo "OK: an Ardour session brings back every parameter of both plug-ins"
