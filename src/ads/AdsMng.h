// The ad facade every screen and scene shows ads through: the bottom banner, the medium banner
// beside content, and paced interstitials that always hand control back through a completion
// callback, run exactly once (at once when no ad is shown).
#pragma once

#include <functional>

#include "platform/core/Math.h"

class AdsMng {
 public:
  explicit AdsMng(bool isAdmob);
  virtual ~AdsMng() = default;

  void Func_Show_Banner();
  void Func_Hide_Banner();
  /// Runs `actionCallBack` exactly once: at once when no ad is shown, else when it is closed.
  void Func_Show_Interstitial(std::function<void()> actionCallBack);
  bool Return_Inter_Ready();
  /// The loaded native ad, or null.
  void* Return_Native();
  void Func_Show_Banner_Medium(eng::Vec2 pos);
  void Func_Show_Banner_Medium();
  void Func_Hide_Banner_Medium();
};
