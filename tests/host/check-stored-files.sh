#!/usr/bin/env bash
# Runs a bundle in the test host with damaged, oversized, unreadable and special files at
# each of the plug-in's stored paths, and checks after every run that the host ran the
# plug-in to its end and that nothing the user had there was lost.
#
#   check-stored-files.sh HOST BUNDLE OUT_DIR
#
# The host loads, runs and destroys the plug-in, which reads and writes the settings,
# ports and bank data files. The default library is read only by the librarian's LIBRARY
# page: with DISPLAY set (under scripts/with-xvfb.sh) the runs for it open the editor
# and that page, as a user would; without a display those cases are skipped.
#
# What counts as nothing lost, case by case:
#   kept   the bytes that were there are still there, at the path or moved aside to
#          "<name>.unreadable-<date>" beside it, byte for byte
#   taken  the file was read as what it is and is still at the path, as long as it was
#          (the settings block is taken whole and written back whole)
#   pipe   the pipe is still at the path or beside it, moved aside
#   folder the folder and what it holds are still there
#   link   the path is still a link to the file it led to, which is still a regular file
#   alone  the path is still the same link, and what it leads to (a device node or a pipe
#          made in the work folder, nothing in a folder that does not exist) is what and
#          where it was: not read, written or moved, and no folder made where it led
#   dotdot the config folder is a link to another disk and the path a relative link
#          "../../shared/<name>" from there: the link still leads to the file in the real
#          folder's "shared", still a regular file, and no "shared" folder appears along
#          the path's text
#   private the library is a link to a file of mode 0600 elsewhere, and the instance adds a
#          program to it: the path is still the same link, the file it leads to still has
#          mode 0600 and now holds the program added, and nothing else is left beside it
# Then, for the files instances share (banks, library): another instance saves one while
# this one runs, having changed nothing; when this one closes, the other's file is there.
# Last, two instances on displays of their own each add a program to the library at the
# same moment: the library file and the files written beside it hold both, and what the
# library held before.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/host-check-setup.sh"

host=$1 bundle=$2 out_dir=$3
begin_host_check "$bundle" "$out_dir"
report_dir="$out_dir/stored-files"
mkdir -p "$report_dir"

settings_dir="$home/.config/VantorSettings"
declare -A path=(
    [settings]=did2vantorst.dat
    [ports]=did2vantorports.dat
    [banks]=Vir2_oded.dat
    [library]=p2Lib.p_2l
)

# A whole file of each kind, as the plug-in writes it.
whole() {
    case "$1" in
        settings) { printf '\xff\xff\xff\x64'; head -c 396 /dev/zero; } ;;
        ports)    printf 'NONE\x0fNONE\x10NONE\x11''0\x12' ;;
        banks)    { printf 'Redov12 Data>'; head -c 811008 /dev/urandom; printf '<Redov12 Data'; } ;;
        library)  { printf 'Mopho  Libr >'; head -c 3072 /dev/urandom; printf '< Mopho  Libr'; } ;;
    esac
}

# What a damage leaves at the path, and which check applies to it for each file.
damages=(zero-length truncated cut-in-bank 100MB random-bytes folder pipe link link-device link-pipe dangling dotdot private-link)
[ "$(id -u)" -ne 0 ] && damages+=(unreadable)

expectation() {   # FILE DAMAGE
    case "$2" in
        zero-length)  echo taken ;;
        truncated)    case "$1" in banks|library) echo taken ;; *) echo kept ;; esac ;;
        cut-in-bank)  echo kept ;;
        100MB)        echo kept ;;
        random-bytes) case "$1" in settings) echo taken ;; *) echo kept ;; esac ;;
        folder)       echo folder ;;
        pipe)         echo pipe ;;
        link)         echo link ;;
        link-device|link-pipe|dangling) echo alone ;;
        dotdot)       echo dotdot ;;
        private-link) echo private ;;
        unreadable)   echo kept ;;
    esac
}

