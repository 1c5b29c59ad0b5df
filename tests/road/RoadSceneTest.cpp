// The road test as a player meets it: the real road scene, driven by the autopilot and judged from
// the event log; and the scene's own life while nobody drives: lights, AI traffic, pedestrians.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "app/Runner.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/MeshRenderer.h"
#include "platform/resources/Resources.h"
#include "platform/traffic/TrafficManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "road/CarInformation.h"
#include "road/MultipleLightSign.h"
#include "road/RoadText.h"
#include "road/UI_View_RoadTest.h"
#include "shell/SceneManger.h"
#include "support/Sim.h"

using namespace eng;
using testing_support::SimResult;
using testing_support::SimSession;

namespace {

// Takes the first matching event in log order, so a message said twice gives its earlier time. A
// text that was not logged gives -1, and callers check for a positive time before doing arithmetic
// with it.
double TimeOf(const SimResult& r, const std::string& path, const std::string& text) {
  for (auto& e : r.events)
    if (e["ev"] == "text" && e["path"] == path && e["text"] == text) return e["t"].get<double>();
  return -1;
}

std::vector<std::string> Messages(const SimResult& r) {
  return r.Texts("HUD/MessageBox/Text");
}

// Compares the whole text, at any moment of the run. A message that merely contains the wanted
// words does not count.
bool Said(const SimResult& r, const std::string& text) {
  for (auto& m : Messages(r))
    if (m == text) return true;
  return false;
}

// The score panel logs no text until something is deducted, so an empty list stands for the full
// 20 marks and not for a missing panel.
std::string LastScore(const SimResult& r) {
  auto s = r.Texts("HUD/ScorePanel/Score");
  return s.empty() ? "20" : s.back();
}

// ---- driven by the autopilot ----

struct RoadDrive : ::testing::Test {
  SimSession sim;
  // Only the route gets its line end added here; before and after must bring their own.
  // Drive("road", "inspect Car\n") runs "load 6", "frames 2", "autopilot road" and "inspect Car",
  // in that order.
  SimResult Drive(const std::string& route, const std::string& after = "", const std::string& before = "") {
    return sim.Run(before + "load 6\nframes 2\nautopilot " + route + "\n" + after);
  }
};

TEST_F(RoadDrive, ACarefulDriveFromTheStartPanelToTheFinalStopPassesWithFullMarks) {
  struct Case {
    const char* vehicle;  // the garage's choice, which the road test drives
    const char* before;
  } cases[] = {{"Car", ""}, {"Truck", "set GameManager.m_isTruck true\n"}};
  // The truck is chosen in the before part, so the setting is already in place when scene 6 loads.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.vehicle);
    SimResult r = Drive("road", std::string("inspect ") + c.vehicle + "\n", c.before);
    ASSERT_EQ(r.status, 0) << r.errors;
    // The chosen vehicle's object must be the active one, which shows that the drive was made with
    // it and not with the other row's vehicle.
    EXPECT_EQ(r.Last("inspect")["active"], true);
    EXPECT_EQ(r.RouteEnd(), "test over");
    EXPECT_TRUE(r.Shown("HUD/Win"));
    EXPECT_FALSE(r.Shown("HUD/Lose"));
    EXPECT_EQ(r.Texts("HUD/Win/Box/Score").back(), "20/20");
    EXPECT_EQ(r.Texts("HUD/Win/Box/Title").back(), RoadText::TieuDeDo);
    EXPECT_TRUE(r.Texts("HUD/ScorePanel/Score").empty()) << "nothing was ever deducted, the final stop included";
    EXPECT_TRUE(Said(r, RoadText::HoanThanhQuangDuong));
    EXPECT_TRUE(r.Played("TingTong"));
    EXPECT_TRUE(r.Played("HoanThanhBaiThi"));
    EXPECT_FALSE(r.Played("banDaThiTruot"));
    // The start was frozen until the panel's button, and the drive took about a kilometre.
    EXPECT_EQ(r.Of("timescale").front()["value"], 0.0);
    EXPECT_EQ(r.Last("timescale")["value"], 1.0);
    EXPECT_EQ(r.Texts("HUD/DistancePanel/Distance").back().substr(0, 1), "2");
  }
}

