#!/usr/bin/env bash
# The editor in Ardour's GUI, where users meet it: Ardour's Lua host makes a session with
# the instrument on a MIDI track; Ardour's GUI opens it on the display (dummy audio
# backend, a private home with nothing of ours stored); the plug-in's window is opened
# from the Mixer by a double-click, as a user does, then closed with the window's close
# request, opened again, zoomed, closed and opened once more; Ardour then quits.
#
#   check-ardour-gui.sh BUNDLE OUT_DIR
#
# Then, in a second Ardour run with a settings file too short to read, the window is
# closed VANTOR_ARDOUR_CLOSINGS times (6 unless set) at different moments; the librarian
# left open goes off the screen with it and comes back with it.
#
# Passes when each opening shows the editor at the size it opens at for the display
# (never below its minimum; after the zoom, the zoomed height), each picture is not
# blank, and Ardour neither crashed nor reported an X error. Pictures go to OUT_DIR.
# Needs DISPLAY (scripts/with-xvfb.sh). Every wait is bounded: a hang is a failure.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/host-check-setup.sh"

bundle=$1 out_dir=$2
ardour_lib=/usr/lib/ardour7
scanner=$ardour_lib/ardour-vst3-scanner
ardour_gui=$(command -v ardour || true)
lua_host=$(command -v ardour7-lua || true)
budget_seconds=${VANTOR_ARDOUR_GUI_SECONDS:-120}

for tool in "$ardour_gui" "$lua_host" "$scanner"; do
    if [ -z "$tool" ] || [ ! -x "$tool" ]; then
        echo "SKIPPED: Ardour's GUI, ardour7-lua or its VST3 scanner not found (Debian package: ardour)" >&2
        exit 77
    fi
done
for tool in xdotool import convert xwininfo xdpyinfo python3; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "SKIPPED: $tool is not installed (Debian packages: xdotool imagemagick x11-utils python3)" >&2
        exit 77
    fi
done
if [ -z "${DISPLAY:-}" ]; then
    echo "SKIPPED: no display (run under scripts/with-xvfb.sh)" >&2
    exit 77
fi
begin_host_check "$bundle" "$out_dir"

log="$out_dir/ardour-gui.log"
: > "$log"
ardour_pid=
finish() {
    local status=$?
    if [ -n "$ardour_pid" ] && kill -0 "$ardour_pid" 2>/dev/null; then
        kill "$ardour_pid" 2>/dev/null || true
        wait "$ardour_pid" 2>/dev/null || true
    fi
    rm -rf "$home"
    exit "$status"
}
trap finish EXIT

fail() {
    echo "FAIL: $*" >&2
    import -window root "$out_dir/ardour-gui-at-failure.png" 2>/dev/null || true
    echo "Ardour's output in '$log'; the screen at the failure in '$out_dir/ardour-gui-at-failure.png'" >&2
    exit 1
}

