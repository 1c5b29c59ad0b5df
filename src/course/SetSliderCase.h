// The exercise picker of the menu's course panel: unlocks the exercises reached so far for the
// chosen vehicle and selects the scene and exercise to start.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/ui/ScrollRect.h"

class SetSliderCase final : public eng::Behaviour {
 public:
  /// The row of items: child 0 the whole course, children 1..11 the exercises. In each item,
  /// child 0 is the selection frame, child 1 the name text and child 3 the lock picture.
  eng::Ref<eng::Transform> m_sliderCase;
  eng::Ref<eng::ScrollRect> m_scrollSellectPath;

  /// When the picker becomes active: reads the progress and selects.
  void OnEnable() override;
  /// Unlocks items 1..number, selects item `number` and scrolls it into view.
  void SetUp(int32_t number);

 private:
  void Unlock(int item, bool select);
};
