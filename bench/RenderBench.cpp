// The picture's cost under Mesa's software renderer at 1280 x 720: one frame of the course scene
// drawn at quality level 2 (shadows, full resolution) and shown, against a frame that only clears
// and shows, in the same run; and level 4 against level 2, which it may cost one and a half times.
// The low and high levels are measured on their own too, for comparison; then a frame of the road
// test with its traffic at level 2; and the window's memory over forty loads of the course, which
// must not grow with them. Needs a
// display: `xvfb-run -a -s '-screen 0 1920x1080x24' build/bench/dodare-bench` (make bench does it).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "ProcessFolder.h"
#include "Ratios.h"
#include "app/Runner.h"
#include "app/window/TestScene.h"
#include "app/window/Window.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/traffic/TrafficManager.h"
#include "platform/ui/Button.h"
#include "render/Renderer.h"
#include "road/UI_View_RoadTest.h"

namespace {

constexpr int kW = 1280, kH = 720;

struct Stage {
  std::unique_ptr<app::Window> window;
  std::unique_ptr<render::Renderer> renderer;
  std::unique_ptr<app::Runner> runner;
  std::string error;
  std::string scene;
  bool warming = false;

  Stage() {
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);  // the same renderer on every machine
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    eng::SetLogSink([](std::string_view) {});
    app::Window::Options o;
    o.width = kW;
    o.height = kH;
    o.vsync = false;
    window = app::Window::Open(o, error);
    if (!window) return;
    renderer = std::make_unique<render::Renderer>();
    std::string warning;
    if (!renderer->Init(error, warning)) {
      window.reset();
      return;
    }
    app::RunnerOptions ro;
    // A folder of its own: a folder another run holds keeps the game from starting.
    ro.dataDir = bench::ProcessFolder("render").string();
    ro.screenWidth = window->pixelWidth();
    ro.screenHeight = window->pixelHeight();
    runner = std::make_unique<app::Runner>(ro);
    app::Runner::FrameHost host;
    host.engineReady = [this](eng::Engine& e) {
      app::RegisterTestScene(e.Scenes());
      // The warm-up frames are drawn as the game draws them, so the still course gets baked.
      e.AddHook(eng::Engine::HookPhase::Render, [this](double dt) {
        if (warming) renderer->Draw(runner->engine(), window->pixelWidth(), window->pixelHeight(), float(dt), 2);
      });
    };
    runner->SetFrameHost(host);
    if (!runner->Start()) {
      error = "the game did not start";
      window.reset();
      return;
    }
    // The whole course when the game has it, else the window's own scene.
    eng::Engine& e = runner->engine();
    const int index = e.Scenes().Find(1) ? 1 : app::kTestSceneIndex;
    scene = e.Scenes().Find(index)->name;
    e.LoadScene(index);
    warming = true;
    // Five seconds of play: the start-up cover gone, the vehicle settled, the still course baked.
    runner->Frames(300);
    warming = false;
  }
};

Stage& TheStage() {
  static Stage s;
  return s;
}

// Without a window the benchmark says why and measures nothing.
bool Ready(benchmark::State& state, const Stage& s) {
  if (!s.window) state.SkipWithError(("no window (" + s.error + "); run under xvfb-run").c_str());
  return s.window != nullptr;
}

void Draw(benchmark::State& state, int quality) {
  Stage& s = TheStage();
  if (!Ready(state, s)) return;
  for (auto _ : state) {
    s.renderer->Draw(s.runner->engine(), s.window->pixelWidth(), s.window->pixelHeight(), 1.0f / 60, quality);
    s.window->Swap();
  }
  const auto& st = s.renderer->sceneStats();
  state.counters["renderers"] = st.renderers;
  state.counters["draw_calls"] = st.drawCalls;
  state.counters["shapes"] = st.instances;
  state.counters["triangles"] = st.triangles;
  state.SetLabel(s.scene);
}

