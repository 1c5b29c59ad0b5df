// What a signal head offers to the junction that drives it.
#pragma once

#include "road/LightSignNow.h"

class ISignLight {
 public:
  virtual ~ISignLight() = default;
  /// Has no effect on a head (kept for heads that can be switched off).
  virtual void Func_Enable_Or_Disable_Light(bool isEnable) = 0;
  /// Shows a light.
  virtual void Func_ChangeLight(LightSignNow lightSignNow) = 0;
};
