#!/usr/bin/env bash
# ci-cost.sh N [REV]
# Measures a cold CI run the way a new machine sees it: a fresh clone of REV
# (default: the committed HEAD of this checkout) in a temporary folder, the
# compiler cache switched off, everything pinned to N cores with taskset. Runs
# .ci/run there and prints the wall time, the peak memory of the whole run and
# the size of the build folder. A measurement to run by hand, not a test.
#
# CI_COST_DIR  where the temporary clone goes (default: $TMPDIR or /tmp)
# CI_COST_KEEP=1  keep the clone and its build folder afterwards
# CI_COST_CPUS  which cores to pin to (taskset list, default 0-(N-1))
set -euo pipefail
n=${1:?usage: scripts/ci-cost.sh CORES [REV]}
rev=${2:-HEAD}
root=$(cd "$(dirname "$0")/.." && pwd)
total=$(nproc --all)
((n >= 1 && n <= total)) || { echo "CORES must be 1..$total" >&2; exit 2; }

work=$(mktemp -d "${CI_COST_DIR:-${TMPDIR:-/tmp}}/ci-cost.XXXXXX")
sha=$(git -C "$root" rev-parse --verify "$rev^{commit}")
git clone -q --no-hardlinks "$root" "$work/src"
git -C "$work/src" checkout -q --detach "$sha"
log="$work/run.log"
peakfile="$work/peak-kb"
echo "ci-cost: $(git -C "$work/src" log -1 --format='%h %s' | cut -c1-100)"
cpus=${CI_COST_CPUS:-0-$((n - 1))}
echo "ci-cost: $n of $total cores ($cpus), clone in $work"
echo "ci-cost: load before: $(uptime)"

export CCACHE_DISABLE=1
start=$(date +%s.%N)
# A session of its own, so the sampler finds every compiler, linker and test.
taskset -c "$cpus" setsid /usr/bin/time -f '%M' -o "$work/maxrss-kb" \
  "$work/src/.ci/run" >"$log" 2>&1 &
pid=$!
# Peak of the summed proportional set size (PSS: shared pages counted once)
# over every process of the run, sampled each second.
(
  peak=0
  while kill -0 "$pid" 2>/dev/null; do
    sum=0
    for p in $(ps -o pid= -s "$pid" 2>/dev/null); do
      kb=$(awk '/^Pss:/ {print $2}' "/proc/$p/smaps_rollup" 2>/dev/null || true)
      sum=$((sum + ${kb:-0}))
    done
    ((sum > peak)) && { peak=$sum; echo "$peak" >"$peakfile"; }
    sleep 1
  done
) &
sampler=$!
rc=0
wait "$pid" || rc=$?
end=$(date +%s.%N)
wait "$sampler" 2>/dev/null || true

wall=$(awk -v a="$start" -v b="$end" 'BEGIN {s = b - a; printf "%d min %02d s (%.0f s)", s / 60, s % 60, s}')
build="$work/src/build"
size=$(du -sh "$build" 2>/dev/null | cut -f1)
tests=$(grep -E 'tests passed|tests failed out of' "$log" | tail -1 || true)
testtime=$(grep -E 'Total Test time' "$log" | tail -1 | sed 's/.*= *//' || true)
if [ -d "$build/debug-asan" ]; then
  ctest --test-dir "$build/debug-asan" -N | grep -E '^ *Test +#' | sed 's/^ *Test *#[0-9]*: //' | sort >"$work/tests.txt" || true
fi
echo "ci-cost: exit code        $rc"
echo "ci-cost: wall time        $wall"
echo "ci-cost: of it the tests  ${testtime:-?}"
peak=$(cat "$peakfile" 2>/dev/null || true)
maxrss=$(tail -1 "$work/maxrss-kb" 2>/dev/null | tr -cd 0-9)
echo "ci-cost: peak memory      $((${peak:-0} / 1024)) MB summed over all processes (PSS)," \
  "largest single process $((${maxrss:-0} / 1024)) MB"
echo "ci-cost: build folder     ${size:-?}"
echo "ci-cost: tests            ${tests:-?} ($(wc -l <"$work/tests.txt" 2>/dev/null || echo ?) names in $work/tests.txt)"
echo "ci-cost: load after: $(uptime)"
echo "ci-cost: log in $log"
if [ "${CI_COST_KEEP:-0}" != 1 ]; then rm -rf "$work/src"; fi
exit "$rc"
