// A player who presses whatever is on the screen, in any order: every scene, random visible
// buttons, a few thousand frames. Nothing may throw, and the game must still answer at the end.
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
        runner->Frames(1 + int(rng() % 20));
      }
      EXPECT_GE(runner->engine().ActiveScene().buildIndex, 0);
      runner.reset();
      Prefs::OpenInMemory();
    }
  }
  SetLogSink(nullptr);
  std::filesystem::remove_all(dir);
  EXPECT_TRUE(thrown.empty()) << thrown.front();
}

}  // namespace
