// Scene components of the course that carry settings but no behaviour of their own.
#pragma once

#include <string>

#include "platform/core/Behaviour.h"

/// Notes on an exercise's area.
class CaseScript final : public eng::Behaviour {
 public:
  std::string _dieukien;
  bool _CheckStop = false;
  bool _CheckTurnSignal = false;
  bool _hasLightTraffic = false;
  bool m_isGreen = false;
  eng::Ref<eng::GameObject> m_lightScript;
};

/// Notes on a start line.
class YellowLineScript final : public eng::Behaviour {
 public:
  eng::Ref<eng::GameObject> m_TrafficLine;
};

/// Marks the start exercise's area.
class CaseTest1 final : public eng::Behaviour {};
