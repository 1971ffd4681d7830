#!/usr/bin/env bash
# Installs what the build needs, builds what the tests run (both bundles, the test host,
# the test programs and the tools they check; not the benchmarks) and runs the whole
# test suite:
# unit tests of both builds, the test host and Ardour's scanner on both bundles, a
# session in Ardour's Lua host, the editor in Ardour's GUI, and the window tests under a
# virtual display.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh
scripts/configure.sh
build_dir=${VANTOR_BUILD_DIR:-build}
ninja -C "$build_dir" vantor_test_suite
ctest --test-dir "$build_dir" --output-on-failure -j "$(nproc)"
