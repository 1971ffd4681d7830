#!/usr/bin/env bash
# Configures the build tree (build/) once; later calls only reconfigure when needed.
set -euo pipefail
cd "$(dirname "$0")/.."

build_dir=${VANTOR_BUILD_DIR:-build}
if [ ! -f "$build_dir/build.ninja" ]; then
    cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release
fi
