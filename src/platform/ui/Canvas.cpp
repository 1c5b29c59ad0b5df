#include "platform/ui/Canvas.h"

#include <cmath>

#include "platform/ui/Screen.h"

namespace eng {

float Canvas::ScaleFactor() const {
  float lw = std::log2(float(Screen::width()) / referenceResolution.x);
  float lh = std::log2(float(Screen::height()) / referenceResolution.y);
  return std::exp2(Lerp(lw, lh, matchWidthOrHeight));
}

Vec2 Canvas::Size() const {
  float s = ScaleFactor();
  return {float(Screen::width()) / s, float(Screen::height()) / s};
}

}  // namespace eng
