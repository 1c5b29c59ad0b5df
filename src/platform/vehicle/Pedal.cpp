#include "platform/vehicle/Pedal.h"

#include "platform/core/Engine.h"

namespace eng {

void Pedal::OnPointerDown(PointerEventData&) {
  if (isActiveAndEnabled()) pressed_ = true;
}

void Pedal::OnPointerUp(PointerEventData&) {
  pressed_ = false;
}

void Pedal::Update() {
  const float dt = Engine::Get().UnscaledDeltaTime();
  if (pressed_)
    input = riseTime > 0 ? std::min(1.0f, input + dt / riseTime) : 1.0f;
  else
    input = fallTime > 0 ? std::max(0.0f, input - dt / fallTime) : 0.0f;
}

void Pedal::OnDisable() {
  pressed_ = false;
  input = 0;
}

}  // namespace eng
