// Turns its object about the vertical axis while a finger drags inside a screen area: the
// garage's turntable.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/ui/RectTransform.h"

class RotateCarDriving final : public eng::Behaviour {
 public:
  eng::Ref<eng::RectTransform> m_rect;  ///< the touch area
  eng::Vec2 inputVector;                ///< direction of the last finger movement in the area, or zero
  float m_speedRotate = 0.01f;          ///< degrees per pixel of drag and second of frame time

  /// The direction of the last finger movement inside the area (zero while it rests or lifts).
  eng::Vec2 InputVector() const { return inputVector; }

  /// Each frame: every touch inside the area and over no UI graphic that takes pointer hits, in
  /// order; a later one overwrites an earlier one.
  void Update() override;
};
