#!/usr/bin/env bash
# Configures a small outer project that adds this one with add_subdirectory, then builds two of the
# folder libraries there: sources and include folders must come from this project's own folders,
# not from the outer project's.
set -euo pipefail
source_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/outer"
cat > "$work/outer/CMakeLists.txt" <<OUTER
cmake_minimum_required(VERSION 3.19)
project(Outer LANGUAGES CXX)
add_subdirectory("$source_dir" canvaro)
OUTER
cmake -S "$work/outer" -B "$work/build" -DCMAKE_BUILD_TYPE=Release > "$work/configure.log" ||
    { cat "$work/configure.log"; exit 1; }
cmake --build "$work/build" --target canvaro_widgets canvaro_imageops --parallel 2 \
    > "$work/build.log" || { cat "$work/build.log"; exit 1; }
for lib in widgets imageops; do
    archive=$(find "$work/build" -name "libcanvaro_$lib.a" | head -n 1)
    if [ -z "$archive" ] || [ -z "$(ar t "$archive")" ]; then
        echo "libcanvaro_$lib.a was not built or is empty"
        exit 1
    fi
done
echo "built as a subproject"
