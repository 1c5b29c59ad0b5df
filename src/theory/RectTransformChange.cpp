#include "theory/RectTransformChange.h"

#include "platform/core/Engine.h"

using namespace eng;

Routine RectTransformChange::Func_Resize_RectTransform(Vec2 newSize, Ref<RectTransform> rectTransform,
                                                       float timeChange) {
  if (!rectTransform) co_return;
  Rect r = rectTransform->rect();
  const Vec2 start{r.width, r.height};
  float t = 0;
  // A zero or negative duration jumps to the target rather than dividing by it.
  while (timeChange > 0 && t < 1) {
    rectTransform->SetSize({Lerp(start.x, newSize.x, t), Lerp(start.y, newSize.y, t)});
    co_await NextFrame{};
    if (!rectTransform) co_return;
    t += Engine::Get().DeltaTime() / timeChange;
  }
  rectTransform->SetSize(newSize);
}
