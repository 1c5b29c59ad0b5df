// The course test as a player meets it, driven by the autopilot over the real course scenes and
// judged from the event log: clean runs of the whole course, every exercise on its own with the
// progress it unlocks, and one table of faults, each committed by driving.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "course/CourseText.h"
#include "platform/resources/Resources.h"
#include "scenes/ExerciseTexts.h"
#include "support/Sim.h"

using testing_support::SimResult;
using testing_support::SimSession;

namespace {

int Count(const SimResult& r, const std::string& clip) {
  int n = 0;
  for (auto& e : r.Of("clip"))
    if (e["clip"] == clip) ++n;
  return n;
}

// The score shown at the end of the run (100 when it never changed).
int FinalScore(const SimResult& r) {
  auto s = r.Texts("HUD/ScorePanel/Score");
  return s.empty() ? 100 : std::stoi(s.back());
}

// One exercise alone, the way the menu starts it: exercise n selected and unlocked up to n.
std::string SingleScript(int n, const std::string& route, const std::string& options = "", bool truck = false) {
  std::string s;
  s += "set GameManager.m_isTruck " + std::string(truck ? "true" : "false") + "\n";
  s += "set GameManager.m_PathSelect " + std::to_string(n) + "\n";
  s += "set GameManager.m_nowCase " + std::to_string(n) + "\n";
  s += std::string("load \"") + (truck ? "DoDare PathSelect Truck" : "DoDare PathSelect") + "\"\n";
  s += "autopilot " + route + (options.empty() ? "" : " " + options) + "\n";
  s += "dump\n";
  return s;
}

TEST(CourseScenario, ACarefulDriverPassesTheWholeCourseWithACarAndWithATruck) {
  struct Case {
    bool truck;
    int scene;
    std::vector<std::string> announcements;
  } cases[] = {
      {false, 1, {"Bai1", "Bai2", "Bai3", "Bai4", "Bai5", "Bai6", "Bai7", "Bai8", "Bai9", "Bai10", "Bai11"}},
      {true, 3, {"Bai1", "Bai2", "Bai3", "Bai4", "Bai5", "Bai6", "Bai7", "Bai8", "Bai9", "Bai11"}},
  };
  for (auto& c : cases) {
    SimSession sim;
    auto r = sim.Run(std::string("set GameManager.m_isTruck ") + (c.truck ? "true" : "false") + "\nload " +
                     std::to_string(c.scene) + "\nautopilot course\ndump\n");
    const char* what = c.truck ? "truck" : "car";
    ASSERT_EQ(r.status, 0) << r.errors;
    EXPECT_EQ(r.RouteEnd(), "test over") << what;
    EXPECT_TRUE(r.Faults().empty()) << what << ": " << (r.Faults().empty() ? "" : r.Faults().front());
    EXPECT_EQ(FinalScore(r), 100) << what;
    EXPECT_EQ(r.Texts("HUD/Win/Box/ScoreLine"), std::vector<std::string>{"ĐIỂM SỐ: 100 /100"}) << what;
    EXPECT_TRUE(r.Shown("HUD/Win")) << what;
    EXPECT_FALSE(r.Shown("HUD/Lose")) << what;
    EXPECT_EQ(r.Last("timescale")["value"], 0.0) << what;
    EXPECT_EQ(Count(r, "HoanThanhBaiDoDare"), 1) << what;
    for (auto& clip : c.announcements) EXPECT_EQ(Count(r, clip), 1) << what << " " << clip;
    if (c.truck) {
      EXPECT_FALSE(r.Played("Bai10")) << "the truck has no exercise 10";
    }
    // Correct stops in 2, 3, 5, 8 and the parking (7, and 10 for the car) sound the horn.
    EXPECT_GE(Count(r, "CoiXe"), c.truck ? 5 : 6) << what;
    EXPECT_FALSE(r.Logged("Course layout")) << what;
    // Nothing but the finish changes the stored progress of a whole-course run: it was 1, and
    // the finish of exercise 11 (with exercise 11 not yet reached) leaves it there.
    auto dump = r.Last("dump");
    EXPECT_EQ(dump["GameManager"]["m_PathSelect"], 1) << what;
  }
}

// The number of children of an object in a `tree`, found by the names on its path.
size_t ChildrenIn(const eng::EventLog::Line& tree, const std::vector<std::string>& path) {
  const eng::EventLog::Line* nodes = &tree["roots"];
  const eng::EventLog::Line* found = nullptr;
  for (auto& name : path) {
    found = nullptr;
    for (auto& n : *nodes)
      if (n["name"] == name) found = &n;
    if (!found || !found->contains("children")) return 0;
    nodes = &(*found)["children"];
  }
  return nodes->size();
}

TEST(CourseScenario, TheFirstPlayOfAnExerciseShowsThatExercisesOwnHelpPage) {
  struct Case {
    const char* name;
    std::string start;
    const char* heading;
  } cases[] = {
      {"the car's exercise 1", "set GameManager.m_PathSelect 1\nload 2\n", "Bài 1 - Xuất phát"},
      {"the car's exercise 5", "set GameManager.m_PathSelect 5\nload 2\n",
       "Bài 5 - Dừng xe ở ngã tư có tín hiệu điều khiển"},
      {"the truck's finish", "set GameManager.m_isTruck true\nset GameManager.m_PathSelect 11\nload 4\n",
       "Bài 10 - Kết thúc"},
      {"the whole course", "load 1\n", "Bạn đã mở khóa tất cả các bài"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    SimSession sim;
    auto r = sim.Run(c.start + "frames 3\ninspect HUD/Help/Pages/Page0/Box/Page/Exercise/Heading\ntree\n");
    ASSERT_EQ(r.status, 0) << r.errors;
    EXPECT_EQ(r.Inspected("HUD/Help/Pages/Page0/Box/Page/Exercise/Heading")["text"]["text"], c.heading);
    EXPECT_EQ(ChildrenIn(r.Last("tree"), {"HUD", "Help", "Pages"}), 1u) << "one page, not a tutorial";
    auto again = sim.Run(c.start + "frames 3\n");
    EXPECT_FALSE(again.Shown("HUD/Help")) << "only on the first play";
  }
}

TEST(CourseScenario, ExercisesTwoAndThreeGetTheInstructionPanelExerciseOneHas) {
  const std::string two = scenes::kExerciseInstructions[2], three = scenes::kExerciseInstructions[3];
  // Alone, each shows its instruction from the start; exercise 4 has none.
  struct Case {
    int n;
    std::vector<std::string> texts;
    bool shown;
  } cases[] = {{2, {two}, true}, {3, {three}, true}, {4, {}, false}};
  for (auto& c : cases) {
    SCOPED_TRACE(c.n);
    SimSession sim;
    auto r = sim.Run("set GameManager.m_PathSelect " + std::to_string(c.n) + "\nload 2\nframes 3\n");
    ASSERT_EQ(r.status, 0) << r.errors;
    EXPECT_EQ(r.Texts("HUD/StartHelp/Text"), c.texts);
    EXPECT_EQ(r.LastActive("HUD/StartHelp", true), c.shown);
  }
  // Over the whole course the panel follows the car: exercise 1's, then 2's and 3's as it reaches
  // them, and it goes once the car is in exercise 4.
  SimSession sim;
  auto r = sim.Run("load 1\nautopilot course\n");
  ASSERT_EQ(r.status, 0) << r.errors;
  EXPECT_EQ(r.Texts("HUD/StartHelp/Text"), (std::vector<std::string>{two, three}));
  EXPECT_FALSE(r.LastActive("HUD/StartHelp", true));
  double third = -1, gone = -1;
  for (auto& e : r.events) {
    if (e["ev"] == "text" && e["path"] == "HUD/StartHelp/Text" && e["text"] == three) third = e["t"];
    if (e["ev"] == "active" && e["path"] == "HUD/StartHelp" && e["on"] == false) gone = e["t"];
  }
  EXPECT_GT(gone, third);
  EXPECT_GE(Count(r, "Bai4"), 1);
}

TEST(CourseScenario, EachExerciseAloneIsCompletedAndUnlocksTheNext) {
  SimSession sim;
  for (int n = 1; n <= 11; ++n) {
    auto r = sim.Run(SingleScript(n, "exercise" + std::to_string(n)));
    ASSERT_EQ(r.status, 0) << r.errors;
    EXPECT_EQ(r.RouteEnd(), "test over") << n;
    EXPECT_TRUE(r.Faults().empty()) << n << ": " << (r.Faults().empty() ? "" : r.Faults().front());
    EXPECT_TRUE(r.Shown("HUD/Win")) << n;
    EXPECT_TRUE(r.Played(n == 11 ? "HoanThanhBaiDoDare" : "HoanThanhBaiThi")) << n;
    auto gm = r.Last("dump")["GameManager"];
    auto prefs = r.Last("dump")["prefs"];
    const int next = n == 11 ? 12 : n + 1;
    EXPECT_EQ(prefs["case car"], next) << n;
    EXPECT_EQ(gm["m_nowCase"], next) << n;
    EXPECT_EQ(gm["m_PathSelect"], n == 11 ? 0 : n + 1) << n;
    EXPECT_EQ(r.Texts("HUD/Win/Box/NextLine"),
              std::vector<std::string>{CourseText::NextExercise(n == 11 ? 0 : n + 1, false)})
        << n;
    if (n == 11) {
      EXPECT_EQ(gm["m_SceneSelect"], "DoDare 2");
    }
  }
}

TEST(CourseScenario, ProgressEdgesOfTheTruckAndOfAReplayedExercise) {
  SimSession sim;
  // The truck's exercise 9 leads to its finish, shown as exercise 10.
  auto r = sim.Run(SingleScript(9, "exercise9", "", true));
  EXPECT_TRUE(r.Shown("HUD/Win"));
  EXPECT_EQ(r.Last("dump")["prefs"]["case truck"], 11);
  EXPECT_EQ(r.Last("dump")["GameManager"]["m_PathSelect"], 11);
  EXPECT_EQ(r.Texts("HUD/Win/Box/NextLine"), std::vector<std::string>{"Tiếp theo: Bài 10 - Kết thúc"});
  // Replaying exercise 2 with exercise 5 unlocked selects exercise 3 and stores nothing.
  auto replay = sim.Run(
      "set GameManager.m_PathSelect 2\nset GameManager.m_nowCase 5\nload \"DoDare PathSelect\"\n"
      "autopilot exercise2\ndump\n");
  EXPECT_TRUE(replay.Shown("HUD/Win"));
  EXPECT_EQ(replay.Last("dump")["GameManager"]["m_PathSelect"], 3);
  EXPECT_EQ(replay.Last("dump")["GameManager"]["m_nowCase"], 5);
  for (auto& p : replay.Of("pref")) EXPECT_NE(p["key"], "case car");
}

// Every fault of the course that driving can commit, once each.
TEST(CourseScenario, EveryFaultIsJudgedWithItsMessageClipAndDeduction) {
  struct Row {
    const char* what;
    int exercise;
    const char* route;
    const char* options;
    unsigned seed;
    const char* message;  // nullptr: none shown
    const char* clip;     // nullptr: none beyond the usual
    int score;            // the score shown at the end; 0 for a lost test
  } rows[] = {
      {"start without indicator", 1, "exercise1", "indicators=off", 1, "Không bật xi nhan", "KhongBatXiNhan", 95},
      {"start without belt", 1, "exercise1", "belt=off", 1, "Không thắt dây an toàn", nullptr, 95},
      {"start without either", 1, "exercise1", "belt=off indicators=off", 1,
       "Không thắt dây an toàn và không bật xi nhan", "KhongBatXiNhan", 90},
      {"indicator left on", 1, "exercise1-indicator-kept", "", 1, "Không tắt xi nhan", "KhongTatXiNhan", 95},
      {"stop beyond the zone", 2, "exercise2-stop-beyond", "", 1, "Xe dừng quá vị trí", "BanhXeDeVach", 95},
      {"stop short of the zone", 8, "exercise8-stop-short", "", 1, "Xe chưa tới vị trí", "DungXeChuaDenViTri", 95},
      {"no stop for pedestrians", 2, "exercise2", "stops=off", 1, "Không dừng xe nhường đường cho người đi bộ", nullptr,
       95},
      {"no stop at the railway", 8, "exercise8", "stops=off", 1, "Không dừng xe nơi giao nhau với đường sắt", nullptr,
       95},
      {"slope stop beyond the zone", 3, "exercise3-stop-beyond", "", 1,
       "Không thực hiện bài thì dừng xe và khởi hành ngang dốc", "banDaThiTruot", 0},
      {"slope not done", 3, "exercise3", "stops=off", 1, "Không thực hiện bài thi dừng xe và khởi hành ngang dốc",
       "banDaThiTruot", 0},
      {"wheel on the track's edge", 4, "exercise4-track-edge", "", 1, "Bánh xe đè vạch", "BanhXeDeVach", 95},
      {"wheel track missed", 4, "exercise4-track-missed", "", 1, "Không đi qua vệt bánh xe", "banDaThiTruot", 0},
      {"wheel on a kerb line", 2, "exercise2-kerb", "", 1, nullptr, "BanhXeDeVach", 95},
      {"wheel on the pavement", 1, "exercise1-pavement", "", 1, nullptr, "banDaThiTruot", 0},
      {"wrong lane", 2, "exercise2-wrong-lane", "", 1, "Đi sai làn đường", "banDaThiTruot", 0},
      {"red light", 5, "exercise5-red-light", "", 1, "Vượt đèn đỏ", "XeVuotDenDo", 90},
      {"speeding after exercise 9", 9, "exercise9", "speed=1.6", 1, "Quá tốc độ", nullptr, 99},
      {"too slow at the check point", 9, "exercise9", "speed=0.7", 1, "Xe quá tốc độ", nullptr, 95},
      {"danger ignored", 9, "exercise9-danger-ignored", "", 3, "Không dừng trường hợp nguy hiểm", nullptr, 90},
      {"emergency stop without hazard lights", 9, "exercise9", "hazard=off", 3, "Không bật đèn dừng khẩn cấp", nullptr,
       90},
      {"driving off with hazard lights", 7, "exercise7-hazard-kept", "", 1, "Không tắt đèn cảnh báo nguy hiểm", nullptr,
       95},
      {"out of lot 7 without indicator", 7, "exercise7", "indicators=off", 1, "Không bật xi nhan", "KhongBatXiNhan",
       95},
      {"out of lot 10 without indicator", 10, "exercise10", "indicators=off", 1, "Không bật xi nhan", "KhongBatXiNhan",
       95},
      {"finish without indicator", 11, "exercise11", "indicators=off", 1, "Không bật xi nhan", nullptr, 95},
      {"completion zone before the end line", 1, "exercise1-end-missed", "", 1, nullptr, "RaNgoaiBaiThi", 100},
      {"restart zone", 5, "exercise5-wrong-turn", "", 1, nullptr, "RaNgoaiBaiThi", 100},
  };
  SimSession sim;
  for (auto& row : rows) {
    auto r = sim.Run(SingleScript(row.exercise, row.route, row.options), row.seed);
    ASSERT_EQ(r.status, 0) << row.what << ": " << r.errors;
    EXPECT_EQ(r.RouteEnd(), "test over") << row.what;
    auto faults = r.Faults();
    if (row.message) {
      EXPECT_EQ(faults, std::vector<std::string>{row.message}) << row.what;
    } else {
      EXPECT_TRUE(faults.empty()) << row.what << ": " << (faults.empty() ? "" : faults.front());
    }
    if (row.clip) {
      EXPECT_TRUE(r.Played(row.clip)) << row.what;
    }
    EXPECT_EQ(FinalScore(r), row.score) << row.what;
    const bool exerciseFailed = std::string(row.clip ? row.clip : "") == "RaNgoaiBaiThi";
    if (row.score < 80 || exerciseFailed) {
      // Lost: the fail panel with the exercise's message; a lost test also freezes time.
      EXPECT_TRUE(r.Shown("HUD/Lose")) << row.what;
      EXPECT_EQ(r.Texts("HUD/Lose/Box/Message").back(), CourseText::FailMessage(row.exercise)) << row.what;
      if (!exerciseFailed) {
        EXPECT_EQ(r.Last("timescale")["value"], 0.0) << row.what;
      } else {
        EXPECT_TRUE(r.Of("timescale").empty()) << row.what << ": a failed exercise leaves time running";
      }
    } else {
      EXPECT_TRUE(r.Shown("HUD/Win")) << row.what << ": the exercise is still completed";
    }
  }
}

TEST(CourseScenario, AMissedStartAndAnExpiredCountdownEndTheTest) {
  SimSession sim;
  // 30 s after the engine start without crossing the start line (on the brake: in D the car creeps).
  auto missed = sim.Run(
      "set GameManager.m_PathSelect 1\nload \"DoDare PathSelect\"\nframes 3\ninput brake 1\nengine\nwait 29\n"
      "quit\n");
  EXPECT_FALSE(missed.Shown("HUD/MissedStart")) << "29 s are not too late";
  missed =
      sim.Run("set GameManager.m_PathSelect 1\nload \"DoDare PathSelect\"\nframes 3\ninput brake 1\nengine\nwait 31\n");
  EXPECT_TRUE(missed.Shown("HUD/MissedStart"));
  EXPECT_TRUE(missed.Played("banDaThiTruot"));
  // The countdown of a single exercise (5 minutes) runs out while the car stands (its first-play
  // help seen before: the countdown stands while those pages are up).
  auto expired = sim.Run("pref set Car2 int 0\nset GameManager.m_PathSelect 2\nload \"DoDare PathSelect\"\nwait 301\n");
  EXPECT_EQ(FinalScore(expired), 0);
  EXPECT_TRUE(expired.Shown("HUD/Lose"));
  EXPECT_EQ(expired.Texts("HUD/Lose/Box/Message").back(), CourseText::FailMessage(1));
  EXPECT_EQ(expired.Texts("HUD/TimePanel/Countdown").back(), "0:00");
}

// Bad content: a layout with wrong or missing tags and sounds, a route off the course.
TEST(CourseScenario, BadLayoutsAndRoutesAreReportedByNameAndNothingCrashes) {
  namespace fs = std::filesystem;
  const fs::path real = eng::Resources::ContentDir();
  const fs::path dir = fs::temp_directory_path() / ("dodare-course-content-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  for (const char* sub : {"vehicles", "audio", "text", "pictures"}) {
    fs::create_directories(dir);
    fs::create_symlink(fs::absolute(real / sub), dir / sub);
  }
  fs::create_directories(dir / "layouts");
  fs::create_directories(dir / "routes");
  std::ofstream(dir / "layouts" / "course.json") << R"({"materials": {}, "objects": [
    {"name": "Ground", "ground": [100, 100]},
    {"name": "StartLine", "tag": "YellowLine", "layer": "marker", "pos": [0, 0.01, 5], "box": [3, 0.02, 0.3], "collider": "trigger"},
    {"name": "Sign", "tag": "YelowLine", "layer": "marker", "pos": [0, 0.01, 9], "box": [3, 0.02, 0.3], "collider": "trigger"},
    {"name": "Blank", "layer": "marker", "pos": [0, 0.01, 12], "box": [3, 0.02, 0.3], "collider": "trigger"},
    {"name": "StartPoints", "children": [{"name": "1", "pos": [0, 0, 0]}]}
  ]})";
  std::ofstream(dir / "routes" / "away.json") << R"({"car": {"steps": [
    {"do": "engine"}, {"leg": {"id": "into-the-fields", "path": [[0, 0], [0, 80], [400, 80]]}}]}})";
  eng::Resources::SetContentDir(dir);
  SimSession sim;
  auto r = sim.Run("load 1\nautopilot away\nautopilot nowhere\nautopilot ../layouts/course\n");
  eng::Resources::SetContentDir(real);
  fs::remove_all(dir);
  EXPECT_EQ(r.status, 0) << r.errors;
  EXPECT_TRUE(r.Logged("start line 'StartLine' has no BoxSpeak"));
  EXPECT_TRUE(r.Logged("'Sign' has the tag 'YelowLine'"));
  EXPECT_TRUE(r.Logged("'Blank' is a marker without a tag"));
  EXPECT_TRUE(r.Logged("the layout has no 'CompleteZones'"));
  EXPECT_TRUE(r.Logged("route 'away' leg 'into-the-fields' leaves the course"));
  EXPECT_TRUE(r.Logged("there is no route 'nowhere'"));
  EXPECT_TRUE(r.Logged("is not a plain file name"));
}

}  // namespace

