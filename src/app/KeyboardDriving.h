// Driving by keyboard: held keys become analog demands that ramp. The wheel turns while a steering
// key is held, at a pace a person can stop at the lock they want (slower still with Shift), and
// once let go it stays or comes back slowly, by the vehicle's speed, as a real wheel centres
// itself; so a bend is driven by holding a key to the lock and letting go. The pedals go down over
// a moment and come up quickly: a tap of the gas is a light press, a held key full gas after about
// a second, and Shift holds a pedal part of the way down for slow, fine moves. The window and the
// script runner both drive through it.
#pragma once

#include <string_view>

#include "platform/input/DriverInput.h"
#include "platform/input/Input.h"

namespace app {

/// Which driving keys are held this frame.
struct DrivingKeys {
  bool gas = false, brake = false, left = false, right = false, handbrake = false;
  bool light = false;  ///< Shift: the pedals go only part of the way down

  /// Notes a key going down or up; false for a key that drives nothing.
  bool Set(eng::Key k, bool down);
};

/// The action a key presses (indicators, hazard, gear, engine, belt, camera, pause), if any.
bool ActionOfKey(eng::Key k, eng::DriverAction& a);
/// A key by the name scripts give it ("Up", "W", "Space", "Shift", "Enter", "Esc", ...).
bool KeyFromName(std::string_view name, eng::Key& k);

/// How the pedals follow the keys: seconds from up to fully down while the key is held and from
/// fully down to up once it is let go, and the share of the travel Shift holds them at. The
/// settings' "keyboard" section gives them.
struct PedalRamps {
  float gasDownSeconds = 1.2f, gasUpSeconds = 0.25f;
  float brakeDownSeconds = 0.4f, brakeUpSeconds = 0.15f;
  float lightPedal = 0.3f;

  /// The ramps of the settings; a missing or unusable value keeps its default, with a log line.
  static PedalRamps FromSettings();
};

/// How the wheel follows the steering keys: seconds from the centre to full lock while a key is
/// held, the same with Shift (fine steering), and the released wheel's return to the centre. The
/// return follows the vehicle's speed as a real wheel's self-centring does: none while it stands,
/// growing with the speed to its full strength at `returnFullKmh`, where a released wheel gives
/// back about two thirds of its lock in `returnSeconds` (and so less the nearer it is to the
/// centre). The settings' "keyboard" section gives them.
struct SteerRamps {
  float steerSeconds = 1.2f;
  float fineSteerSeconds = 4.0f;
  float returnSeconds = 0.5f;
  float returnFullKmh = 40;

  /// The ramps of the settings; a missing or unusable value keeps its default, with a log line.
  static SteerRamps FromSettings();
};

class KeyboardDriving {
 public:
  /// Against the lock (the opposite key), the wheel unwinds this many times faster than it turns in.
  static constexpr float kCounterFactor = 2.0f;

  explicit KeyboardDriving(PedalRamps ramps = {}, SteerRamps steering = {}) : ramps_(ramps), steering_(steering) {}

  /// Advances the ramps by `dt` seconds with the keys held now, for a vehicle going at `speedKmh`.
  void Update(const DrivingKeys& keys, float dt, float speedKmh);
  /// Called with the engine's count of scene loads before each Update: a newly loaded scene's
  /// vehicle stands with its wheels straight, so a wheel left turned in the last one (a standing
  /// wheel keeps its lock) is centred when the count changes.
  void FollowScene(long long sceneLoads);
  float steer() const { return steer_; }
  float gas() const { return gas_; }
  float brake() const { return brake_; }
  bool handbrake() const { return handbrake_; }
  /// True while some driving key is held or a pedal is not yet up. A wheel left turned does not
  /// count: whatever control takes over starts from where it stands.
  bool busy() const;
  const PedalRamps& ramps() const { return ramps_; }
  void SetRamps(const PedalRamps& ramps) { ramps_ = ramps; }
  const SteerRamps& steering() const { return steering_; }
  void SetSteering(const SteerRamps& steering) { steering_ = steering; }
  /// Lets go of everything at once; the ramps stay.
  void Reset() { *this = KeyboardDriving{ramps_, steering_}; }

 private:
  PedalRamps ramps_;
  SteerRamps steering_;
  float steer_ = 0, gas_ = 0, brake_ = 0;
  long long scene_ = -1;
  bool handbrake_ = false, held_ = false;
};

}  // namespace app