TEST_F(RoadDrive, EachFaultCostsWhatTheExaminerSays) {
  // The scores are what is left of 20: a bare start costs 4 and leaves 16, a missing turn signal
  // costs 2 and leaves 18, and a failing fault leaves 0.
  struct Case {
    const char* route;
    const char* message;
    std::string score;  // as the panel shows it at the end
    bool fails;
  } cases[] = {
      {"road-start-bare", RoadText::KhongXiNhanVaDayAnToan, "16", false},
      {"road speed=1.8", RoadText::QuaTocDo, "0", true},
      {"road stops=off", RoadText::VuotDenDo, "0", true},
      {"road-no-turn-signal", RoadText::KhongXiNhanPhai, "18", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.route);
    SimResult r = Drive(c.route);
    ASSERT_EQ(r.status, 0) << r.errors;
    EXPECT_TRUE(Said(r, c.message)) << r.Dump().substr(0, 4000);
    // Read at the end of the run, so any further deduction on the same route would show here as a
    // lower score than the row's.
    EXPECT_EQ(LastScore(r), c.score);
    // Compared with the flag rather than only checked for true, so the rows with a small deduction
    // also prove that the fail panel stayed away.
    EXPECT_EQ(r.Shown("HUD/Lose"), c.fails);
    if (c.fails) {
      EXPECT_EQ(r.Last("timescale")["value"], 0.0) << "a fail freezes the game";
      EXPECT_TRUE(r.Played("banDaThiTruot"));
      // One score text means the panel went straight from 20 to 0 in a single step.
      EXPECT_EQ(r.Texts("HUD/ScorePanel/Score").size(), 1u) << "nothing more is deducted after the fail";
      EXPECT_EQ(Messages(r).back(), c.message) << "the fail's message stays on the frozen screen";
    }
  }
}

TEST_F(RoadDrive, APullOverInGearWaitsFiveSecondsAndCostsTwo) {
  // The route itself keeps the brake on at the kerb (in gear the car would creep off otherwise).
  SimResult r = Drive("road-end-in-gear");
  ASSERT_EQ(r.status, 0) << r.errors;
  EXPECT_EQ(r.RouteEnd(), "test over") << "the examiner ends the test";
  // When the message never came this is -1; no speed text is then earlier than it, so stood is -1
  // too and the assertion on deducted stops the test first.
  const double deducted = TimeOf(r, "HUD/MessageBox/Text", RoadText::KhongVeSoKhong);
  // Finds when the last standstill before the deduction began. Each "0 km/h" stores its time and
  // any other speed resets it to -1, so an earlier stop is forgotten. With 0 km/h at 40 s, 3 km/h
  // at 41 s, 0 km/h at 42 s and the deduction at 47 s, the result is 42 and the wait is 5 s.
  const double stood = [&] {
    double at = -1;
    for (auto& e : r.Of("text"))
      if (e["path"] == "HUD/Controls/Speed/Text" && e["t"].get<double>() < deducted)
        at = e["text"] == "0 km/h" ? e["t"].get<double>() : -1;
    return at;
  }();
  ASSERT_GT(deducted, 0);
  ASSERT_GT(stood, 0) << "standing at the kerb when it was deducted";
  // The tolerance accepts a wait from 4.3 to 5.7 seconds.
  EXPECT_NEAR(deducted - stood, 5.0, 0.7) << "five seconds after the car came to rest";
  EXPECT_EQ(r.Texts("HUD/Win/Box/Score").back(), "18/20");
}

