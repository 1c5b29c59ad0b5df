#include "platform/traffic/TrafficManager.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace eng {

namespace {

// How close (metres) something must come to a vehicle's way to hold it up.
constexpr float kVehicleReach = 1.6f;
constexpr float kPedestrianReach = 1.8f;
// What a vehicle keeps to the thing ahead when it stands (metres), and how hard it plans to brake.
constexpr float kStandGap = 2.5f;
constexpr float kPlanBrake = 3.0f;

float DistanceToSegment(Vec3 p, Vec3 a, Vec3 b) {
  Vec3 ab{b.x - a.x, 0, b.z - a.z}, ap{p.x - a.x, 0, p.z - a.z};
  const float l2 = Vec3::Dot(ab, ab);
  const float t = l2 > 1e-6f ? Clamp01(Vec3::Dot(ap, ab) / l2) : 0;
  return (ap - ab * t).Length();
}

}  // namespace

std::vector<TrafficManager::Agent> TrafficManager::Agents() const {
  std::vector<Agent> out;
  for (auto& r : vehicles_)
    if (const AIVehicle* v = r.Get())
      out.push_back({v->transform().position(), v->transform().forward(), v->length / 2, v->width / 2, false});
  for (auto& r : pedestrians_)
    if (const AIPedestrian* p = r.Get())
      out.push_back({p->transform().position(), p->transform().forward(), 0.3f, 0.3f, true});
  return out;
}

void TrafficManager::GatherRoadUsers() {
  roadUsers_.Clear();
  for (auto& r : vehicles_)
    if (const AIVehicle* o = r.Get()) roadUsers_.Add({o->transform().position(), o->length / 2, kVehicleReach, o});
  if (const Transform* p = player.Get()) roadUsers_.Add({p->position(), playerLength / 2, kVehicleReach + 0.3f, p});
  for (auto& r : pedestrians_)
    if (const AIPedestrian* o = r.Get()) roadUsers_.Add({o->transform().position(), 0.3f, kPedestrianReach, o});
}

float TrafficManager::ClearAhead(const AIVehicle& v, float look) {
  // Only what could be on the way at all: within reach of a square round the vehicle.
  const Vec3 at = v.transform().position();
  std::vector<const NeighbourGrid::Entry*>& others = near_;
  roadUsers_.Near(at, look + v.length, others);
  others.erase(std::remove_if(others.begin(), others.end(), [&](auto* o) { return o->who == &v; }), others.end());

  float best = 1e9f;
  const float half = v.length / 2;
  // Walk the way ahead in steps of a metre; the first step that comes near something is where it is.
  AIVehicle::WayAhead way(v, network);
  // From a point of the way, the steps that end n metres on lie no farther from it than n: those
  // with n below anything's distance less its reach cannot come near it, and are not walked.
  Vec3 prev = way.At(half);  // the way's point `from` metres ahead
  float from = half, ahead = half + 1;
  while (!others.empty() && ahead <= half + look) {
    float clear = 1e9f;
    for (const NeighbourGrid::Entry* o : others)
      clear = std::min(clear, std::hypot(o->position.x - prev.x, o->position.z - prev.z) - o->reach);
    float last = from;
    for (int n = 1; n < clear && ahead <= half + look; ++n) {
      last = ahead;
      ahead += 1;
    }
    if (ahead > half + look) break;
    if (last != from) prev = way.At(last);
    const Vec3 here = way.At(ahead);
    for (const NeighbourGrid::Entry* o : others) {
      if (DistanceToSegment(o->position, prev, here) < o->reach) {
        best = std::min(best, ahead - 1 - o->half - half - kStandGap);
        break;
      }
    }
    if (best < 1e8f) break;
    prev = here;
    from = ahead;
    ahead += 1;
  }
  // Stop points on this lane and the next one.
  auto stopOn = [&](int laneIndex, float offset) {
    if (laneIndex < 0 || size_t(laneIndex) >= network.lanes().size()) return;
    const TrafficLane& l = network.lanes()[size_t(laneIndex)];
    if (l.stopStation < 0 || !l.signal) return;
    const float dist = l.stopStation + offset - (v.station + half);  // from the front to the line
    if (dist < -0.5f || dist > look) return;
    const SignalMode mode = l.signal();
    // Yellow: stop where that is comfortable. Red: stop unless even full brakes would end past the line.
    const bool comfortable = dist > v.speed * v.speed / (2 * 4.5f);
    const bool possible = dist > v.speed * v.speed / (2 * v.brake);
    if ((mode == SignalMode::Stop && possible) || (mode == SignalMode::Wait && comfortable))
      best = std::min(best, dist - 0.3f);
  };
  stopOn(v.lane, 0);
  if (v.lane >= 0 && size_t(v.lane) < network.lanes().size())
    stopOn(v.nextLane, network.lanes()[size_t(v.lane)].length());
  return best;
}

void TrafficManager::Update() {
  if (!spawned_) {
    spawned_ = true;
    Spawn();
  }
  Engine& e = Engine::Get();
  if (e.Time() + 1e-9 < nextDecision_) return;
  nextDecision_ = e.Time() + 1.0 / std::max(0.1f, updateRate);
  Decide();
}

