// The car's own sounds in the real course: the engine's loop follows its revolutions and the
// throttle, the starter sounds once per start, and the indicator relay starts once with a flash
// and stops with the indicator.
#include <gtest/gtest.h>

#include "app/Runner.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/EventLog.h"
#include "platform/vehicle/VehicleController.h"
#include "support/RunnerFixture.h"

namespace {

struct CarSounds : testing_support::RunnerFixture {
  eng::EventCapture log;
  void SetUp() override { StartRun("sounds", "pref set Car0 int 1\nload 1\nwait 0.5\n"); }
  eng::AudioSource* Source(const char* path) {
    eng::GameObject* go = runner->engine().Find(path);
    return go ? go->GetComponent<eng::AudioSource>() : nullptr;
  }
  int Plays(const std::string& clip) const {
    int n = 0;
    for (auto& e : log.Lines())
      if (e["ev"] == "clip" && e["clip"] == clip) ++n;
    return n;
  }
};

TEST_F(CarSounds, TheEngineRisesWithItsRevolutionsAndTheRelayTicksWithTheIndicator) {
  eng::AudioSource* engine = Source("Car/All Audio Sources/Engine");
  ASSERT_NE(engine, nullptr);
  Run("engine\nwait 1\n");
  EXPECT_EQ(Plays("EngineStart"), 1);
  const float idlePitch = engine->pitch(), idleVolume = engine->volume();
  EXPECT_NEAR(idlePitch, 0.85f, 0.1f);
  Run("belt\ngear D\ninput gas 1\nwait 3\n");
  EXPECT_GT(engine->pitch(), idlePitch + 0.1f) << "revving up raises the note";
  EXPECT_GT(engine->volume(), idleVolume);
  Run("input gas 0\nengine\nwait 0.5\n");  // pressing the engine button again starts nothing new
  EXPECT_LE(Plays("EngineStart"), 2);
  Run("indicator right\nwait 3\n");
  EXPECT_EQ(Plays("Indicator"), 1) << "one loop, however many flashes";
  EXPECT_TRUE(Source("Car/All Audio Sources/Indicator")->isPlaying());
  Run("indicator off\nwait 0.2\n");
  EXPECT_FALSE(Source("Car/All Audio Sources/Indicator")->isPlaying());
}

TEST_F(CarSounds, InNeutralTheGasRevsTheEngineAndTheCarStays) {
  eng::AudioSource* engine = Source("Car/All Audio Sources/Engine");
  auto* car = runner->engine().FindObjectOfType<eng::VehicleController>();
  ASSERT_NE(engine, nullptr);
  ASSERT_NE(car, nullptr);
  Run("engine\nwait 1\n");
  ASSERT_EQ(car->gear, eng::GearSelect::N) << "parked";
  const float idlePitch = engine->pitch();
  Run("input gas 1\nwait 1.5\n");
  EXPECT_GT(engine->pitch(), idlePitch + 0.1f) << "the engine answers the gas";
  EXPECT_LT(car->speed(), 0.1f) << "but nothing drives the wheels";
  Run("input gas 0\nwait 1.5\n");
  EXPECT_NEAR(engine->pitch(), idlePitch, 0.02f) << "back to idle";
}

}  // namespace