// The shell's in-test controls on the road: pause, and the result panels' buttons.
TEST_F(RoadDrive, PauseFreezesTheDriveOnlyOnceTheTestRunsAndHasNoCourseHelp) {
  // Two clicks, so that neither the first nor a repeated one opens the pause panel or sets time
  // going behind the start panel.
  SimResult behindPanel = sim.Run("load 6\nframes 2\nclick HUD/Pause\nclick HUD/Pause\nframes 2\n");
  ASSERT_EQ(behindPanel.status, 0) << behindPanel.errors;
  EXPECT_FALSE(behindPanel.Shown("HUD/PausePanel")) << "the start panel's frozen time is not a pause";
  EXPECT_EQ(behindPanel.Last("timescale")["value"], 0.0);

  // The tree is dumped between the pause and the resume, while the pause panel is open; the button
  // checks at the end of the test read that dump.
  SimResult r = sim.Run(
      "load 6\nframes 2\nautopilot road-to-junction\nwait 1\nclick HUD/Pause\ntree\n"
      "click HUD/PausePanel/Box/Btn_Resume\nwait 0.5\n");
  ASSERT_EQ(r.status, 0) << r.errors;
  auto scales = r.Of("timescale");
  // Needed before the next line: with fewer than two entries, size() - 2 would wrap round to a
  // huge unsigned index.
  ASSERT_GE(scales.size(), 2u);
  // The last two changes of the time scale are the pause and the resume; the earlier ones belong
  // to the start panel.
  EXPECT_EQ(scales[scales.size() - 2]["value"], 0.0);
  EXPECT_EQ(scales.back()["value"], 1.0);
  EXPECT_FALSE(r.Dump().find("Btn_Help") != std::string::npos) << "the course's exercise pages are not the road's";
  EXPECT_TRUE(r.Dump().find("Btn_Restart") != std::string::npos);
}

// The fail rows click their button while the time scale is 0, so they also show that the result
// panel's buttons work in a frozen game.
TEST_F(RoadDrive, TheResultPanelsStartTheRoadTestAgainOrGoBackToTheMenu) {
  struct Case {
    const char* route;
    const char* button;
    int scene;
  } cases[] = {
      {"road speed=1.8", "HUD/Lose/Box/Buttons/Btn_Restart", 6},
      {"road speed=1.8", "HUD/Lose/Box/Buttons/Btn_Menu", 0},
      {"road", "HUD/Win/Box/Buttons/Btn_Restart", 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.route) + " " + c.button);
    // The two frames after the click give the scene change time to happen and reach the log before
    // the run ends.
    SimResult r = Drive(c.route, std::string("click ") + c.button + "\nframes 2\n");
    ASSERT_EQ(r.status, 0) << r.errors;
    auto scenes = r.Of("scene");
    // Asserted because the last entry only means "what the button loads" when there is a third
    // one; without a reload it would be the road test itself and the restart rows would pass by
    // mistake.
    ASSERT_EQ(scenes.size(), 3u) << "the menu, the road test, then what the button loads";
    EXPECT_EQ(scenes.back()["index"], c.scene);
  }
}

// The examiner names the turn of the change-direction exercise, in words, voice and an arrow kept
// up until the junction; the careful drive takes that turn (its right indicator matches the turn
// the judge sees) and loses nothing.
TEST_F(RoadDrive, TheChangeOfDirectionNamesTheTurnAndTheDriveTakesIt) {
  SimResult r = sim.Run("load 6\nframes 2\nautopilot road\n", 2);  // a drive on which both points announce it
  ASSERT_EQ(r.status, 0) << r.errors;
  int announced = 0;
  // The comparison adds 1 for a match and 0 otherwise, so this counts how often the announcement
  // was made, which Said cannot tell.
  for (auto& m : Messages(r)) announced += m == RoadText::ChuyenHuongPhai;
  EXPECT_EQ(announced, 2) << "before both of the drive's right turns";
  EXPECT_FALSE(Said(r, RoadText::ThucHienChuyenHuong)) << "never without the way";
  EXPECT_TRUE(r.Played("ChuyenHuongPhai"));
  // One entry for two announcements: the arrow's words stay the same the second time, and that
  // adds no further text event.
  EXPECT_EQ(r.Texts("HUD/TurnArrow/Text"), std::vector<std::string>{"RẼ PHẢI"});
  // The arrow is up from each announcement until the exercise is judged at the junction.
  std::vector<std::pair<double, bool>> arrow;
  // Collects the arrow's switches in log order, as pairs of time and on or off.
  for (auto& e : r.Of("active"))
    if (e["path"] == "HUD/TurnArrow") arrow.emplace_back(e["t"].get<double>(), e["on"].get<bool>());
  // Two announcements make four switches: on, off, on, off. Even indexes are therefore the
  // announcements and odd ones the judgements, which the loop below relies on.
  ASSERT_EQ(arrow.size(), 4u);
  for (int i = 0; i < 2; ++i) {
    EXPECT_TRUE(arrow[size_t(2 * i)].second);
    EXPECT_FALSE(arrow[size_t(2 * i + 1)].second);
  }
  // TimeOf gives the first completion message, so it is matched with arrow[1], the first
  // switch-off. Equal times mean that both happen in the same frame.
  EXPECT_DOUBLE_EQ(arrow[1].first, TimeOf(r, "HUD/MessageBox/Text", RoadText::HoanThanhChuyenHuong));
  EXPECT_FALSE(Said(r, RoadText::KhongChuyenHuong));
  EXPECT_FALSE(Said(r, RoadText::KhongXiNhanTrai)) << "the turn was the right one";
  EXPECT_EQ(r.Texts("HUD/Win/Box/Score").back(), "20/20");
}

