#include "ads/AdsMng.h"

#include "ads/AdmobScript.h"
#include "platform/core/Engine.h"

AdsMng::AdsMng(bool) : _adsShow(std::make_unique<AdmobScript>()) {
  _adsShow->Init();
}

AdsMng::AdsMng(std::unique_ptr<IAds> ads) : _adsShow(std::move(ads)) {}

void AdsMng::Func_Show_Banner() {
  _adsShow->Func_Show_Banner();
}
void AdsMng::Func_Hide_Banner() {
  _adsShow->Func_Hide_Banner();
}

namespace {

// Game time: stands still while the game is paused.
double GameTime() {
  eng::Engine* e = eng::Engine::Current();
  return e ? e->Time() : 0;
}

}  // namespace

double AdsMng::PacingClock() const {
  return (shownSince_ >= 0 ? shownSince_ : GameTime()) - adSeconds_;
}

void AdsMng::Func_Show_Interstitial(std::function<void()> actionCallBack) {
  const double clock = PacingClock();
  if (timeShowAds >= 0 && clock - timeShowAds <= numberDefaultShowNextAds) {
    if (actionCallBack) actionCallBack();
    return;
  }
  timeShowAds = clock;  // the attempt counts even when no ad turns out to be loaded
  shownSince_ = GameTime();
  // The network runs this once, at once without an ad (no time on screen) or when the ad closes.
  _adsShow->Func_Show_Inter([this, next = std::move(actionCallBack)] {
    if (shownSince_ >= 0) adSeconds_ += GameTime() - shownSince_;
    shownSince_ = -1;
    if (next) next();
  });
}

bool AdsMng::Return_Inter_Ready() {
  return _adsShow->Return_Inter_Ready();
}
void AdsMng::Func_Update() {
  _adsShow->Func_Update();
}
void* AdsMng::Return_Native() {
  return _adsShow->Return_Native().get();
}
std::shared_ptr<eng::ads::CustomNativeAd> AdsMng::Return_NativeAd() {
  return _adsShow->Return_Native();
}
void AdsMng::Func_Show_Banner_Medium(eng::Vec2 pos) {
  _adsShow->Func_Show_Banner_Medium(pos);
}
void AdsMng::Func_Show_Banner_Medium() {
  _adsShow->Func_Show_Banner_Medium();
}
void AdsMng::Func_Hide_Banner_Medium() {
  _adsShow->Func_Hide_Banner_Medium();
}
