#include "app/Autopilot.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "app/Runner.h"
#include "course/CarState.h"
#include "course/CourseLayers.h"
#include "course/HelpUiPlay.h"
#include "course/PlayerCheck.h"
#include "course/ScoreManager.h"
#include "course/Traffic_Light_After.h"
#include "platform/core/Log.h"
#include "platform/input/DriverInput.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/traffic/TrafficManager.h"
#include "platform/vehicle/MobileControls.h"
#include "platform/vehicle/VehicleController.h"
#include "road/CarInformation.h"
#include "road/SingleLightSign.h"
#include "road/UI_View_RoadTest.h"

using namespace eng;

namespace app {

// ---------------------------------------------------------------------------------------------
// Index
//   the path of a leg: stations, projection, curvature
//   the driver: one frame of looking, deciding and pressing
//   driving a route: steps, legs, the end of the test
// ---------------------------------------------------------------------------------------------

namespace {

float HeadingOf(Vec2 d) {
  return std::atan2(d.x, d.y) * kRad2Deg;
}
Vec2 Dir(float h) {
  return {std::sin(h * kDeg2Rad), std::cos(h * kDeg2Rad)};
}
Vec2 RightOf(float h) {
  return {std::cos(h * kDeg2Rad), -std::sin(h * kDeg2Rad)};
}
Vec2 XZ(Vec3 v) {
  return {v.x, v.z};
}

// ---- the path of a leg ----

struct Path {
  std::vector<Vec2> p;
  std::vector<float> s, heading, curvature;

  explicit Path(const std::vector<Vec2>& pts) {
    // Resample every 0.25 m so stations and curvature are smooth.
    for (size_t i = 0; i + 1 < pts.size(); ++i) {
      Vec2 a = pts[i], b = pts[i + 1];
      int n = std::max(1, int(std::ceil(Vec2::Distance(a, b) / 0.25f)));
      for (int k = 0; k < n; ++k) p.push_back(a + (b - a) * (float(k) / float(n)));
    }
    p.push_back(pts.back());
    s.assign(p.size(), 0);
    for (size_t i = 1; i < p.size(); ++i) s[i] = s[i - 1] + Vec2::Distance(p[i - 1], p[i]);
    heading.resize(p.size());
    for (size_t i = 0; i < p.size(); ++i) {
      size_t a = i > 0 ? i - 1 : 0, b = i + 1 < p.size() ? i + 1 : i;
      if (a == b) a = b > 0 ? b - 1 : 0;
      heading[i] = HeadingOf(p[b] - p[a]);
    }
    curvature.assign(p.size(), 0);
    for (size_t i = 0; i < p.size(); ++i) {
      size_t a = i >= 4 ? i - 4 : 0, b = std::min(p.size() - 1, i + 4);
      float ds = s[b] - s[a];
      if (ds > 0.1f) curvature[i] = std::fabs(DeltaAngle(heading[a], heading[b])) * kDeg2Rad / ds;
    }
  }
  float length() const { return s.back(); }

  /// Station of the nearest point, searched from `hint` (an index) a little back and ahead.
  float Project(Vec2 q, size_t& hint, int back = 40, int ahead = 160) const {
    size_t lo = hint > size_t(back) ? hint - size_t(back) : 0;
    size_t hi = std::min(p.size() - 1, hint + size_t(ahead));
    float best = 1e30f;
    size_t bi = lo;
    for (size_t i = lo; i <= hi; ++i) {
      float d = (p[i] - q).Length();
      if (d < best) best = d, bi = i;
    }
    hint = bi;
    // Refine on the segment next to it.
    float st = s[bi];
    for (size_t j : {bi > 0 ? bi - 1 : bi, bi}) {
      if (j + 1 >= p.size()) continue;
      Vec2 a = p[j], b = p[j + 1];
      Vec2 ab = b - a;
      float L2 = Vec2::Dot(ab, ab);
      if (L2 < 1e-9f) continue;
      float t = Clamp(Vec2::Dot(q - a, ab) / L2, 0, 1);
      if (((a + ab * t) - q).Length() <= best + 1e-4f) {
        best = ((a + ab * t) - q).Length();
        st = s[j] + t * std::sqrt(L2);
      }
    }
    // Beyond the ends, stations run on along the end segments.
    if (bi == 0 || bi == p.size() - 1) {
      size_t j = bi == 0 ? 0 : p.size() - 2;
      Vec2 d = (p[j + 1] - p[j]).Normalized();
      float along = Vec2::Dot(q - p[bi], d);
      if (bi == 0 && along < 0) st = along;
      if (bi == p.size() - 1 && along > 0) st = s.back() + along;
    }
    return st;
  }

