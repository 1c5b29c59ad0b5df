// The garage display of the menu: a showroom floor with a turntable that carries the car and the
// truck ("ListCarCanvas": child 0 the car, child 1 the truck), a camera and the sun.
#pragma once

#include <vector>

#include "platform/core/Engine.h"
#include "platform/render/Material.h"

namespace scenes {

struct Showroom {
  eng::Transform* turntable = nullptr;  ///< turns under the finger
  eng::Transform* vehicles = nullptr;   ///< "ListCarCanvas"
  eng::Transform* carBody = nullptr;    ///< the painted body of the car
};

/// Builds the showroom at the scene root.
Showroom BuildShowroom(eng::Engine& e);

}  // namespace scenes
