// The rear sensor and its left-side sensors: the parking exercises 7 and 10.
#pragma once

#include <vector>

#include "course/PointLeftCheck.h"
#include "platform/core/Behaviour.h"
#include "platform/physics/Physics.h"

class PointBackCheck final : public eng::Behaviour {
 public:
  eng::LayerMask m_layerMask = 0;  ///< layers of the parking targets
  bool m_isTrueCase = false;       ///< over the target in exercise 10, the left side not yet clear
  std::vector<eng::Ref<PointLeftCheck>> m_pointLeft;
  bool m_done = false;  ///< every left sensor was clear at the last check

  /// The parking check: over the target (and, in exercise 10, clear of lines on the left).
  void KiemTraDungSai();
  /// Each physics step, while a parking exercise is being judged: KiemTraDungSai.
  void FixedUpdate() override;
};
