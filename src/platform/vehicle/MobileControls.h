// The vehicle's on-screen controls, and the one place where the driver's devices meet them:
// each frame they combine the on-screen pedals with the keyboard, controller or wheel
// (DriverInput), hand gas, brake, steering and handbrake to the vehicle, and turn every action
// pressed on a device into a press of the matching on-screen button, so both run the same code.
// The speed readout (Dashboard) sits on the same object.
#pragma once

#include <functional>

#include "platform/core/Behaviour.h"
#include "platform/ui/Button.h"
#include "platform/vehicle/Pedal.h"
#include "platform/vehicle/VehicleController.h"

namespace eng {

enum class SpeedUnit : int32_t { Kmh = 0, Mph = 1 };

/// Settings of the vehicle package, the same for every vehicle.
struct VehicleSettings {
  static SpeedUnit speedUnit;  ///< what the dashboard shows; km/h unless changed
};

class MobileControls final : public Behaviour {
 public:
  Ref<VehicleController> vehicle;
  Ref<Pedal> gasPedal, brakePedal, handbrake;
  /// Steering from the on-screen steering wheel, -1..1, written each frame by that control
  /// while `useSteeringWheel` is set; otherwise steering comes from the devices.
  float steerInput = 0;
  bool useSteeringWheel = false;
  /// The buttons a device action presses (any may be absent).
  Ref<Button> leftIndicator, rightIndicator, hazard, gearR, gearN, gearD, engine, seatBelt, camera, pause;
  /// While this says so, the pause key leaves the pause button alone: the scene has something up
  /// under which a pause panel would open unseen (its first-play help). Unset, never.
  std::function<bool()> pauseKeyBlocked;

  /// Each frame: device actions to button presses, then the inputs to the vehicle.
  void Update() override;
  /// Selects a gear as the gear buttons do.
  void SelectGear(GearSelect g);
};

/// The readouts of the dashboard: speed, gear, and how far the vehicle is given each pedal.
class Dashboard final : public Behaviour {
 public:
  Ref<VehicleController> vehicle;
  Ref<class Text> speedText, gearText;
  /// Bars stretched up from the bottom of their track: the top edge follows the gas and the brake.
  Ref<class RectTransform> gasLevel, brakeLevel;
  /// The speed shown, in km/h.
  float KMH() const;
  /// Each frame: writes the speed (whole numbers in the unit of the settings), the gear and the
  /// pedal bars.
  void Update() override;

 private:
  int shownSpeed_ = -1;
  std::string shownGear_;
};

}  // namespace eng
