// The ad facade every screen and scene shows ads through: the bottom banner, the medium banner
// beside content, native ads, and paced interstitials that always hand control back through a
// completion callback, run exactly once (at once when no ad is shown).
#pragma once

#include <functional>
#include <memory>

#include "ads/IAds.h"
#include "platform/core/Math.h"

class AdsMng {
 public:
  /// Creates the network link (whatever `isAdmob` says) and runs its Init.
  explicit AdsMng(bool isAdmob);
  /// For tests: a facade over a given implementation (Init is not run).
  explicit AdsMng(std::unique_ptr<IAds> ads);
  virtual ~AdsMng() = default;

  std::unique_ptr<IAds> _adsShow;
  int32_t numberDefaultShowNextAds = 20;  ///< least seconds of the pacing clock between two attempts
  double timeShowAds = -20;               ///< the pacing clock at the last attempt; negative: none yet

  void Func_Show_Banner();
  void Func_Hide_Banner();
  /// Runs `actionCallBack` exactly once: at once when pacing refuses (an attempt 20 s or less of
  /// the pacing clock after the last) or no ad is loaded, else when the ad on screen is closed.
  void Func_Show_Interstitial(std::function<void()> actionCallBack);
  /// Game time less the time interstitials were on screen (each from the attempt that showed it
  /// to its close). On a phone the game stands still under a full-screen ad; here it runs on under
  /// the overlay, and a player who reads an ad for 18 s must not meet the next one 2 s after
  /// closing it. Like game time it stands while the game is paused.
  double PacingClock() const;
  bool Return_Inter_Ready();
  /// Once a frame (from RemoteController): held interstitials and banner placement.
  void Func_Update();
  /// The loaded native ad (an eng::ads::CustomNativeAd), or null.
  void* Return_Native();
  /// The loaded native ad, or null.
  std::shared_ptr<eng::ads::CustomNativeAd> Return_NativeAd();
  void Func_Show_Banner_Medium(eng::Vec2 pos);
  void Func_Show_Banner_Medium();
  void Func_Hide_Banner_Medium();

 private:
  double adSeconds_ = 0;    // game time the interstitials shown so far were on screen
  double shownSince_ = -1;  // game time of the attempt whose ad is on screen now; negative: none
};
