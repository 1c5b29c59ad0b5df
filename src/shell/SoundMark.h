// The menu's muted mark over its sound button: shown while the sound switch is off, whichever
// button (the menu's or the options panel's) turned it off.
#pragma once

#include "platform/core/Behaviour.h"

class SoundMark final : public eng::Behaviour {
 public:
  void Update() override;
};
