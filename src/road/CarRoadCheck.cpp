#include "road/CarRoadCheck.h"

#include "platform/core/GameObject.h"

using namespace eng;

void CarRoadCheck::Start() {
  _scoreNumber = _scoreDefault;
}

IKeyTestAction* CarRoadCheck::KeyTestOf(const Collider& other) {
  for (auto& c : other.gameObject().components())
    if (auto* k = dynamic_cast<IKeyTestAction*>(c.get()); k && !c->IsPendingDestroy()) return k;
  return nullptr;
}

IKeyTestAction* CarRoadCheck::LastKeyTest() const {
  return last_.Get();
}

void CarRoadCheck::OnTriggerEnter(Collider& other) {
  if (_Name_Tag_Check.empty() || !other.CompareTag(_Name_Tag_Check)) return;
  last_ = dynamic_cast<KeyTest*>(KeyTestOf(other));
}