make_damage() {   # FILE DAMAGE TARGET
    local file=$1 damage=$2 target=$3 name
    name=$(basename "$target")
    if [ "$damage" = dotdot ]; then
        mkdir -p "$home/disk/config/VantorSettings" "$home/disk/shared"
        ln -s "$home/disk/config" "$home/.config"
        whole "$file" > "$home/disk/shared/$name"
        ln -s "../../shared/$name" "$target"
        return
    fi
    mkdir -p "$(dirname "$target")" "$home/elsewhere"
    case "$damage" in
        zero-length)  : > "$target" ;;
        truncated)    whole "$file" > "$target.whole"
                      head -c $(( $(stat -c %s "$target.whole") * 2 / 3 )) "$target.whole" > "$target"
                      rm "$target.whole" ;;
        cut-in-bank)  # 44 whole programs of user bank 4 are still in it
                      whole "$file" > "$target.whole"; head -c 350000 "$target.whole" > "$target"; rm "$target.whole" ;;
        100MB)        whole "$file" > "$target"; truncate -s 100M "$target" ;;
        random-bytes) head -c 5000 /dev/urandom > "$target" ;;
        folder)       mkdir "$target"; echo "the user's note" > "$target/note.txt" ;;
        pipe)         mkfifo "$target" ;;
        link|private-link)
                      mkdir -p "$home/elsewhere"; whole "$file" > "$home/elsewhere/$(basename "$target")"
                      [ "$damage" = private-link ] && chmod 600 "$home/elsewhere/$(basename "$target")"
                      ln -s "$home/elsewhere/$(basename "$target")" "$target" ;;
        link-device)  # A device node where the test may make one, a pipe otherwise: never the machine's /dev.
                      mknod "$home/elsewhere/node" c 1 5 2> /dev/null || mkfifo "$home/elsewhere/node"
                      ln -s "$home/elsewhere/node" "$target" ;;
        link-pipe)    mkfifo "$home/elsewhere/pipe"; ln -s "$home/elsewhere/pipe" "$target" ;;
        dangling)     ln -s "$home/elsewhere/gone/deeper/$name" "$target" ;;
        unreadable)   whole "$file" > "$target"; chmod 000 "$target" ;;
    esac
}

# What a link leads to, as kind and inode (empty when nothing is there).
identity() { stat -c '%F %i' "$1" 2> /dev/null || true; }

fingerprint() { if [ -r "$1" ]; then sha256sum < "$1" | cut -d' ' -f1; else echo "unreadable:$(stat -c %s "$1")"; fi; }

check_nothing_lost() {   # FILE DAMAGE TARGET BEFORE_FINGERPRINT BEFORE_SIZE
    local file=$1 damage=$2 target=$3 before=$4 size=$5
    # Kept aside whole: moved away as unreadable, or copied as read only in part.
    local aside=( "$target".unreadable-* "$target".incomplete-* ) a
    local present=()
    for a in "${aside[@]}"; do [ -e "$a" ] || [ -p "$a" ] && present+=( "$a" ); done
    aside=( "${present[@]}" )
    case "$(expectation "$file" "$damage")" in
        kept)
            if [ -f "$target" ] && [ "$(fingerprint "$target")" = "$before" ]; then return 0; fi
            for a in "${aside[@]}"; do
                chmod u+r "$a" 2> /dev/null || true
                [ "$(sha256sum < "$a" | cut -d' ' -f1)" = "${before#unreadable:}" ] && return 0
                [ "$damage" = unreadable ] && [ "$(stat -c %s "$a")" = "$size" ] && return 0
            done
            echo "the bytes that were at $file are gone" ;;
        taken)
            if [ -f "$target" ] && [ "$(stat -c %s "$target")" -ge "$size" ]; then return 0; fi
            echo "$file is no longer the file that was read" ;;
        pipe)
            if [ -p "$target" ]; then return 0; fi
            for a in "${aside[@]}"; do [ -p "$a" ] && return 0; done
            echo "the pipe at $file is gone" ;;
        folder)
            if [ -d "$target" ] && [ -f "$target/note.txt" ]; then return 0; fi
            echo "the folder at $file or what it held is gone" ;;
        link)
            if [ -L "$target" ] && [ -f "$(readlink "$target")" ]; then return 0; fi
            echo "the link at $file no longer leads to its file" ;;
        alone)
            if [ ! -L "$target" ] || [ "$(readlink "$target")" != "$link_before" ]; then echo "the link at $file was moved or changed"
            elif [ "$(identity "$led_to")" != "$led_to_before" ]; then echo "what the link at $file leads to was moved, replaced or made"
            elif [ -e "$home/elsewhere/gone" ]; then echo "a folder was made where the link at $file leads"
            elif [ ${#aside[@]} -ne 0 ] || ls "$home/elsewhere" | grep -q unreadable; then echo "something was moved aside for $file"
            else return 0; fi ;;
        private)
            if [ ! -L "$target" ] || [ "$(readlink "$target")" != "$link_before" ]; then echo "the link at $file was moved or changed"
            elif [ "$(stat -c %a "$led_to")" != 600 ]; then echo "the file the link at $file leads to is no longer private ($(stat -c %a "$led_to"))"
            elif [ "$(stat -c %s "$led_to")" -le "$size" ]; then echo "the program added is not in the file the link at $file leads to"
            elif [ "$(ls -A "$(dirname "$led_to")")" != "$(basename "$led_to")" ]; then echo "something was left beside the file the link at $file leads to"
            else return 0; fi ;;
        dotdot)
            if [ ! -L "$target" ] || [ "$(readlink "$target")" != "$link_before" ]; then echo "the link at $file was moved or changed"
            elif [ ! -f "$led_to" ] || [ "$(stat -c %s "$led_to")" -lt "$size" ]; then echo "the file the link at $file leads to is gone or shorter"
            elif [ -e "$home/shared" ]; then echo "a folder was made along the link's text for $file"
            else return 0; fi ;;
    esac
}

