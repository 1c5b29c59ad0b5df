// The runtime's own cost: one frame of a scene of 10,000 behaviours with an empty Update,
// against a plain loop of virtual calls over the same number of objects; and the time to build
// and to destroy a scene of 10,000 objects.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "Ratios.h"
#include "platform/core/Engine.h"

namespace {

constexpr int kObjects = 10000;

class Empty final : public eng::Behaviour {
 public:
  void Update() override { benchmark::ClobberMemory(); }
};

// Both benchmarks run over the same kind of scene: the engine's frame, and a bare loop of
// virtual Update calls through base pointers to the very same behaviours.
struct Scene10k {
  eng::Engine engine;
  std::vector<eng::Behaviour*> behaviours;
  Scene10k() {
    for (int i = 0; i < kObjects; ++i) behaviours.push_back(engine.CreateObject("o")->AddComponent<Empty>());
    engine.Frame(1.0 / 60);
  }
};

void BM_EngineFrame10kBehaviours(benchmark::State& state) {
  Scene10k scene;
  for (auto _ : state) scene.engine.Frame(1.0 / 60);
}
BENCHMARK(BM_EngineFrame10kBehaviours);

void BM_PlainVirtualLoop10k(benchmark::State& state) {
  Scene10k scene;
  std::vector<eng::Behaviour*>& objs = scene.behaviours;
  benchmark::DoNotOptimize(objs.data());
  for (auto _ : state)
    for (eng::Behaviour* o : objs) o->Update();
}
BENCHMARK(BM_PlainVirtualLoop10k);

void BM_BuildAndDestroyScene10k(benchmark::State& state) {
  eng::Engine engine;
  engine.Scenes().Register(1, "big", [](eng::Engine& e) {
    for (int i = 0; i < kObjects; ++i) e.CreateObject("o")->AddComponent<Empty>();
  });
  engine.Scenes().Register(2, "empty", [](eng::Engine&) {});
  for (auto _ : state) {
    engine.LoadSceneNow(1);
    engine.LoadSceneNow(2);
  }
}
BENCHMARK(BM_BuildAndDestroyScene10k)->Unit(benchmark::kMillisecond);

DODARE_RATIO(frame, "engine_frame_10k_behaviours_vs_virtual_loop", "BM_EngineFrame10kBehaviours",
             "BM_PlainVirtualLoop10k", 3);

}  // namespace
