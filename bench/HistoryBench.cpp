// What keeping a run's record costs: a whole-course autopilot run of the car with its drive
// recorded against the same run with the recorder switched off; and the history screen opening on
// its newest 50 runs.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "ProcessFolder.h"
#include "Ratios.h"
#include "app/Autopilot.h"
#include "app/Route.h"
#include "app/Runner.h"
#include "history/HistoryScreen.h"
#include "history/RunHistory.h"
#include "history/RunRecorder.h"
#include "platform/prefs/DataStore.h"
#include "scenes/RunScreens.h"

namespace {

namespace fs = std::filesystem;

// One whole-course run of the car; its CPU seconds from the first driven frame to the end.
double CourseRun(const app::Route& route, bool recorded, long long& frames, size_t& bytes) {
  app::Runner runner({.dataDir = bench::ProcessFolder("history").string()});
  runner.Start();
  // Kept in memory: the store at the run's end is the same in both, and a checkpoint's disk
  // flush would only add noise.
  eng::DataStore::Open({});
  runner.engine().LoadScene(1);
  runner.Frame();
  runner.Frame();
  if (auto* recorder = runner.engine().FindObjectOfType<history::RunRecorder>(); recorder && !recorded)
    recorder->SetEnabled(false);
  const long long before = runner.frames();
  const double start = bench::ThreadSeconds();
  app::DriveRoute(runner, route, {});
  const double seconds = bench::ThreadSeconds() - start;
  frames = runner.frames() - before;
  if (auto last = history::RunHistory::List({.limit = 1}); !last.empty())
    if (auto run = history::RunHistory::Load(last[0].id)) bytes = run->recording.size();
  return seconds;
}

// The two runs in pairs, in turns, so that both meet the same state of the machine; the ratio is the
// median of the pairs' ratios.
void BM_CourseRunRecordedVsUnrecorded(benchmark::State& state) {
  app::Route route;
  app::LoadRoute("course", "car", route);
  std::vector<double> ratios;
  long long frames = 0;
  size_t bytes = 0, unrecordedBytes = 0;
  double recordedTotal = 0;
  for (auto _ : state) {
    const bool recordedFirst = ratios.size() % 2 == 0;
    double rec = 0, bare = 0;
    for (int k = 0; k < 2; ++k) {
      if ((k == 0) == recordedFirst)
        rec = CourseRun(route, true, frames, bytes);
      else
        bare = CourseRun(route, false, frames, unrecordedBytes);
    }
    state.SetIterationTime(rec);
    recordedTotal += rec;
    ratios.push_back(rec / bare);
  }
  std::sort(ratios.begin(), ratios.end());
  const double median = ratios[ratios.size() / 2];
  state.counters["frames"] = double(frames);
  state.counters["recording_bytes"] = double(bytes);
  state.counters["us_per_frame"] = recordedTotal / double(ratios.size()) / double(frames) * 1e6;
  std::printf("ratio course_frame_recorded_vs_unrecorded %.3f (goal <= 1.03)\n", median);
}
BENCHMARK(BM_CourseRunRecordedVsUnrecorded)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(11);

// The history screen opening on 50 runs of a dozen faults each: the query, the rows and the chart,
// and the frame that lays them out.
void BM_HistoryScreenOpensOnFiftyRuns(benchmark::State& state) {
  const fs::path file = bench::ProcessFolder("history") / "screen.sqlite";
  fs::remove(file);
  eng::DataStore::Open(file);
  for (int i = 0; i < history::RunHistory::kKeptRuns; ++i) {
    history::RunRecord r;
    r.startedAt = "2024-05-01 14:03";
    r.vehicle = "car";
    r.score = 70 + i % 30;
    r.result = r.score >= 80 ? history::RunResult::Passed : history::RunResult::Failed;
    for (int k = 0; k < 12; ++k)
      r.faults.push_back({k % 11 + 1, "Bài 1 - Xuất phát", "Không bật xi nhan", 5, k * 20.0});
    r.recording.assign(200 * 1000, uint8_t(i));
    history::RunHistory::Store(r);
  }
  eng::Engine engine;
  history::HistoryScreen* screen = nullptr;
  engine.Build([&] { screen = scenes::BuildHistoryScreen(engine, *scenes::BuildJudgedMap(engine)); });
  engine.Frame(1.0 / 60);
  double total = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    screen->Func_Click_Tab(int(history::HistoryScreen::Tab::Course));
    screen->Open();
    engine.Frame(1.0 / 60);
    total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    screen->Click_Btn_Close();
  }
  state.counters["rows"] = double(screen->Listed().size());
  std::printf("time history_screen_open_50_runs_ms %.2f (goal < 16)\n", total / double(state.iterations()));
  eng::DataStore::Open({});
}
BENCHMARK(BM_HistoryScreenOpensOnFiftyRuns)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
