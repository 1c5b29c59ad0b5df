// An announcement box, or a start line's sound: the clip the front sensor plays over it.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/resources/Resources.h"

class BoxSpeak final : public eng::Behaviour {
 public:
  eng::AudioClip m_clipOfCase;  ///< may be empty (a silent start line)
};
