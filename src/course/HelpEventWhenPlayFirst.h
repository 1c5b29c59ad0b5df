// The help screen of a vehicle's whole course or exercise, shown on the first visit only.
#pragma once

#include "platform/core/Behaviour.h"

class HelpEventWhenPlayFirst final : public eng::Behaviour {
 public:
  eng::Ref<eng::GameObject> m_helpCanvas;  ///< the template of the help screen

  void Start() override;
};
