#pragma once

// Per-word times of a benchmark that works through a sample of words, gathered over all
// iterations and reported as counters in milliseconds beside the mean that the iteration time
// gives: the median, 90th percentile and largest of all times, and the slowest word by its fastest
// time.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <vector>

namespace lvbench {

class WordTimes {
public:
  template <class Work>
  void time(Work&& work_A) {
    const Clock::time_point start = Clock::now();
    work_A();
    times_M.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  }

  void report(benchmark::State& state_A, std::size_t words_per_iteration_A) {
    // Each word's fastest time over the iterations, which the pauses of a shared machine rarely
    // touch; the largest of them is the slowest word. Every iteration times the words in order.
    double slowest = 0.0;
    for (std::size_t word = 0; word < words_per_iteration_A; ++word) {
      double fastest = 0.0;
      for (std::size_t at = word; at < times_M.size(); at += words_per_iteration_A)
        fastest = at == word ? times_M[at] : std::min(fastest, times_M[at]);
      slowest = std::max(slowest, fastest);
    }
    state_A.counters["slowest_ms"] = slowest;
    std::sort(times_M.begin(), times_M.end());
    const auto at = [&](double share_A) {
      return times_M.empty() ? 0.0
                             : times_M[static_cast<std::size_t>(share_A * (times_M.size() - 1))];
    };
    state_A.counters["median_ms"] = at(0.5);
    state_A.counters["p90_ms"] = at(0.9);
    state_A.counters["max_ms"] = at(1.0);
    state_A.counters["words"] = static_cast<double>(words_per_iteration_A);
  }

private:
  using Clock = std::chrono::steady_clock;

  std::vector<double> times_M;
};

} // namespace lvbench
