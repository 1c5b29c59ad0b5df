// Places the emergency-stop signal at one of its two places, drawn at the scene start.
#pragma once

#include "platform/core/Behaviour.h"

class RandomDanger final : public eng::Behaviour {
 public:
  void Start() override;
};