  /// Point and heading at a station (extended straight past the ends).
  Vec2 At(float st, float* h = nullptr) const {
    if (st <= 0) {
      if (h) *h = heading.front();
      return p.front() + Dir(heading.front()) * st;
    }
    if (st >= s.back()) {
      if (h) *h = heading.back();
      return p.back() + Dir(heading.back()) * (st - s.back());
    }
    size_t i = size_t(std::upper_bound(s.begin(), s.end(), st) - s.begin());
    i = std::clamp<size_t>(i, 1, p.size() - 1);
    float t = (st - s[i - 1]) / std::max(1e-6f, s[i] - s[i - 1]);
    if (h) *h = heading[i];
    return p[i - 1] + (p[i] - p[i - 1]) * t;
  }

  /// The sharpest bend from point `index` on for `ahead` metres.
  float MaxCurvature(size_t index, float ahead) const {
    float k = 0;
    const float end = s[std::min(index, s.size() - 1)] + ahead;
    for (size_t i = index > 4 ? index - 4 : 0; i < p.size() && s[i] <= end; ++i) k = std::max(k, curvature[i]);
    return k;
  }
};

// ---- the driver ----

struct Scene {
  Ref<VehicleController> vehicle;
  Ref<MobileControls> controls;
  Ref<Transform> front, rear;
};

bool FindScene(Scene& sc) {
  Engine& e = Engine::Get();
  sc = {};
  for (auto* v : e.FindObjectsOfType<VehicleController>()) {
    sc.vehicle = v;
    break;
  }
  if (!sc.vehicle) return false;
  sc.controls = e.FindObjectOfType<MobileControls>();
  sc.front = sc.vehicle->transform().Find("FrontSensor");
  sc.rear = sc.vehicle->transform().Find("RearSensor");
  return true;
}

bool TestOver() {
  // The road test waits frozen behind its start panel; it is over once its test drive has ended.
  if (CarInformation* ci = CarInformation::Instance()) return !ci->m_IsRoad_Test();
  if (Engine::Get().TimeScale() == 0) return true;
  if (ScoreManager* sm = ScoreManager::Instance()) {
    if (sm->m_ObjWin && sm->m_ObjWin->activeSelf()) return true;
    if (sm->m_ObjLose && sm->m_ObjLose->activeSelf()) return true;
  }
  if (CarState* cs = CarState::Instance()) {
    if (cs->m_ObjectLose && cs->m_ObjectLose->activeSelf()) return true;
    if (cs->m_carController && !cs->m_carController->canControl) return true;
  }
  return false;
}

// A first-play help page lies over the controls: a player reads it and presses its button before
// driving, and the test's clocks stand until then.
void CloseHelpPage() {
  HelpUiPlay* help = HelpUiPlay::Shown();
  GameObject* page = help ? help->ShownPage() : nullptr;
  Transform* next = page ? page->transform().Find("Box/Btn_Next") : nullptr;
  if (Button* b = next ? next->gameObject().GetComponent<Button>() : nullptr) b->Press();
}

std::string Fmt(Vec2 p) {
  std::ostringstream s;
  s.setf(std::ios::fixed);
  s.precision(1);
  s << "(" << p.x << ", " << p.y << ")";
  return s.str();
}

class Driver {
 public:
  Driver(Runner& r, const Route& route, const AutopilotOptions& o) : runner_(r), route_(route), opt_(o) {}

  std::string Run();

