#include "shell/HelpCanvas.h"

#include <algorithm>

#include "ads/RemoteController.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "shell/GameManager.h"

using namespace eng;

namespace {
constexpr int kPagesChild = 3;

Transform* Pages(const Transform& panel) {
  return panel.childCount() > kPagesChild ? panel.GetChild(kPagesChild) : nullptr;
}
}  // namespace

void HelpCanvas::Start() {
  GameManager* gm = GameManager::Instance();
  ShowPage((gm ? gm->m_nowCase : 1) - 1);
}

void HelpCanvas::ShowPage(int page) {
  Transform* pages = Pages(transform());
  if (!pages || pages->childCount() == 0) {
    Log("HelpCanvas: the panel has no help pages");
    return;
  }
  int last = pages->childCount() - 1;
  if (page < 0 || page > last) {
    Log("HelpCanvas: no help page " + std::to_string(page) + ", showing the nearest one");
    page = std::clamp(page, 0, last);
  }
  for (int i = 0; i <= last; ++i) pages->GetChild(i)->gameObject().SetActive(i == page);
  page_ = page;
}

void HelpCanvas::Click_Btn_Next() {
  Transform* pages = Pages(transform());
  if (pages && page_ + 1 < pages->childCount()) ShowPage(page_ + 1);
}

void HelpCanvas::Click_Btn_Previous() {
  if (page_ > 0) ShowPage(page_ - 1);
}

void HelpCanvas::Click_Btn_Exit() {
  if (AdsMng* ads = Ads()) ads->Func_Hide_Banner();
  Engine::Get().SetTimeScale(1);
  Engine::Get().Destroy(&gameObject());
}
