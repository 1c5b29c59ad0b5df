// Loading the course scene ("DoDare 2") headless from the menu, as the game builds it with its
// models, against building it with every model standing in as a plain box (the content without its
// models folder), which is what the scene cost before the models. The menu has read the models
// (its turntable's, and the others while the player looks at it); the first load of a run, which
// reads them itself, is measured too.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "ProcessFolder.h"
#include "Ratios.h"
#include "app/Runner.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/resources/Model.h"
#include "platform/resources/Resources.h"

namespace {

namespace fs = std::filesystem;

// The content folder without its models, made once.
fs::path ContentWithoutModels() {
  static fs::path dir = [] {
    const fs::path real = fs::absolute(eng::Resources::ContentDir());
    const fs::path d = bench::ProcessFolder("no-models");
    for (const auto& entry : fs::directory_iterator(real))
      if (entry.path().filename() != "models") fs::create_symlink(entry.path(), d / entry.path().filename());
    return d;
  }();
  return dir;
}

void LoadCourse(benchmark::State& state, bool models, bool firstTime = false) {
  const fs::path real = eng::Resources::ContentDir();
  const fs::path data = bench::ProcessFolder("load");
  app::Runner runner(
      {.dataDir = data.string(), .contentDir = models ? real.string() : ContentWithoutModels().string()});
  eng::SetLogSink([](std::string_view) {});  // the stand-ins' log lines
  runner.Start();
  for (auto _ : state) {
    state.PauseTiming();
    eng::Models::Clear();
    if (!firstTime) {
      // The menu, as the player sees it for a few seconds.
      runner.engine().LoadSceneNow(0);
      runner.Frames(10);
    }
    state.ResumeTiming();
    runner.engine().LoadSceneNow(1);
  }
  eng::Resources::SetContentDir(real);
  eng::SetLogSink({});
}

void BM_LoadCourseScene(benchmark::State& state) {
  LoadCourse(state, true);
}
BENCHMARK(BM_LoadCourseScene)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_LoadCourseSceneFirstTime(benchmark::State& state) {
  LoadCourse(state, true, true);
}
BENCHMARK(BM_LoadCourseSceneFirstTime)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_LoadCourseSceneWithoutModels(benchmark::State& state) {
  LoadCourse(state, false);
}
BENCHMARK(BM_LoadCourseSceneWithoutModels)->Unit(benchmark::kMillisecond)->MinTime(2.0);

DODARE_RATIO(load, "load_course_scene_vs_without_models", "BM_LoadCourseScene/min_time:2.000",
             "BM_LoadCourseSceneWithoutModels/min_time:2.000", 1.5);

}  // namespace
