// Driving by keyboard: the steering ramp, and pedals that a key presses in progressively, so that
// a tap is a light press, a held key full gas, Shift a light pedal; their ramps come from the
// settings, and a bad setting is reported and left at its default.
#include <gtest/gtest.h>

#include <cmath>

#include "app/KeyboardDriving.h"
#include "platform/core/Log.h"
#include "platform/core/Settings.h"

using app::DrivingKeys;
using app::KeyboardDriving;
using app::PedalRamps;
using app::SteerRamps;

namespace {

// Holds `keys` for `seconds` in steps of 10 ms, the vehicle going at `kmh`.
float Hold(KeyboardDriving& k, DrivingKeys keys, float seconds, float kmh = 0) {
  for (int i = 0; i < int(seconds * 100 + 0.5f); ++i) k.Update(keys, 0.01f, kmh);
  return k.steer();
}

TEST(KeyboardDriving, AKeySteersSmoothlyAndTheWheelComesBackWhenLetGo) {
  const SteerRamps r;
  KeyboardDriving k;
  DrivingKeys right{.right = true};
  EXPECT_NEAR(Hold(k, right, 0.1f), 0.1f / r.steerSeconds, 1e-4f);  // no jump to full lock
  EXPECT_LT(k.steer(), 0.5f);
  EXPECT_FLOAT_EQ(Hold(k, right, r.steerSeconds), 1.0f);  // held long enough, full lock and no further
  // Let go while standing: the wheel stays where it was left, as a real one does.
  EXPECT_FLOAT_EQ(Hold(k, {}, 2.0f, 0), 1.0f);
  EXPECT_FALSE(k.busy()) << "a turned wheel with no key held lets another control take over";
  // Let go at speed: back toward the centre, about two thirds of the lock in the return time, then
  // straight, and it stays there.
  const float fast = r.returnFullKmh;
  EXPECT_NEAR(Hold(k, {}, r.returnSeconds, fast), std::exp(-1.0f), 0.01f);
  EXPECT_FLOAT_EQ(Hold(k, {}, 10 * r.returnSeconds, fast), 0.0f);
  // Slower, it centres itself more gently: at a third of that speed a third as fast.
  Hold(k, right, r.steerSeconds);
  EXPECT_NEAR(Hold(k, {}, r.returnSeconds, fast / 3), std::exp(-1.0f / 3), 0.01f);
  // Counter-steering passes the centre faster, then turns in at the normal rate.
  Hold(k, right, r.steerSeconds);
  DrivingKeys left{.left = true};
  EXPECT_NEAR(Hold(k, left, 0.1f), 1 - 0.1f * KeyboardDriving::kCounterFactor / r.steerSeconds, 1e-4f);
  // Shift turns the wheel slowly, for fine corrections.
  Hold(k, {}, 10 * r.returnSeconds, fast);
  ASSERT_FLOAT_EQ(k.steer(), 0);
  EXPECT_NEAR(Hold(k, {.right = true, .light = true}, 0.5f), 0.5f / r.fineSteerSeconds, 1e-4f);
  // Both keys at once turn nothing.
  Hold(k, {}, 10 * r.returnSeconds, fast);
  EXPECT_FLOAT_EQ(Hold(k, {.left = true, .right = true}, 0.5f), 0.0f);
}

// At a walking pace, as in the course's bends and turns, a key held a little longer leaves a little
// more lock, and once let go the wheel keeps most of it for a while: a player can stop at the lock
// the bend needs instead of finding only the centre or full lock.
TEST(KeyboardDriving, AtAWalkingPaceAKeyHeldLongerLeavesMoreLockAndTheWheelHoldsIt) {
  const float creep = 6;  // km/h
  float last = 0;
  for (float held : {0.3f, 0.5f, 0.7f, 0.9f}) {
    KeyboardDriving k;
    const float reached = -Hold(k, {.left = true}, held, creep);
    const float after = -Hold(k, {}, 1.0f, creep);
    EXPECT_LT(reached, 0.9f) << held << " s: short of full lock";
    EXPECT_GT(after, 0.7f * reached) << held << " s: most of the lock is kept a second later";
    EXPECT_LT(after, reached) << held << " s: the wheel still centres itself a little";
    EXPECT_GT(after, last + 0.1f) << held << " s: held longer, more lock";
    last = after;
  }
}

TEST(KeyboardDriving, PedalsPressInProgressivelyAndLiftQuickly) {
  const PedalRamps r;
  struct Case {
    const char* what;
    DrivingKeys keys;
    float seconds;
    float gas, brake;
  } cases[] = {
      {"a tap of the gas is a light press", {.gas = true}, 0.1f, 0.1f / r.gasDownSeconds, 0},
      {"half way after half the ramp", {.gas = true}, r.gasDownSeconds / 2, 0.5f, 0},
      {"held, full gas and no more", {.gas = true}, r.gasDownSeconds + 1, 1, 0},
      {"the brake goes down faster", {.brake = true}, r.brakeDownSeconds / 2, 0, 0.5f},
      {"Shift holds the gas light", {.gas = true, .light = true}, 3, r.lightPedal, 0},
      {"Shift holds the brake light", {.brake = true, .light = true}, 3, 0, r.lightPedal},
  };
  for (auto& c : cases) {
    KeyboardDriving k;
    for (int i = 0; i < int(c.seconds * 100 + 0.5f); ++i) k.Update(c.keys, 0.01f, 0);
    EXPECT_NEAR(k.gas(), c.gas, 0.011f) << c.what;
    EXPECT_NEAR(k.brake(), c.brake, 0.011f) << c.what;
  }

  // Let go after full gas: up again within its quick ramp, while the brake goes down.
  KeyboardDriving k;
  for (int i = 0; i < 200; ++i) k.Update({.gas = true}, 0.01f, 0);
  for (int i = 0; i < 10; ++i) k.Update({.brake = true, .handbrake = true}, 0.01f, 0);
  EXPECT_NEAR(k.gas(), 1 - 0.1f / r.gasUpSeconds, 1e-4f);
  EXPECT_GT(k.brake(), 0);
  EXPECT_TRUE(k.handbrake());
  for (int i = 0; i < int(r.gasUpSeconds * 100); ++i) k.Update({}, 0.01f, 0);
  EXPECT_FLOAT_EQ(k.gas(), 0);
  // Shift pressed on a pedal already down lets it up to the light press, not to nothing.
  for (int i = 0; i < 200; ++i) k.Update({.gas = true}, 0.01f, 0);
  for (int i = 0; i < 100; ++i) k.Update({.gas = true, .light = true}, 0.01f, 0);
  EXPECT_FLOAT_EQ(k.gas(), r.lightPedal);
  // A long stall (a dragged window) does not make the wheel jump across.
  KeyboardDriving s;
  s.Update({.right = true}, 5.0f, 0);
  EXPECT_LE(s.steer(), 0.25f / SteerRamps{}.steerSeconds + 1e-4f);
}

TEST(KeyboardDriving, TheRampsComeFromTheSettingsAndABadValueKeepsItsDefault) {
  std::vector<std::string> logged;
  eng::SetLogSink([&](std::string_view m) { logged.emplace_back(m); });
  eng::Settings::Clear();
  eng::Settings::Override("keyboard", {{"gas_down_seconds", 2.0},
                                       {"brake_down_seconds", "fast"},
                                       {"light_pedal", 1.5},
                                       {"steer_seconds", 2.5},
                                       {"steer_return_seconds", -1}});
  const PedalRamps r = PedalRamps::FromSettings();
  const SteerRamps s = SteerRamps::FromSettings();
  eng::Settings::Clear();
  eng::SetLogSink({});
  EXPECT_FLOAT_EQ(r.gasDownSeconds, 2.0f);
  EXPECT_FLOAT_EQ(r.brakeDownSeconds, PedalRamps{}.brakeDownSeconds);
  EXPECT_FLOAT_EQ(r.lightPedal, PedalRamps{}.lightPedal);
  EXPECT_FLOAT_EQ(s.steerSeconds, 2.5f);
  EXPECT_FLOAT_EQ(s.returnSeconds, SteerRamps{}.returnSeconds);
  ASSERT_EQ(logged.size(), 3u);
  EXPECT_NE(logged[0].find("keyboard.brake_down_seconds"), std::string::npos) << logged[0];
  EXPECT_NE(logged[1].find("keyboard.light_pedal"), std::string::npos) << logged[1];
  EXPECT_NE(logged[2].find("keyboard.steer_return_seconds"), std::string::npos) << logged[2];
  // A ramp of 0 moves the pedal at once.
  KeyboardDriving k(PedalRamps{.gasDownSeconds = 0});
  k.Update({.gas = true}, 0.01f, 0);
  EXPECT_FLOAT_EQ(k.gas(), 1);
}

}  // namespace
