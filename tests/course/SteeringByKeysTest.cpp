// Exercise 4 of the car driven by the keys alone, as a learner does it: no autopilot, only presses
// and releases of the steering keys and Shift, decided every fifth of a second from where the car
// stands against its lane and from the on-screen wheel's lock. It has to take the bend on the way
// in, keep a wheel on the narrow wheel track and make the two right-angle turns without touching a
// line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "app/Route.h"
#include "platform/core/EventLog.h"
#include "platform/core/GameObject.h"
#include "platform/vehicle/VehicleController.h"
#include "shell/SteeringWheelControl.h"
#include "support/RunnerFixture.h"

namespace {

using eng::Vec2;

// The lane a learner follows: the middle of the exercise's road, as its route gives it (the rear
// axle's way), and where on it a point is.
struct Lane {
  std::vector<Vec2> p;
  explicit Lane(const app::Route& route) {
    std::vector<Vec2> corners;
    for (auto& step : route.steps)
      if (step.IsLeg()) corners.insert(corners.end(), step.leg.path.begin(), step.leg.path.end());
    for (size_t i = 0; i + 1 < corners.size(); ++i) {  // a point every 0.25 m
      const int n = std::max(1, int(Vec2::Distance(corners[i], corners[i + 1]) / 0.25f));
      for (int k = 0; k < n; ++k) p.push_back(corners[i] + (corners[i + 1] - corners[i]) * (float(k) / float(n)));
    }
    p.push_back(corners.back());
  }
  size_t Nearest(Vec2 q, size_t from) const {
    size_t best = from;
    for (size_t i = from; i < p.size() && i < from + 40; ++i)
      if (Vec2::Distance(p[i], q) < Vec2::Distance(p[best], q)) best = i;
    return best;
  }
  /// The point `ahead` metres on from point i (along its polyline).
  Vec2 Ahead(size_t i, float ahead) const {
    Vec2 at = p[i];
    for (size_t j = i + 1; j < p.size(); ++j) {
      const float d = Vec2::Distance(at, p[j]);
      if (d >= ahead) return at + (p[j] - at) * (ahead / d);
      ahead -= d;
      at = p[j];
    }
    return p.back();
  }
};

struct SteeringByKeys : testing_support::RunnerFixture {
  eng::EventCapture log;

  bool Shown(const char* path) {
    eng::GameObject* go = runner->engine().Find(path);
    return go && go->activeInHierarchy();
  }
  std::vector<std::string> Faults() const {
    std::vector<std::string> out;
    for (auto& e : log.Lines())
      if (e["ev"] == "text" && e["path"] == "HUD/ErrorPanel/Text" && e["text"] != "") out.push_back(e["text"]);
    return out;
  }
};

TEST_F(SteeringByKeys, ExerciseFoursBendWheelTrackAndRightAngleTurnsPassWithoutAFault) {
  app::Route route;
  ASSERT_TRUE(app::LoadRoute("exercise4", "car", route));
  const Lane lane(route);
  StartRun("steer-keys",
           "pref set Car4 int 0\nset GameManager.m_PathSelect 4\nset GameManager.m_nowCase 4\nload 2\nframes 3\n"
           "press B\nrelease B\npress Enter\nrelease Enter\npress G\nrelease G\n");
  auto* car = runner->engine().FindObjectOfType<eng::VehicleController>();
  auto* wheel = runner->engine().FindObjectOfType<SteeringWheelControl>();
  ASSERT_NE(car, nullptr);
  ASSERT_NE(wheel, nullptr);

  // The learner creeps in D without a pedal. Every 0.2 s: which way the car should point to stay
  // on the lane 3 m ahead, against the lock the on-screen wheel shows; a difference of more than a
  // tenth of the lock is worth a key, a small one a key with Shift.
  int held = 0;  // -1 left, 1 right
  bool fine = false;
  int presses = 0;
  float mostLock = 0;
  size_t at = 0;
  for (int look = 0; look < 5 * 120 && !Shown("HUD/Win") && !Shown("HUD/Lose"); ++look) {
    const eng::Transform& t = car->transform();
    const Vec2 rear{t.TransformPoint({0, 0, car->params.RearAxleZ()}).x,
                    t.TransformPoint({0, 0, car->params.RearAxleZ()}).z};
    at = lane.Nearest(rear, at);
    const Vec2 goal = lane.Ahead(at, 3);
    const float heading = std::atan2(t.forward().x, t.forward().z);
    const float alpha =
        eng::DeltaAngle(heading * eng::kRad2Deg, std::atan2(goal.x - rear.x, goal.y - rear.y) * eng::kRad2Deg);
    const float want = std::atan2(2 * car->params.wheelbase * std::sin(alpha * eng::kDeg2Rad), 3.0f) * eng::kRad2Deg /
                       car->params.maxSteerDeg;
    const float shown = wheel->wheelAngle / wheel->maximumSteeringAngle;
    mostLock = std::max(mostLock, std::fabs(shown));
    const float e = std::clamp(want, -1.0f, 1.0f) - shown;
    const int key = std::fabs(e) < 0.12f ? 0 : (e > 0 ? 1 : -1);
    const bool small = key != 0 && std::fabs(e) < 0.25f;
    std::string keys;
    if (key != held && held != 0) keys += std::string("release ") + (held > 0 ? "Right" : "Left") + "\n";
    if (small != fine) keys += std::string(small ? "press" : "release") + " Shift\n";
    if (key != held && key != 0) {
      keys += std::string("press ") + (key > 0 ? "Right" : "Left") + "\n";
      ++presses;
    }
    held = key;
    fine = small;
    Run(keys + "frames " + std::to_string(24 - std::count(keys.begin(), keys.end(), '\n')) + "\n");
  }
  EXPECT_TRUE(Shown("HUD/Win")) << "the exercise was completed";
  EXPECT_TRUE(Faults().empty()) << Faults().front();
  EXPECT_GT(mostLock, 0.6f) << "the right-angle turns need most of the lock";
  EXPECT_LT(presses, 150) << "a few key presses a second at most, as a person manages";
}

}  // namespace
