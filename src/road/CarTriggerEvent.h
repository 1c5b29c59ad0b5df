// Road events from the physics engine, on the player's car beside the judge: the wheels on lane
// lines and kerbs, stop lines at lights, junction areas (turn indicators and the change-direction
// exercise), change-direction points and contact with other road users.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/physics/Collider.h"
#include "road/CarInformation.h"
#include "road/CarWheel.h"

class CarTriggerEvent final : public eng::Behaviour {
 public:
  eng::Ref<CarInformation> _carInfor;  ///< taken from the same object at start if unset
  CarWheel _carWheel;

  /// False when crossing the stop line below `stopLine` is a red-light fault (after reporting it);
  /// otherwise the car counts as inside the junction.
  bool Func_Check_Change_Direction_On_Signal(const eng::Transform& stopLine);
  /// Each wheel that stands on a lane line or a kerb costs 20.
  void Func_Check_Wheel_Car();

  /// The smaller angle between two headings in degrees (0 to 180): a heading that crosses north
  /// (359 to 1 degree) has changed by 2 degrees, not 358.
  static float HeadingChange(float fromYaw, float toYaw);

  void Start() override;
  /// Each frame while the test drive runs: the wheel check.
  void Update() override;
  /// Entering a stop line, a junction area, a change-direction point or another vehicle.
  void OnTriggerEnter(eng::Collider& other) override;
  /// Leaving a junction area: the change-direction exercise and the turn indicators.
  void OnTriggerExit(eng::Collider& other) override;
  /// A collision with another vehicle fails the test.
  void OnCollisionEnter(eng::Collision& collision) override;

 private:
  CarInformation* Judge() const { return _carInfor.Get(); }
  void OnVehicleContact();
};
