#!/usr/bin/env bash
# Runs a command with DISPLAY set to a private Xvfb server, then stops the server.
#
#   scripts/with-xvfb.sh COMMAND [ARGS...]
#
# There is no window manager, so the X atoms that JUCE looks up when it opens a window
# are created first; without them JUCE dies on BadAtom. The server is started with
# -noreset so the atoms outlive the client that created them.
# Exits 77 (a skip for CTest) when Xvfb, xauth or xprop is not installed.
set -euo pipefail

if [ $# -eq 0 ]; then
    echo "usage: $0 COMMAND [ARGS...]" >&2
    exit 2
fi

for tool in Xvfb xauth xprop; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "SKIPPED: $tool is not installed (Debian packages: xvfb xauth x11-utils)" >&2
        exit 77
    fi
done

work=$(mktemp -d)
xvfb_pid=
cleanup() {
    if [ -n "$xvfb_pid" ]; then
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT

export XAUTHORITY="$work/Xauthority"
cookie=$(od -An -tx1 -N16 /dev/urandom | tr -d ' \n')

# Take the first free display from :90 on; a server that finds its display taken exits.
started=
for n in $(seq 90 189); do
    [ -e "/tmp/.X$n-lock" ] && continue
    : > "$XAUTHORITY"
    xauth -q add ":$n" . "$cookie"
    Xvfb ":$n" -auth "$XAUTHORITY" -nolisten tcp -noreset -screen 0 3840x2400x24 \
        >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 1 100); do
        if DISPLAY=":$n" xprop -root >/dev/null 2>&1; then
            started=":$n"
            break
        fi
        kill -0 "$xvfb_pid" 2>/dev/null || break
        sleep 0.05
    done
    [ -n "$started" ] && break
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
    xvfb_pid=
done

if [ -z "$started" ]; then
    echo "with-xvfb: could not start Xvfb" >&2
    cat "$work/xvfb.log" >&2 || true
    exit 1
fi
export DISPLAY="$started"

for atom in WM_PROTOCOLS WM_TAKE_FOCUS WM_DELETE_WINDOW _NET_WM_PING WM_CHANGE_STATE WM_STATE \
            _NET_WM_WINDOW_TYPE _NET_WM_WINDOW_TYPE_NORMAL _NET_WM_STATE _NET_WM_STATE_HIDDEN; do
    xprop -root -f "$atom" 32a -set "$atom" ATOM
done

set +e
"$@"
status=$?
set -e
exit "$status"
