// One signal head of a junction: three lamps, of which the one that is lit shows the light. The
// stop line of the approach it faces is a child of the head, so the stop-line judge finds it.
#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/render/MeshRenderer.h"
#include "road/ISignLight.h"

class SingleLightSign final : public eng::Behaviour, public ISignLight {
 public:
  eng::Ref<eng::MeshRenderer> m_Renderer_Red;  ///< a lamp is lit by enabling its renderer
  eng::Ref<eng::MeshRenderer> m_Renderer_Yellow;
  eng::Ref<eng::MeshRenderer> m_Renderer_Green;
  /// The lamps of another head that shows the same light: a repeater across the junction, which a
  /// driver waiting at the stop line sees when the head over the line is above the windscreen.
  struct Lamps {
    eng::Ref<eng::MeshRenderer> red, yellow, green;
  };
  std::vector<Lamps> repeaters;

  /// The direction group of the head: 0 for the junction's first direction, 1 for the second.
  int32_t m_Number_Direction() const { return numberDirection_; }
  void Set_Number_Direction(int32_t n) { numberDirection_ = n; }
  /// The light now shown (set only by the head itself).
  LightSignNow m_NowState_Sign() const { return nowState_; }

  void Func_Enable_Or_Disable_Light(bool isEnable) override;
  /// Stores the light and lights only its lamp; another value is stored and leaves the lamps.
  void Func_ChangeLight(LightSignNow lightSignNow) override;

 private:
  int32_t numberDirection_ = 0;
  LightSignNow nowState_ = LightSignNow::Red;
};
