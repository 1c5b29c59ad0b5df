#include "platform/input/DriverInput.h"

#include <algorithm>
#include <array>

#include "platform/core/Math.h"

namespace eng {

namespace {
struct State {
  float gas = 0, brake = 0, steer = 0;
  bool handbrake = false, device = false;
  std::array<bool, size_t(DriverAction::Count)> pending{};
};
State& S() {
  static State s;
  return s;
}
}  // namespace

float DriverInput::gas() { return S().gas; }
float DriverInput::brake() { return S().brake; }
float DriverInput::steer() { return S().steer; }
bool DriverInput::handbrake() { return S().handbrake; }
bool DriverInput::deviceActive() { return S().device; }

void DriverInput::SetAnalog(float gas, float brake, float steer, bool handbrake) {
  S().gas = Clamp01(gas);
  S().brake = Clamp01(brake);
  S().steer = Clamp(steer, -1, 1);
  S().handbrake = handbrake;
}

void DriverInput::SetDeviceActive(bool on) { S().device = on; }

void DriverInput::Press(DriverAction a) { S().pending[size_t(a)] = true; }

bool DriverInput::TakeAction(DriverAction a) {
  bool was = S().pending[size_t(a)];
  S().pending[size_t(a)] = false;
  return was;
}

void DriverInput::Reset() { S() = State{}; }

}  // namespace eng
