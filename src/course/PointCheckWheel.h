// A wheel sensor: each physics step a short ray down finds kerb lines, pavement and the wheel
// track of exercise 4 under its wheel.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/physics/Physics.h"

class PointCheckWheel final : public eng::Behaviour {
 public:
  bool isFrontCheck = false;
  eng::LayerMask m_layerCheck = 0;     ///< layers of kerb, pavement and track markers
  bool m_VaChamLeDuong = false;        ///< on a kerb line
  bool m_VaChamViaHe = false;          ///< on the pavement
  bool m_VaChamVachKiemTra = false;    ///< has touched the wheel track at least once
  bool m_TruDiemChamVach = false;      ///< on the track's edge line
  float m_ThoiGianTruDiemLeDuong = 0;  ///< cool-down of the kerb-line deduction

  /// Each physics step: what lies under the wheel.
  void FixedUpdate() override;
};
