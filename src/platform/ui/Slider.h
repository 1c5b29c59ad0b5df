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
  /// The filled part and the handle, drawn by the front end.
  Ref<RectTransform> fillRect, handleRect;

  float value() const { return value_; }
  /// Clamps (and rounds for whole numbers), then raises onValueChanged when the value changed.
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  float normalizedValue() const;

  void OnPointerDown(PointerEventData& e) override;
  void OnBeginDrag(PointerEventData& e) override { OnDrag(e); }
  void OnDrag(PointerEventData& e) override;

 private:
  float Sanitize(float v) const;
  void SetFromPointer(Vec2 screenPos);
  float value_ = 0;
};

}  // namespace eng