void TrafficManager::Spawn() {
  Engine& e = Engine::Get();
  for (const std::string& lane : network.DeadEnds()) Log("Traffic: lane '" + lane + "' leads nowhere");
  std::vector<int> spawnLanes;
  for (size_t i = 0; i < network.lanes().size(); ++i)
    if (network.lanes()[i].spawn && network.lanes()[i].length() > 12) spawnLanes.push_back(int(i));
  std::vector<Ref<GameObject>> vt, pt;
  for (auto& t : vehicleTemplates)
    if (t) vt.push_back(t);
  for (auto& t : pedestrianTemplates)
    if (t) pt.push_back(t);
  const Vec3 playerAt = player ? player->position() : Vec3{1e6f, 0, 1e6f};
  std::vector<Vec3> taken;
  int made = 0;
  if (!vt.empty() && !spawnLanes.empty()) {
    std::uniform_int_distribution<size_t> laneDraw(0, spawnLanes.size() - 1);
    std::uniform_real_distribution<float> unit(0, 1);
    for (int tries = 0; made < maxVehicles && tries < maxVehicles * 40; ++tries) {
      const int lane = spawnLanes[laneDraw(e.Random())];
      const TrafficLane& l = network.lanes()[size_t(lane)];
      const float s = 6 + unit(e.Random()) * std::max(0.0f, l.length() - 12);
      const Vec3 at = network.PointAt(lane, s);
      if (Vec3::Distance(at, playerAt) < minSpawnDistance) continue;
      // Cars start well apart; a town asked for more than fit so takes them closer in the end.
      const float gap = tries < maxVehicles * 20 ? 14.0f : 8.0f;
      bool crowded = false;
      for (Vec3 q : taken) crowded = crowded || Vec3::Distance(q, at) < gap;
      if (crowded) continue;
      GameObject* go = e.Instantiate(*vt[size_t(made) % vt.size()].Get(), nullptr);
      go->SetName("AICar" + std::to_string(made + 1));
      go->SetActive(true);
      AIVehicle* v = go->GetComponent<AIVehicle>();
      if (!v) v = go->AddComponent<AIVehicle>();
      v->Place(network, lane, s);
      v->speed = v->targetSpeed = l.speedKmh / 3.6f * 0.5f;
      vehicles_.emplace_back(v);
      taken.push_back(at);
      ++made;
    }
  }
  if (!pt.empty()) {
    std::uniform_real_distribution<float> unit(0, 1);
    const int n = std::min<int>(maxPedestrians, int(network.crossings().size()) * 2);
    for (int i = 0; i < n; ++i) {
      GameObject* go = e.Instantiate(*pt[size_t(i) % pt.size()].Get(), nullptr);
      go->SetName("Pedestrian" + std::to_string(i + 1));
      go->SetActive(true);
      AIPedestrian* p = go->GetComponent<AIPedestrian>();
      if (!p) p = go->AddComponent<AIPedestrian>();
      p->crossing = i % int(network.crossings().size());
      p->towardB = i % 2 == 0;
      p->t = p->towardB ? 0.0f : 1.0f;
      p->side = (i / int(network.crossings().size()) % 2 == 0 ? -0.8f : 0.8f);
      p->waitLeft = 1 + unit(e.Random()) * 4;
      pedestrians_.emplace_back(p);
    }
  }
}

void TrafficManager::DecidePedestrian(AIPedestrian& p) {
  if (p.walking) return;
  p.waitLeft -= 1.0f / std::max(0.1f, updateRate);
  if (p.waitLeft > 0 || p.crossing < 0 || size_t(p.crossing) >= network.crossings().size()) return;
  const TrafficCrossing& c = network.crossings()[size_t(p.crossing)];
  if (c.signal && c.signal() != SignalMode::Go) return;
  // Only onto a clear road: no vehicle on or close to the crossing.
  auto near = [&](Vec3 q) { return DistanceToSegment(q, c.a, c.b) < 4.0f; };
  if (const Transform* pl = player.Get(); pl && near(pl->position())) return;
  for (auto& r : vehicles_)
    if (const AIVehicle* v = r.Get(); v && near(v->transform().position())) return;
  p.walking = true;
  std::uniform_real_distribution<float> unit(0, 1);
  p.waitLeft = 3 + unit(Engine::Get().Random()) * 6;
}

void TrafficManager::Decide() {
  GatherRoadUsers();
  for (auto& r : vehicles_) {
    AIVehicle* v = r.Get();
    if (!v || v->lane < 0 || size_t(v->lane) >= network.lanes().size()) continue;
    const float laneSpeed = network.lanes()[size_t(v->lane)].speedKmh / 3.6f;
    const float look = std::max(15.0f, v->speed * v->speed / (2 * kPlanBrake) + 12);
    const float room = ClearAhead(*v, look);
    float want = laneSpeed;
    if (room < 1e8f) want = std::min(want, room <= 0 ? 0.0f : std::sqrt(2 * kPlanBrake * room));
    v->targetSpeed = want;
  }
  for (auto& r : pedestrians_)
    if (AIPedestrian* p = r.Get()) DecidePedestrian(*p);
  if (showStatus) {
    if (Text* t = statusText.Get()) {
      std::string s = std::to_string(vehicles_.size()) + " xe, " + std::to_string(pedestrians_.size()) + " người đi bộ";
      if (s != shownStatus_) {
        shownStatus_ = s;
        t->SetText(s);
      }
    }
  }
}

}  // namespace eng
