// An on-screen pedal or hold button: while a finger holds it, its input rises to 1; released,
// it falls back to 0. A disabled pedal gives 0 and ignores fingers.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/ui/PointerEvents.h"

namespace eng {

class Pedal final : public Behaviour, public IPointerDownHandler, public IPointerUpHandler {
 public:
  float input = 0;         ///< 0..1
  float riseTime = 0.25f;  ///< seconds from 0 to 1 while held
  float fallTime = 0.1f;   ///< seconds from 1 to 0 once released
  bool pressed() const { return pressed_; }

  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  /// Each frame: moves the input toward 1 while held, toward 0 otherwise.
  void Update() override;
  void OnDisable() override;

 private:
  bool pressed_ = false;
};

}  // namespace eng
