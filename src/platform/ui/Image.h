// A picture (sprite) or a plain colour, tinted, optionally keeping the picture's aspect, or
// filled horizontally to a fraction (progress bars).
#pragma once

#include "platform/resources/Resources.h"
#include "platform/ui/Graphic.h"

namespace eng {

class Image final : public Graphic {
 public:
  enum class Type { Simple, Filled };
  Picture sprite;
  bool preserveAspect = false;
  Type type = Type::Simple;
  /// Share of the width drawn from the left edge when filled, 0 to 1.
  float fillAmount = 1;
  /// Corner rounding in canvas units, drawn by the front end (0: square corners).
  float cornerRadius = 0;
};

}  // namespace eng
