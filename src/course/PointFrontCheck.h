// The front sensor: each physics step a short ray down at the course markers hears the
// announcement boxes, crosses the start and end lines, finds stop zones, the danger signal and
// the speed check point, and runs the end-line rules of every exercise.
#pragma once

#include "platform/audio/AudioSource.h"
#include "platform/core/Behaviour.h"
#include "platform/physics/Physics.h"

class PointFrontCheck final : public eng::Behaviour {
 public:
  eng::LayerMask m_layerCheck = 0;                ///< layers of the course markers
  eng::Ref<eng::Transform> m_helpArrowTransform;  ///< arrows 0..3 to exercises 4, 6, 7 and 11
  bool m_isHasArrow = false;
  eng::Ref<eng::AudioSource> m_audio;  ///< plays the announcements
  bool m_dungXeChuan = false;          ///< the stop zone of the current stop exercise was reached

  /// True while a stop zone lies within 1 m below the sensor.
  bool KiemTraXeDung() const;
  /// Each physics step: the marker under the sensor.
  void FixedUpdate() override;

 private:
  void OnMarker(eng::GameObject& marker);
  void EndLine();
  void SetArrow(int index, bool on);
};