# The session: the instrument on a MIDI track, made by the Lua host from the bundle
# indexed by Ardour's scanner.
vst3_dir="$home/vst3"
copy_for_ardour "$vst3_dir" "$bundle"
for b in "$vst3_dir"/*.vst3; do
    LD_LIBRARY_PATH="$ardour_lib${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}" timeout 60 "$scanner" -f "$b" >> "$log" 2>&1
done
timeout -k 5 60 "$lua_host" "$here/ardour-session.lua" gui "$home/session" "$vst3_dir" - >> "$log" 2>&1 < /dev/null \
    || fail "the Lua host could not make the session"
# Nothing of ours stored: the GUI's opening is a first opening.
rm -rf "$XDG_CONFIG_HOME/VantorSettings"

# Ardour's own settings: no first-run wizard, the dummy backend started at once.
mkdir -p "$XDG_CONFIG_HOME/ardour7"
touch "$XDG_CONFIG_HOME/ardour7/.a7"
cat > "$XDG_CONFIG_HOME/ardour7/config" <<EOF
<?xml version="1.0" encoding="UTF-8"?>
<Ardour>
  <Config>
    <Option name="hide-dummy-backend" value="0"/>
    <Option name="try-autostart-engine" value="1"/>
    <Option name="plugin-path-vst3" value="$vst3_dir"/>
  </Config>
  <Extra>
    <AudioMIDISetup>
      <EngineStates>
        <State backend="None (Dummy)" driver="Normal Speed" device="Silence" input-device="" output-device=""
               sample-rate="48000" buffer-size="1024" n-periods="0" input-latency="0" output-latency="0"
               lm-input="" lm-output="" active="1" use-buffered-io="0" midi-option="1 in, 1 out, Silence" lru="1">
          <MIDIDevices/>
        </State>
      </EngineStates>
    </AudioMIDISetup>
  </Extra>
</Ardour>
EOF

# The size the editor opens at on this display with nothing stored: the full layout's
# maximum where the screen has room for it, else 1000 wide and 700 high.
read -r screen_w screen_h < <(xdpyinfo | sed -n 's/^ *dimensions: *\([0-9]*\)x\([0-9]*\) .*/\1 \2/p')
expected_w=$(( screen_w > 2426 ? 2426 : 1000 ))
expected_h=$(( screen_h > 882 ? 882 : 700 ))

