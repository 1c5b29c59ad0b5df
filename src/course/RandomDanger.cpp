#include "course/RandomDanger.h"

#include <random>

#include "platform/core/Engine.h"

void RandomDanger::Start() {
  if (transform().childCount() < 2) return;
  std::uniform_int_distribution<int> pick(0, 1);
  const int r = pick(eng::Engine::Get().Random());
  transform().GetChild(r)->gameObject().SetActive(true);
}
