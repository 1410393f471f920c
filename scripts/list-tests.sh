#!/usr/bin/env bash
# list-tests.sh [BUILD]  -- prints every test of every test program of a build
# folder (default build/debug-asan) as "Suite.Test", one per line, sorted: the
# names CTest runs suite by suite, to compare two builds' lists.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/debug-asan}
export QT_QPA_PLATFORM=offscreen
for exe in "$build"/tests/*/test_*; do
  [ -f "$exe" ] && [ -x "$exe" ] || continue
  "$exe" --gtest_list_tests 2>/dev/null | awk '
    /^[^ ]/ { suite = $1; next }
    /^  /   { print suite $1 }'
done | sort
