// The car's four wheel colliders, gone through in this order by the wheel check. A wheel collider
// is one wheel of the car's vehicle controller (front left, front right, rear left, rear right).
#pragma once

#include "platform/vehicle/VehicleController.h"

/// One wheel of a vehicle, as the wheel check reads it.
struct WheelColliderRef {
  eng::Ref<eng::VehicleController> vehicle;
  int wheel = 0;
  /// The collider the wheel stands on, or null when it has no ground contact.
  eng::Collider* GroundCollider() const;
};

struct CarWheel {
  WheelColliderRef _wheel_Col_1, _wheel_Col_2, _wheel_Col_3, _wheel_Col_4;
};
