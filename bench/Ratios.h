// Goals that are ratios of two benchmarks measured in the same run. A benchmark file declares
// them next to its benchmarks; after the run each is printed as one line:
//   ratio <name> <value> (goal <= <x>)
#pragma once

#include <benchmark/benchmark.h>

#include <functional>
#include <string>

namespace bench {

struct RatioGoal {
  RatioGoal(std::string name, std::string numerator, std::string denominator, double goal);
};

/// The CPU time of the calling thread: what a run itself costs, whatever else the machine is doing.
double ThreadSeconds();

/// A ratio measured in pairs: each iteration of `state` times `a` and `b` (each returns the
/// seconds it took), in turns, so that both meet the same state of the machine; `a`'s time is
/// the iteration's. After the last one it prints `ratio <name> <median of a/b> (goal <= <goal>)`.
void PairedRatio(benchmark::State& state, const std::string& name, double goal, const std::function<double()>& a,
                 const std::function<double()>& b);

/// A ratio a benchmark works out itself; the value from its last run (the one Google Benchmark
/// reports) is printed with the other ratio lines after the run.
void ReportRatio(const std::string& name, double value, double goal);

/// Declares a ratio of the mean real times of two benchmarks (by their full names).
#define DODARE_RATIO(ident, name, numerator, denominator, goal) \
  static ::bench::RatioGoal ident##_ratio {                     \
    name, numerator, denominator, goal                          \
  }

}  // namespace bench
