// The seat-belt display shown once the belt is fastened; it goes away when it has done its part.
#pragma once

#include "platform/core/Behaviour.h"

class EventSeatBelt final : public eng::Behaviour {
 public:
  /// Hides the display.
  void TurnOffBelt();
};
