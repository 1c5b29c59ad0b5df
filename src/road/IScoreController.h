// Whatever keeps a score that faults are reported to.
#pragma once

#include <cstdint>

class IScoreController {
 public:
  virtual ~IScoreController() = default;
  /// Takes points off the score.
  virtual void Func_Subtraction_Score(int32_t scoreSubtraction) = 0;
};
