// Hooks the AI traffic to the road test: on the traffic manager's object, when it starts, it gives
// the manager the road-test car as its player and makes it the scene's single manager.
#pragma once

#include "platform/core/Behaviour.h"

class TrafficPlayerHook final : public eng::Behaviour {
 public:
  void Start() override;
};