// Every arm of a crossroads leads on to another junction, so that going straight on (or turning)
// never ends in a dead end or at a wall; a junction without side streets has no side arms at all.
TEST(RoadContent, EveryArmOfAJunctionLeadsOnAndStraightOnIsAlwaysAWay) {
  auto text = eng::Resources::ReadFile(eng::Resources::Find("layouts", "road.json"));
  ASSERT_TRUE(text);
  auto doc = nlohmann::json::parse(*text);
  std::map<std::string, std::set<std::string>> ends;  // junction -> arms a street leaves by
  // A std::function rather than a plain lambda, because it calls itself for the children of each
  // node.
  std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& node) {
    const std::string name = node.value("name", "");
    EXPECT_NE(name, "Barrier");
    // A street is recognised by its name alone: two characters of junction and one of arm on
    // either side of a dash. "J1E-J2W" adds arm E to J1 and arm W to J2. A street named in any
    // other form would be missed here, and the comparison of arms below would then fail.
    if (auto dash = name.find('-'); name.size() == 7 && dash == 3) {
      ends[name.substr(0, 2)].insert(name.substr(2, 1));
      ends[name.substr(4, 2)].insert(name.substr(6, 1));
    }
    for (auto& c : node.value("children", nlohmann::json::array())) walk(c);
  };
  for (auto& o : doc["objects"]) walk(o);
  const std::map<std::string, std::string> opposite = {{"N", "S"}, {"S", "N"}, {"E", "W"}, {"W", "E"}};
  ASSERT_EQ(doc["junctions"].size(), 5u);
  for (auto& j : doc["junctions"]) {
    const std::string name = j["name"];
    std::set<std::string> arms;
    for (auto& a : j["arms"]) arms.insert(a.get<std::string>());
    // The sets must be equal, so both an arm without a street and a street on an undeclared arm
    // are caught. A junction that no street touches gets an empty set from the map and fails as
    // well.
    EXPECT_EQ(ends[name], arms) << name << ": a street on every arm, and no arm without one";
    // An arm other than N, S, E or W makes at() throw, which fails the test instead of passing
    // unnoticed.
    for (auto& a : arms) EXPECT_TRUE(arms.count(opposite.at(a))) << name << a << ": straight on is a way";
  }
  // The first part reads only the file; this one loads the scene, to check the traffic lanes built
  // from it.
  SimSession sim;
  SimResult r = sim.Run("load 6\nframes 3\n");
  EXPECT_FALSE(r.Logged("leads nowhere")) << "and the traffic's lanes all go on";
}

// A town file with values of the wrong types: each is reported and the scene still stands, with
// the car on it.
TEST_F(RoadDrive, TheAutopilotWaitsForTheStartPanelRightAfterTheLoad) {
  // As the README's example runs it: no frames between the load and the route.
  SimResult r = sim.Run("load 6\nautopilot road-start\n");
  ASSERT_EQ(r.status, 0) << r.errors;
  // This short route comes to its own end, whereas the full drives end with "test over" because
  // the examiner closes the test.
  EXPECT_EQ(r.RouteEnd(), "route done") << r.Dump();
  EXPECT_EQ(r.Last("timescale")["value"], 1.0) << "the start panel was closed";
}

