#!/usr/bin/env bash
# Builds Canvaro Studio and its tests if needed, then runs every test; then the same suite built
# with AddressSanitizer and UndefinedBehaviorSanitizer (scripts/sanitize.sh), then the fuzz
# targets: the stored corpus replayed and each target fuzzed for 60 s (scripts/fuzz.sh).
# Arguments go to ctest and run only the normal suite, for example: ./test.sh -R tst_zoom
set -euo pipefail
top=$(cd "$(dirname "$0")" && pwd)
"$top/scripts/setup.sh" xvfb xauth xdotool x11-utils xclip clang-14 libclang-rt-14-dev
cd "$top/build"
ctest --output-on-failure --timeout 900 --parallel "$(nproc)" "$@"
if [ $# -gt 0 ]; then
    exit 0
fi
"$top/scripts/sanitize.sh"
"$top/scripts/fuzz.sh" 60
