// The screen the game draws to, in pixels (y up from the bottom edge). Headless runs use a
// 1920 x 1080 screen unless told otherwise; the window keeps it at the window's size.
#pragma once

#include "platform/core/Math.h"

namespace eng {

class Screen {
 public:
  static int width();
  static int height();
  static float dpi();
  /// The part of the screen not covered by notches or system bars.
  static Rect safeArea();
  static void SetSize(int w, int h);
  static void SetDpi(float dpi);
  static void SetSafeArea(Rect r);
};

}  // namespace eng
