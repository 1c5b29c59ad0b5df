// An older, self-contained ad controller: its own unit ids (stored preferences with defaults of
// the build), its own banner and interstitial, and 30 s between interstitials. Nothing else in
// the game calls it; placed in a scene it keeps one interstitial loading or loaded, retrying
// 10 s after a failure.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ads/AdNetwork.h"
#include "platform/core/Behaviour.h"

using ActionCallback = std::function<void()>;

class AdsController final : public eng::Behaviour {
 public:
  static constexpr const char* Key_Inter_Save = "Key_Interstitial";
  static constexpr const char* Key_Banner_Save = "Key_Banner";
  static constexpr const char* Key_Native_Save = "Key_Native";
  static constexpr float m_DefaultTimeShow = 30;

  static inline eng::Ref<AdsController> m_adsController;

  std::string Id_Android_Interstitial, Id_Android_Banner, Id_Android_Native;
  std::unique_ptr<eng::ads::BannerView> bannerView;
  std::unique_ptr<eng::ads::InterstitialAd> interstitial;
  /// Seconds since the last interstitial was shown, counted up to 30 (no ad yet counts as 30).
  float timeCout = m_DefaultTimeShow;
  ActionCallback action;
  bool m_isLoadInter = false;
  bool m_bannerIsShow = false;

  AdsController() = default;
  AdsController(const AdsController& o) : eng::Behaviour(o) {}

  /// Creation: the first controller of the run stays across scene loads, later ones go.
  void Awake() override;
  /// Initialises the network and requests an interstitial and a banner.
  void Start() override;
  /// Counts the time since the last shown interstitial.
  void Update() override;

  /// Shows a loaded interstitial at most every 30 s; `c` runs once, at once when none is shown.
  void Func_Show_Interstitials(ActionCallback c);
  /// Shows a loaded interstitial without spacing or callback, or asks for one.
  void ShowInterstitialAds();
  void ShowBanner();
  void HideBanner();
  void RequestInterstitial();
  void RequestBanner();

  /// The request every load of this controller makes.
  static eng::ads::AdRequest CreateRequest();

 private:
  std::unique_ptr<eng::ads::InterstitialAd> showing_;
};