void BM_RenderCourseFrameQuality2(benchmark::State& state) {
  Draw(state, 2);
}
BENCHMARK(BM_RenderCourseFrameQuality2)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_RenderCourseFrameQuality0(benchmark::State& state) {
  Draw(state, 0);
}
BENCHMARK(BM_RenderCourseFrameQuality0)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_RenderCourseFrameQuality4(benchmark::State& state) {
  Draw(state, 4);
}
BENCHMARK(BM_RenderCourseFrameQuality4)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// The UI alone over a cleared frame, to see what the widget tree costs.
void BM_UiFrame(benchmark::State& state) {
  Stage& s = TheStage();
  if (!Ready(state, s)) return;
  for (auto _ : state) {
    s.renderer->Clear(s.window->pixelWidth(), s.window->pixelHeight());
    s.renderer->DrawUiOnly(s.runner->engine(), s.window->pixelWidth(), s.window->pixelHeight());
    s.window->Swap();
  }
}
BENCHMARK(BM_UiFrame)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_ClearAndSwapFrame(benchmark::State& state) {
  Stage& s = TheStage();
  if (!Ready(state, s)) return;
  for (auto _ : state) {
    s.renderer->Clear(s.window->pixelWidth(), s.window->pixelHeight());
    s.window->Swap();
  }
}
BENCHMARK(BM_ClearAndSwapFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Levels 4 and 2 in pairs of frames, in turns, so that both meet the same load of the machine:
// the ratio is the median of the pairs' ratios. Each timed frame follows one of its own level.
void BM_RenderCourseFrameQuality4VsQuality2(benchmark::State& state) {
  Stage& s = TheStage();
  if (!Ready(state, s)) return;
  auto frame = [&](int quality) {
    s.renderer->Draw(s.runner->engine(), s.window->pixelWidth(), s.window->pixelHeight(), 1.0f / 60, quality);
    s.window->Swap();
    const auto start = std::chrono::steady_clock::now();
    s.renderer->Draw(s.runner->engine(), s.window->pixelWidth(), s.window->pixelHeight(), 1.0f / 60, quality);
    s.window->Swap();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  };
  std::vector<double> ratios;
  for (auto _ : state) {
    double high = 0, medium = 0;
    for (int k = 0; k < 2; ++k) {
      if ((k == 0) == (ratios.size() % 2 == 0))
        high = frame(4);
      else
        medium = frame(2);
    }
    state.SetIterationTime(high);
    ratios.push_back(high / medium);
  }
  std::sort(ratios.begin(), ratios.end());
  std::printf("ratio render_course_frame_quality4_vs_quality2 %.3f (goal <= 1.5)\n", ratios[ratios.size() / 2]);
}
BENCHMARK(BM_RenderCourseFrameQuality4VsQuality2)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(80);
// Resident memory of this process in MB.
double ResidentMb() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
  return 0;
}

// The course loaded again and again, as a --fast script does, with a few pictures of each: what a
// load leaves behind shows as growth from the tenth load to the fortieth.
void BM_RenderCourseLoadedAgainAndAgain(benchmark::State& state) {
  Stage& s = TheStage();
  if (!Ready(state, s)) return;
  eng::Engine& e = s.runner->engine();
  const int index = e.Scenes().Find(1) ? 1 : app::kTestSceneIndex;
  double after10 = 0, after40 = 0;
  for (auto _ : state) {
    for (int load = 1; load <= 40; ++load) {
      e.LoadScene(index);
      s.runner->Frames(2);
      for (int k = 0; k < 3; ++k) {
        s.renderer->Draw(e, s.window->pixelWidth(), s.window->pixelHeight(), 1.0f / 60, 2);
        s.window->Swap();
      }
      if (load == 10) after10 = ResidentMb();
    }
    after40 = ResidentMb();
  }
  state.counters["rss_after_10_MB"] = after10;
  state.counters["rss_after_40_MB"] = after40;
  std::printf("ratio render_rss_after_40_vs_10_course_loads %.3f (goal <= 1.05)\n", after40 / after10);
}
BENCHMARK(BM_RenderCourseLoadedAgainAndAgain)->Unit(benchmark::kMillisecond)->Iterations(1);

DODARE_RATIO(render, "render_course_frame_quality2_vs_clear_and_swap", "BM_RenderCourseFrameQuality2/min_time:2.000",
             "BM_ClearAndSwapFrame/min_time:2.000", 10);

}  // namespace

namespace {

// The road test 40 m before its first crossroads with full traffic, drawn at quality 2 as the
// course is: the town's houses, signals, signs and the traffic's models.
void BM_RenderRoadFrameQuality2(benchmark::State& state) {
  Stage& s = TheStage();
  if (!Ready(state, s)) return;
  static bool onTheRoad = [&s] {
    eng::Engine& e = s.runner->engine();
    e.LoadScene(6);
    s.warming = true;
    s.runner->Frames(2);
    if (UI_View_RoadTest* view = UI_View_RoadTest::Instance())
      if (eng::GameObject* panel = view->_Infor_Start.Get())
        if (eng::Button* b = panel->GetComponentInChildren<eng::Button>()) b->Press();
    // Ten seconds of traffic, the still town baked.
    s.runner->Frames(600);
    s.warming = false;
    s.scene = e.ActiveScene().name;
    return true;
  }();
  (void)onTheRoad;
  Draw(state, 2);
  if (eng::TrafficManager* m = eng::TrafficManager::Instance())
    state.counters["road_users"] = double(m->vehicles().size() + m->pedestrians().size());
}
BENCHMARK(BM_RenderRoadFrameQuality2)->Unit(benchmark::kMillisecond)->MinTime(2.0);

DODARE_RATIO(road, "render_road_frame_full_traffic_quality2_vs_clear_and_swap",
             "BM_RenderRoadFrameQuality2/min_time:2.000", "BM_ClearAndSwapFrame/min_time:2.000", 10);

}  // namespace
