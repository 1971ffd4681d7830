#!/usr/bin/env bash
# Runs the test host on a bundle and checks what it reports.
#
#   check-host-report.sh report     HOST BUNDLE OUT_DIR EXPECTED PARAMETER_NAMES
#   check-host-report.sh screenshot HOST BUNDLE OUT_DIR          (needs an X display; also
#                                   drags the zoom corner and the resize corner and chooses
#                                   from a menu in the window, and checks the window is drawn
#                                   after each; opens the MIDI setup page and checks the
#                                   keyboard strip stays under it through a resize)
#   check-host-report.sh stress     HOST BUNDLE OUT_DIR ROUNDS   (with DISPLAY set, the
#                                   editor opens and closes in every round)
#   check-host-report.sh lean       HOST BUNDLE OUT_DIR
#
# "lean" loads, runs and destroys one instance with its editor closed, as a host does
# when it scans or builds a menu, and fails when anything was written under HOME
# outside the plug-in's settings folder (a forked desktop helper leaves caches there).
#
# EXPECTED holds lines the report must contain exactly ('#' starts a comment).
# PARAMETER_NAMES holds the plug-in's own host parameters, one name per line in host
# order; the host must list them first, with IDs equal to their indices, followed by
# the bypass and program parameters that the VST3 wrapper adds.
# The report and any screenshot are kept in OUT_DIR for a person to look at.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/host-check-setup.sh"

mode=$1 host=$2 bundle=$3 out_dir=$4

begin_host_check "$bundle" "$out_dir"

report="$out_dir/$(basename "$bundle" .vst3).$mode.txt"
expected="$home/expected.txt"

case "$mode" in
    report)
        for f in "$5" "$6"; do
            [ -f "$f" ] || { echo "FAIL: no expectation file '$f'" >&2; exit 1; }
        done
        grep -v '^#' "$5" | grep -v '^[[:space:]]*$' > "$expected" || true
        n=0
        while IFS= read -r name; do
            case "$name" in '#'*|'') continue ;; esac
            printf 'param[%d]: id=%d automatable=yes name="%s"\n' "$n" "$n" "$name" >> "$expected"
            n=$((n + 1))
        done < "$6"
        printf 'param[%d]: id=%d automatable=yes bypass=yes name="Bypass"\n' "$n" "$n" >> "$expected"
        printf 'param[%d]: id=%d automatable=yes name="Program"\n' $((n + 1)) $((n + 1)) >> "$expected"
        printf 'param.automatable: %d\n' $((n + 2)) >> "$expected"
        echo "result: ok" >> "$expected"
        host_status=0
        "$host" "$bundle" > "$report" 2> "$report.stderr" || host_status=$?
        ;;
    screenshot)
        png="$out_dir/$(basename "$bundle" .vst3).editor.png"
        rm -f "$png"
        printf '%s\n' "editor.created: yes" "editor.embedded: yes" "screenshot.written: yes" \
                      "screenshot.drawn: yes" \
                      "editor.zoomCorner.shrank: yes" "editor.zoomCorner.grew: yes" \
                      "editor.zoomCorner.grownBandDrawn: yes" \
                      "editor.windowCorner.narrowed: yes" "editor.windowCorner.backToItsSize: yes" \
                      "editor.windowCorner.grownAreaDrawn: yes" \
                      "editor.menu.opened: yes" "editor.menu.closed: yes" "editor.menu.cleared: yes" \
                      "editor.setupPage.opened: yes" "editor.setupPage.stripVeiledThroughResizes: yes" \
                      "editor.setupPage.closed: yes" \
                      "librarian.opened: yes" "librarian.screenshots: 2" "result: ok" > "$expected"
        host_status=0
        "$host" --screenshot "$png" "$bundle" > "$report" 2> "$report.stderr" || host_status=$?
        if [ "$(head -c 8 "$png" 2>/dev/null | od -An -tx1 | tr -d ' \n')" != "89504e470d0a1a0a" ]; then
            echo "FAIL: no PNG written at '$png'" >&2
            if [ "$host_status" -eq 0 ]; then host_status=1; fi
        fi
        ;;
    stress)
        printf '%s\n' "stress.rounds: $5" "stress.instances.balanced: yes" "stress.state.mismatches: 0" \
                      "stress.state.projectKept: yes" "stress.audioPassedThrough: yes" "result: ok" > "$expected"
        host_status=0
        editor=()
        if [ -n "${DISPLAY:-}" ]; then
            editor=(--editor)
            echo "stress.editors.openedEveryRound: yes" >> "$expected"
        fi
        "$host" --stress "$5" "${editor[@]}" "$bundle" > "$report" 2> "$report.stderr" || host_status=$?
        ;;
    lean)
        printf '%s\n' "instance.destroyed: yes" "result: ok" > "$expected"
        host_status=0
        "$host" --instantiate "$bundle" > "$report" 2> "$report.stderr" || host_status=$?
        stray=$(cd "$home" && find . -mindepth 1 \( -type f -o -type l \) \
                    ! -path './.config/VantorSettings/*' ! -path ./expected.txt | sort)
        if [ -n "$stray" ]; then
            echo "FAIL: an instance that never opened its editor wrote outside its settings folder:" >&2
            sed 's/^/  /' <<< "$stray" >&2
            if [ "$host_status" -eq 0 ]; then host_status=1; fi
        fi
        ;;
    *)
        echo "unknown mode '$mode'" >&2
        exit 2
        ;;
esac

missing=$(grep -Fxv -f "$report" "$expected" || true)
if [ -n "$missing" ] || [ "$host_status" -ne 0 ]; then
    echo "FAIL: host exited with $host_status; report in '$report'" >&2
    if [ -n "$missing" ]; then
        echo "lines expected but not reported:" >&2
        sed 's/^/  /' <<< "$missing" >&2
        echo "what the report says on those keys:" >&2
        while IFS= read -r want; do
            grep -F -- "${want%%: *}: " "$report" | sed 's/^/  /' >&2 || echo "  (no ${want%%: *})" >&2
        done <<< "$missing"
    fi
    tail -n 20 "$report.stderr" >&2 || true
    exit 1
fi

echo "OK: $(wc -l < "$expected") expected lines found in '$report'"
