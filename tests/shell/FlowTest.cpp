// Whole stretches of play, from the menu through a course exercise and back, and across a
// restart of the program.
#include <gtest/gtest.h>

#include "support/Sim.h"

using testing_support::SimResult;
using testing_support::SimSession;

namespace {

std::vector<int> Scenes(const SimResult& r) {
  std::vector<int> out;
  for (auto& e : r.Of("scene")) out.push_back(e["index"]);
  return out;
}

TEST(Flow, TruckExerciseThreeFailedRetriedPassedThenExerciseFourAndTheProgressKept) {
  SimSession sim;
  const std::string panel = "MenuCanvas/SelectPathTruck";
  auto r = sim.Run(
      "pref set \"case truck\" int 3\npref set Truck3 int 0\n"  // exercises 1 to 3 reached, its help seen
      "click MenuCanvas/MainButtons/BtnGarage\nclick ChooseCarCanvas/Side/BtnTruck\nclick ChooseCarCanvas/BtnDone\n"
      "click MenuCanvas/MainButtons/BtnStart\n"
      "click " +
      panel +
      "/ScrollCase/ListCase/Case3\n"
      "click " +
      panel +
      "/BtnStart\nframes 2\n"
      "autopilot exercise3 stops=off\n"  // drives through without the stop on the slope: failed
      "click HUD/Lose/Box/Buttons/Btn_Restart\nframes 2\n"
      "autopilot exercise3\n"  // the careful driver passes
      "dump\n"
      "click HUD/Win/Box/Buttons/Btn_Next\nframes 2\ndump\n"
      "click HUD/Pause\nclick HUD/PausePanel/Box/Btn_Menu\nframes 2\n");
  ASSERT_EQ(r.status, 0) << r.Dump();
  EXPECT_EQ(Scenes(r), (std::vector<int>{0, 4, 4, 4, 0})) << "menu, exercise 3, again, exercise 4, menu";
  auto dumps = r.Of("dump");
  ASSERT_EQ(dumps.size(), 2u);
  EXPECT_EQ(dumps[0]["GameManager"]["m_PathSelect"], 4) << "a pass moves the selection on";
  EXPECT_EQ(dumps[0]["prefs"]["case truck"], 4) << "and unlocks exercise 4";
  EXPECT_EQ(dumps[1]["GameManager"]["m_isTruck"], true);
  EXPECT_TRUE(r.Played("banDaThiTruot")) << "the failed attempt";
  EXPECT_TRUE(r.Played("HoanThanhBaiThi")) << "the passed one";

  // A new start of the program: the truck's course panel opens on exercise 4, unlocked.
  auto next = sim.Run("dump\nset GameManager.m_isTruck true\nclick MenuCanvas/MainButtons/BtnStart\ndump\n");
  ASSERT_EQ(next.status, 0) << next.Dump();
  auto d = next.Of("dump");
  EXPECT_EQ(d[0]["prefs"]["case truck"], 4);
  EXPECT_EQ(d[0]["GameManager"]["m_isTruck"], true) << "the garage's truck is remembered";
  EXPECT_EQ(d[1]["GameManager"]["m_PathSelect"], 4);
  EXPECT_EQ(d[1]["GameManager"]["m_SceneSelect"], "DoDare PathSelect Truck");
  EXPECT_FALSE(next.LastActive(panel + "/ScrollCase/ListCase/Case4/Lock", true));
  EXPECT_TRUE(next.LastActive(panel + "/ScrollCase/ListCase/Case4/BorDer", false));
  EXPECT_TRUE(next.LastActive(panel + "/ScrollCase/ListCase/Case5/Lock", true)) << "exercise 5 stays locked";
}

TEST(Flow, FreeDriveTakesTheGaragesTruckOntoTheCourseWithoutJudgesAndBackToTheMenu) {
  SimSession sim;
  auto r = sim.Run(
      "click MenuCanvas/MainButtons/BtnGarage\nclick ChooseCarCanvas/Side/BtnTruck\n"
      "click ChooseCarCanvas/BtnDone\nclick MenuCanvas/MainButtons/BtnFreeDrive\nframes 2\ntree\n"
      "click HUD/Controls/Engine\nclick HUD/Controls/GearD\ninput gas 1\nwait 3\ninput gas 0\n"
      "click HUD/Pause\nclick HUD/PausePanel/Box/Btn_Menu\nframes 2\n");
  ASSERT_EQ(r.status, 0) << r.Dump();
  EXPECT_EQ(Scenes(r), (std::vector<int>{0, 5, 0}));
  EXPECT_TRUE(r.LastActive("Truck", false));
  std::string tree = r.Last("tree").dump();
  for (const char* judge : {"PlayerCheck", "PointFrontCheck", "ScoreManager", "TimeController", "CarState"})
    EXPECT_EQ(tree.find(judge), std::string::npos) << judge;
  auto speeds = r.Texts("HUD/Controls/Speed/Text");
  ASSERT_FALSE(speeds.empty());
  EXPECT_NE(speeds.back(), "0 km/h") << "the truck drives";
  EXPECT_FALSE(r.Played("banDaThiTruot")) << "nothing is judged";
}

TEST(Flow, ReturningToTheMenuFromAPausedTestLetsTimeRunThere) {
  SimSession sim;
  auto r = sim.Run(
      "set GameManager.m_PathSelect 2\npref set Car2 int 0\nload 2\nwait 0.5\n"
      "click HUD/Pause\nclick HUD/PausePanel/Box/Btn_Menu\nframes 3\n");
  ASSERT_EQ(r.status, 0) << r.Dump();
  EXPECT_EQ(r.Last("scene")["index"], 0);
  EXPECT_EQ(r.Last("timescale")["value"], 1.0);
}

}  // namespace