TEST_F(RoadDrive, TheTownHoldsAsManyAICarsAndPedestriansAsItsSettingsSay) {
  struct Case {
    // Each entry is a "name=value" setting; an empty list leaves the defaults, which the first row
    // expects to be 8 cars and 8 pedestrians.
    std::vector<std::string> settings;
    int cars, pedestrians;  // -1: not fixed (as many as find room)
    const char* logged;
  } cases[] = {
      {{}, 8, 8, nullptr},
      {{"traffic.vehicles=32", "traffic.pedestrians=3"}, 32, 3, nullptr},
      {{"traffic.vehicles=64"}, 64, 8, nullptr},
      {{"traffic.vehicles=0", "traffic.pedestrians=0"}, 0, 0, nullptr},
      {{"traffic.vehicles=-4"}, 0, 8, "traffic.vehicles -4 is outside 0..128; 0 are used"},
      {{"traffic.vehicles=100000"}, -1, 8, "traffic.vehicles 100000 is outside 0..128; 128 are used"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.settings.empty() ? "defaults" : c.settings.front());
    // Replaces the whole list, so nothing from the row before carries over into this run.
    sim.settings = c.settings;
    SimResult r = sim.Run("load 6\nframes 2\n");
    ASSERT_EQ(r.status, 0) << r.errors;
    // Sets, because an object may log more than one switch to active or inactive and must still
    // count once.
    std::set<std::string> cars, walkers;
    for (auto& e : r.Of("active")) {
      const std::string path = e["path"];
      // rfind with position 0 can match only at the start of the path, so this is a "begins with"
      // test.
      if (path.rfind("AICar", 0) == 0) cars.insert(path);
      // The check for a slash leaves out the parts below a pedestrian, which would otherwise be
      // counted as further walkers.
      if (path.rfind("Pedestrian", 0) == 0 && path.find('/') == std::string::npos) walkers.insert(path);
    }
    if (c.cars >= 0) {
      EXPECT_EQ(int(cars.size()), c.cars);
    } else {
      // 128 are asked for after the clamp, but a car is placed only where there is room. The bound
      // of 64 is the number that an earlier row shows to fit.
      EXPECT_GT(int(cars.size()), 64) << "a town asked for too many holds as many as find room";
    }
    EXPECT_EQ(int(walkers.size()), c.pedestrians);
    if (c.logged) {
      EXPECT_TRUE(r.Logged(c.logged)) << r.Dump();
    }
  }
}

TEST(RoadContent, ADamagedTownIsReportedAndTheSceneStillStands) {
  namespace fs = std::filesystem;
  // Kept so that the content directory can be put back for the tests that run after this one in
  // the same process.
  const fs::path real = eng::Resources::ContentDir();
  // The process id keeps test programs that run at the same time out of each other's directory.
  const fs::path dir = fs::temp_directory_path() / ("dodare-road-content-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "layouts");
  // Everything except the layouts is linked to the real content, so the damaged road.json is the
  // only difference. The targets are made absolute because a relative link would be resolved from
  // the temporary directory.
  for (const char* sub : {"vehicles", "audio", "text", "pictures", "routes"})
    fs::create_symlink(fs::absolute(real / sub), dir / sub);
  // Each damaged value has the wrong JSON type for its key: a number as a name, a bare 7 among the
  // objects, words where a position, a width or a speed belongs. The stream is a temporary, so the
  // file is flushed and closed at the end of this statement, before the scene reads it.
  std::ofstream(dir / "layouts" / "road.json") << R"({"materials": {"grass": {"color": 3}}, "objects": [
    {"name": "Ground", "ground": [100, 100], "material": "grass"}, {"name": 5}, 7,
    {"name": "StartPoint", "pos": [0, 0, 0], "active": "yes"}],
    "junctions": [{"name": "J1", "pos": "here", "northSouth": 3}], "signals": {"stopLine": "far"},
    "traffic": {"lanes": [{"name": "L1", "speed": "fast", "points": [[0, 0, 0], [0, 0, 50]]}], "crossings": "none"}})";
  eng::Resources::SetContentDir(dir);
  SimSession sim;
  auto r = sim.Run("load 6\nframes 30\ninspect Car\n");
  // Restored before the assertions, since a failing ASSERT returns at once and would leave later
  // tests pointing at a directory that is about to be deleted.
  eng::Resources::SetContentDir(real);
  fs::remove_all(dir);
  ASSERT_EQ(r.status, 0) << r.errors;
  EXPECT_FALSE(r.Logged("Exception")) << r.Dump();
  EXPECT_TRUE(r.Logged("content: 'name' is number")) << r.Dump();
  EXPECT_TRUE(r.Logged("content: 'stopLine' is string"));
  EXPECT_TRUE(r.Logged("content: 'speed' is string"));
  EXPECT_EQ(r.Last("inspect")["active"], true);
}

