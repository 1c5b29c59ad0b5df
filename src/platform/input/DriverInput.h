// What the driver asks of the vehicle this frame, whatever the device: keyboard, game
// controller, steering wheel with pedals, or a script. The window and the runner write it; the
// driving controls of a scene read it together with the on-screen controls. Actions are edges:
// each one pressed since the last frame is reported once.
#pragma once

namespace eng {

enum class DriverAction { IndicatorLeft, IndicatorRight, Hazard, Gear, Engine, SeatBelt, Camera, Pause, Count };

class DriverInput {
 public:
  /// Analog demands from a device: gas and brake 0..1, steering -1 (left) .. +1 (right).
  static float gas();
  static float brake();
  static float steer();
  static bool handbrake();
  /// True while a device (not the on-screen controls) is in use; the control used last wins.
  static bool deviceActive();
  static void SetAnalog(float gas, float brake, float steer, bool handbrake);
  static void SetDeviceActive(bool on);
  /// A script drives (the runner's input commands, the autopilot): its values win over every
  /// device, and count as a device in use, until it lets go.
  static void SetScripted(float gas, float brake, float steer, bool handbrake);
  static void ReleaseScripted();
  static bool scripted();

  /// The speed of the vehicle being driven, km/h, as the driving controls last saw it (0 without
  /// one): a keyboard's wheel centres itself by it, as a real one does.
  static float vehicleSpeed();
  static void SetVehicleSpeed(float kmh);

  /// An action pressed since the last frame (reported once, then cleared by TakeAction).
  static void Press(DriverAction a);
  static bool TakeAction(DriverAction a);
  static void Reset();
};

}  // namespace eng
