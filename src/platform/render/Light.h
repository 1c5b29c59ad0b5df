// The sun: a directional light along its object's forward axis.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/SceneList.h"

namespace eng {

class Light final : public Behaviour {
 public:
  /// Joins or leaves the engine's list of lights (SceneList) with its object.
  void OnSceneActive(bool active) override { SceneList<Light>::Note(*this, active); }
  Color color = Color::White();
  float intensity = 1;
  float ambient = 0.35f;  ///< share of light that reaches surfaces facing away
  bool shadows = true;
};

}  // namespace eng
