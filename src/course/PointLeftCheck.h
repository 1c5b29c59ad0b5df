// A sensor along the vehicle's left side: in the second parking exercise it tells whether the
// side is clear of the bay's lines.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/physics/Physics.h"

class PointLeftCheck final : public eng::Behaviour {
 public:
  eng::LayerMask m_layerMask = 0;  ///< the lines a parked vehicle must not have under its side

  /// True when nothing on the mask lies within 2 m below the sensor.
  bool ReturnCase() const;
};
