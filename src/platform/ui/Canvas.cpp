#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Screen.h"

namespace eng {

float Canvas::ScaleFactor() const {
  if (expand)
    return std::min(float(Screen::width()) / referenceResolution.x, float(Screen::height()) / referenceResolution.y);
  float lw = std::log2(float(Screen::width()) / referenceResolution.x);
  float lh = std::log2(float(Screen::height()) / referenceResolution.y);
  return std::exp2(Lerp(lw, lh, matchWidthOrHeight));
}

Vec2 Canvas::Size() const {
  float s = ScaleFactor();
  return {float(Screen::width()) / s, float(Screen::height()) / s};
}

}  // namespace eng
