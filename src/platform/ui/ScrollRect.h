// A scroll view: dragging moves its content inside the viewport, which clips it; the content
// keeps gliding after a flick and never leaves the viewport's edges.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/RectTransform.h"

namespace eng {

class ScrollRect final : public Behaviour, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
 public:
  Ref<RectTransform> content;
  Ref<RectTransform> viewport;  ///< the own rectangle when unset
  bool horizontal = false, vertical = true;
  bool inertia = true;
  float decelerationRate = 0.135f;  ///< share of the speed left after one second
  Vec2 velocity;                    ///< canvas units per second

  void StopMovement() { velocity = {}; }
  /// Moves the content back inside the viewport's edges now.
  void Clamp();

  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;
  void LateUpdate() override;

 private:
  RectTransform* View() const;
  bool dragging_ = false;
  Vec2 lastDragDelta_;
};

}  // namespace eng
