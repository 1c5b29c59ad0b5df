// A junction's signals: two directions of traffic, each shown on two heads facing opposite ways,
// cycled in phases of 18 s. In the last 3 s of a phase a green direction turns yellow; at the end
// of a phase each direction moves on one light (red to green, green or yellow to red). The phase
// clock stands still while the game is paused or frozen.
#pragma once

#include "platform/core/Behaviour.h"
#include "road/SingleLightSign.h"

/// One direction of a junction: its light and its two heads.
struct DirectionSignLight {
  LightSignNow m_nowLightSign = LightSignNow::Red;  ///< the starting value is set per junction
  eng::Ref<SingleLightSign> m_LightSign_Back;
  eng::Ref<SingleLightSign> m_LightSign_Forward;

  /// Gives both heads the direction number, then shows the light.
  void Func_Init(int32_t numberDirection);
  /// Shows the direction's light on the back head, then on the forward head.
  void Func_SetUp();
  /// With isYellowCheck: green turns yellow (nothing else changes); without: one step of the cycle.
  void Func_SignLightChange(bool isYellowCheck);
};

class MultipleLightSign final : public eng::Behaviour {
 public:
  static constexpr float Number_Light_Red = 18;    ///< length of one phase, seconds
  static constexpr float Number_Light_Yellow = 3;  ///< seconds before a phase ends at which green turns yellow

  DirectionSignLight m_DirectionLight_1;
  DirectionSignLight m_DirectionLight_2;
  float m_timeNow = 0;  ///< time left in the current phase

  /// Initialises direction 1 with number 0 and direction 2 with number 1.
  void Func_Setup_SignLight();
  /// Once: a full phase ahead, both directions shown.
  void Start() override;
  /// Each frame (unless the time scale is below 0.1): runs the phase clock.
  void Update() override;
};
