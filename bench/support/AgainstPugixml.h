#pragma once
// What the file benchmarks share: our load or save timed against pugixml
// doing the same to the same file in the same run, and the live heap.

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <chrono>

#include "data/node/NodePool_p.h"

namespace morvbench {

using Clock = std::chrono::steady_clock;

inline double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Bytes the allocator has handed out and not yet had back, with those the
// node pool has handed out from the memory it maps itself.
inline double LiveHeap() {
  return static_cast<double>(mallinfo2().uordblks) + static_cast<double>(morv::nodepool::Stats().inUse);
}

// Sums our time and pugixml's over the iterations; our time is the
// benchmark's own (manual) time.
struct TAgainstPugixml {
  double ours = 0;
  double plain = 0;

  void Add(benchmark::State& AState, Clock::duration AOurs, Clock::duration APlain) {
    ours += Ms(AOurs);
    plain += Ms(APlain);
    AState.SetIterationTime(std::chrono::duration<double>(AOurs).count());
  }

  // values, mean times and their ratio as counters
  void Report(benchmark::State& AState, int AValues) const {
    const double n = static_cast<double>(AState.iterations());
    AState.counters["values"] = AValues;
    AState.counters["ours_ms"] = ours / n;
    AState.counters["plain_ms"] = plain / n;
    AState.counters["ratio"] = ours / plain;
  }
};

}  // namespace morvbench
