#include "theory/UIMgr.h"

#include "ads/RemoteController.h"
#include "platform/core/Engine.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"

using namespace eng;

void UIMgr::Start() {
  if (auto* rt = GetComponent<RectTransform>()) {
    Rect r = rt->rect();
    _sizeX = r.width / float(Screen::width());
    _sizeY = r.height / float(Screen::height());
  }
}

void UIMgr::Func_Click_Button_Menu(int32_t number) {
  m_nowSelect = number;
  if (!m_contain_MenuBtn) return;
  for (int i = 0; i < m_contain_MenuBtn->childCount(); ++i) {
    GameObject& tab = m_contain_MenuBtn->GetChild(i)->gameObject();
    bool chosen = i == number;
    if (auto* img = tab.GetComponent<Image>()) img->SetEnabled(chosen);
    if (tab.transform().childCount() > 1) tab.transform().GetChild(1)->gameObject().SetActive(chosen);
  }
}

void UIMgr::Func_Click_Start_HocLyThuyet() {
  ShowInterstitialThen([self = Ref<UIMgr>(this)] {
    UIMgr* m = self.Get();
    if (!m) return;
    Ref<GameObject> panel = m->m_nowSelect == 0 ? m->m_HocLyThuyet : m->m_nowSelect == 1 ? m->m_BienBao : m->m_SatHach;
    if (panel) panel->SetActive(true);
  });
}

void UIMgr::Func_Load_Scene(int32_t number) {
  ShowInterstitialThen([number] {
    if (Engine* e = Engine::Current()) e->LoadScene(number);
  });
}

void UIMgr::ShowMediumBannerAt(const Image& questionPicture) const {
  AdsMng* ads = Ads();
  const RectTransform* pic = questionPicture.rectTransform();
  const RectTransform* parent = pic ? pic->ParentRect() : nullptr;
  const RectTransform* root = GetComponent<RectTransform>();
  if (!ads || !pic || !parent || !root || _sizeX == 0 || _sizeY == 0) return;
  float w = pic->rect().width, h = parent->rect().height, W = root->rect().width, H = root->rect().height;
  Vec2 p = pic->anchoredPosition;
  // 1447.521 is the banner's left on the 1920 wide reference; the picture's column keeps to the
  // right edge, so a wider canvas (a 20:9 phone) moves it by the width it adds.
  const float left = 1447.521f + (W - 1920);
  ads->Func_Show_Banner_Medium({(-0.5f * w + left + p.x) / _sizeX, (0.5f * H - 0.5f * h - p.y) / _sizeY});
}
