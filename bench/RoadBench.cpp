// The road test's cost: frames of the road scene with its judge, junction clocks and full AI
// traffic (8 cars, 8 pedestrians) against frames of the same town and car without the judge and
// the traffic logic; and the same test with 8, 32 and 64 AI cars, to see how the traffic scales.
// Each run loads the scene afresh (not timed), starts the test and times the first 20 s of it in
// headless frames of 1/60 s. The ratios come from runs in pairs (see below).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "ProcessFolder.h"
#include "Ratios.h"
#include "app/Runner.h"
#include "platform/core/Engine.h"
#include "platform/core/Settings.h"
#include "platform/traffic/TrafficManager.h"
#include "platform/ui/Button.h"
#include "road/UI_View_RoadTest.h"
#include "scenes/RoadScene.h"

namespace {

namespace fs = std::filesystem;

std::unique_ptr<app::Runner> RoadRunner(const scenes::RoadSceneOptions& options) {
  const fs::path d = bench::ProcessFolder("road");
  auto runner = std::make_unique<app::Runner>(app::RunnerOptions{.dataDir = d.string()});
  runner->Start();
  // The road scene as registered, or the same town without its logic, under test indices.
  runner->engine().Scenes().Register(90, "Road bench",
                                     [options](eng::Engine& e) { scenes::BuildRoadScene(e, options); });
  runner->engine().Scenes().Register(
      91, "Road bench bare", [](eng::Engine& e) { scenes::BuildRoadScene(e, {.judged = false, .traffic = false}); });
  return runner;
}

void Restart(app::Runner& runner, int scene = 90) {
  runner.engine().LoadSceneNow(scene);
  runner.Frames(2);
  if (UI_View_RoadTest* view = UI_View_RoadTest::Instance())
    if (eng::GameObject* panel = view->_Infor_Start.Get())
      if (eng::Button* b = panel->GetComponentInChildren<eng::Button>()) b->Press();
  runner.Frame();
}

void RunFrames(benchmark::State& state, const scenes::RoadSceneOptions& options, int cars = 8) {
  auto runner = RoadRunner(options);
  eng::Settings::Override("traffic.vehicles", cars);
  for (auto _ : state) {
    state.PauseTiming();
    Restart(*runner);
    state.ResumeTiming();
    runner->Frames(20 * 60);
  }
  eng::TrafficManager* m = eng::TrafficManager::Instance();
  state.counters["ai_cars"] = m ? double(m->vehicles().size()) : 0;
  state.counters["pedestrians"] = m ? double(m->pedestrians().size()) : 0;
}

void BM_RoadTwentySecondsFullTraffic(benchmark::State& state) {
  RunFrames(state, {});
}
BENCHMARK(BM_RoadTwentySecondsFullTraffic)->Unit(benchmark::kMillisecond)->MinTime(3.0);

void BM_RoadTwentySecondsBare(benchmark::State& state) {
  RunFrames(state, {.judged = false, .traffic = false});
}
BENCHMARK(BM_RoadTwentySecondsBare)->Unit(benchmark::kMillisecond)->MinTime(3.0);

void BM_RoadTwentySecondsCars(benchmark::State& state) {
  RunFrames(state, {}, int(state.range(0)));
}
BENCHMARK(BM_RoadTwentySecondsCars)->Arg(8)->Arg(32)->Arg(64)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The ratios, in pairs of runs taken in turns and timed on this thread's CPU, so that other
// programs on the machine sway them as little as may be.
double TimedRun(app::Runner& runner, int cars, int scene = 90) {
  eng::Settings::Override("traffic.vehicles", cars);
  Restart(runner, scene);
  const double start = bench::ThreadSeconds();
  runner.Frames(20 * 60);
  return bench::ThreadSeconds() - start;
}

void BM_RoadFullTrafficVsBarePairs(benchmark::State& state) {
  auto runner = RoadRunner({});
  bench::PairedRatio(
      state, "road_frame_full_traffic_vs_bare_scene", 1.3, [&] { return TimedRun(*runner, 8); },
      [&] { return TimedRun(*runner, 8, 91); });
}
BENCHMARK(BM_RoadFullTrafficVsBarePairs)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(15);

void BM_Road64CarsVs8Pairs(benchmark::State& state) {
  auto runner = RoadRunner({});
  bench::PairedRatio(
      state, "road_frame_64_cars_vs_8", 2, [&] { return TimedRun(*runner, 64); }, [&] { return TimedRun(*runner, 8); });
}
BENCHMARK(BM_Road64CarsVs8Pairs)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(15);

}  // namespace