 private:
  // One frame with the inputs set; false once the test is over or time is up.
  bool Frame();
  bool Wait(double seconds);
  bool Press(DriverAction a);
  bool SetIndicator(const std::string& value);
  bool SetHazard(bool on);
  bool Drive(const RouteLeg& leg, bool stopAtEnd);
  bool CheckCourse(const RouteLeg& leg);
  void Trace();

  float Wheelbase() const { return sc_.vehicle->params.wheelbase; }
  Vec2 RearAxle() const { return XZ(sc_.vehicle->transform().TransformPoint({0, 0, sc_.vehicle->params.RearAxleZ()})); }
  float Heading() const { return HeadingOf(XZ(sc_.vehicle->transform().forward())); }
  float MaxAccel() const {
    const auto& p = sc_.vehicle->params;
    int g = std::clamp(sc_.vehicle->currentGear(), 1, int(p.gears.size()));
    float ratio = sc_.vehicle->gear == GearSelect::R ? p.reverseRatio : p.gears[size_t(g - 1)];
    return p.maxTorque * ratio * p.finalDrive / p.wheelRadius / p.mass;
  }

  Runner& runner_;
  const Route& route_;
  AutopilotOptions opt_;
  Scene sc_;
  float gas_ = 0, brake_ = 0, steer_ = 0;
  bool handbrake_ = false;
  float integral_ = 0;
  double elapsed_ = 0, lastTrace_ = 0;
  bool over_ = false, timeUp_ = false;
  // The danger signal: 0 none, 1 stopping, 2 standing with hazard lights, 3 done.
  int danger_ = 0;
  double dangerStood_ = 0;
  bool hazardByDanger_ = false;
};

bool Driver::Frame() {
  DriverInput::SetScripted(gas_, brake_, steer_, handbrake_);
  runner_.Frame();
  elapsed_ += runner_.dt();
  CloseHelpPage();
  if (opt_.trace && elapsed_ - lastTrace_ >= 1.0) {
    lastTrace_ = elapsed_;
    Trace();
  }
  if (TestOver()) over_ = true;
  if (elapsed_ >= opt_.maxSeconds) timeUp_ = true;
  if (!sc_.vehicle) over_ = true;
  return !over_ && !timeUp_;
}

void Driver::Trace() {
  if (!sc_.vehicle) return;
  std::ostringstream s;
  s.setf(std::ios::fixed);
  s.precision(2);
  Vec3 p = sc_.vehicle->transform().position();
  s << "autopilot: at (" << p.x << ", " << p.y << ", " << p.z << ") heading " << Heading() << " speed "
    << sc_.vehicle->speed() << " km/h";
  Log(s.str());
}

bool Driver::Wait(double seconds) {
  gas_ = 0;
  brake_ = 1;
  const double until = elapsed_ + seconds;
  while (elapsed_ + 1e-9 < until)
    if (!Frame()) return false;
  return true;
}

bool Driver::Press(DriverAction a) {
  DriverInput::Press(a);
  return Frame();
}

bool Driver::SetIndicator(const std::string& value) {
  VehicleController* v = sc_.vehicle.Get();
  if (!v) return false;
  const IndicatorMode m = v->indicatorsOn;
  if (value == "left" && m != IndicatorMode::Left) return Press(DriverAction::IndicatorLeft);
  if (value == "right" && m != IndicatorMode::Right) return Press(DriverAction::IndicatorRight);
  if (value == "off") {
    if (m == IndicatorMode::Left) return Press(DriverAction::IndicatorLeft);
    if (m == IndicatorMode::Right) return Press(DriverAction::IndicatorRight);
  }
  return true;
}

bool Driver::SetHazard(bool on) {
  VehicleController* v = sc_.vehicle.Get();
  if (!v) return false;
  if (on != (v->indicatorsOn == IndicatorMode::All)) return Press(DriverAction::Hazard);
  return true;
}

bool Driver::CheckCourse(const RouteLeg& leg) {
  // A path that runs over the pavement or off the ground leaves the course.
  for (size_t i = 0; i < leg.path.size(); ++i) {
    size_t j = std::min(i + 1, leg.path.size() - 1);
    Vec2 a = leg.path[i], b = leg.path[j];
    int n = std::max(1, int(Vec2::Distance(a, b) / 1.0f));
    for (int k = 0; k <= n; ++k) {
      Vec2 q = a + (b - a) * (float(k) / float(n));
      RaycastHit hit;
      if (!Physics::Raycast({q.x, 20, q.y}, {0, -1, 0}, hit, 40, LayerBit(CourseLayer::Default))) {
        Log("autopilot: route '" + route_.name + "' leg '" + leg.id + "' leaves the course at " + Fmt(q) +
            ": there is no ground");
        return false;
      }
      if (Physics::Raycast({q.x, 20, q.y}, {0, -1, 0}, hit, 40, LayerBit(CourseLayer::Wheel)) &&
          hit.gameObject()->CompareTag("ViaHe")) {
        Log("autopilot: route '" + route_.name + "' leg '" + leg.id + "' leaves the course at " + Fmt(q) + " over '" +
            hit.gameObject()->name() + "'");
        return false;
      }
    }
  }
  return true;
}

bool Driver::Drive(const RouteLeg& leg, bool stopAtEnd) {
  Path path(leg.path);
  VehicleController* v = sc_.vehicle.Get();
  const bool rev = leg.reverse;
  // Into the right gear, standing.
  const GearSelect want = rev ? GearSelect::R : GearSelect::D;
  if (v->gear != want) {
    while (sc_.vehicle->speed() > 0.3f) {
      gas_ = 0;
      brake_ = 1;
      if (!Frame()) return false;
    }
    for (int i = 0; i < 3 && sc_.vehicle->gear != want; ++i)
      if (!Press(DriverAction::Gear)) return false;
    if (sc_.vehicle->gear != want && sc_.controls) {
      // The one gear key goes between D and R; N needs its button.
      if (Button* b = (want == GearSelect::D ? sc_.controls->gearD : sc_.controls->gearR).Get()) b->Press();
      if (!Frame()) return false;
    }
  }

  struct Ev {
    const RouteEvent* e;
    float station;
    bool done = false;
    double stood = 0;
    Traffic_Light_After* light = nullptr;
    Ref<SingleLightSign> head;  // a signal head of the road
    bool committed = false;     // too close to stop when the light changed: drives on
  };
  std::vector<Ev> evs;
  {
    for (auto& e : leg.events) {
      size_t h = 0;  // searched over the whole path
      float st = path.Project(e.at, h, 0, int(path.p.size()));
      if (e.kind == "stop") st += e.shift;
      Ev ev{&e, st};
      if (e.kind == "light")
        if (GameObject* go = Engine::Get().Find(e.light)) {
          ev.light = go->GetComponent<Traffic_Light_After>();
          ev.head = go->GetComponent<SingleLightSign>();
        }
      evs.push_back(ev);
    }
    std::stable_sort(evs.begin(), evs.end(), [](const Ev& a, const Ev& b) { return a.station < b.station; });
  }
  const float rearToFront = v->params.length * 0.5f - v->params.RearAxleZ();
  const float rearToBack = v->params.length * 0.5f + v->params.RearAxleZ();
  float legSpeed = leg.speed;
  float offset = 0;
  size_t hintRear = 0, hintFront = 0, hintBack = 0;
  integral_ = 0;
  bool holdHandbrake = false;

  for (;;) {
    VehicleController* veh = sc_.vehicle.Get();
    if (!veh) return false;
    const Vec2 rear = RearAxle();
    const float sRear = path.Project(rear, hintRear, 8, 40);
    const Vec2 frontPt = sc_.front ? XZ(sc_.front->position()) : rear + Dir(Heading()) * rearToFront;
    const Vec2 backPt = sc_.rear ? XZ(sc_.rear->position()) : rear - Dir(Heading()) * rearToBack;
    if (hintFront < hintRear) hintFront = hintRear;
    if (hintBack < hintRear) hintBack = hintRear;
    const float sFront = path.Project(frontPt, hintFront, 8, 60);
    const float sBack = rev ? path.Project(backPt, hintBack, 8, 60) : sRear - rearToBack;
    const float moving = veh->forwardSpeed() * (rev ? -1.0f : 1.0f);  // along the path, m/s
    const bool standing = veh->speed() < 0.15f;
    const float dt = float(runner_.dt());

    // The danger signal: an emergency stop, hazard lights, and on once it is over.
    PlayerCheck* pc = PlayerCheck::Instance();
    const bool alarm = pc && pc->m_isDangerCheck;
    if (route_.danger.stop) {
      if (danger_ == 0 && alarm) danger_ = 1;
      if (danger_ == 1 && standing) {
        danger_ = 2;
        dangerStood_ = 0;
        if (opt_.hazard && route_.danger.hazard) {
          hazardByDanger_ = true;
          gas_ = 0, brake_ = 1;
          if (!SetHazard(true)) return false;
        }
      }
      if (danger_ == 2) {
        dangerStood_ += dt;
        if (!alarm && dangerStood_ > 0.5) {
          danger_ = 3;
          if (hazardByDanger_ && route_.danger.hazardOff) {
            gas_ = 0, brake_ = 1;
            if (!SetHazard(false)) return false;
          }
        }
      }
      if (danger_ == 3 && alarm) danger_ = 1;  // signalled again: stop again
    }

    // Events the sensors have reached.
    float target = legSpeed;  // km/h
    float stopAt = 1e9f;      // station (of the sensor) to stand at
    float stopSensor = 0;     // that sensor's station now
    bool hold = danger_ == 1 || danger_ == 2;
    for (auto& ev : evs) {
      if (ev.done) continue;
      const RouteEvent& e = *ev.e;
      const bool useRear = rev || e.sensor == "rear";
      const float sSensor = useRear ? sBack : sFront;
      const bool reached = sSensor >= ev.station - 0.02f;
      if (e.kind == "stop") {
        const bool skip = e.habit == "stops" && !opt_.stops;
        if (skip) {
          if (reached) ev.done = true;
          continue;
        }
        if (stopAt > 1e8f) {
          stopAt = ev.station;
          stopSensor = sSensor;
        }
        if (reached || (sSensor > ev.station - 0.3f && standing)) {
          if (standing) {
            ev.stood += dt;
            if (e.slope && ev.stood > 0.3 && ev.stood < e.hold) holdHandbrake = true;
            if (ev.stood >= e.hold) {
              ev.done = true;
              stopAt = 1e9f;
            }
          }
        }
        if (!ev.done) break;  // nothing past a stop counts until it is made
        continue;
      }
      if (e.kind == "light" && ev.head) {
        // A road light: the careful driver goes on green, and on yellow only when too close to stop.
        if ((e.habit == "stops" && !opt_.stops) || sSensor >= ev.station + 0.5f) {
          ev.done = true;
          continue;
        }
        const float dist = ev.station - sSensor;
        const float v = std::max(0.0f, moving);
        const LightSignNow shown = ev.head->m_NowState_Sign();
        bool go = ev.committed || shown == LightSignNow::Green ||
                  (shown == LightSignNow::Yellow && v > 0.5f && dist < v * v / (2 * 2.5f));
        if (go && dist < std::max(1.0f, v * v / (2 * 3.0f))) ev.committed = true;
        if (!go && stopAt > 1e8f) {
          stopAt = ev.station;
          stopSensor = sSensor;
        }
        if (!go) break;
        continue;
      }
      if (e.kind == "light") {
        Traffic_Light_After* light = ev.light;
        if (!light) {
          Log("autopilot: route '" + route_.name + "' waits at the light '" + e.light + "', which is not in the scene");
          ev.done = true;
          continue;
        }
        // Past the line once the front is clearly over it.
        if (sSensor >= ev.station + 0.5f) {
          ev.done = true;
          continue;
        }
        bool go;
        if (e.mode == "red")
          go = !light->m_canMove;
        else
          go = light->m_canMove && light->m_time >= e.need;
        if (!go && stopAt > 1e8f) {
          stopAt = ev.station;
          stopSensor = sSensor;
        }
        if (!go) break;
        continue;
      }
      if (!reached) continue;
      ev.done = true;
      if (e.kind == "speed")
        legSpeed = e.number;
      else if (e.kind == "offset")
        offset = e.number;
      else if (e.kind == "indicator") {
        if (opt_.indicators || e.habit != "indicators")
          if (!SetIndicator(e.value)) return false;
      } else if (e.kind == "hazard") {
        if (opt_.hazard || e.habit != "hazard")
          if (!SetHazard(e.value == "on")) return false;
      }
    }

    // Road users ahead on the path: stand well behind them.
    if (!rev)
      if (const TrafficManager* tm = TrafficManager::Instance()) {
        const float look = 12 + moving * moving / (2 * 2.5f);
        for (const TrafficManager::Agent& a : tm->Agents()) {
          size_t h = hintFront;
          const Vec2 at = XZ(a.position);
          const float st = path.Project(at, h, 0, int(look * 4) + 8);
          if (st <= sFront - 0.5f || st > sFront + look) continue;
          const float lateral = Vec2::Distance(path.At(st), at);
          if (lateral > a.halfWidth + veh->params.width / 2 + (a.pedestrian ? 0.9f : 0.35f)) continue;
          const float standAt = st - a.halfLength - (a.pedestrian ? 3.0f : 2.5f);
          if (standAt < stopAt || stopAt > 1e8f) {
            stopAt = std::min(stopAt, standAt);
            stopSensor = sFront;
          }
        }
      }

    // Speed: the leg's, slower in bends and to come to rest where it must.
    float vWant = target * float(opt_.speed) / 3.6f;
    const float bendAhead = path.MaxCurvature(hintRear, 4 + std::fabs(moving) * 2);
    if (bendAhead > 1e-3f) vWant = std::min(vWant, std::sqrt(1.3f / bendAhead));
    auto approach = [&](float dist) {
      if (dist <= 0.03f) return 0.0f;
      return std::max(std::min(0.6f, dist), std::sqrt(2 * 0.9f * std::max(0.0f, dist - 0.05f)));
    };
    if (stopAt < 1e8f) vWant = std::min(vWant, approach(stopAt - stopSensor));
    const bool lastBit = stopAtEnd || rev;
    if (lastBit) vWant = std::min(vWant, approach(path.length() - sRear));
    if (hold) vWant = 0;

    // Pedals.
    if (vWant <= 0.001f) {
      gas_ = 0;
      brake_ = danger_ == 1 ? 1.0f : (standing ? 1.0f : std::clamp(0.5f + moving, 0.3f, 1.0f));
      integral_ = 0;
    } else {
      const float err = vWant - moving;
      integral_ = Clamp(integral_ + err * dt, -2, 2);
      const Vec3 fwd = veh->transform().forward();
      const float slopeAcc = 9.81f * fwd.y * (rev ? -1.0f : 1.0f);
      float a = 1.2f * err + 0.4f * integral_ + slopeAcc + 0.2f;
      // With the gas released the gearbox still creeps or brakes with the engine; the pedals
      // make up the difference: the gas blends from that toward full drive, the brake works
      // against it.
      const float idle = veh->closedThrottleDrive() * (rev ? -1.0f : 1.0f) / veh->params.mass;
      if (a >= idle) {
        gas_ = Clamp((a - idle) / std::max(0.5f, MaxAccel() - idle), 0, 1);
        brake_ = 0;
      } else {
        gas_ = 0;
        brake_ = Clamp((idle - a) / (veh->params.brakeForce / veh->params.mass), 0, 1);
      }
    }
    handbrake_ = holdHandbrake && standing && vWant <= 0.001f;
    holdHandbrake = false;

    // Steering: pure pursuit on the rear axle, toward a point ahead on the (offset) path.
    const float ld = std::max(rev ? 2.2f : 3.0f, 2.0f + std::fabs(moving) * 0.6f);
    float hGoal;
    Vec2 goal = path.At(sRear + ld, &hGoal);
    if (offset != 0) goal = goal + RightOf(hGoal) * offset;
    const float motionHeading = Heading() + (rev ? 180.0f : 0.0f);
    const float alpha = DeltaAngle(motionHeading, HeadingOf(goal - rear)) * kDeg2Rad;
    const float delta = std::atan2(2 * Wheelbase() * std::sin(alpha), ld) * kRad2Deg;
    steer_ = Clamp((rev ? -delta : delta) / veh->params.maxSteerDeg, -1, 1);

    // The leg ends once the rear axle has come to its end (and stands, where it must); a leg
    // backwards into a bay ends with its stop there.
    const bool atEnd = sRear >= path.length() - (lastBit ? 0.08f : 0.0f);
    bool pending = false, anyStop = false;
    for (auto& ev : evs) {
      if (ev.e->kind != "stop" || (ev.e->habit == "stops" && !opt_.stops)) continue;
      anyStop = true;
      if (!ev.done) pending = true;
    }
    if (atEnd && (!lastBit || standing) && !pending) break;
    if (rev && anyStop && !pending) break;
    if (!Frame()) return false;
  }
  return true;
}

std::string Driver::Run() {
  if (!FindScene(sc_)) {
    Log("autopilot: there is no vehicle to drive in this scene");
    return "no vehicle";
  }
  for (auto& step : route_.steps)
    if (step.IsLeg() && !CheckCourse(step.leg)) return "route leaves the course";

  for (size_t i = 0; i < route_.steps.size(); ++i) {
    const RouteStep& step = route_.steps[i];
    bool ok = true;
    if (step.IsLeg()) {
      bool nextIsLeg = false, nextReverse = false;
      for (size_t j = i + 1; j < route_.steps.size(); ++j)
        if (route_.steps[j].IsLeg()) {
          nextIsLeg = true;
          nextReverse = route_.steps[j].leg.reverse;
          break;
        }
      const bool stopAtEnd = !nextIsLeg || nextReverse != step.leg.reverse;
      ok = Drive(step.leg, stopAtEnd);
    } else if (step.action == "belt") {
      if (opt_.belt || step.habit != "belt") ok = Press(DriverAction::SeatBelt);
    } else if (step.action == "engine") {
      ok = Press(DriverAction::Engine);
    } else if (step.action == "indicator") {
      if (opt_.indicators || step.habit != "indicators") ok = SetIndicator(step.value);
    } else if (step.action == "hazard") {
      if (opt_.hazard || step.habit != "hazard") ok = SetHazard(step.value == "on");
    } else if (step.action == "wait") {
      ok = Wait(step.seconds);
    } else if (step.action == "gear") {
      // The gear buttons, as the player presses them.
      Button* b = nullptr;
      if (MobileControls* mc = sc_.controls.Get())
        b = (step.value == "N" ? mc->gearN : step.value == "R" ? mc->gearR : mc->gearD).Get();
      if (b) b->Press();
      ok = Frame();
    } else if (step.action == "start") {
      // The start panel of the road test: its one button.
      Button* b = nullptr;
      if (UI_View_RoadTest* view = UI_View_RoadTest::Instance())
        if (GameObject* panel = view->_Infor_Start.Get()) b = panel->GetComponentInChildren<Button>();
      if (b)
        b->Press();
      else
        Log("autopilot: route '" + route_.name + "' starts at the start panel, which is not up");
      ok = Frame();
    } else {
      Log("autopilot: route '" + route_.name + "' has the unknown action '" + step.action + "'");
    }
    if (!ok) break;
  }
  gas_ = 0;
  brake_ = 1;
  steer_ = 0;
  std::string why = over_ ? "test over" : timeUp_ ? "time up" : "route done";
  if (!over_ && !timeUp_) {
    // Come to rest at the end of the route.
    for (int i = 0; i < 600 && sc_.vehicle && sc_.vehicle->speed() > 0.1f; ++i)
      if (!Frame()) break;
  }
  DriverInput::ReleaseScripted();
  return why;
}

}  // namespace

std::string DriveRoute(Runner& runner, const Route& route, const AutopilotOptions& options) {
  Driver d(runner, route, options);
  return d.Run();
}

std::string ActiveVehicleKind() {
  Engine* e = Engine::Current();
  if (!e) return {};
  for (auto* v : e->FindObjectsOfType<VehicleController>()) return v->params.name;
  return {};
}

}  // namespace app