started=$(date +%s)
ardour_started=
start_ardour() {
    # The window layout of the last run (the Mixer shown) would turn Alt+M into a hide.
    rm -f "$home/session/instant.xml"
    ardour_started=$(date +%s)
    timeout -k 5 "$budget_seconds" "$ardour_gui" -a -n "$home/session/vantor.ardour" >> "$log" 2>&1 < /dev/null &
    ardour_pid=$!
    wait_for $(( budget_seconds - 10 )) find_main || fail "Ardour's main window did not appear"
    sleep 2
    # The Mixer (Alt+M), where the plug-in is opened from.
    xdotool windowfocus --sync "$main_window" 2>/dev/null || xdotool windowfocus "$main_window"
    xdotool key alt+m
    sleep 2
    read -r main_x main_y < <(xwininfo -id "$main_window" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {print x, $NF}')
}

# wait_for SECONDS COMMAND...: runs the command every 0.2 s until it succeeds.
wait_for() {
    local limit=$1; shift
    local end=$(( $(date +%s) + limit ))
    until "$@"; do
        kill -0 "$ardour_pid" 2>/dev/null || fail "Ardour ended (status $(wait "$ardour_pid"; echo $?))"
        [ "$(date +%s)" -lt "$end" ] || return 1
        sleep 0.2
    done
}

main_window=
find_main() { main_window=$(xdotool search --name '^vantor - Ardour$' 2>/dev/null | head -1); [ -n "$main_window" ]; }

# Ardour quits as a user quits it; it must neither crash nor report an X error.
quit_ardour() {
    local status=0
    xdotool windowfocus "$main_window" 2>/dev/null || true
    xdotool key ctrl+q || true
    wait_for 30 bash -c "! kill -0 $ardour_pid 2>/dev/null" || { kill "$ardour_pid" 2>/dev/null || true; }
    wait "$ardour_pid" || status=$?
    ardour_pid=
    if grep -E -q "X Error|BadWindow|BadDrawable|Segmentation|SIGSEGV|terminate called" "$log"; then
        grep -E "X Error|BadWindow|BadDrawable|Segmentation|SIGSEGV|terminate called" "$log" | head -5 >&2
        fail "Ardour reported an error"
    fi
    [ "$status" -eq 0 ] || fail "Ardour ended with status $status"
}

start_ardour

plugin_window=
view_window=
view_geometry=
find_plugin_window() {
    plugin_window=$(xdotool search --onlyvisible --name '^Instrument: Pro 2 Vantor' 2>/dev/null | head -1)
    [ -n "$plugin_window" ]
}
# The editor's own window: the one embedded two levels below the plug-in window.
read_view() {
    view_window=$(xwininfo -tree -id "$plugin_window" 2>/dev/null | awk '/^        0x/ {print $1; exit}')
    [ -n "$view_window" ] || return 1
    view_geometry=$(xwininfo -id "$view_window" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
                                                      /^  Width/ {w=$NF} /^  Height/ {h=$NF} END {print w, h, x, y}')
}
# The view's size once it has held still for a second.
settled_size=
settle_view() {
    local last= same=0
    for _ in $(seq 1 100); do
        read_view || { sleep 0.2; continue; }
        if [ "$view_geometry" = "$last" ]; then
            same=$(( same + 1 ))
            [ "$same" -ge 5 ] && break
        else
            same=0
            last=$view_geometry
        fi
        sleep 0.2
    done
    settled_size=${view_geometry% * *}
}

# A double-click on the plug-in in the Mixer's strip; once more should Ardour have been
# too busy to take it as one.
double_click_plugin() {
    local try
    for try in 1 2 3; do
        xdotool mousemove $(( main_x + 333 )) $(( main_y + 195 )) click --repeat 2 --delay 80 1
        wait_for 10 find_plugin_window && return 0
    done
    return 1
}

open_editor() {
    local what=$1
    double_click_plugin || fail "$what: no plug-in window after a double-click on the plug-in in the Mixer"
    settle_view
    echo "$what: editor ${settled_size/ / x } in a window of $(xwininfo -id "$plugin_window" | awk '/^  Width/ {w=$NF} /^  Height/ {print w " x " $NF}')"
}

# shot NAME: the editor's part of the screen, checked not to be blank.
shot() {
    local name=$1 w h x y colours
    read -r w h x y <<< "$view_geometry"
    import -window root -crop "${w}x${h}+${x}+${y}" +repage "$out_dir/$name.png"
    colours=$(convert "$out_dir/$name.png" -format '%k' info:)
    [ "$colours" -ge 64 ] || fail "$name: the editor's picture is blank ($colours colours)"
}

plugin_window_gone() { ! xdotool search --onlyvisible --name '^Instrument: Pro 2 Vantor' >/dev/null 2>&1; }
close_editor() {
    python3 "$here/x-close-window.py" "$plugin_window"
    wait_for 20 plugin_window_gone || fail "the plug-in window did not close"
}

expect_size() {
    local what=$1 w=$2 h=$3
    [ "$settled_size" = "$w $h" ] || fail "$what: the editor is ${settled_size/ / x }, expected $w x $h"
}

open_editor "first opening"
expect_size "first opening" "$expected_w" "$expected_h"
shot ardour-first-opening
close_editor

open_editor "reopening"
expect_size "reopening" "$expected_w" "$expected_h"
shot ardour-reopening

# A zoom: the zoom corner (the right end of the pages' bottom row) dragged 150 up.
read -r w h x y <<< "$view_geometry"
corner_x=$(( x + w - 7 )) corner_y=$(( y + 710 - 7 ))
xdotool mousemove "$corner_x" "$corner_y" mousedown 1
for step in 1 2 3 4 5 6; do
    xdotool mousemove "$corner_x" $(( corner_y - 25 * step ))
    sleep 0.1
done
xdotool mouseup 1
settle_view
zoomed_size=$settled_size
[ "${zoomed_size#* }" -lt "$expected_h" ] || fail "the zoom corner did not make the editor shorter (${zoomed_size/ / x })"
close_editor

open_editor "opening after a zoom"
expect_size "opening after a zoom" ${zoomed_size}
shot ardour-after-zoom
close_editor

quit_ardour

# The size the window had is what it stores for the next opening in any host (settings
# bytes 20..27, big-endian), and never one below its minimum.
settings_file="$XDG_CONFIG_HOME/VantorSettings/did2vantorst.dat"
read -r stored_w stored_h < <(od -An -tu1 -j20 -N8 "$settings_file" |
    awk '{print $1*16777216 + $2*65536 + $3*256 + $4, $5*16777216 + $6*65536 + $7*256 + $8}')
[ "$stored_w $stored_h" = "$zoomed_size" ] || fail "the size stored at the close is $stored_w x $stored_h, the window's was ${zoomed_size/ / x }"
echo "OK: the editor opens in Ardour's GUI at $expected_w x $expected_h, reopens so, keeps its zoom, and stores its size"

# Closing the window at different moments: during the About panel, during the
# connection check (a settings file too short to read, and no synth), with a menu open,
# right after a zoom, with the librarian open. Nothing of the closed window may reach
# Ardour's windows later. Ardour only hides its plug-in window and keeps the editor: the
# librarian's window, left open, must leave the screen with it and come back with it.
closings=${VANTOR_ARDOUR_CLOSINGS:-6}
mkdir -p "$XDG_CONFIG_HOME/VantorSettings"
printf '0123456789' > "$XDG_CONFIG_HOME/VantorSettings/did2vantorst.dat"
start_ardour
librarian_shown() {
    local window
    for window in $(xwininfo -root -children | awk '/ 1000x620\+/ {print $1}'); do
        xwininfo -id "$window" 2>/dev/null | grep -q "Map State: IsViewable" && return 0
    done
    return 1
}
librarian_hidden() { ! librarian_shown; }
librarian_open=
# Seconds after the window appears, and what is done before it is closed.
moments=("2.5 check" "0 none" "0.5 none" "1 menu" "1 librarian" "0.3 zoom" "6 none" "3 menu" "2 zoom" "1.5 none" "4.5 none" "0 librarian")
for (( round = 0; round < closings; round++ )); do
    read -r delay action <<< "${moments[round % ${#moments[@]}]}"
    double_click_plugin || fail "closing $round: no plug-in window"
    wait_for 10 read_view || fail "closing $round: no editor in the plug-in window"
    if [ -n "$librarian_open" ]; then
        wait_for 5 librarian_shown || fail "closing $round: the librarian left open did not come back with the editor's window"
    fi
    sleep "$delay"
    read_view
    read -r w h x y <<< "$view_geometry"
    case $action in
        check)
            # The About panel has closed; the connection check stays over the window
            # (its box's light edge at its top left, 40 in from the window's corner).
            shot ardour-connection-check
            sleep 3
            shot ardour-connection-check-given-up
            for name in ardour-connection-check ardour-connection-check-given-up; do
                edge=$(convert "$out_dir/$name.png" -crop 1x1+41+60 -format '%[fx:int(255*intensity)]' info:)
                [ "$edge" -ge 150 ] || fail "$name: no connection check over the window"
            done
            ;;
        menu)
            xdotool mousemove $(( x + 346 )) $(( y + 10 )) click 1
            sleep 0.3
            ;;
        librarian)
            # The librarian's own window, opened from the settings-bar button and
            # clicked into, goes with the editor's.
            xdotool mousemove $(( x + 22 )) $(( y + 22 )) click 1
            wait_for 5 librarian_shown || fail "closing $round: the settings-bar button opened no librarian"
            librarian_open=1
            librarian=$(xwininfo -root -children | awk '/ 1000x620\+/ {print $1; exit}')
            if [ -n "$librarian" ]; then
                read -r lx ly < <(xwininfo -id "$librarian" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {print x, $NF}')
                xdotool mousemove $(( lx + 500 )) $(( ly + 300 )) click 1
                sleep 0.3
            fi
            ;;
        zoom)
            corner_y=$(( y + h - 172 - 7 ))
            step=$(( h > 700 ? -60 : 60 ))
            xdotool mousemove $(( x + w - 7 )) "$corner_y" mousedown 1 mousemove $(( x + w - 7 )) $(( corner_y + step )) mouseup 1
            ;;
    esac
    close_editor
    if [ -n "$librarian_open" ]; then
        wait_for 5 librarian_hidden || fail "closing $round: the librarian stayed on the screen after the editor's window closed"
    fi
    kill -0 "$ardour_pid" 2>/dev/null || fail "Ardour ended after closing $round ($delay s, $action)"
done
sleep 1
quit_ardour
echo "OK: $closings closings of the editor's window in Ardour at different moments (took $(( $(date +%s) - started )) s in all)"