// ---- the scene by itself ----

struct RoadWorld : ::testing::Test {
  std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("dodare-road-world-" + std::to_string(::getpid()));
  std::unique_ptr<app::Runner> runner;
  // Each test gets an emptied data directory, a fixed seed and the road scene loaded with its
  // start panel still up. Tests that need a running test call Start() themselves.
  void SetUp() override {
    std::filesystem::remove_all(dir);
    runner = std::make_unique<app::Runner>(app::RunnerOptions{.dataDir = dir.string(), .seed = 3});
    runner->Start();
    runner->engine().LoadSceneNow(6);
    runner->Frames(2);
  }
  void TearDown() override {
    // The runner goes first, while its data directory still exists; the directory is deleted last.
    runner.reset();
    Prefs::OpenInMemory();
    std::filesystem::remove_all(dir);
  }
  // Closes the start panel as a player does, by pressing its button, and runs one frame so the
  // press takes effect. The ASSERT leaves only this helper when it fails, not the test that called
  // it.
  void Start() {
    GameObject* panel = UI_View_RoadTest::Instance()->_Infor_Start.Get();
    ASSERT_NE(panel, nullptr);
    panel->GetComponentInChildren<Button>()->Press();
    runner->Frame();
  }
  // The message box's text now (shown or not).
  std::string Message() const {
    GameObject* box = runner->engine().Find("HUD/MessageBox", true);
    return box ? box->GetComponentInChildren<Text>(true)->text() : "";
  }
  // Gives two entries for each junction, one per direction. Tests compare the whole list taken at
  // two moments, so a change at a single junction is enough to make them differ.
  std::vector<LightSignNow> Lights() {
    std::vector<LightSignNow> out;
    for (auto* j : runner->engine().FindObjectsOfType<MultipleLightSign>()) {
      out.push_back(j->m_DirectionLight_1.m_nowLightSign);
      out.push_back(j->m_DirectionLight_2.m_nowLightSign);
    }
    return out;
  }
};

TEST_F(RoadWorld, BehindTheStartPanelLightsAndTrafficStandStill) {
  TrafficManager* m = TrafficManager::Instance();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->maxVehicles, 8);
  EXPECT_EQ(m->maxPedestrians, 8);
  EXPECT_EQ(m->updateRate, 10);
  EXPECT_TRUE(m->showStatus);
  EXPECT_EQ(m->player.Get(), &CarInformation::Instance()->transform()) << "the road-test car is the player";
  ASSERT_EQ(m->vehicles().size(), 8u);
  EXPECT_EQ(m->pedestrians().size(), 8u);
  for (auto& v : m->vehicles()) EXPECT_EQ(v->transform().root().tag(), "Vehicle");
  const auto lights = Lights();
  std::vector<Vec3> at;
  for (auto& v : m->vehicles()) at.push_back(v->transform().position());
  runner->Frames(60 * 40);
  EXPECT_EQ(Lights(), lights);
  // Compared exactly and without a tolerance: frozen cars must not creep at all.
  for (size_t i = 0; i < at.size(); ++i) EXPECT_EQ(m->vehicles()[i]->transform().position(), at[i]);
  Start();
  // A phase lasts 18 seconds, 15 of green and 3 of yellow. Twenty seconds pass the first change
  // but not the second at 36, which would bring the first lights back.
  runner->Frames(60 * 20);
  EXPECT_NE(Lights(), lights) << "once the test runs, the lights change";
}

// The sign after the start shows the limit the examiner states ("... là 60 km/h") and fails a
// driver above, not the catalogue's example figure.
TEST_F(RoadWorld, ThePostedSpeedLimitIsTheOneTheExaminerStatesAndEnforces) {
  GameObject* post = runner->engine().Find("Signs/SpeedLimit", true);
  ASSERT_NE(post, nullptr);
  // The textures are collected by name in a set, so a front and a back with the same picture leave
  // one entry, while a wrong one on either side adds a second.
  std::set<std::string> faces;
  for (auto* r : post->GetComponentsInChildren<MeshRenderer>(true))
    for (const Material& m : r->materials)
      if (m.texture) faces.insert(m.texture->name);
  const std::string limit = std::to_string(int(CarInformation::Maximum_Speed_On_City));
  EXPECT_EQ(faces, std::set<std::string>{"road_P.127_" + limit}) << "its face and its back";
  EXPECT_EQ(limit, "60") << "the limit of a residential area, as the examiner's texts give it";
}

