// The driver's display of the course light whose zone the vehicle is in: a green or red lamp
// (the first child) with the seconds in it (the lamp's first child).
#pragma once

#include "platform/core/Behaviour.h"

class Traffic_Light_After;

class LightUIController final : public eng::Behaviour {
 public:
  eng::Ref<Traffic_Light_After> m_trafficLight;  ///< the light of the zone the vehicle is in, or none

  /// Each frame: shows the lamp in the light's colour, or hides it outside every zone.
  void Update() override;
};
