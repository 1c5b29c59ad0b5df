#include "platform/input/DriverInput.h"

#include <algorithm>
#include <array>

#include "platform/core/Math.h"

namespace eng {

namespace {
struct State {
  float gas = 0, brake = 0, steer = 0;
  bool handbrake = false, device = false;
  bool scripted = false;
  float sGas = 0, sBrake = 0, sSteer = 0;
  bool sHandbrake = false;
  float vehicleSpeed = 0;
  std::array<bool, size_t(DriverAction::Count)> pending{};
};
State& S() {
  static State s;
  return s;
}
}  // namespace

float DriverInput::gas() {
  return S().scripted ? S().sGas : S().gas;
}
float DriverInput::brake() {
  return S().scripted ? S().sBrake : S().brake;
}
float DriverInput::steer() {
  return S().scripted ? S().sSteer : S().steer;
}
bool DriverInput::handbrake() {
  return S().scripted ? S().sHandbrake : S().handbrake;
}
bool DriverInput::deviceActive() {
  return S().scripted || S().device;
}

void DriverInput::SetScripted(float gas, float brake, float steer, bool handbrake) {
  State& s = S();
  s.scripted = true;
  s.sGas = Clamp01(gas);
  s.sBrake = Clamp01(brake);
  s.sSteer = Clamp(steer, -1, 1);
  s.sHandbrake = handbrake;
}

void DriverInput::ReleaseScripted() {
  S().scripted = false;
}
bool DriverInput::scripted() {
  return S().scripted;
}

void DriverInput::SetAnalog(float gas, float brake, float steer, bool handbrake) {
  S().gas = Clamp01(gas);
  S().brake = Clamp01(brake);
  S().steer = Clamp(steer, -1, 1);
  S().handbrake = handbrake;
}

void DriverInput::SetDeviceActive(bool on) {
  S().device = on;
}

float DriverInput::vehicleSpeed() {
  return S().vehicleSpeed;
}
void DriverInput::SetVehicleSpeed(float kmh) {
  S().vehicleSpeed = kmh;
}

void DriverInput::Press(DriverAction a) {
  S().pending[size_t(a)] = true;
}

bool DriverInput::TakeAction(DriverAction a) {
  bool was = S().pending[size_t(a)];
  S().pending[size_t(a)] = false;
  return was;
}

void DriverInput::Reset() {
  S() = State{};
}

}  // namespace eng
