#include "platform/traffic/AIVehicle.h"

#include <cmath>
#include <random>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/traffic/TrafficManager.h"

namespace eng {

namespace {

int PickNext(const WaypointNetwork& net, int lane) {
  if (lane < 0 || size_t(lane) >= net.lanes().size()) return -1;
  const auto& next = net.lanes()[size_t(lane)].next;
  if (next.empty()) return -1;
  std::uniform_int_distribution<size_t> pick(0, next.size() - 1);
  return next[pick(Engine::Get().Random())];
}

}  // namespace

void AIVehicle::Place(const WaypointNetwork& net, int l, float s) {
  lane = l;
  station = s;
  nextLane = PickNext(net, l);
  Pose(net);
}

Vec3 AIVehicle::PathPoint(const WaypointNetwork& net, float ahead, Vec3* direction) const {
  if (lane < 0 || size_t(lane) >= net.lanes().size()) return transform().position();
  float s = station + ahead;
  const float len = net.lanes()[size_t(lane)].length();
  if (s <= len || nextLane < 0) return net.PointAt(lane, s, direction);
  return net.PointAt(nextLane, s - len, direction);
}

void AIVehicle::Pose(const WaypointNetwork& net) {
  // Heading from a point behind to a point ahead, so the body turns smoothly at the waypoints.
  const float half = length * 0.35f;
  Vec3 back = PathPoint(net, -std::min(half, station)), front = PathPoint(net, half);
  Vec3 mid = PathPoint(net, 0);
  Vec3 dir = front - back;
  dir.y = 0;
  if (dir.SqrLength() < 1e-6f) net.PointAt(lane, station, &dir);
  const float yaw = std::atan2(dir.x, dir.z) * 0.5f;
  transform().SetPositionAndRotation(mid, Quat(0, std::sin(yaw), 0, std::cos(yaw)));
}

void AIVehicle::Update() {
  TrafficManager* m = TrafficManager::Instance();
  const float dt = Engine::Get().DeltaTime();
  if (!m || lane < 0 || dt <= 0) return;
  const WaypointNetwork& net = m->network;
  speed = MoveTowards(speed, targetSpeed, (targetSpeed > speed ? accel : brake) * dt);
  if (speed < 0) speed = 0;
  if (speed == 0) return;  // standing: the body stays where it is
  station += speed * dt;
  for (int guard = 0; guard < 4 && size_t(lane) < net.lanes().size() && station > net.lanes()[size_t(lane)].length();
       ++guard) {
    if (nextLane < 0) {
      station = net.lanes()[size_t(lane)].length();
      speed = 0;
      break;
    }
    station -= net.lanes()[size_t(lane)].length();
    lane = nextLane;
    nextLane = PickNext(net, lane);
  }
  Pose(net);
}

}  // namespace eng
