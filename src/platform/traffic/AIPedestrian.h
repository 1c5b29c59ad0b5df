// A pedestrian of the AI traffic: waits at one end of a crossing, walks over when its signal lets
// it and the road is clear, waits a while on the other side, and walks back.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

namespace eng {

class AIPedestrian final : public Behaviour {
 public:
  int crossing = -1;    ///< the crossing it uses
  float t = 0;          ///< 0 at the crossing's first end, 1 at the other
  bool towardB = true;  ///< the way it walks next
  bool walking = false;
  float waitLeft = 0;  ///< seconds it still stands before it looks for its signal
  float side = 0;      ///< metres to one side of the crossing's middle, so two do not overlap
  float walkSpeed = 1.3f;

  /// Where it is on its crossing now.
  Vec3 Where(Vec3 a, Vec3 b) const;
  /// Each frame (game time): walks on while it is walking.
  void Update() override;

 private:
  bool placed_ = false;
};

}  // namespace eng
