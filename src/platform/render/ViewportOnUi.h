// Keeps a camera's viewport on the screen rectangle of a UI slot, so that a HUD lays out an inset
// view (a mirror) as it lays out its panels, at any size and shape of the screen. Without its slot,
// or while the slot is hidden, the camera draws nothing.
#pragma once

#include "platform/core/Behaviour.h"

namespace eng {

class RectTransform;

class ViewportOnUi final : public Behaviour {
 public:
  Ref<RectTransform> slot;

  /// Each frame before the picture: the camera on this object takes the slot's rectangle.
  void LateUpdate() override;
};

}  // namespace eng
