#include "shell/RotateCarDriving.h"

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/EventSystem.h"

using namespace eng;

void RotateCarDriving::Update() {
  RectTransform* area = m_rect.Get();
  if (!area) return;
  Rect r = area->ScreenRect();
  float dt = Engine::Get().DeltaTime();
  for (const Touch& t : Input::touches()) {
    // A finger on a panel or a control over the area (a slider, the course strip) is theirs.
    if (!r.Contains(t.position) || EventSystem::Raycast(t.position)) continue;
    if (t.phase == TouchPhase::Moved) {
      inputVector = t.deltaPosition.Normalized();
      transform().Rotate({0, t.deltaPosition.x * dt * m_speedRotate, 0});
      float yaw = transform().eulerAngles().y;
      if (yaw > 180) yaw -= 360;
      // Only the heading is kept: any tilt about the other axes goes.
      transform().SetEulerAngles({0, yaw, 0});
    } else if (t.phase == TouchPhase::Stationary || t.phase == TouchPhase::Ended) {
      inputVector = {};
    }
  }
}
