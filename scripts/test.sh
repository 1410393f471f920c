#!/usr/bin/env bash
# Installs what is missing, builds everything (Debug, AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs every test headless.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
export CCACHE_BASEDIR="$root"  # cache hits across checkouts in other folders
build="$root/build/debug-asan"
# One compile job per core this process may use (taskset, CI limits), but no
# more than the memory allows: a sanitizer compile of a unity batch takes up
# to about 1.5 GB. MORVANE_JOBS overrides.
cores=$(nproc)
mem_kb=$(awk '/^MemAvailable:/ {print $2}' /proc/meminfo)
limit=$(cat /sys/fs/cgroup/memory.max 2>/dev/null || echo max)
[[ $limit =~ ^[0-9]+$ ]] && ((limit / 1024 < mem_kb)) && mem_kb=$((limit / 1024))
jobs=$((mem_kb / (1536 * 1024)))
((jobs > cores)) && jobs=$cores
((jobs < 1)) && jobs=1
jobs=${MORVANE_JOBS:-$jobs}
echo "Building with $jobs jobs ($cores cores, $((mem_kb / 1024)) MB free)"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DMORVANE_SANITIZE=ON >/dev/null
cmake --build "$build" -j "$jobs"
export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
# A freed block waits in a quarantine of 64 MB (ASan's default: 256 MB) before
# its memory is handed out again: a use after free is still caught while less
# than 64 MB was freed in between, and a test program no longer maps and
# faults in a quarter of a gigabyte of fresh pages, which took about 40% of
# the CPU time of the print and PDF tests.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:strict_string_checks=0:quarantine_size_mb=64
export LSAN_OPTIONS=suppressions="$root/tests/lsan.supp":print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir "$build" --output-on-failure -j "$cores" "$@"
