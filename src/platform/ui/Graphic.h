// Something the UI draws: a colour, and whether pointer hits stop at it.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

namespace eng {

class RectTransform;

class Graphic : public Behaviour {
 public:
  Color color = Color::White();
  /// Pointer events hit this graphic (and go to handlers on it or above it).
  bool raycastTarget = true;

  RectTransform* rectTransform() const;
  /// Drawn this frame: enabled, active in the hierarchy, not hidden by a transparent canvas group.
  bool IsVisible() const;
  /// The colour multiplied by the tint of a selectable that targets this graphic and by the alpha
  /// of the canvas groups above it.
  Color DrawColor() const;
};

}  // namespace eng
