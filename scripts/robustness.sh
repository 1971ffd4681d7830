#!/usr/bin/env bash
# Robustness checks beyond the test suite:
#   - the whole unit test suite, and the control build's, under AddressSanitizer and
#     UndefinedBehaviorSanitizer,
#   - the concurrency tests (MIDI input, audio and message threads at once) under
#     ThreadSanitizer,
#   - every fuzz target (fuzz/) for a while, from its seed corpus and what earlier runs
#     found,
#   - the test host's stress run on both bundles, opening and closing the editor in
#     every round under a virtual display.
#
#   scripts/robustness.sh [--fuzz-seconds S] [--fuzz-runs N] [--jobs J] [--stress ROUNDS]
#
#   --fuzz-seconds S   time per fuzz target (default 15); 0 skips fuzzing
#   --fuzz-runs N      also stop a target after N executions (default: no limit)
#   --jobs J           fuzz targets, and shards of the sanitizer test runs, side by side
#                      (default: the number of cores)
#   --stress ROUNDS    rounds of the stress run (default 100); 0 skips it
#
# The sanitizer builds live in build-asan/ (clang; ASan+UBSan, with the fuzz targets)
# and build-tsan/ (clang; TSan); the stress run uses the normal build (build/). Fuzz
# corpora grow in build-asan/fuzz/corpus/<target>; a crash, leak, timeout or failed
# check is written to build-asan/fuzz/findings/ and fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."

fuzz_seconds=15
fuzz_runs=0
jobs=$(nproc)
stress_rounds=100

while [ $# -gt 0 ]; do
    case "$1" in
        --fuzz-seconds) fuzz_seconds=$2; shift 2 ;;
        --fuzz-runs)    fuzz_runs=$2; shift 2 ;;
        --jobs)         jobs=$2; shift 2 ;;
        --stress)       stress_rounds=$2; shift 2 ;;
        *) echo "usage: $0 [--fuzz-seconds S] [--fuzz-runs N] [--jobs J] [--stress ROUNDS]" >&2; exit 2 ;;
    esac
done

scripts/deps.sh

asan_dir=${VANTOR_ASAN_BUILD_DIR:-build-asan}
tsan_dir=${VANTOR_TSAN_BUILD_DIR:-build-tsan}
status=0

section() { printf '\n=== %s ===\n' "$1"; }

configure() {
    local dir=$1; shift
    if [ ! -f "$dir/build.ninja" ]; then
        CC=clang CXX=clang++ cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Sanitize "$@"
    fi
}

# Readable reports when LLVM's symbolizer is installed (Debian package llvm-14).
for symbolizer in /usr/lib/llvm-14/bin/llvm-symbolizer "$(command -v llvm-symbolizer || true)"; do
    if [ -n "$symbolizer" ] && [ -x "$symbolizer" ]; then
        export ASAN_SYMBOLIZER_PATH="$symbolizer" TSAN_SYMBOLIZER_PATH="$symbolizer"
        break
    fi
done
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:check_initialization_order=1:detect_stack_use_after_return=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export TSAN_OPTIONS=${TSAN_OPTIONS:-second_deadlock_stack=1:halt_on_error=0:exitcode=66}

