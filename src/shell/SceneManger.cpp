#include "shell/SceneManger.h"

#include "ads/RemoteController.h"
#include "platform/core/Engine.h"
#include "road/CarInformation.h"

using namespace eng;

void SceneManger::Start() {
  Engine::Get().SetTimeScale(1);
  if (AdsMng* ads = Ads()) ads->Func_Hide_Banner();
}

void SceneManger::EnableFirework() {
  for (const Ref<GameObject>* cam : {&m_camera1, &m_camera2, &m_camera3}) {
    GameObject* go = cam->Get();
    if (!go || !go->activeInHierarchy() || go->transform().childCount() == 0) continue;
    go->transform().GetChild(0)->gameObject().SetActive(true);
  }
}

void SceneManger::ChangeCamera() {
  GameObject* c1 = m_camera1.Get();
  GameObject* c2 = m_camera2.Get();
  GameObject* c3 = m_camera3.Get();
  auto show = [](GameObject* go, bool on) {
    if (go) go->SetActive(on);
  };
  bool mirror;
  if (c1 && c1->activeSelf()) {
    show(c1, false);
    show(c2, true);
    show(c3, false);
    mirror = false;
  } else if (c2 && c2->activeSelf()) {
    show(c1, false);
    show(c2, false);
    show(c3, true);
    mirror = false;
  } else {
    show(c1, true);
    show(c2, false);
    show(c3, false);
    mirror = true;
  }
  if (GameObject* m = _mirrorObj.Get()) {
    m->SetActive(mirror);
    // The road test's mirror camera goes with its overlay.
    if (CarInformation* ci = CarInformation::Instance())
      if (GameObject* cam = ci->m_mirrorCamera.Get()) cam->SetActive(mirror);
  }
}
