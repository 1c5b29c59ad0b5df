#include "course/HelpEventWhenPlayFirst.h"

#include "platform/core/Engine.h"
#include "platform/prefs/Prefs.h"
#include "shell/GameManager.h"

using namespace eng;

void HelpEventWhenPlayFirst::Start() {
  GameManager* gm = GameManager::Instance();
  const bool truck = gm && gm->m_isTruck;
  const std::string key = std::string(truck ? "Truck" : "Car") + std::to_string(gm ? gm->m_PathSelect : 0);
  if (Prefs::HasKey(key)) {
    Engine::Get().Destroy(&gameObject());
    return;
  }
  Prefs::SetInt(key, 0);
  if (GameObject* tpl = m_helpCanvas.Get()) {
    GameObject* screen = Engine::Get().Instantiate(*tpl, tpl->transform().parent());
    screen->SetName("Help");
    screen->SetActive(true);
  }
}
