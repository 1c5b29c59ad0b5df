// A course traffic light: an endless cycle of green, yellow and red lamps from the scene start,
// and the seconds until it next lets the driver go, written to the driver's display while the
// vehicle is in its zone.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/ui/Text.h"

class Traffic_Light_After final : public eng::Behaviour {
 public:
  eng::Ref<eng::GameObject> m_lightRed, m_lightYellow, m_lightGreen;  ///< exactly one is lit
  float m_redTime = 10;
  float m_yellowTime = 3;
  float m_greenTime = 10;
  eng::Ref<eng::Text> m_textTransform;  ///< where the seconds go (set while the vehicle is in the zone)
  float m_time = 0;                     ///< seconds until driving on is next allowed (in green: until it ends)
  eng::Ref<eng::GameObject> m_triggerObject;
  bool m_isRed = false;    ///< the cycle starts with red
  bool m_canMove = false;  ///< true only during green
  bool m_red = false, m_green = false;

  /// Begins the cycle, red-first or green-first.
  void Start() override;
  /// Each frame: the seconds on the display, then the time counted down.
  void Update() override;

 private:
  eng::Routine GreenFirst();
  eng::Routine RedFirst();
  void Light(const eng::Ref<eng::GameObject>& lamp);
};
