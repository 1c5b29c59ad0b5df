// The quality a first start picks for the machine: the frame step of the runs stands for how fast
// the machine draws (1/60 s holds the rate, 1/30 s does not).
#include <gtest/gtest.h>

#include "platform/core/Application.h"
#include "shell/QualityWatch.h"
#include "support/RunnerFixture.h"
#include "support/Sim.h"

using testing_support::SimResult;
using testing_support::SimSession;

namespace {

constexpr double kHolds = 1.0 / 60, kSlow = 1.0 / 30;
constexpr const char* kNote = "MenuCanvas/QualityNote";

// The values written under "Quality" in one run, in order.
std::vector<std::string> QualityWrites(const SimResult& r) {
  std::vector<std::string> out;
  for (auto& p : r.Of("pref"))
    if (p["key"] == "Quality") out.push_back(p["value"]);
  return out;
}

int LastLevel(const SimResult& r) {
  return r.Last("quality")["level"].get<int>();
}

TEST(QualityWatch, AFirstStartKeepsItsLevelWhereTheMachineHoldsTheRate) {
  SimSession sim;
  auto r = sim.Run("wait 8\n", 1, kHolds);
  ASSERT_EQ(r.status, 0) << r.Dump();
  EXPECT_EQ(LastLevel(r), 4);
  EXPECT_TRUE(QualityWrites(r).empty()) << r.Dump();
  EXPECT_FALSE(r.Shown(kNote));
}

TEST(QualityWatch, AFirstStartThatCannotHoldTheRateStepsDownOnceStoresItAndSaysSoInTheMenu) {
  SimSession sim;
  auto first = sim.Run("wait 10\n", 1, kSlow);
  ASSERT_EQ(first.status, 0) << first.Dump();
  EXPECT_EQ(QualityWrites(first), std::vector<std::string>{"medium"});
  EXPECT_EQ(LastLevel(first), 2);
  EXPECT_EQ(first.Texts(std::string(kNote) + "/Text"),
            std::vector<std::string>{"Đã chọn chất lượng Trung bình cho máy này"});
  EXPECT_TRUE(first.Shown(kNote));
  EXPECT_FALSE(first.LastActive(kNote, true)) << "the note goes after a few seconds";
  // The next start restores the level chosen and, slow as the machine still is, goes no lower.
  auto next = sim.Run("wait 10\ndump\n", 1, kSlow);
  EXPECT_TRUE(QualityWrites(next).empty()) << next.Dump();
  EXPECT_EQ(LastLevel(next), 2);
  EXPECT_EQ(next.Last("dump")["GameManager"]["m_qualityOption"], "medium");
  EXPECT_FALSE(next.Shown(kNote));
}

TEST(QualityWatch, TheNoteWaitsForTheMenu) {
  // Out of the menu when the level is chosen, the player hears of it back in the menu.
  SimSession sim;
  auto r = sim.Run("load 7\nwait 6\nload 0\nwait 1\n", 1, kSlow);
  ASSERT_EQ(r.status, 0) << r.Dump();
  EXPECT_EQ(QualityWrites(r), std::vector<std::string>{"medium"});
  const auto shown = r.Of("active");
  double backInMenu = -1, noteAt = -1;
  for (auto& s : r.Of("scene"))
    if (s["index"] == 0) backInMenu = s["t"].get<double>();
  for (auto& a : shown)
    if (a["path"] == kNote && a["on"] == true) noteAt = a["t"].get<double>();
  EXPECT_GE(noteAt, backInMenu);
  EXPECT_GT(backInMenu, 6.0);
}

// The note lies over the course panel's start button; a finger on the button while it shows
// must still start the course.
TEST(QualityWatch, TheNoteLetsTouchesThroughToWhatLiesUnderIt) {
  SimSession sim;
  auto r = sim.Run(
      "wait 4.5\nclick MenuCanvas/MainButtons/BtnStart\nwait 0.3\n"
      "press MenuCanvas/SelectPathCar/BtnStart 0 0\nrelease MenuCanvas/SelectPathCar/BtnStart 0 0\nwait 3\n",
      1, kSlow);
  ASSERT_EQ(r.status, 0) << r.Dump();
  double shownAt = -1, hiddenAt = -1;
  for (auto& a : r.Of("active"))
    if (a["path"] == kNote) (a["on"] ? shownAt : hiddenAt) = a["t"].get<double>();
  ASSERT_GT(shownAt, 0) << r.Dump();
  EXPECT_TRUE(hiddenAt < 0 || hiddenAt > 5.0) << "the note was gone before the press";
  EXPECT_FALSE(r.Logged("covered by 'MenuCanvas/QualityNote")) << r.Dump();
  EXPECT_EQ(r.Last("scene")["index"], 2) << r.Dump();
}

TEST(QualityWatch, AChoiceOfThePlayerIsNeverChanged) {
  struct Case {
    const char* name;
    std::vector<std::string> scripts;  // one start each, all on a machine that cannot hold the rate
    std::vector<std::string> writes;   // "Quality" writes of the last start
    int level;                         // its level at the end
  } cases[] = {
      {"stored before the first start could decide", {"pref set Quality string high\nwait 8\n", "wait 8\n"}, {}, 4},
      {"chosen in the options while the first start watches",
       {"click MenuCanvas/IconBar/BtnOption\nclick OptionCanvas/Dialog/BtnQuality4\nwait 8\n"},
       {"high"},
       4},
      {"low kept low", {"pref set Quality string low\n", "wait 8\n"}, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SimSession sim;
    SimResult r;
    for (const std::string& s : c.scripts) r = sim.Run(s, 1, kSlow);
    ASSERT_EQ(r.status, 0) << r.Dump();
    EXPECT_EQ(QualityWrites(r), c.writes) << r.Dump();
    EXPECT_EQ(LastLevel(r), c.level);
    EXPECT_FALSE(r.Shown(kNote));
  }
}

// The window leaves a picture that did not change undrawn and slows an idle screen's frames; the
// menu of a first start is such a screen, so while the watch counts frames the window must draw
// every one, or any machine would seem too slow for its level.
struct QualityWatchRun : testing_support::RunnerFixture {};

TEST_F(QualityWatchRun, TheWindowDrawsEveryFrameJustWhileTheWatchCountsThem) {
  struct Case {
    const char* name;
    const char* script;
    bool everyFrame;
  } cases[] = {
      {"counting", "wait 2\n", true},
      {"decided, the level kept", "wait 6\n", false},
      {"the player chose first", "click MenuCanvas/IconBar/BtnOption\nclick OptionCanvas/Dialog/BtnQuality4\nwait 1\n",
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartRun("quality-watch", c.script);
    EXPECT_EQ(eng::Application::drawsEveryFrame(), c.everyFrame);
    TearDown();
  }
  StartRun("quality-watch", "wait 2\n");
  runner.reset();
  EXPECT_FALSE(eng::Application::drawsEveryFrame()) << "the watch went with its run";
}

}  // namespace
