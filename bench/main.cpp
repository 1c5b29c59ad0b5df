// dodare-bench: Google Benchmark with the ratio lines of every declared goal after the run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "Ratios.h"

namespace bench {

namespace {
struct Goal {
  std::string name, num, den;
  double goal;
};
std::vector<Goal>& Goals() {
  static std::vector<Goal> g;
  return g;
}

class Collector : public benchmark::ConsoleReporter {
 public:
  std::map<std::string, double> seconds;  // mean real time per iteration
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (auto& r : runs) {
      if (r.iterations > 0 && r.run_type == Run::RT_Iteration)
        seconds[r.benchmark_name()] = r.real_accumulated_time / double(r.iterations);
    }
  }
};
}  // namespace

double ThreadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

void PairedRatio(benchmark::State& state, const std::string& name, double goal, const std::function<double()>& a,
                 const std::function<double()>& b) {
  std::vector<double> ratios;
  for (auto _ : state) {
    double ta = 0, tb = 0;
    if (ratios.size() % 2 == 0) {
      ta = a();
      tb = b();
    } else {
      tb = b();
      ta = a();
    }
    state.SetIterationTime(ta);
    ratios.push_back(ta / tb);
  }
  if (ratios.empty()) return;
  std::sort(ratios.begin(), ratios.end());
  std::printf("ratio %s %.3f (goal <= %g)\n", name.c_str(), ratios[ratios.size() / 2], goal);
}

std::map<std::string, std::pair<double, double>>& Reported() {
  static std::map<std::string, std::pair<double, double>> r;  // name: value, goal
  return r;
}

void ReportRatio(const std::string& name, double value, double goal) {
  Reported()[name] = {value, goal};
}

RatioGoal::RatioGoal(std::string name, std::string numerator, std::string denominator, double goal) {
  Goals().push_back({std::move(name), std::move(numerator), std::move(denominator), goal});
}

}  // namespace bench

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  bench::Collector collector;
  benchmark::RunSpecifiedBenchmarks(&collector);
  for (auto& g : bench::Goals()) {
    auto n = collector.seconds.find(g.num), d = collector.seconds.find(g.den);
    if (n == collector.seconds.end() || d == collector.seconds.end() || d->second <= 0) continue;
    std::printf("ratio %s %.3f (goal <= %g)\n", g.name.c_str(), n->second / d->second, g.goal);
  }
  for (auto& [name, r] : bench::Reported())
    std::printf("ratio %s %.3g (goal <= %g)\n", name.c_str(), r.first, r.second);
  std::fflush(stdout);
  benchmark::Shutdown();
  return 0;
}
