// A per-point score beside the judge: when a collider with the configured tag enters its trigger
// volume, it finds that collider's key test. It keeps its own score and takes no part in judging.
#pragma once

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/physics/Collider.h"
#include "road/KeyTest.h"

class CarRoadCheck final : public eng::Behaviour {
 public:
  int32_t _scoreNumber = 0;   ///< the current score
  int32_t _scoreDefault = 0;  ///< the score it starts from
  std::string _Name_Tag_Check;

  /// The key test of a collider, or null.
  static IKeyTestAction* KeyTestOf(const eng::Collider& other);
  /// The key test last met (null until one was).
  IKeyTestAction* LastKeyTest() const;

  void Start() override;
  void OnTriggerEnter(eng::Collider& other) override;

 private:
  eng::Ref<KeyTest> last_;
};
