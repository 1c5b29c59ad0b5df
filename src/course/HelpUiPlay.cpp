#include "course/HelpUiPlay.h"

#include <algorithm>
#include <vector>

#include "platform/core/GameObject.h"

namespace {

std::vector<eng::Ref<HelpUiPlay>>& Screens() {
  static std::vector<eng::Ref<HelpUiPlay>> screens;
  return screens;
}

}  // namespace

void HelpUiPlay::ClickButton() {
  eng::Transform* pages = m_Helpanel.Get();
  if (!pages) return;
  if (nowNumberHelp < pages->childCount()) pages->GetChild(nowNumberHelp)->gameObject().SetActive(false);
  ++nowNumberHelp;
  if (nowNumberHelp < pages->childCount()) pages->GetChild(nowNumberHelp)->gameObject().SetActive(true);
}

bool HelpUiPlay::PageShown() const {
  return ShownPage() != nullptr;
}

eng::GameObject* HelpUiPlay::ShownPage() const {
  eng::Transform* pages = m_Helpanel.Get();
  if (!isActiveAndEnabled() || !pages || nowNumberHelp < 0 || nowNumberHelp >= pages->childCount()) return nullptr;
  eng::GameObject& page = pages->GetChild(nowNumberHelp)->gameObject();
  return page.activeInHierarchy() ? &page : nullptr;
}

HelpUiPlay* HelpUiPlay::Shown() {
  auto& all = Screens();
  std::erase_if(all, [](const eng::Ref<HelpUiPlay>& h) { return !h; });
  auto it = std::find_if(all.begin(), all.end(), [](const eng::Ref<HelpUiPlay>& h) { return h->PageShown(); });
  return it == all.end() ? nullptr : it->Get();
}

void HelpUiPlay::OnEnable() {
  Screens().emplace_back(this);
}

void HelpUiPlay::OnDisable() {
  std::erase_if(Screens(), [this](const eng::Ref<HelpUiPlay>& h) { return !h || h.Get() == this; });
}
