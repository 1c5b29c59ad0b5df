#include "road/UI_View_RoadTest.h"

#include <cmath>
#include <cstdio>

#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "road/CarInformation.h"
#include "road/RoadText.h"

using namespace eng;

namespace {

Text* ChildText(GameObject* panel, const char* name) {
  if (!panel) return nullptr;
  Transform* t = panel->transform().Find(name);
  return t ? t->gameObject().GetComponent<Text>() : nullptr;
}

// Result texts may sit one level down, in the panel's box.
Text* FindText(GameObject* panel, const char* name) {
  if (Text* t = ChildText(panel, name)) return t;
  if (!panel) return nullptr;
  for (Transform* c : panel->transform().children())
    if (Text* t = ChildText(&c->gameObject(), name)) return t;
  return nullptr;
}

}  // namespace

void UI_View_RoadTest::Awake() {
  instance_ = this;
}

void UI_View_RoadTest::Start() {
  GameObject* tpl = m_Obj_Infor_Start.Get();
  if (!tpl) {
    Log("UI_View_RoadTest: no start panel template; the test starts without one");
    return;
  }
  GameObject* panel = Engine::Get().Instantiate(*tpl, &transform());
  panel->SetName("InforStart");
  panel->SetActive(true);
  _Infor_Start = panel;
  if (Button* b = panel->GetComponentInChildren<Button>())
    b->onClick.AddListener(Ref<UI_View_RoadTest>(this), &UI_View_RoadTest::Click_Button_Start);
  else
    Log("UI_View_RoadTest: the start panel has no button");
}

void UI_View_RoadTest::Click_Button_Start() {
  Engine& e = Engine::Get();
  e.SetTimeScale(1);
  if (CarInformation* ci = CarInformation::Instance())
    if (AudioSource* s = ci->GetComponent<AudioSource>()) s->Play();
  if (GameObject* p = _Infor_Start.Get()) e.Destroy(p);
  _Infor_Start = nullptr;
}

void UI_View_RoadTest::Func_Change_Score_View(int numberScore) {
  if (Text* t = m_Text_Score.Get()) t->SetText(std::to_string(numberScore));
}

void UI_View_RoadTest::Func_Change_Distance_Move(float numberDistance) {
  // Called every frame while the car moves: format only when the shown figure changes.
  const long tens = std::lround(double(numberDistance) / 10.0);
  if (tens == shownTens_ && m_Text_Distance) return;
  shownTens_ = tens;
  char buf[48];
  std::snprintf(buf, sizeof buf, "%.2f km", double(numberDistance) / 1000.0);
  if (Text* t = m_Text_Distance.Get()) t->SetText(buf);
}

void UI_View_RoadTest::Func_Show_Dialog_Complete(bool isFail, int numberScore, int totalScore) {
  if (isFail) {
    GameObject* p = m_Lose_Panel.Get();
    if (!p) return;
    p->SetActive(true);
    if (Text* t = FindText(p, "Title")) t->SetText(RoadText::TieuDeTruot);
    return;
  }
  GameObject* p = m_Win_Panel.Get();
  if (!p) return;
  p->SetActive(true);
  if (Text* t = FindText(p, "Title")) t->SetText(RoadText::TieuDeDo);
  if (Text* t = FindText(p, "Score")) t->SetText(std::to_string(numberScore) + "/" + std::to_string(totalScore));
}
