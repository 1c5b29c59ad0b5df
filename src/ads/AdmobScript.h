// The ad facade's link to our ad network: a bottom banner, a 320 x 200 banner placed beside
// content, interstitials (the next one loads while one is on screen) and custom native ads.
#pragma once

#include <memory>
#include <string>

#include "ads/IAds.h"
#include "platform/ads/AdNetwork.h"

class AdmobScript final : public IAds {
 public:
  std::string adIdBanner, adIdBannerMedium, adIdInterstitial, adIdnative;
  std::unique_ptr<eng::ads::BannerView> bannerView;
  std::unique_ptr<eng::ads::BannerView> bannerMedium;
  std::unique_ptr<eng::ads::InterstitialAd> interstitial;
  std::unique_ptr<eng::ads::AdLoader> nativeLoader;
  std::shared_ptr<eng::ads::CustomNativeAd> customNativeAds;
  bool nativeLoaded = false;
  std::function<void()> _actionCallBack;

  AdmobScript();
  ~AdmobScript() override;

  void Init() override;
  void Request_Banner() override;
  void Request_Banner_Medium() override;
  void Request_Interstitials() override;
  /// Asks for a custom native ad of the three templates of the build.
  void Request_NativeAds();
  std::shared_ptr<eng::ads::CustomNativeAd> Return_Native() override;
  void Func_Show_Banner() override;
  void Func_Hide_Banner() override;
  void Func_Show_Banner_Medium() override;
  void Func_Show_Banner_Medium(eng::Vec2 pos) override;
  void Func_Hide_Banner_Medium() override;
  void Func_Show_Inter(std::function<void()> actionCallBack) override;
  bool Return_Inter_Ready() override;

 private:
  void HandleClosed();
  // The interstitial on screen: kept alive until it closes, while the next one loads.
  std::unique_ptr<eng::ads::InterstitialAd> showing_;
  // Cleared when this object goes, so late network callbacks find nothing.
  std::shared_ptr<AdmobScript*> self_;
};
