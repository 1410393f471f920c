#pragma once
// The processor time of the calling thread, for benchmarks that run on a
// machine shared with other work: there the wall time of a run says more
// about the others than about the run.

#include <ctime>

namespace morvbench {

// The processor time this thread has used, in ms.
inline double ThreadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// The processor time all threads of this process have used, in ms: a load
// that parses on a thread of its own counts that thread here.
inline double ProcessCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

}  // namespace morvbench
