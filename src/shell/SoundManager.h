// The global sound switch. Not stored: every start of the application begins with sound on.
#pragma once

#include "shell/PersistentSingleton.h"

class SoundManager final : public PersistentSingleton<SoundManager> {
 public:
  bool m_soundOn = true;
};
