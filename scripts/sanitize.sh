#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer in build-sanitize and runs
# the whole test suite there. Any report fails the test that caused it.
# Usage: scripts/sanitize.sh [ctest arguments...]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build="$top/build-sanitize"

if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCANVARO_SANITIZE=ON
fi
cmake --build "$build" --parallel "$(nproc)"

export ASAN_OPTIONS=detect_stack_use_after_return=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS="suppressions=$top/scripts/lsan.supp:print_suppressions=0"
# The editor draws no OpenGL; without the GL integration on X, Mesa's driver (which leaks and is
# unloaded before the report) is never loaded.
export QT_XCB_GL_INTEGRATION=none
cd "$build"
ctest --output-on-failure --timeout 900 --parallel "$(nproc)" "$@"
