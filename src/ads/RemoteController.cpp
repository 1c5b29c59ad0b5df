#include "ads/RemoteController.h"

void RemoteController::Start() {
  if (!adsMng) adsMng = std::make_unique<AdsMng>(true);
}

AdsMng* Ads() {
  RemoteController* rc = RemoteController::Instance();
  return rc ? rc->adsMng.get() : nullptr;
}

void ShowInterstitialThen(std::function<void()> next) {
  if (AdsMng* ads = Ads()) ads->Func_Show_Interstitial(std::move(next));
  else if (next) next();
}
