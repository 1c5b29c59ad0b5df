#include "ads/NativeAdsController.h"

#include "ads/RemoteController.h"
#include "platform/core/Log.h"

void NativeAdsController::Start() {
  if (!btn) return;
  eng::Ref<NativeAdsController> self = this;
  btn->onClick.AddListener([self] {
    NativeAdsController* c = self.Get();
    if (!c || !c->nativeTemplateAd) return;
    eng::Log("ads: native ad clicked");
    c->nativeTemplateAd->PerformClick("MainImage");
  });
}

void NativeAdsController::OnEnable() {
  if (active) return;
  AdsMng* ads = Ads();
  auto ad = ads ? ads->Return_NativeAd() : nullptr;
  if (!ad) return;
  active = true;
  nativeTemplateAd = ad;
  if (auto* panel = m_Obj_AdsNativePanel.Get()) panel->SetActive(true);
  if (auto* img = bodyImage.Get()) img->texture = ad->GetTexture("MainImage");
  if (auto* t = adHeadline.Get()) t->SetText(ad->GetText("Headline"));
}
