// Animates the size of an interface rectangle to a new size over a given time (the question
// views open and close their explanation panel with it).
#pragma once

#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/ui/RectTransform.h"

class RectTransformChange {
 public:
  /// A routine that, once started by the caller, blends the size of `rectTransform` linearly from
  /// its size now to `newSize` over `timeChange` seconds of game time and ends on it exactly. The
  /// caller keeps the routine's handle to stop it; a stopped resize leaves the size where it was.
  static eng::Routine Func_Resize_RectTransform(eng::Vec2 newSize, eng::Ref<eng::RectTransform> rectTransform,
                                                float timeChange);
};
