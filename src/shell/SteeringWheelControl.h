// The on-screen steering wheel of the driving controls, and tilt steering. Each frame it
// produces the steering input and writes it into the vehicle's mobile controls (the
// MobileControls above the wheel picture), which hand it to the vehicle:
//   wheel mode: the wheel's angle over its maximum, -1 (full left) to +1 (full right), in
//               hundredths; a released wheel springs back at a speed that grows with the
//               vehicle's speed and the player's sensitivity;
//   tilt mode:  twice the device's sideways acceleration in g (not limited); on a machine
//               without a tilt sensor, the steering of a game controller or the keyboard.
// While another control steers in wheel mode (keyboard, controller, a wheel with pedals, a script)
// and no finger holds the wheel, the wheel shows that steering, turned as far as the vehicle is
// given it, so a finger that takes over starts from there.
#pragma once

#include <functional>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/vehicle/MobileControls.h"

class SteeringWheelControl final : public eng::Behaviour {
 public:
  /// What the wheel needs to know of the vehicle each frame.
  struct VehicleReadings {
    float speed = 0;           ///< the dashboard's speed, in the dashboard's unit
    bool mph = false;          ///< the dashboard shows miles per hour
    float gas = 0;             ///< the on-screen gas pedal, 0 to 1
    bool wheelSetting = true;  ///< the mobile controls take their steering from this wheel
  };

  eng::Ref<eng::Image> wheelImage;   ///< the wheel picture; shown in wheel mode only
  float input = 0;                   ///< the steering input of this frame
  float wheelAngle = 0;              ///< degrees, positive clockwise
  float maximumSteeringAngle = 270;  ///< degrees either way
  float wheelReleasedSpeed = 20;     ///< degrees per frame back to the centre; set each frame
  float deadZoneRadius = 5;          ///< pixels around the centre where the finger does not turn it
  float wheelPrevTouch = 0;          ///< angle of the finger from the screen's up direction, 0 to 180
  float wheelNewTouch = 0;
  bool wheelBeingHeld = false;
  eng::Vec2 wheelCenter;  ///< screen pixels
  eng::Vec2 touchPos;     ///< screen pixels

  /// Where the readings come from when set (tests). Unset: the speed of the course judge's
  /// dashboard, or of the dashboard beside the mobile controls where there is no judge (free
  /// drive), the package's speed unit, and the mobile controls' gas pedal and wheel setting.
  std::function<VehicleReadings()> vehicleReadings;

  /// Each frame: mode, return speed, turning, input.
  void Update() override;

  /// Degrees per frame a released wheel turns back at, for a vehicle in this state.
  static float ReturnSpeed(const VehicleReadings& r, float sensitivity);

 private:
  void Hook();
  void Turn();
  /// Shows the steering another control gives the vehicle (-1..1).
  void Follow(float steer);
  VehicleReadings Read() const;
  eng::MobileControls* Controls() const;

  eng::Ref<eng::GameObject> wheel_;
  eng::Ref<eng::RectTransform> wheelRect_;
  eng::Ref<eng::CanvasGroup> canvasGroup_;
  bool hooked_ = false;
};
