// The sun: a directional light along its object's forward axis.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

namespace eng {

class Light final : public Behaviour {
 public:
  Color color = Color::White();
  float intensity = 1;
  float ambient = 0.35f;  ///< share of light that reaches surfaces facing away
  bool shadows = true;
};

}  // namespace eng
