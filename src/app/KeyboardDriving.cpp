#include "app/KeyboardDriving.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/Math.h"
#include "platform/core/Settings.h"

namespace app {

using eng::DriverAction;
using eng::Key;

bool DrivingKeys::Set(Key k, bool down) {
  switch (k) {
    case Key::Up:
    case Key::W:
      gas = down;
      return true;
    case Key::Down:
    case Key::S:
      brake = down;
      return true;
    case Key::Left:
    case Key::A:
      left = down;
      return true;
    case Key::Right:
    case Key::D:
      right = down;
      return true;
    case Key::Space:
      handbrake = down;
      return true;
    case Key::LeftShift:
    case Key::RightShift:
      light = down;
      return true;
    default:
      return false;
  }
}

bool ActionOfKey(Key k, DriverAction& a) {
  switch (k) {
    case Key::Q:
      a = DriverAction::IndicatorLeft;
      return true;
    case Key::E:
      a = DriverAction::IndicatorRight;
      return true;
    case Key::H:
      a = DriverAction::Hazard;
      return true;
    case Key::G:
      a = DriverAction::Gear;
      return true;
    case Key::Enter:
      a = DriverAction::Engine;
      return true;
    case Key::B:
      a = DriverAction::SeatBelt;
      return true;
    case Key::C:
      a = DriverAction::Camera;
      return true;
    case Key::Escape:
      a = DriverAction::Pause;
      return true;
    default:
      return false;
  }
}

bool KeyFromName(std::string_view name, Key& k) {
  std::string n(name);
  for (char& c : n) c = char(std::tolower(static_cast<unsigned char>(c)));
  if (n.size() == 1 && n[0] >= 'a' && n[0] <= 'z') {
    k = static_cast<Key>(int(Key::A) + (n[0] - 'a'));
    return true;
  }
  static const std::pair<const char*, Key> table[] = {
      {"up", Key::Up},           {"down", Key::Down},
      {"left", Key::Left},       {"right", Key::Right},
      {"space", Key::Space},     {"enter", Key::Enter},
      {"esc", Key::Escape},      {"escape", Key::Escape},
      {"shift", Key::LeftShift}, {"rightshift", Key::RightShift},
  };
  for (auto& [text, key] : table)
    if (n == text) return k = key, true;
  return false;
}

namespace {

// A released wheel this near the centre is straight: half of the hundredth of the lock that the
// on-screen wheel shows.
constexpr float kCentred = 0.005f;

void ReadRamp(const char* key, float& out, float lo, float hi) {
  const std::string path = std::string("keyboard.") + key;
  const nlohmann::json j = eng::Settings::Get(path);
  if (j.is_null()) return;
  if (!j.is_number() || !std::isfinite(j.get<double>()) || j.get<double>() < lo || j.get<double>() > hi) {
    eng::Log("settings: '" + path + "' must be a number from " + std::to_string(lo) + " to " + std::to_string(hi) +
             "; " + std::to_string(out) + " is used");
    return;
  }
  out = j.get<float>();
}

// Moves a pedal toward `target`; `downSeconds` and `upSeconds` are for its whole travel (0: at once).
float Ramp(float value, float target, float downSeconds, float upSeconds, float dt) {
  const float seconds = target > value ? downSeconds : upSeconds;
  if (seconds <= 0) return target;
  return eng::MoveTowards(value, target, dt / seconds);
}

}  // namespace

SteerRamps SteerRamps::FromSettings() {
  SteerRamps r;
  ReadRamp("steer_seconds", r.steerSeconds, 0.1f, 10);
  ReadRamp("fine_steer_seconds", r.fineSteerSeconds, 0.1f, 30);
  ReadRamp("steer_return_seconds", r.returnSeconds, 0.05f, 30);
  ReadRamp("steer_return_full_kmh", r.returnFullKmh, 1, 200);
  return r;
}

PedalRamps PedalRamps::FromSettings() {
  PedalRamps r;
  ReadRamp("gas_down_seconds", r.gasDownSeconds, 0, 10);
  ReadRamp("gas_up_seconds", r.gasUpSeconds, 0, 10);
  ReadRamp("brake_down_seconds", r.brakeDownSeconds, 0, 10);
  ReadRamp("brake_up_seconds", r.brakeUpSeconds, 0, 10);
  ReadRamp("light_pedal", r.lightPedal, 0.05f, 1);
  return r;
}

void KeyboardDriving::Update(const DrivingKeys& k, float dt, float speedKmh) {
  dt = std::clamp(dt, 0.0f, 0.25f);
  const float target = (k.right ? 1.0f : 0.0f) - (k.left ? 1.0f : 0.0f);
  if (target != 0) {
    float rate = 1 / (k.light ? steering_.fineSteerSeconds : steering_.steerSeconds);
    if (steer_ * target < 0) rate *= kCounterFactor;
    steer_ = eng::MoveTowards(steer_, target, rate * dt);
  } else {
    // Let go: the wheel centres itself in proportion to its lock and the speed, so a lock set for
    // a bend fades gently and a standing vehicle keeps it.
    const float strength = std::clamp(std::fabs(speedKmh) / steering_.returnFullKmh, 0.0f, 1.0f);
    steer_ *= std::exp(-strength * dt / steering_.returnSeconds);
    if (std::fabs(steer_) < kCentred) steer_ = 0;
  }
  const float down = k.light ? ramps_.lightPedal : 1.0f;
  gas_ = Ramp(gas_, k.gas ? down : 0.0f, ramps_.gasDownSeconds, ramps_.gasUpSeconds, dt);
  brake_ = Ramp(brake_, k.brake ? down : 0.0f, ramps_.brakeDownSeconds, ramps_.brakeUpSeconds, dt);
  handbrake_ = k.handbrake;
  held_ = k.gas || k.brake || k.left || k.right || k.handbrake;
}

void KeyboardDriving::FollowScene(long long sceneLoads) {
  if (sceneLoads == scene_) return;
  scene_ = sceneLoads;
  steer_ = 0;
}

bool KeyboardDriving::busy() const {
  return held_ || gas_ != 0 || brake_ != 0;
}

}  // namespace app