files=(settings ports banks)
[ -n "${DISPLAY:-}" ] && files+=(library)

runs=0 failures=0
started=$(date +%s%N)
for file in "${files[@]}"; do
    for damage in "${damages[@]}"; do
        [ "$damage" = cut-in-bank ] && [ "$file" != banks ] && continue
        # Only the library is changed by a run, through the librarian's page.
        [ "$damage" = private-link ] && [ "$file" != library ] && continue
        rm -rf "$home/.config" "$home/elsewhere" "$home/disk" "$home/shared"
        target="$settings_dir/${path[$file]}"
        make_damage "$file" "$damage" "$target"
        before="" size=0
        if [ -f "$target" ]; then before=$(fingerprint "$target"); size=$(stat -L -c %s "$target"); fi
        link_before="" led_to="" led_to_before=""
        if [ -L "$target" ]; then
            link_before=$(readlink "$target")
            case "$damage" in
                dotdot)   led_to="$home/disk/shared/${path[$file]}" ;;
                dangling) led_to="$home/elsewhere/gone" ;;
                *)        led_to=$link_before ;;
            esac
            led_to_before=$(identity "$led_to")
        fi

        report="$report_dir/$(basename "$bundle" .vst3).$file.$damage.txt"
        run=(--instantiate)
        [ "$file" = library ] && run+=(--library)
        [ "$damage" = private-link ] && run+=(--add-program 5)
        status=0
        # A start that blocks on a pipe is a hang; the bound is generous.
        timeout 120 "$host" "${run[@]}" "$bundle" > "$report" 2> "$report.stderr" || status=$?
        runs=$((runs + 1))

        problem=""
        if [ "$status" -eq 124 ]; then problem="the host hung"
        elif [ "$status" -ne 0 ] || ! grep -qx 'instance.destroyed: yes' "$report" || ! grep -qx 'result: ok' "$report" \
             || { [ "$file" = library ] && ! grep -qx 'librarian.libraryPageShown: yes' "$report"; }; then
            problem="the host did not run the plug-in to its end (exit $status)"
        else
            problem=$(check_nothing_lost "$file" "$damage" "$target" "$before" "$size" || true)
        fi

        if [ -n "$problem" ]; then
            echo "FAIL: $file, $damage: $problem; report in '$report'" >&2
            failures=$((failures + 1))
        fi
        chmod -R u+rwX "$settings_dir" 2> /dev/null || true
    done
done

# Another instance saves a shared file while this one runs, having changed nothing: when
# this one closes, what the other saved is still there.
shared=(banks)
[ -n "${DISPLAY:-}" ] && shared+=(library)
for file in "${shared[@]}"; do
    rm -rf "$home/.config" "$home/go"
    target="$settings_dir/${path[$file]}"
    mkdir -p "$settings_dir"
    whole "$file" > "$target"

    report="$report_dir/$(basename "$bundle" .vst3).$file.other-instance-saves.txt"
    run=(--instantiate --hold-until "$home/go")
    [ "$file" = library ] && run+=(--library)
    timeout 120 "$host" "${run[@]}" "$bundle" > "$report" 2> "$report.stderr" &
    pid=$!
    for _ in $(seq 600); do
        grep -qx 'instance.holding: yes' "$report" && break
        kill -0 "$pid" 2> /dev/null || break
        sleep 0.1
    done

    # The other instance's save: a new file put in place whole, as the plug-in saves.
    whole "$file" > "$target.other" && mv "$target.other" "$target"
    saved=$(fingerprint "$target")
    touch "$home/go"
    status=0
    wait "$pid" || status=$?
    runs=$((runs + 1))

    problem=""
    if [ "$status" -ne 0 ] || ! grep -qx 'instance.released: yes' "$report" || ! grep -qx 'result: ok' "$report" \
       || { [ "$file" = library ] && ! grep -qx 'librarian.libraryPageShown: yes' "$report"; }; then
        problem="the host did not run the plug-in to its end (exit $status)"
    elif [ "$(fingerprint "$target")" != "$saved" ]; then
        problem="what the other instance saved was written over"
    fi
    if [ -n "$problem" ]; then
        echo "FAIL: $file, another instance's save: $problem; report in '$report'" >&2
        failures=$((failures + 1))
    fi
