// A horizontal slider from minValue to maxValue; pressing or dragging sets the value from the
// pointer's position along the slider.
#pragma once

#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace eng {

class Slider final : public Selectable, public IDragHandler, public IBeginDragHandler {
 public:
  float minValue = 0, maxValue = 1;
  bool wholeNumbers = false;
  UiEvent<float> onValueChanged;
  /// The filled part and the handle. After each frame's LateUpdate the fill spans its parent
  /// from the left edge to the value and the handle stands at the value (their anchors are set;
  /// their size deltas stay as built).
  Ref<RectTransform> fillRect, handleRect;

  float value() const { return value_; }
  /// Clamps (and rounds for whole numbers), then raises onValueChanged when the value changed.
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  float normalizedValue() const;

  void OnPointerDown(PointerEventData& e) override;
  void OnBeginDrag(PointerEventData& e) override { OnDrag(e); }
  void OnDrag(PointerEventData& e) override;
  /// Each frame: places the fill and the handle for the value.
  void LateUpdate() override;

 private:
  float Sanitize(float v) const;
  void SetFromPointer(Vec2 screenPos);
  float value_ = 0;
};

}  // namespace eng
