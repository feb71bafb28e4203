#!/usr/bin/env bash
# Runs one QtTest program the way ctest runs every one: in a home of its own, new and empty, so
# that no program sees what another left or leaves at the same time, and with its test functions
# in a shuffled order, so that a function that works only after another is found here. The order
# depends on a seed that is printed first; CANVARO_TEST_SEED=<seed> repeats it, and
# CANVARO_TEST_SEED=declared runs the functions in the order of the source.
# Usage: run-shuffled.sh <test program> [QtTest options...]
set -euo pipefail
program=$1
shift

home=$(mktemp -d "${TMPDIR:-/tmp}/canvaro-test-home.XXXXXX")
trap 'rm -rf "$home"' EXIT
export HOME=$home XDG_CONFIG_HOME=$home/config XDG_DATA_HOME=$home/data
export XDG_CACHE_HOME=$home/cache XDG_RUNTIME_DIR=$home/runtime
mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"

functions=()
while IFS= read -r line; do
    case $line in
    *"()") functions+=("${line%"()"}") ;;
    esac
done < <("$program" -functions 2>/dev/null)

seed=${CANVARO_TEST_SEED:-$(( $(od -An -N2 -tu2 /dev/urandom) ))}
if [ "$seed" = declared ]; then
    echo "Functions in the order of the source"
else
    RANDOM=$seed
    for (( i = ${#functions[@]} - 1; i > 0; i-- )); do
        j=$(( RANDOM % (i + 1) ))
        swap=${functions[i]}
        functions[i]=${functions[j]}
        functions[j]=$swap
    done
    echo "Functions shuffled with CANVARO_TEST_SEED=$seed: ${functions[*]}"
fi

status=0
"$program" "${functions[@]}" "$@" || status=$?
exit "$status"
