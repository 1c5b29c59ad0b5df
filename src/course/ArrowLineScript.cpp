#include "course/ArrowLineScript.h"

#include "platform/core/GameObject.h"

using namespace eng;

void ArrowLineScript::OnEnable() {
  if (Transform* parent = transform().parent()) {
    std::vector<ArrowLineScript*> others;
    for (Transform* sib : parent->children())
      if (sib->gameObject().name() != gameObject().name())
        if (auto* a = sib->gameObject().GetComponent<ArrowLineScript>()) others.push_back(a);
    for (auto* a : others) a->TurnOffEffect();
  }
  StartEffect();
}

void ArrowLineScript::StartEffect() {
  StartCoroutine(Chase(0.25f));
}

void ArrowLineScript::TurnOffEffect() {
  gameObject().SetActive(false);
}

Routine ArrowLineScript::Chase(float interval) {
  int i = 0;
  for (;;) {
    Transform* segs = m_parentArrow.Get();
    if (!segs || segs->childCount() == 0) co_return;
    if (i >= segs->childCount()) i = 0;
    if (m_previousNumber != -1 && m_previousNumber < segs->childCount())
      segs->GetChild(m_previousNumber)->gameObject().SetActive(false);
    segs->GetChild(i)->gameObject().SetActive(true);
    m_previousNumber = i;
    co_await WaitForSeconds(interval);
    ++i;
  }
}
