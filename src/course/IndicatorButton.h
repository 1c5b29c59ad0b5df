// The vehicle's indicator and hazard buttons, which also keep the course judge's indicator texts:
// each press switches the vehicle's lamps and the matching status of the vehicle state.
#pragma once

#include "platform/vehicle/MobileControls.h"

class IndicatorButton final : public eng::Behaviour {
 public:
  enum class Kind : int32_t { Left, Right, Hazard };
  Kind kind = Kind::Left;
  eng::Ref<eng::MobileControls> controls;  ///< whose vehicle the button switches

  /// The button's press.
  void Click();
};