done

# Two instances, each on a display of its own so that each takes its own clicks, add
# different programs to the library and save it at the same moment: with the lock file
# as the plug-in makes it, and with a lock file this user may not write (left by a run
# as another user). As root, that second run is made as an ordinary user ("nobody"),
# with a lock file of root's; as anyone else, the lock file is made read-only.
two_instances_add() {   # LOCK: own | not-writable
    local lock=$1 as_user=() label="two instances adding at once"
    rm -rf "$home/.config" "$home/go"
    local target="$settings_dir/${path[library]}"
    local lock_file="$settings_dir/.vantor-lock-${path[library]}"
    mkdir -p "$settings_dir"
    whole library > "$target"
    cp "$target" "$home/library-before"
    if [ "$lock" = not-writable ]; then
        label="$label with a lock file this user may not write"
        : > "$lock_file"
        chmod 444 "$lock_file"
        if [ "$(id -u)" -eq 0 ]; then
            chmod 644 "$lock_file"
            chown -R nobody "$home"
            chown root "$lock_file"
            as_user=(setpriv --reuid=nobody --regid="$(id -g nobody)" --clear-groups env HOME="$home")
        fi
    fi
    local lock_before
    lock_before=$(stat -c '%F %u %a %i' "$lock_file" 2> /dev/null || true)

    local pids=() reports=() program report
    for program in 5 9; do
        report="$report_dir/$(basename "$bundle" .vst3).library.two-instances-add-$program.$lock-lock.txt"
        reports+=("$report")
        timeout 180 "${as_user[@]}" "$(dirname "${BASH_SOURCE[0]}")/../../scripts/with-xvfb.sh" \
            "$host" --instantiate --library --add-program "$program" --hold-until "$home/go" "$bundle" \
            > "$report" 2> "$report.stderr" &
        pids+=($!)
    done
    local held
    for _ in $(seq 900); do
        held=0
        for report in "${reports[@]}"; do grep -qx 'instance.holding: yes' "$report" && held=$((held + 1)); done
        [ "$held" -eq 2 ] && break
        sleep 0.1
    done
    touch "$home/go"
    local problem="" status i
    for i in 0 1; do
        status=0
        wait "${pids[$i]}" || status=$?
        runs=$((runs + 1))
        if [ "$status" -ne 0 ] || ! grep -qx 'librarian.currentAdded: yes' "${reports[$i]}" || ! grep -qx 'result: ok' "${reports[$i]}"; then
            problem="an instance did not add its program and end (exit $status, report in '${reports[$i]}')"
        fi
    done
    # Every program the library held and each one added: in the file or beside it.
    if [ -z "$problem" ]; then
        problem=$(python3 - "$home/library-before" "$settings_dir" <<'PY'
import glob, os, sys
def programs(path):
    data = open(path, 'rb').read()[13:]
    return {data[i:i + 1024] for i in range(0, len(data) - 1023, 1024)}
before = programs(sys.argv[1])
now = set()
for path in glob.glob(os.path.join(sys.argv[2], 'p2Lib*.p_2l')):
    now |= programs(path)
if not before <= now:
    print("programs the library held were lost")
elif len(now - before) < 2:
    print("only %d of the two programs added are in the library's files" % len(now - before))
PY
)
    fi
    if [ -z "$problem" ] && [ "$lock" = not-writable ] \
       && [ "$(stat -c '%F %u %a %i' "$lock_file" 2> /dev/null || true)" != "$lock_before" ]; then
        problem="the lock file was changed, replaced or removed"
    fi
    if [ -n "$problem" ]; then
        echo "FAIL: library, $label: $problem" >&2
        failures=$((failures + 1))
    fi
    chown -R "$(id -u)" "$home" 2> /dev/null || true
}

together=no
if [ -n "${DISPLAY:-}" ]; then
    together=yes
    two_instances_add own
    two_instances_add not-writable
fi

elapsed=$(( ($(date +%s%N) - started) / 1000000000 ))
echo "$runs runs (${#files[@]} stored files: ${files[*]}; ${#damages[@]} kinds of damage: ${damages[*]}; another instance's save of: ${shared[*]}; two instances adding to the library at once, with the plug-in's lock file and one this user may not write: $together), $failures failed, ${elapsed} s"
[ "$failures" -eq 0 ]
