#!/usr/bin/env bash
# Builds Canvaro Studio if needed and starts it; an optional image path is passed on.
set -euo pipefail
top=$(cd "$(dirname "$0")" && pwd)
"$top/scripts/setup.sh" >&2
export PATH="$top/build:$PATH"
exec "$top/build/canvaro-studio" "$@"