TEST_F(RoadWorld, WheelsOnTheCentreLineOrTheKerbAndAnAICarOrAPedestrianFailTheTest) {
  // The car set down (standing) where its left wheels are on the centre line, where its right
  // wheels are on the kerb, in another car's way or on a pedestrian; the wheels and the body
  // find out.
  struct Case {
    const char* name;
    const char* message;
  } cases[] = {{"centre line", RoadText::ChamVachKeDuong},
               {"kerb", RoadText::LenViaHe},
               {"AI car", RoadText::VaChamGiaoThong},
               {"pedestrian", RoadText::VaChamGiaoThong}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A failed test is over for good, so each case needs a fresh scene. The fixture sets one up
    // only once per test, hence the calls by hand.
    TearDown();
    SetUp();
    Start();
    CarInformation* ci = CarInformation::Instance();
    Transform& car = ci->transform();
    const float halfTrack = ci->_carController->params.track / 2;
    // With the car's centre half a track to the right of x = 0, its left wheels stand on the
    // centre line. For a track of 1.5 the centre is at 0.75 and the wheels are at 0 and 1.5.
    Vec3 at{halfTrack, 0.05f, 80};
    Quat facing = Quat::Identity();
    // The same sum from the other side: the centre is half a track short of 3.6, which puts the
    // right wheels at 3.6. A track of 1.5 gives a centre at 2.85.
    if (std::string(c.name) == "kerb") at.x = 3.6f - halfTrack;
    if (std::string(c.name) == "AI car") {
      const AIVehicle* other = TrafficManager::Instance()->vehicles().front().Get();
      facing = other->transform().rotation();
      // Takes the other car's heading and stands 1.5 ahead of its position, closer than the 2.5
      // that the traffic test below counts as two cars run into each other.
      at = other->transform().position() + other->transform().forward() * 1.5f + Vec3{0, 0.05f, 0};
    }
    car.SetPositionAndRotation(at, facing);
    if (std::string(c.name) == "pedestrian") {
      // The car in the middle of its lane, with a pedestrian walked into its bonnet.
      car.SetPosition({1.75f, 0.05f, 80});
      AIPedestrian* other = TrafficManager::Instance()->pedestrians().front().Get();
      other->transform().SetPosition(car.position() + car.forward() * 1.5f);
    }
    // The car stands still, so the fault can come only from where it is and not from its speed.
    ci->_carController->SetSpeed(0);
    runner->Frames(30);
    EXPECT_EQ(Message(), c.message);
    EXPECT_LE(ci->_TotalScore, 0);
    EXPECT_FALSE(ci->m_IsRoad_Test());
  }
}

TEST_F(RoadWorld, TheMirrorAndItsCameraShowOnlyWithTheDriversView) {
  SceneManger* scm = SceneManger::Instance();
  GameObject* mirror = scm->_mirrorObj.Get();
  GameObject* camera = scm->m_mirrorCamera.Get();
  ASSERT_NE(mirror, nullptr);
  ASSERT_NE(camera, nullptr);
  EXPECT_TRUE(scm->m_camera2->activeSelf()) << "the road starts in the chase view";
  EXPECT_FALSE(mirror->activeSelf());
  // The expected state after each press, starting from the chase view. The fifth press closes the
  // circle and must switch the mirror off again.
  const bool driver[] = {false, false, false, true, false};  // high, top, wheel, driver's view, chase view again
  for (bool d : driver) {
    scm->ChangeCamera();
    EXPECT_EQ(scm->m_camera1->activeSelf(), d);
    EXPECT_EQ(mirror->activeSelf(), d);
    // activeInHierarchy also takes the parents into account, so the camera counts as off when an
    // object above it is switched off.
    EXPECT_EQ(camera->activeInHierarchy(), d);
  }
}

