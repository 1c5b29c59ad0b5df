// A fixture that keeps one run of the game (the runner, started as the application starts, with a
// data folder of its own) for the test's whole length, so that the test can drive it with script
// lines and look at the engine's objects between them. The lines run in one context, so a key
// pressed in one script stays down until a later one releases it.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/Runner.h"
#include "app/Script.h"
#include "support/Sim.h"

namespace testing_support {

struct RunnerFixture : ::testing::Test {
  std::filesystem::path dir;
  std::unique_ptr<app::Runner> runner;
  std::unique_ptr<app::ScriptContext> ctx;

  /// Starts the run with a data folder named after `name`, then runs `script`.
  void StartRun(const std::string& name, const std::string& script) {
    dir = std::filesystem::temp_directory_path() / ("dodare-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    app::RunnerOptions o;
    o.dataDir = dir.string();
    runner = std::make_unique<app::Runner>(o);
    runner->Start();
    ctx = std::make_unique<app::ScriptContext>(app::ScriptContext{*runner});
    Run(script);
  }
  void TearDown() override {
    ctx.reset();
    runner.reset();
    if (!dir.empty()) std::filesystem::remove_all(dir);
  }
  void Run(const std::string& script) {
    std::string err;
    ASSERT_TRUE(RunLines(*ctx, script, err)) << err;
  }
};

}  // namespace testing_support
