#include "course/HelpUiPlay.h"

#include "platform/core/GameObject.h"

void HelpUiPlay::ClickButton() {
  eng::Transform* pages = m_Helpanel.Get();
  if (!pages) return;
  if (nowNumberHelp < pages->childCount()) pages->GetChild(nowNumberHelp)->gameObject().SetActive(false);
  ++nowNumberHelp;
  if (nowNumberHelp < pages->childCount()) pages->GetChild(nowNumberHelp)->gameObject().SetActive(true);
}
