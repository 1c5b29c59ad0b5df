// An animated arrow line on the road: one segment lit at a time, running along the line. Only one
// line under a parent shows at a time.
#pragma once

#include "platform/core/Behaviour.h"

class ArrowLineScript final : public eng::Behaviour {
 public:
  eng::Ref<eng::Transform> m_parentArrow;  ///< its children are the segments (at least one)
  int32_t m_previousNumber = -1;           ///< the segment lit last

  /// When the line becomes active: its sibling lines go out and the chase begins.
  void OnEnable() override;
  /// Starts the chase, a segment every 0.25 s.
  void StartEffect();
  /// Switches the line off.
  void TurnOffEffect();

 private:
  eng::Routine Chase(float interval);
};
