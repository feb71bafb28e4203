#!/usr/bin/env bash
# Builds Canvaro Studio and its tests if needed, then runs every test.
set -euo pipefail
top=$(cd "$(dirname "$0")" && pwd)
"$top/scripts/setup.sh" xvfb xauth xdotool x11-utils xclip
cd "$top/build"
ctest --output-on-failure --timeout 900 "$@"
