#!/usr/bin/env bash
# Includes go one way: the interface folders build on the core, never the reverse, and
# inside the core the processor shell sits over the model, which sits over MIDI, programs
# and file formats. Lists every include that goes the wrong way and fails on any.
# Usage: check-include-direction.sh SOURCE_DIR
set -uo pipefail
src=${1:?source folder}
cd "$src" || exit 2

status=0

# check FOLDER FORBIDDEN... : no file below FOLDER includes a path through a forbidden
# folder, written from the source root ("controls/X.h") or relative ("../controls/X.h").
check() {
    local folder=$1; shift
    local pattern
    pattern=$(printf '%s|' "$@")
    pattern=${pattern%|}
    local found
    found=$(grep -rnE "^[[:space:]]*#[[:space:]]*include[[:space:]]*\"([./]*/)?(core/)?($pattern)/" "$folder" \
            --include='*.h' --include='*.cpp' || true)
    if [ -n "$found" ]; then
        echo "Includes from $folder into $*:"
        echo "$found"
        status=1
    fi
}

interface=(controls pages mainwindow librarian)
check core "${interface[@]}"
check core/model plugin "${interface[@]}"
for low in midi programs files; do
    check "core/$low" model plugin "${interface[@]}"
done

[ $status -eq 0 ] && echo "Include direction: every include goes the right way."
exit $status