# Runs a test program as one shard per core, side by side: under a sanitizer the suite
# is several times slower, and one process would leave the other cores idle. Each
# shard's output goes to a log of its own; a failing shard's log is printed.
run_sharded() {
    local name=$1 program=$2; shift 2
    local shards=$jobs log_dir rc=0
    log_dir=$(dirname "$program")/shards-$name
    rm -rf "$log_dir"; mkdir -p "$log_dir"
    local pids=()
    for ((i = 0; i < shards; i++)); do
        GTEST_TOTAL_SHARDS=$shards GTEST_SHARD_INDEX=$i \
            "$program" --gtest_brief=1 "$@" > "$log_dir/$i.log" 2>&1 &
        pids+=($!)
    done
    for ((i = 0; i < shards; i++)); do
        if ! wait "${pids[$i]}"; then
            rc=1
            echo "--- shard $i of $shards failed ($log_dir/$i.log):" >&2
            grep -v "^ALSA lib" "$log_dir/$i.log" | tail -60 >&2
        fi
    done
    local ran
    ran=$(awk '/^\[==========\] [0-9]+ tests? from/ { n += $2 } END { print n + 0 }' "$log_dir"/*.log)
    echo "$name: ${ran:-0} tests in $shards shards, $([ $rc = 0 ] && echo passed || echo FAILED)"
    return $rc
}

#==============================================================================
section "Building the sanitizer builds"
configure "$asan_dir" -DVANTOR_SANITIZE=address,undefined -DVANTOR_FUZZ=ON
configure "$tsan_dir" -DVANTOR_SANITIZE=thread
ninja -C "$asan_dir" vantor_tests vantor_control_tests vantor_fuzz
ninja -C "$tsan_dir" vantor_tsan_tests vantor_control_tsan_tests

#==============================================================================
section "Unit tests under AddressSanitizer and UndefinedBehaviorSanitizer"
if ! run_sharded asan "$asan_dir/tests/vantor_tests"; then
    echo "FAIL: the test suite under ASan/UBSan" >&2
    status=1
fi
if ! run_sharded asan-control "$asan_dir/tests/vantor_control_tests"; then
    echo "FAIL: the control build's tests under ASan/UBSan" >&2
    status=1
fi

section "Concurrency tests under ThreadSanitizer"
# Left out: the two tests of the 200 ms gesture timer, which assert that nothing happens
# within 100 ms; under ThreadSanitizer's slowdown that window is already gone. Every
# other run checks them, and the gesture hand-over between threads is tested here.
timer_tests=HostGestures.ADragGivesOneBeginTenValuesAndOneEndAfter200ms:HostGestures.AlternatingDragsEndTogetherInTheOrderOpened
if ! run_sharded tsan "$tsan_dir/tests/vantor_tsan_tests" --gtest_filter="-$timer_tests"; then
    echo "FAIL: the concurrency tests under TSan" >&2
    status=1
fi
if ! "$tsan_dir/tests/vantor_control_tsan_tests" --gtest_brief=1; then
    echo "FAIL: the control build's concurrency tests under TSan" >&2
    status=1
fi

#==============================================================================
if [ "$fuzz_seconds" -gt 0 ]; then
    section "Fuzzing, ${fuzz_seconds}s per target, $jobs at a time"
    fuzz_dir="$asan_dir/fuzz"
    findings="$fuzz_dir/findings"
    mkdir -p "$findings"

    # Longest input each target is given: room past the largest valid one.
    declare -A max_len=(
        [midi_input]=16384 [state_chunks]=110000 [settings_file]=70000 [ports_file]=70000
        [bank_data_file]=900000 [program_message]=1200 [sysex_bank]=240000 [host_parameters]=4096
        [settings_format]=70000 [ports_format]=70000 [bank_data_format]=900000
        [program_file]=4096 [program_bank_file]=240000 [library_file]=300000 [library_import]=300000
        [preset_file]=4096 [preset_bank_file]=110000)

    run_target() {
        local target=$1
        local corpus="$fuzz_dir/corpus/$target"
        mkdir -p "$corpus"
        local limits=(-max_total_time="$fuzz_seconds")
        [ "$fuzz_runs" -gt 0 ] && limits+=(-runs="$fuzz_runs")
        local rc=0
        "$fuzz_dir/vantor_fuzz" --target="$target" "${limits[@]}" -max_len="${max_len[$target]}" -timeout=60 \
            -rss_limit_mb=4096 -print_final_stats=1 -artifact_prefix="$findings/$target-" \
            "$corpus" "$fuzz_dir/seeds/$target" > "$fuzz_dir/$target.log" 2>&1 || rc=$?
        echo "$rc" > "$fuzz_dir/$target.rc"
    }

    # Every target the program has (one seed folder each) must be listed above, or it
    # would silently never run here.
    for seeds in "$fuzz_dir"/seeds/*/; do
        t=$(basename "$seeds")
        if [ -z "${max_len[$t]:-}" ]; then
            echo "FAIL: fuzz target $t has no entry in max_len of $0" >&2
            status=1
        fi
    done

    targets=()
    for t in "${!max_len[@]}"; do targets+=("$t"); done
    mapfile -t targets < <(printf '%s\n' "${targets[@]}" | sort)

    for t in "${targets[@]}"; do
        while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
        run_target "$t" &
    done
    wait

    printf '%-16s %12s %10s %8s %12s  %s\n' target executions exec/s corpus "corpus bytes" result
    for t in "${targets[@]}"; do
        result=ok
        [ "$(cat "$fuzz_dir/$t.rc")" = 0 ] || result="FAILED (see $fuzz_dir/$t.log)"
        log="$fuzz_dir/$t.log"
        execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
        speed=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)
        files=$(find "$fuzz_dir/corpus/$t" -type f | wc -l)
        bytes=$(du -sb "$fuzz_dir/corpus/$t" | cut -f1)
        printf '%-16s %12s %10s %8s %12s  %s\n' "$t" "${execs:-?}" "${speed:-?}" "$files" "$bytes" "$result"
        if [ "$result" != ok ]; then
            grep -E "ERROR|FAILED CHECK|SUMMARY|runtime error" "$log" | head -5 >&2 || true
            status=1
        fi
    done
fi

#==============================================================================
if [ "$stress_rounds" -gt 0 ]; then
    section "Stress run in the test host, $stress_rounds rounds per bundle"
    scripts/configure.sh
    build_dir=${VANTOR_BUILD_DIR:-build}
    ninja -C "$build_dir" vantor_host
    for target in Pro2Vantor Pro2VantorControl; do
        bundle="Pro 2 Vantor"
        [ "$target" = Pro2VantorControl ] && bundle="Pro 2 Vantor Control"
        if ! scripts/with-xvfb.sh bash tests/host/check-host-report.sh stress "$build_dir/tests/host/vantor_host" \
                "$PWD/$build_dir/${target}_artefacts/Release/VST3/$bundle.vst3" "$build_dir/stress" "$stress_rounds"; then
            status=1
        fi
    done
fi

echo
if [ "$status" -eq 0 ]; then
    echo "Robustness checks passed."
else
    echo "Robustness checks FAILED." >&2
fi
exit "$status"
