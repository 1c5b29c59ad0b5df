// The history's screens as a player uses them, in the real scenes: the menu's LỊCH SỬ screen with
// its filter and chart, the judged map a row opens with a marker per fault, and the replay scene
// its PHÁT LẠI starts, driven by its controls.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/Sim.h"

using testing_support::SimResult;
using testing_support::SimSession;

namespace {

constexpr const char* kScreen = "HistoryCanvas/Screen/";
constexpr const char* kMap = "MapCanvas/Screen/";

std::string Last(const SimResult& r, const std::string& path) {
  auto t = r.Texts(path);
  return t.empty() ? "(never set)" : t.back();
}

// The objects switched on under `prefix`, named `stem`<n>, in the order they came up.
std::vector<std::string> Shown(const SimResult& r, const std::string& prefix, const std::string& stem) {
  std::vector<std::string> out;
  for (auto& e : r.Of("active")) {
    const std::string path = e["path"];
    if (e["on"] == true && path.rfind(prefix + stem, 0) == 0 && path.find('/', prefix.size()) == std::string::npos)
      out.push_back(path.substr(prefix.size()));
  }
  return out;
}

std::string OpenHistory(const std::string& then) {
  return "load 0\nframes 2\nclick MenuCanvas/IconBar/BtnHistory\n" + then;
}

TEST(HistoryScreens, RunsAreListedNewestFirstFilteredByTestAndChartedWithThePassLine) {
  SimSession sim;
  // Exercise 2 without its stop (95), exercise 2 again (100), the road test without the belt (18).
  SimResult drives = sim.Run(
      "set GameManager.m_PathSelect 2\nset GameManager.m_nowCase 2\nload 2\nautopilot exercise2 stops=off\n"
      "set GameManager.m_PathSelect 2\nload 2\nautopilot exercise2\n"
      "load 6\nframes 2\nautopilot road belt=off\n");
  ASSERT_EQ(drives.status, 0) << drives.errors;
  std::vector<std::string> ids;
  for (auto& e : drives.Of("run")) ids.push_back(std::to_string(e["id"].get<long long>()));
  ASSERT_EQ(ids.size(), 3u);
  const std::string rows = std::string(kScreen) + "List/Rows/";
  const std::string bars = std::string(kScreen) + "ChartBox/Chart/Bars/";

  SimResult all = sim.Run(OpenHistory(""));
  EXPECT_TRUE(all.LastActive("HistoryCanvas/Screen", false));
  EXPECT_EQ(Shown(all, rows, "Run"), (std::vector<std::string>{"Run" + ids[2], "Run" + ids[1], "Run" + ids[0]}));
  EXPECT_EQ(Last(all, rows + "Run" + ids[2] + "/Test"), "Đường trường · xe con");
  EXPECT_EQ(Last(all, rows + "Run" + ids[2] + "/Score"), "18/20");
  EXPECT_EQ(Last(all, rows + "Run" + ids[0] + "/Test"), "Bài 2 · xe con");
  EXPECT_EQ(Last(all, rows + "Run" + ids[0] + "/Faults"), "1 lỗi");
  EXPECT_EQ(Last(all, rows + "Run" + ids[1] + "/Faults"), "không lỗi");
  EXPECT_EQ(Last(all, rows + "Run" + ids[1] + "/Result"), "ĐẠT");
  EXPECT_FALSE(all.LastActive(std::string(kScreen) + "ChartBox/Chart", true)) << "no chart mixes two scales";
  EXPECT_TRUE(all.LastActive(std::string(kScreen) + "ChartBox/Hint", true));

  struct Case {
    const char* what;
    std::string clicks;
    std::vector<std::string> rows, values;
    const char* pass;
  } cases[] = {
      {"single exercises",
       "click HistoryCanvas/Screen/Tabs/Tab_Exercise\n",
       {"Run" + ids[1], "Run" + ids[0]},
       {"95", "100"},
       "Đạt: 80"},
      {"exercise 2 chosen",
       "click HistoryCanvas/Screen/Tabs/Tab_Exercise\nclick HistoryCanvas/Screen/Picker/Btn_NextExercise\n"
       "click HistoryCanvas/Screen/Picker/Btn_NextExercise\n",
       {"Run" + ids[1], "Run" + ids[0]},
       {"95", "100"},
       "Đạt: 80"},
      {"exercise 3 chosen",
       "click HistoryCanvas/Screen/Tabs/Tab_Exercise\nclick HistoryCanvas/Screen/Picker/Btn_PrevExercise\n"
       "click HistoryCanvas/Screen/Picker/Btn_PrevExercise\nclick HistoryCanvas/Screen/Picker/Btn_PrevExercise\n"
       "click HistoryCanvas/Screen/Picker/Btn_PrevExercise\nclick HistoryCanvas/Screen/Picker/Btn_PrevExercise\n"
       "click HistoryCanvas/Screen/Picker/Btn_PrevExercise\nclick HistoryCanvas/Screen/Picker/Btn_PrevExercise\n"
       "click HistoryCanvas/Screen/Picker/Btn_PrevExercise\nclick HistoryCanvas/Screen/Picker/Btn_PrevExercise\n",
       {},
       {},
       nullptr},
      {"the road test", "click HistoryCanvas/Screen/Tabs/Tab_Road\n", {"Run" + ids[2]}, {"18"}, "Đạt: 15"},
  };
  for (auto& c : cases) {
    SimResult r = sim.Run(OpenHistory(c.clicks));
    ASSERT_EQ(r.status, 0) << c.what << ": " << r.errors;
    // Only the rows and bars of the last filter count: earlier ones went with their refresh.
    auto shownRows = Shown(r, rows, "Run");
    shownRows.erase(shownRows.begin(), shownRows.end() - std::min(shownRows.size(), c.rows.size()));
    if (!c.rows.empty()) EXPECT_EQ(shownRows, c.rows) << c.what;
    if (c.pass) {
      EXPECT_TRUE(r.LastActive(std::string(kScreen) + "ChartBox/Chart", false)) << c.what;
      for (size_t i = 0; i < c.values.size(); ++i)
        EXPECT_EQ(Last(r, bars + "Bar" + std::to_string(i + 1) + "/Value"), c.values[i]) << c.what << ", oldest first";
      EXPECT_EQ(Last(r, bars + "PassLine/Label"), c.pass) << c.what;
    } else {
      EXPECT_TRUE(r.LastActive(std::string(kScreen) + "Empty", false)) << c.what << ": no run of that exercise";
      EXPECT_EQ(Last(r, std::string(kScreen) + "Picker/Exercise"), "Bài 3") << c.what;
    }
  }
}

TEST(HistoryScreens, ARowOpensTheJudgedMapAndItsReplayPlaysTheRunWithItsFaults) {
  SimSession sim;
  SimResult drive = sim.Run("load 1\nautopilot course indicators=off\nhistory\n");
  ASSERT_EQ(drive.Of("run").size(), 1u);
  const std::string id = std::to_string(drive.Of("run")[0]["id"].get<long long>());
  const int seconds = static_cast<int>(drive.Last("history")["duration"].get<double>());
  auto clock = [&](int at) {
    auto mmss = [](int t) { return std::to_string(t / 60) + ":" + (t % 60 < 10 ? "0" : "") + std::to_string(t % 60); };
    return mmss(at) + " / " + mmss(seconds);
  };

  SimResult r = sim.Run(
      OpenHistory("click HistoryCanvas/Screen/List/Rows/Run" + id +
                  "/Btn_Review\n"
                  "click MapCanvas/Screen/MapArea/Map/Marker3\n"
                  "click MapCanvas/Screen/Side/Btn_Replay\nframes 2\n"
                  "wait 3\n"  // the replay plays at once, the first fault at 2.3 s
                  "click ReplayHUD/Bar/Btn_Play\nclick ReplayHUD/Bar/Btn_Speed4\nclick ReplayHUD/Bar/Btn_Play\nwait 1\n"
                  "click ReplayHUD/Bar/Btn_Camera\n"
                  "press ReplayHUD/Bar/Scrubber 310 0\nrelease ReplayHUD/Bar/Scrubber 310 0\n"
                  "click ReplayHUD/Bar/Btn_Close\nframes 3\n"));
  ASSERT_EQ(r.status, 0) << r.errors;

  // The map: the run's four faults, each where it was made; the third chosen.
  EXPECT_TRUE(r.Shown("MapCanvas/Screen"));
  EXPECT_EQ(Shown(r, std::string(kMap) + "MapArea/Map/", "Marker"),
            (std::vector<std::string>{"Marker1", "Marker2", "Marker3", "Marker4"}));
  EXPECT_EQ(r.Texts(std::string(kMap) + "Side/Exercise"),
            (std::vector<std::string>{"Bài 1 - Xuất phát", "Bài 10 - Ghép xe dọc"}));
  EXPECT_EQ(Last(r, std::string(kMap) + "Side/Message"), "Không bật xi nhan");
  const int third = static_cast<int>(drive.Last("history")["faults"][2]["time"].get<double>());
  EXPECT_EQ(Last(r, std::string(kMap) + "Side/Points"), "-5 điểm · " + clock(third).substr(0, clock(third).find(' ')));
  const std::string top = Last(r, std::string(kMap) + "Side/LegendTop");
  EXPECT_TRUE(top.size() > 6 && top.substr(top.size() - 6) == "0 km/h") << "the speed scale in tens: " << top;

  // The replay scene, then the menu again.
  std::vector<std::string> scenes;
  for (auto& e : r.Of("scene")) scenes.push_back(e["name"]);
  EXPECT_EQ(scenes, (std::vector<std::string>{"Menu", "Menu", "Replay", "Menu"}));
  EXPECT_TRUE(r.Shown("ReplayHUD/Message")) << "the first fault's message came up at its time";
  auto said = [&](const std::string& path, const std::string& text) {
    auto t = r.Texts(path);
    return std::find(t.begin(), t.end(), text) != t.end();
  };
  EXPECT_TRUE(said("ReplayHUD/Message/Text", "Không bật xi nhan"));
  EXPECT_TRUE(said("ReplayHUD/Message/Detail", "-5 điểm · 0:02"));
  auto clocks = r.Texts("ReplayHUD/Bar/Clock");
  auto at = [&](const std::string& c) { return std::find(clocks.begin(), clocks.end(), c) != clocks.end(); };
  EXPECT_TRUE(at(clock(3))) << "3 s at 1x";
  EXPECT_TRUE(at(clock(6)) || at(clock(7))) << "then 1 s at 4x";
  EXPECT_FALSE(at(clock(8)) || at(clock(9))) << "not faster";
  EXPECT_TRUE(r.LastActive("Car/View3", false)) << "the camera went from the chase view to the high one";
  EXPECT_FALSE(r.LastActive("Car/View2", true));
  // The scrubber's right end is the end of the drive.
  EXPECT_EQ(clocks.back(), clock(seconds));
}

TEST(HistoryScreens, TheFaultThatFailedTheTestReadsAsAFailOnTheMapWithThePointsItTook) {
  SimSession sim;
  // Exercise 3 left out: it takes the 95 points left and fails the course.
  SimResult r = sim.Run("load 1\nautopilot course stops=off\nclick HUD/Lose/Box/Buttons/Btn_Review\nhistory\n");
  ASSERT_EQ(r.status, 0) << r.errors;
  const auto run = r.Last("history");
  ASSERT_EQ(run["result"], "failed");
  const auto ending = run["faults"][1];
  ASSERT_TRUE(ending["ended"].get<bool>());
  const int points = ending["points"], at = static_cast<int>(ending["time"].get<double>());
  ASSERT_GT(points, 5) << "a fault that took what was left";
  // The map opens on the fault that failed the test.
  EXPECT_EQ(Last(r, std::string(kMap) + "Side/Message"), ending["message"].get<std::string>());
  EXPECT_EQ(Last(r, std::string(kMap) + "Side/Points"), "Trượt · -" + std::to_string(points) + " điểm · " +
                                                            std::to_string(at / 60) + ":" + (at % 60 < 10 ? "0" : "") +
                                                            std::to_string(at % 60));
}

}  // namespace
