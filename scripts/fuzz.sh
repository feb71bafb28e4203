#!/usr/bin/env bash
# Builds the libFuzzer targets in fuzz/ with clang in build-fuzz, replays every stored input of
# fuzz/corpus through its target, then fuzzes each target for a while, all targets at once.
# A crash, a leak, a sanitizer report or a hang fails the run; the input that caused it is kept in
# build-fuzz/crashes. New inputs found while fuzzing stay in build-fuzz/found, never in fuzz/.
# Usage: scripts/fuzz.sh [seconds per target, default 60]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
build="$top/build-fuzz"
targets=(imageloader decoderreply scanlisting)

if ! command -v clang++-14 >/dev/null; then
    echo "fuzz.sh: clang++-14 is missing (Debian packages clang-14 and libclang-rt-14-dev)" >&2
    exit 1
fi
if [ ! -f "$build/CMakeCache.txt" ]; then
    CC=clang-14 CXX=clang++-14 cmake -S "$top/fuzz" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
cmake --build "$build" --parallel "$(nproc)"

export QT_QPA_PLATFORM=offscreen
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS="suppressions=$top/scripts/lsan.supp:print_suppressions=0"
mkdir -p "$build/crashes" "$build/found"
options=(-rss_limit_mb=2048 -timeout=25 -print_final_stats=1)

for target in "${targets[@]}"; do
    log="$build/$target-replay.log"
    if ! "$build/fuzz_$target" "${options[@]}" -runs=0 -artifact_prefix="$build/crashes/$target-" \
        "$top/fuzz/corpus/$target" >"$log" 2>&1; then
        echo "fuzz_$target FAILED on a stored input; the end of its log ($log):" >&2
        tail -n 60 "$log" >&2
        exit 1
    fi
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    echo "fuzz_$target: replayed ${runs:-?} stored inputs of fuzz/corpus/$target, no crash"
done

pids=()
for target in "${targets[@]}"; do
    echo "== fuzzing fuzz_$target for $seconds s"
    mkdir -p "$build/found/$target"
    "$build/fuzz_$target" "${options[@]}" -max_total_time="$seconds" -close_fd_mask=3 \
        -artifact_prefix="$build/crashes/$target-" "$build/found/$target" \
        "$top/fuzz/corpus/$target" >"$build/$target.log" 2>&1 &
    pids+=($!)
done
failed=0
for i in "${!targets[@]}"; do
    target=${targets[$i]}
    if wait "${pids[$i]}"; then
        runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$build/$target.log")
        echo "fuzz_$target: ${runs:-?} inputs run, no crash"
    else
        failed=1
        echo "fuzz_$target FAILED; the end of its log ($build/$target.log):" >&2
        tail -n 60 "$build/$target.log" >&2
    fi
done
exit "$failed"
