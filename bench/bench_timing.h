#pragma once
// Timing helpers the benchmarks share.

#include <sched.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <utility>

namespace lumivo::bench {

// One core for everything measured, so that no helper process or thread can
// share the work.
inline void PinToOneCore() {
  cpu_set_t one;
  CPU_ZERO(&one);
  CPU_SET(0, &one);
  sched_setaffinity(0, sizeof one, &one);
}

// The fastest of `runs` runs, in seconds.
template <typename F>
double BestSeconds(int runs, F work) {
  double best = 1e9;
  for (int i = 0; i < runs; ++i) {
    const auto start = std::chrono::steady_clock::now();
    work();
    best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  return best;
}

// The least processor time of `runs` runs, in seconds, counting every
// thread of the process: on a machine shared with other work, waiting for
// the processor does not count as the decoder's.
template <typename F>
double BestProcessorSeconds(int runs, F work) {
  const auto now = [] {
    timespec time{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &time);
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_nsec) * 1e-9;
  };
  double best = 1e9;
  for (int i = 0; i < runs; ++i) {
    const double start = now();
    work();
    best = std::min(best, now() - start);
  }
  return best;
}

// The fastest wall time and the least processor time (every thread of the
// process) of `runs` runs, in seconds, from the same runs.
template <typename F>
std::pair<double, double> BestWallAndProcessorSeconds(int runs, F work) {
  std::pair<double, double> best{1e9, 1e9};
  for (int i = 0; i < runs; ++i) {
    double wall = 0;
    const double processor = BestProcessorSeconds(1, [&] { wall = BestSeconds(1, work); });
    best = {std::min(best.first, wall), std::min(best.second, processor)};
  }
  return best;
}

// The least processor time of each of two pieces of work, run in turns so
// that a burst of other work does not favour one of them.
template <typename F, typename G>
std::pair<double, double> BestProcessorSecondsInTurns(int runs, F first, G second) {
  std::pair<double, double> best{1e9, 1e9};
  for (int i = 0; i < runs; ++i) {
    best.first = std::min(best.first, BestProcessorSeconds(1, first));
    best.second = std::min(best.second, BestProcessorSeconds(1, second));
  }
  return best;
}

}  // namespace lumivo::bench
