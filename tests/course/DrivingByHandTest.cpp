// Driving as a person does, with the keys and the automatic gearbox, on the real course: the car
// creeps at a walking pace in D and R and the brake holds it, lifting the gas slows it to that
// pace, on the slope the creep holds it and a handbrake start does not roll back, the stops of
// exercises 2 and 3 are made by keys alone, and the countdown stands while the player cannot drive.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/Sim.h"

using testing_support::SimResult;
using testing_support::SimSession;

namespace {

struct Sample {
  double t;
  double x, y, z;
  double speed, forward;
};

// The vehicle's state at each `inspect` of it.
std::vector<Sample> Samples(const SimResult& r, const std::string& vehicle) {
  std::vector<Sample> out;
  for (auto& e : r.Of("inspect")) {
    if (e["path"] != vehicle || !e.contains("vehicle")) continue;
    const auto& p = e["position"];
    out.push_back({e["t"], p[0], p[1], p[2], e["vehicle"]["speed"], e["vehicle"]["forwardSpeed"]});
  }
  return out;
}

// `n` looks at the vehicle, `every` seconds apart.
std::string Watch(const std::string& vehicle, int n, double every) {
  std::string s;
  for (int i = 0; i < n; ++i) s += "wait " + std::to_string(every) + "\ninspect " + vehicle + "\n";
  return s;
}

struct Vehicle {
  const char* name;
  bool truck;
  std::string Choose() const { return std::string("set GameManager.m_isTruck ") + (truck ? "true" : "false") + "\n"; }
};
const Vehicle kVehicles[] = {{"Car", false}, {"Truck", true}};

// ---- the gearbox ----

TEST(Gearbox, InDAndRWithoutAPedalTheVehicleCreepsAtAWalkingPaceAndTheBrakeKeyHoldsIt) {
  for (const Vehicle& v : kVehicles) {
    SCOPED_TRACE(v.name);
    SimSession sim;
    // Free drive: the course's long straight, level, no examiner.
    const std::string V = v.name;
    auto r = sim.Run(v.Choose() + "load 5\nframes 3\npress Enter\nrelease Enter\npress G\nrelease G\nwait 5\n" +
                     Watch(V, 7, 0.5) + "press S\nwait 2\ninspect " + V + "\nwait 3\ninspect " + V +
                     "\npress G\nrelease G\nrelease S\nwait 5\n" + Watch(V, 7, 0.5) + "press S\nwait 2\ninspect " + V +
                     "\nwait 3\ninspect " + V + "\n");
    ASSERT_EQ(r.status, 0) << r.errors;
    auto s = Samples(r, V);
    ASSERT_EQ(s.size(), 18u);
    for (int i = 0; i < 7; ++i) {
      EXPECT_GE(s[i].speed, 4) << "D, " << s[i].t << " s";
      EXPECT_LE(s[i].speed, 8) << "D, " << s[i].t << " s";
      EXPECT_GT(s[i].forward, 0) << "D creeps forward";
    }
    EXPECT_LT(s[7].speed, 0.1) << "the brake brings it to rest";
    EXPECT_LT(s[8].speed, 0.1) << "and keeps it there";
    EXPECT_NEAR(s[8].z, s[7].z, 0.02);
    for (int i = 9; i < 16; ++i) {
      EXPECT_GE(s[i].speed, 4) << "R, " << s[i].t << " s";
      EXPECT_LE(s[i].speed, 8) << "R, " << s[i].t << " s";
      EXPECT_LT(s[i].forward, 0) << "R creeps backwards";
    }
    EXPECT_LT(s[16].speed, 0.1);
    EXPECT_LT(s[17].speed, 0.1);
    EXPECT_NEAR(s[17].z, s[16].z, 0.02);
    EXPECT_EQ(r.Texts("HUD/Controls/Gear/Text"), (std::vector<std::string>{"D", "R"}));
  }
}

TEST(Gearbox, LiftingTheGasBrakesWithTheEngineDownToTheCreepButNeutralCoasts) {
  for (const Vehicle& v : kVehicles) {
    SCOPED_TRACE(v.name);
    const std::string V = v.name;
    struct Case {
      const char* what;
      const char* after;  // once the gas is let go
      double lo, hi;      // the speed 12 s later, km/h
    } cases[] = {{"in D", "", 4, 8}, {"in N", "gear N\n", 12, 200}};
    for (auto& c : cases) {
      SimSession sim;
      auto r = sim.Run(v.Choose() +
                       "load 5\nframes 3\npress Enter\nrelease Enter\npress G\nrelease G\npress Up\nwait 2\ninspect " +
                       V + "\n" + c.after + "release Up\nwait 12\ninspect " + V + "\n");
      ASSERT_EQ(r.status, 0) << r.errors;
      auto s = Samples(r, V);
      ASSERT_EQ(s.size(), 2u);
      EXPECT_GT(s[0].speed, 18) << c.what << ": two seconds of gas";
      EXPECT_GE(s[1].speed, c.lo) << c.what;
      EXPECT_LE(s[1].speed, c.hi) << c.what;
    }
  }
}

// A learner finds the vehicle parked in N: starting the engine moves nothing, in the course and on
// the road alike, until D is selected with the brake held; then it creeps off.
TEST(Gearbox, AParkedVehicleStandsAfterTheEngineStartsUntilTheDriverSelectsD) {
  struct Scene {
    const char* what;
    std::string open;
  } scenes[] = {
      {"course, exercise 1",
       "set GameManager.m_PathSelect 1\npref set Car1 int 0\npref set Truck1 int 0\nload 2\n"
       "frames 3\nclick HUD/StartHelp/Btn_Close\n"},
      {"road test", "load 6\nframes 3\nclick HUD/InforStart/Box/Btn_Start\n"},
  };
  for (const Scene& sc : scenes)
    for (const Vehicle& v : kVehicles) {
      SCOPED_TRACE(std::string(sc.what) + ", " + v.name);
      const std::string V = v.name;
      SimSession sim;
      auto r = sim.Run(v.Choose() + sc.open + "inspect " + V + "\npress Enter\nrelease Enter\nwait 5\ninspect " + V +
                       "\npress S\npress G\nrelease G\nwait 0.5\nrelease S\nwait 4\ninspect " + V + "\n");
      ASSERT_EQ(r.status, 0) << r.errors;
      auto s = Samples(r, V);
      ASSERT_EQ(s.size(), 3u);
      auto gears = r.Of("inspect");
      EXPECT_EQ(gears[1]["vehicle"]["gear"], "N");
      EXPECT_EQ(gears[1]["vehicle"]["engine"], true);
      EXPECT_LT(s[1].speed, 0.1) << "5 s after the engine started";
      EXPECT_NEAR(s[1].z, s[0].z, 0.02);
      for (auto& e : r.Of("text"))
        EXPECT_FALSE(e["path"] == "HUD/ScorePanel/Score" && e["t"].get<double>() <= s[1].t)
            << "deducted while standing with the engine on: " << e.dump();
      EXPECT_EQ(gears[2]["vehicle"]["gear"], "D");
      EXPECT_GE(s[2].speed, 4) << "D creeps off";
      EXPECT_GT(s[2].forward, 0);
    }
}

// On the course's 10 % slope, reached in free drive: standing in D without a pedal, the creep holds
// the vehicle; a start with the handbrake on, gas, then the handbrake off does not roll back; in N
// the slope wins.
TEST(Gearbox, OnTheCourseSlopeTheCreepHoldsAndAHandbrakeStartDoesNotRollBack) {
  struct Case {
    Vehicle v;
    const char* gas;
    const char* seconds;  // of gas from the start to reach the slope
  } cases[] = {{kVehicles[0], "0.3", "7"}, {kVehicles[1], "0.35", "9"}};
  for (auto& c : cases) {
    SCOPED_TRACE(c.v.name);
    const std::string V = c.v.name;
    SimSession sim;
    auto r = sim.Run(c.v.Choose() + "load 5\nframes 3\nengine\ngear D\ninput gas " + c.gas + "\nwait " + c.seconds +
                     "\ninput gas 0\nwait 10\ninput brake 1\nwait 2\ninspect " + V +
                     // brake released, no pedal
                     "\ninput brake 0\n" + Watch(V, 10, 0.5) +
                     // handbrake on, gas, handbrake off
                     "input brake 1\nwait 1\ninput handbrake on\ninput brake 0\nwait 1\ninspect " + V +
                     "\ninput gas 0.4\nwait 0.3\ninput handbrake off\n" + Watch(V, 20, 0.1) +
                     // neutral, brake released
                     "input gas 0\ninput brake 1\nwait 2\ngear N\ninspect " + V + "\ninput brake 0\nwait 5\ninspect " +
                     V + "\n");
    ASSERT_EQ(r.status, 0) << r.errors;
    auto s = Samples(r, V);
    ASSERT_EQ(s.size(), 34u);
    const Sample& stood = s[0];
    ASSERT_GT(stood.y, 0.3) << "standing on the slope, at z " << stood.z;
    ASSERT_LT(stood.z, 92) << "below its top";
    ASSERT_LT(stood.speed, 0.1);
    double lowest = stood.z;
    for (int i = 1; i <= 10; ++i) lowest = std::min(lowest, s[i].z);
    EXPECT_GT(lowest, stood.z - 0.5) << "rolled back in 5 s without a pedal";
    EXPECT_LT(s[10].speed, 3) << "holds or moves very slowly";

    const Sample& held = s[11];
    lowest = held.z;
    for (int i = 12; i < 32; ++i) lowest = std::min(lowest, s[i].z);
    EXPECT_GT(lowest, held.z - 0.5) << "rolled back pulling away";
    EXPECT_GT(s[31].z, held.z + 1) << "pulled away up the slope";

    EXPECT_LT(s[33].z, s[32].z - 1) << "in N the vehicle rolls back down";
  }
}

// ---- by keys alone ----

TEST(KeysOnly, ATapOfTheGasIsGentleAndThreeSecondsHeldAreBrisk) {
  for (const Vehicle& v : kVehicles) {
    SCOPED_TRACE(v.name);
    const std::string V = v.name;
    SimSession sim;
    auto r = sim.Run(v.Choose() +
                     "load 5\nframes 3\npress S\npress Enter\nrelease Enter\npress G\nrelease G\nwait 1\nrelease S\n" +
                     "press Up\nwait 0.12\nrelease Up\n" + Watch(V, 12, 0.5) + "press S\nwait 2\nrelease S\n" +
                     "press Up\nwait 3\ninspect " + V + "\n");
    ASSERT_EQ(r.status, 0) << r.errors;
    auto s = Samples(r, V);
    ASSERT_EQ(s.size(), 13u);
    double fastest = 0;
    for (int i = 0; i < 12; ++i) fastest = std::max(fastest, s[i].speed);
    EXPECT_LT(fastest, 8) << "after a tap of the gas";
    EXPECT_GT(s[12].speed, 25) << "after 3 s on the gas key";
  }
}

// A new player's way through the stop exercises: a light pedal (Shift) or the creep up to the line,
// the brake key inside the zone, on the slope the handbrake, gas, handbrake off.
TEST(KeysOnly, ExercisesTwoAndThreeStopInTheirZonesAndPullAwayWithoutADeduction) {
  auto forExercise = [](char n) {
    const std::string e(1, n);
    return "set GameManager.m_PathSelect " + e + "\nset GameManager.m_nowCase " + e + "\npref set Car" + e +
           " int 0\nload \"DoDare PathSelect\"\nframes 3\npress B\nrelease B\npress Enter\nrelease Enter\npress "
           "G\nrelease G\n";
  };
  struct Case {
    const char* what;
    char exercise;
    std::string drive;
  } cases[] = {
      {"exercise 2: a light pedal, the creep, the brake at the line", '2',
       "press Shift\npress Up\nwait 2\nrelease Up\nrelease Shift\nwait 10.55\npress S\nwait 3\ninspect Car\n"
       "release S\npress Up\nwait 1\nrelease Up\nwait 6\n"},
      {"exercise 3: up the slope on the creep, the brake in the zone, a handbrake start", '3',
       "press Shift\npress Up\nwait 1.5\nrelease Up\nrelease Shift\nwait 18.2\npress S\nwait 2\ninspect Car\n"
       "press Space\nrelease S\nwait 1\ninspect Car\npress Up\nwait 0.4\nrelease Space\n" +
           Watch("Car", 10, 0.1) + "wait 1\nrelease Up\nwait 5\n"},
  };
  for (auto& c : cases) {
    SimSession sim;
    auto r = sim.Run(forExercise(c.exercise) + c.drive);
    ASSERT_EQ(r.status, 0) << c.what << ": " << r.errors;
    EXPECT_TRUE(r.Played("CoiXe")) << c.what << ": the horn of a correct stop";
    EXPECT_TRUE(r.Faults().empty()) << c.what << ": " << (r.Faults().empty() ? "" : r.Faults().front());
    EXPECT_EQ(r.Texts("HUD/ScorePanel/Score").size(), 0u) << c.what << ": the score never changed";
    EXPECT_TRUE(r.Shown("HUD/Win")) << c.what;
    auto s = Samples(r, "Car");
    ASSERT_FALSE(s.empty());
    EXPECT_LT(s[0].speed, 0.1) << c.what << ": standing at the stop";
    if (c.exercise == '3') {
      ASSERT_EQ(s.size(), 12u);
      double lowest = s[1].z;
      for (size_t i = 2; i < s.size(); ++i) lowest = std::min(lowest, s[i].z);
      EXPECT_GT(lowest, s[1].z - 0.5) << "rolled back pulling away";
    }
  }
}

// ---- a fair clock ----

TEST(FairClock, TheCountdownStandsBehindTheFirstPlayHelpAResultPanelAndAnAd) {
  SimSession sim;
  sim.settings = {"ads.fill=always", "ads.headless_auto_close_seconds=-1"};
  // Exercise 2 alone counts down from the start; its help page comes first, on the first visit.
  auto help = sim.Run(
      "set GameManager.m_PathSelect 2\nset GameManager.m_nowCase 2\nload \"DoDare PathSelect\"\nwait 10\n"
      "click HUD/Help/Pages/Page0/Box/Btn_Next\nwait 3\n");
  ASSERT_EQ(help.status, 0) << help.errors;
  ASSERT_TRUE(help.Shown("HUD/Help"));
  auto shown = help.Texts("HUD/TimePanel/Countdown");
  EXPECT_EQ(shown, (std::vector<std::string>{"4:59", "4:58", "4:57"})) << "5:00 for the 10 s of help, then on";

  // Won, the exercise's result panel stays up 10 s, then its button asks for an ad, up 10 s.
  auto won = sim.Run(
      "set GameManager.m_PathSelect 2\nload \"DoDare PathSelect\"\nautopilot exercise2\nwait 10\n"
      "click HUD/Win/Box/Buttons/Btn_Next\nwait 10\nad close\n");
  ASSERT_EQ(won.status, 0) << won.errors;
  ASSERT_EQ(won.RouteEnd(), "test over");
  double winAt = -1, adClosedAt = -1;
  for (auto& e : won.events) {
    if (e["ev"] == "active" && e["path"] == "HUD/Win" && e["on"] == true) winAt = e["t"];
    if (e["ev"] == "ad" && e["kind"] == "interstitial" && e["action"] == "closed") adClosedAt = e["t"];
  }
  ASSERT_GT(winAt, 0);
  ASSERT_GT(adClosedAt, winAt + 19) << "the ad was on screen";
  int changes = 0;
  for (auto& e : won.Of("text"))
    if (e["path"] == "HUD/TimePanel/Countdown" && e["t"] > winAt) ++changes;
  EXPECT_EQ(changes, 0) << "the countdown moved behind the win panel or the ad";
}

}  // namespace