namespace {

// The runner's driving commands, as a script drives by hand.
TEST(CourseScenario, ScriptsDriveByHandWithThePedalsGearsIndicatorsBeltAndEngine) {
  SimSession sim;
  auto r = sim.Run(
      "set GameManager.m_PathSelect 1\nload \"DoDare PathSelect\"\nframes 2\n"
      "belt\nengine\ngear D\nindicator left\ninput gas 0.35\nwait 3\nindicator off\nwait 3\n"
      "input gas 0\ninput brake 1\nwait 2\ngear R\ngear N\ngear D\nindicator hazard\nindicator off\n");
  ASSERT_EQ(r.status, 0) << r.errors;
  EXPECT_TRUE(r.Faults().empty()) << "belt, left indicator at the start line, and off again by the end line";
  auto speeds = r.Texts("HUD/Controls/Speed/Text");
  ASSERT_FALSE(speeds.empty());
  EXPECT_EQ(speeds.back(), "0 km/h") << "braked to a stand";
  int fastest = 0;
  for (auto& s : speeds) fastest = std::max(fastest, std::stoi(s));
  EXPECT_GE(fastest, 10) << "on the gas for 6 s";
  EXPECT_EQ(r.Texts("HUD/Controls/Gear/Text"), (std::vector<std::string>{"D", "R", "N", "D"}));
  EXPECT_TRUE(r.Played("Engine"));

  struct Bad {
    const char* line;
    const char* message;
  } bad[] = {
      {"input gas 2", "gas goes from 0 to 1"},
      {"input clutch 1", "input takes gas, brake, steer or handbrake"},
      {"gear P", "gear takes R, N or D"},
      {"indicator up", "indicator takes off, left, right or hazard"},
      {"autopilot course speed=fast", "not a value of that option"},
      {"autopilot course gears=auto", "autopilot has no option 'gears'"},
  };
  for (auto& b : bad) {
    auto e = sim.Run(std::string(b.line) + "\n");
    EXPECT_EQ(e.status, 2) << b.line;
    EXPECT_NE(e.errors.find(b.message), std::string::npos) << e.errors;
  }
}

TEST(CourseSound, WithTheSoundSwitchedOffEveryClipOfACourseRunIsMuted) {
  testing_support::SimSession sim;
  auto r = sim.Run(
      "set SoundManager.m_soundOn false\nset GameManager.m_PathSelect 1\nload \"DoDare PathSelect\"\n"
      "autopilot exercise1 indicators=off\n");
  ASSERT_FALSE(r.Of("clip").empty());
  for (auto& c : r.Of("clip")) EXPECT_EQ(c.value("muted", false), true) << c.dump();
}

}  // namespace
