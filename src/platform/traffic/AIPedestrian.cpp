#include "platform/traffic/AIPedestrian.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/traffic/TrafficManager.h"

namespace eng {

Vec3 AIPedestrian::Where(Vec3 a, Vec3 b) const {
  Vec3 along = b - a;
  Vec3 across = Vec3{along.z, 0, -along.x}.Normalized();
  return Vec3::Lerp(a, b, t) + across * side;
}

void AIPedestrian::Update() {
  TrafficManager* m = TrafficManager::Instance();
  const float dt = Engine::Get().DeltaTime();
  if (!m || dt <= 0 || crossing < 0 || size_t(crossing) >= m->network.crossings().size()) return;
  const TrafficCrossing& c = m->network.crossings()[size_t(crossing)];
  const float len = std::max(0.5f, Vec3::Distance(c.a, c.b));
  if (!walking && placed_) return;
  placed_ = true;
  if (walking) {
    t += (towardB ? 1.0f : -1.0f) * walkSpeed * dt / len;
    if (t >= 1 || t <= 0) {
      t = Clamp01(t);
      walking = false;
      towardB = t < 0.5f;
    }
  }
  Vec3 dir = (c.b - c.a) * (towardB ? 1.0f : -1.0f);
  dir.y = 0;
  transform().SetPositionAndRotation(Where(c.a, c.b), Quat::LookRotation(dir.Normalized()));
}

}  // namespace eng