TEST_F(RoadWorld, AITrafficDrivesOnKeepsItsDistanceAndStopsForRedLights) {
  Start();
  TrafficManager* m = TrafficManager::Instance();
  ASSERT_NE(m, nullptr);
  const auto& net = m->network;
  // What is remembered of each car from the frame before. The checks compare it with the present
  // frame to notice a crossed line or a changed light.
  struct Track {
    int lane = -1;
    float front = 0;
    SignalMode mode = SignalMode::Go;
    bool couldStop = false;  // when the light turned red, there was room to stop
    double travelled = 0;
    Vec3 last;
  };
  std::map<const AIVehicle*, Track> tracks;
  // Without this start value the first frame would add the distance from the default position to
  // the car and inflate the distance travelled.
  for (auto& v : m->vehicles()) tracks[v.Get()].last = v->transform().position();
  int redStops = 0, walked = 0;
  std::map<const AIPedestrian*, bool> wasWalking;
  for (int f = 0; f < 60 * 120; ++f) {
    runner->Frame();
    for (auto& r : m->vehicles()) {
      const AIVehicle* v = r.Get();
      Track& t = tracks[v];
      const TrafficLane& lane = net.lanes()[size_t(v->lane)];
      // The station is the car's middle along its lane, so half the length is added to get its
      // nose: station 40 and length 4 give 42.
      const float front = v->station + v->length / 2;
      // Stations are comparable only within one lane, so a frame in which the car changed lane is
      // skipped, as is the first one, where the remembered lane is -1. A negative stopStation
      // means the lane has no stop line.
      if (t.lane == v->lane && lane.stopStation >= 0 && lane.signal) {
        // The nose was at or before the line and is now more than 0.05 past it. With the line at
        // 50, going from 49.9 to 50.1 is a crossing.
        const bool crossed = t.front <= lane.stopStation && front > lane.stopStation + 0.05f;
        ASSERT_FALSE(crossed && t.mode == SignalMode::Stop && t.couldStop)
            << lane.name << " was run on red at frame " << f;
        // Goes up in every frame that a car waits, so it proves that waiting happened but is not a
        // number of stops.
        if (t.mode == SignalMode::Stop && v->speed < 0.05f && lane.stopStation - front < 4) ++redStops;
      }
      const SignalMode mode = lane.signal ? lane.signal() : SignalMode::Go;
      // Decided once, when the light turns red or the car enters a lane that is already red, and
      // then kept. The braking distance is v²/2b: at speed 10 and brake 4 that is 12.5, so with
      // the margin of 0.5 the car must have more than 13 left to be held to the stop.
      if (mode == SignalMode::Stop && (t.mode != SignalMode::Stop || t.lane != v->lane))
        t.couldStop = lane.stopStation - front > v->speed * v->speed / (2 * v->brake) + 0.5f;
      // Stored only after the checks above, which need the values of the frame before.
      t.lane = v->lane;
      t.front = front;
      t.mode = mode;
      t.travelled += Vec3::Distance(t.last, v->transform().position());
      t.last = v->transform().position();
      for (auto& o : m->vehicles()) {
        if (o.Get() == v) continue;
        ASSERT_GT(Vec3::Distance(o->transform().position(), v->transform().position()), 2.5f)
            << "two AI cars ran into each other at frame " << f;
      }
    }
    for (auto& p : m->pedestrians()) {
      // Catches the moment of setting off. A pedestrian on the crossing when its signal changes is
      // allowed to finish, so the signal is judged in this frame only.
      if (p->walking && !wasWalking[p.Get()]) {
        ++walked;
        const TrafficCrossing& c = net.crossings()[size_t(p->crossing)];
        EXPECT_TRUE(!c.signal || c.signal() == SignalMode::Go) << "a pedestrian set off against the signal";
      }
      wasWalking[p.Get()] = p->walking;
    }
  }
  EXPECT_GT(redStops, 0) << "some car waited at a red light";
  EXPECT_GT(walked, 4) << "pedestrians crossed";
  int driving = 0;
  // A car counts as driving once it has covered more than 150 in the two minutes; at least 6 must,
  // which leaves room for a few held up at lights.
  for (auto& [v, t] : tracks) driving += t.travelled > 150 ? 1 : 0;
  EXPECT_GE(driving, 6) << "most cars got round the town";
  EXPECT_EQ(CarInformation::Instance()->_TotalScore, 20) << "nobody ran into the car standing at the kerb";
}

}  // namespace
