// A player who presses whatever is on the screen, in any order, and drives as wildly: every
// scene, random visible buttons, keys, pedals and steering, a few thousand frames. Nothing may
// throw, and the game must still answer at the end.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/Runner.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/DriverInput.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Button.h"

using namespace eng;

namespace {

TEST(Monkey, RandomPressesInEveryScene) {
  const auto dir = std::filesystem::temp_directory_path() / ("dodare-monkey-" + std::to_string(::getpid()));
  std::vector<std::string> thrown;
  SetLogSink([&](std::string_view line) {
    if (line.find("Exception") != std::string_view::npos || line.find("exception") != std::string_view::npos)
      thrown.emplace_back(line);
  });
  for (int scene : {0, 1, 2, 3, 4, 5, 6, 7}) {
    for (unsigned seed : {1u, 2u, 3u}) {
      SCOPED_TRACE("scene " + std::to_string(scene) + " seed " + std::to_string(seed));
      std::filesystem::remove_all(dir);
      auto runner = std::make_unique<app::Runner>(app::RunnerOptions{.dataDir = dir.string(), .seed = seed});
      runner->Start();
      runner->engine().LoadSceneNow(scene);
      runner->Frames(5);
      std::mt19937 rng(seed * 7919u + unsigned(scene));
      for (int step = 0; step < 300; ++step) {
        std::vector<Button*> live;
        for (Button* b : runner->engine().FindObjectsOfType<Button>())
          if (b->gameObject().activeInHierarchy() && b->interactable()) live.push_back(b);
        if (!live.empty()) live[rng() % live.size()]->Press();
        // And drives as wildly: any key, any pedal and steering.
        if (rng() % 3 == 0) DriverInput::Press(DriverAction(rng() % unsigned(DriverAction::Count)));
        auto unit = [&] { return float(rng() % 1001) / 1000.0f; };
        DriverInput::SetScripted(unit(), rng() % 4 == 0 ? unit() : 0.0f, unit() * 2 - 1, rng() % 8 == 0);
        runner->Frames(1 + int(rng() % 20));
      }
      EXPECT_GE(runner->engine().ActiveScene().buildIndex, 0);
      DriverInput::Reset();
      runner.reset();
      Prefs::OpenInMemory();
    }
  }
  SetLogSink(nullptr);
  std::filesystem::remove_all(dir);
  EXPECT_TRUE(thrown.empty()) << thrown.front();
}

}  // namespace
