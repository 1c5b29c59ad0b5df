// The in-test controls of the course scenes as a player uses them: pause and its panel, help,
// options, camera views, seat belt, the steering wheel and the result panels' buttons.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>

#include "app/Runner.h"
#include "course/CarState.h"
#include "course/PlayerCheck.h"
#include "platform/core/Engine.h"
#include "platform/input/DriverInput.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Button.h"
#include "shell/GameManager.h"
#include "support/Sim.h"

using testing_support::SimResult;
using testing_support::SimSession;

namespace {

// A single exercise of the car with its first-play help already seen, a moment after its start.
std::string Exercise(int n, bool truck = false) {
  // Every part ends in a newline, so a test can append its own commands directly. Exercise(3) sets
  // m_PathSelect to 3, stores Car3 as 0 and loads scene 2; Exercise(4, true) first sets m_isTruck,
  // then stores Truck4 and loads scene 4. The settings stand before the load because the scene
  // starts from them.
  std::string key = (truck ? "Truck" : "Car") + std::to_string(n);
  return std::string(truck ? "set GameManager.m_isTruck true\n" : "") + "set GameManager.m_PathSelect " +
         std::to_string(n) + "\npref set " + key + " int 0\nload " + (truck ? "4" : "2") + "\nwait 0.5\n";
}

// One value per change logged, oldest first: 0 is frozen, 1 is running. The tests mostly read the
// list from its end, so entries written earlier in the run do not shift what they check.
std::vector<double> TimeScales(const SimResult& r) {
  std::vector<double> out;
  for (auto& e : r.Of("timescale")) out.push_back(e["value"].get<double>());
  return out;
}

TEST(InTest, PauseThenHelpClosedLetsTimeRunWhileThePauseFlagStays) {
  SimSession sim;
  // The two dumps bracket the help: the first is taken while paused, the second after the help is
  // closed, so the flag can be compared with the time scale on both sides.
  auto r = sim.Run(Exercise(3) +
                   "set GameManager.m_nowCase 5\n"
                   "click HUD/Pause\ndump\nclick HUD/PausePanel/Box/Btn_Help\ntree\n"
                   "click HelpCanvas/BtnClose\ndump\n");
  ASSERT_EQ(r.status, 0) << r.Dump();
  auto dumps = r.Of("dump");
  EXPECT_EQ(dumps[0]["GameManager"]["m_isPause"], true);
  // Pages count from 0, so m_nowCase 5 opens Page4, although the exercise being played is 3.
  EXPECT_TRUE(r.LastActive("HelpCanvas/Pages/Page4", false)) << "the page of the highest exercise unlocked";
  EXPECT_FALSE(r.LastActive("HUD/PausePanel", true)) << "the help takes the pause panel's place";
  auto scales = TimeScales(r);
  // The size is unsigned; without this check a list of fewer than two entries would make size() -
  // 2 wrap round to a huge index.
  ASSERT_GE(scales.size(), 2u);
  EXPECT_EQ(scales[scales.size() - 2], 0);
  EXPECT_EQ(scales.back(), 1) << "closing the help lets time run";
  EXPECT_EQ(dumps[1]["GameManager"]["m_isPause"], true) << "the flag is the last pause's";
}

// Esc over the first-play help leaves the game as it is: the pause panel would open unseen under
// the help. Once the help is closed, Esc pauses.
TEST(InTest, EscOverTheFirstPlayHelpOpensNoPausePanelUnderIt) {
  SimSession sim;
  // Written out instead of using Exercise(2), which would store Car2 as 0 and so keep the
  // first-play help from showing.
  auto r = sim.Run(
      "set GameManager.m_PathSelect 2\nload 2\nwait 1\npress Esc\nrelease Esc\nwait 0.5\ndump\n"
      "click HUD/Help/Pages/Page0/Box/Btn_Next\nwait 0.5\npress Esc\nrelease Esc\ndump\n");
  ASSERT_EQ(r.status, 0) << r.Dump();
  ASSERT_TRUE(r.Shown("HUD/Help")) << "the first play shows its help";
  auto dumps = r.Of("dump");
  ASSERT_EQ(dumps.size(), 2u);
  EXPECT_EQ(dumps[0]["GameManager"]["m_isPause"], false) << "Esc under the help";
  EXPECT_EQ(dumps[1]["GameManager"]["m_isPause"], true) << "Esc once the help is closed";
  EXPECT_TRUE(r.LastActive("HUD/PausePanel", false));
  auto scales = TimeScales(r);
  // The dumps catch the flag at two moments only. Counting the zeros over the whole run also
  // catches a pause that the first Esc made and something else undid before the dump.
  EXPECT_EQ(std::count(scales.begin(), scales.end(), 0.0), 1) << "paused once, after the help";
}

TEST(InTest, ThePauseButtonTogglesAndTheResumeButtonGoesOn) {
  SimSession sim;
  // Three presses of the pause button and one of the panel's resume button must give 0, 1, 0, 1:
  // resuming from the panel has the same effect on time as a second press of the pause button.
  auto r = sim.Run(Exercise(2) +
                   "click HUD/Pause\nclick HUD/Pause\nclick HUD/Pause\n"
                   "click HUD/PausePanel/Box/Btn_Resume\ndump\n");
  ASSERT_EQ(r.status, 0) << r.Dump();
  auto scales = TimeScales(r);
  ASSERT_GE(scales.size(), 4u);
  EXPECT_EQ(std::vector<double>(scales.end() - 4, scales.end()), (std::vector<double>{0, 1, 0, 1}));
  EXPECT_EQ(r.Last("dump")["GameManager"]["m_isPause"], false);
  EXPECT_FALSE(r.LastActive("HUD/PausePanel", true));
}

TEST(InTest, OptionsOpenOverThePausePanelAndTiltHidesTheWheelAtOnce) {
  SimSession sim;
  // BtnControl1 chooses tilt. The scene is not loaded again afterwards and one frame is run, so
  // the running course itself has to take up the new control.
  auto r = sim.Run(Exercise(2) +
                   "click HUD/Pause\nclick HUD/PausePanel/Box/Btn_Option\n"
                   "click OptionCanvas/Dialog/BtnControl1\nclick OptionCanvas/Dialog/BtnClose\n"
                   "click HUD/PausePanel/Box/Btn_Resume\nframes 1\ninspect HUD/Controls/SteeringWheel\n");
  ASSERT_EQ(r.status, 0) << r.Dump();
  EXPECT_TRUE(r.LastActive("OptionCanvas/Dialog/TiltNote", false)) << "the options panel opened, in tilt mode";
  // What is checked is the picture's enabled state, not whether the wheel object is active.
  EXPECT_EQ(r.Inspected("HUD/Controls/SteeringWheel")["image"]["enabled"], false);
}

TEST(InTest, TheWheelTurnsUnderTheFinger) {
  SimSession sim;
  const std::string w = "HUD/Controls/SteeringWheel";
  // The four points lie on a circle of radius 150 round the wheel's middle, from the top to the
  // right (80, 127 is about 150.1 away). The inspect comes before the release, so the angle is
  // read with the finger still down.
  auto r = sim.Run(Exercise(2) + "press " + w + " 0 150\ndrag " + w + " 80 127\ndrag " + w + " 127 80\ndrag " + w +
                   " 150 0\ninspect " + w + "\nrelease " + w + " 150 0\n");
  ASSERT_EQ(r.status, 0) << r.Dump();
  // Angles grow anticlockwise and are reported from 0 to 360, so a quarter turn clockwise, -90,
  // reads as 270.
  EXPECT_NEAR(r.Inspected(w)["euler"][2].get<double>(), 270, 1) << "turned a quarter clockwise";
}

// The on-screen wheel shows the steering the car is given, whichever control gives it: the keys,
// held and let go, and the autopilot.
TEST(InTest, TheOnScreenWheelTurnsWithTheSteeringOfTheKeysAndOfTheAutopilot) {
  SimSession sim;
  const std::string w = "HUD/Controls/SteeringWheel";
  const std::string look = "inspect Car\ninspect " + w + "\n";
  // Four looks: right key held, right key let go, left key held, and after the autopilot has
  // driven exercise 4. The last part loads the scene again in the same run, so it needs its own
  // Car4 entry to keep the first-play help away.
  auto r = sim.Run(Exercise(1) + "engine\ngear D\nbelt\npress Right\nwait 0.8\n" + look + "release Right\nwait 0.5\n" +
                   look + "press Left\nwait 0.3\n" + look + "release Left\n" +
                   "set GameManager.m_PathSelect 4\npref set Car4 int 0\nload 2\nautopilot exercise4\n" + look);
  ASSERT_EQ(r.status, 0) << r.Dump();
  std::vector<double> steer, shown;
  // Each look logs the car and then the wheel. Sorting them by path gives two lists in which the
  // same index means the same look.
  for (auto& e : r.Of("inspect")) {
    if (e["path"] == "Car") steer.push_back(e["vehicle"]["steer"]);
    if (e["path"] == w) shown.push_back(e["euler"][2]);
  }
  ASSERT_EQ(steer.size(), 4u);
  ASSERT_EQ(shown.size(), 4u);
  EXPECT_GT(steer[0], 0.5) << "0.8 s of the right key";
  EXPECT_GT(steer[1], 0.5) << "let go at a walking pace, most of the lock stays";
  EXPECT_LT(steer[2], steer[1]) << "the left key unwinds it";
  // Full lock is 270 degrees on the screen, with the sign reversed because clockwise is negative.
  // A steer of 0.5 gives -135, which the wheel reports as 225; DeltaAngle treats the two as the
  // same angle, where a plain subtraction would be 360 off.
  for (size_t i = 0; i < 4; ++i)
    EXPECT_NEAR(eng::DeltaAngle(float(shown[i]), float(-steer[i] * 270)), 0, 1.5) << "look " << i << ": " << steer[i];
  EXPECT_EQ(r.RouteEnd(), "test over");
}

// A standing wheel keeps the lock the keys gave it, but not into the next attempt: the vehicle of
// a restarted exercise stands with its wheels straight.
TEST(InTest, AWheelLeftTurnedByTheKeysIsStraightAgainWhenTheExerciseStartsAgain) {
  SimSession sim;
  const std::string look = "inspect Car\ninspect HUD/Controls/SteeringWheel\n";
  // The engine is never started, so the vehicle stands throughout. The second of waiting after the
  // release gives the lock time to unwind if it were going to, and the first look shows that it
  // did not.
  auto r = sim.Run(Exercise(2) + "press Left\nwait 1\nrelease Left\nwait 1\n" + look +
                   "click HUD/Pause\nclick HUD/PausePanel/Box/Btn_Restart\nframes 3\n" + look);
  ASSERT_EQ(r.status, 0) << r.Dump();
  std::vector<double> steer, shown;
  for (auto& e : r.Of("inspect")) {
    if (e["path"] == "Car") steer.push_back(e["vehicle"]["steer"]);
    if (e["path"] == "HUD/Controls/SteeringWheel") shown.push_back(e["euler"][2]);
  }
  ASSERT_EQ(steer.size(), 2u);
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_LT(steer[0], -0.5) << "turned by the key, kept while standing";
  // Exactly 0, not merely near it: the lock has to be reset, as three frames of unwinding would
  // leave a remainder.
  EXPECT_EQ(steer[1], 0) << "the new attempt's wheels are straight";
  EXPECT_NEAR(eng::DeltaAngle(float(shown[1]), 0), 0, 0.5) << "and so is the wheel on the screen";
}

// On the move a wheel let go centres itself, but not while the game is paused: the lock the player
// left is there when the game goes on.
TEST(InTest, APauseKeepsTheLockTheKeysLeft) {
  SimSession sim;
  // The car has to be rolling before the key is pressed, because a standing one would keep its
  // lock anyway and the pause would prove nothing. The looks come at the pause, five seconds into
  // it, and two seconds after going on.
  auto r = sim.Run(Exercise(2) +
                   "engine\ngear D\nbelt\nwait 3\npress Right\nwait 0.5\nrelease Right\nclick HUD/Pause\n"
                   "inspect Car\nwait 5\ninspect Car\nclick HUD/Pause\nwait 2\ninspect Car\n");
  ASSERT_EQ(r.status, 0) << r.Dump();
  std::vector<double> steer;
  for (auto& e : r.Of("inspect")) steer.push_back(e["vehicle"]["steer"]);
  ASSERT_EQ(steer.size(), 3u);
  EXPECT_GT(steer[0], 0.3);
  EXPECT_NEAR(steer[1], steer[0], 1e-3) << "five seconds paused";
  EXPECT_LT(steer[2], steer[1] - 0.05) << "going on, it centres itself again";
}

TEST(InTest, TheWheelSpringsBackOnlyWhileTheVehicleMovesAndTiltSteersTheVehicle) {
  SimSession sim;
  const std::string w = "HUD/Controls/SteeringWheel";
  // The quarter turn of the finger test above, but ending with a release, so what follows shows
  // what the wheel does when left alone.
  const std::string turn = "press " + w + " 0 150\ndrag " + w + " 80 127\ndrag " + w + " 127 80\ndrag " + w +
                           " 150 0\nrelease " + w + " 150 0\n";
  // Full gas for three seconds gets the car moving, and 0.3 keeps it driven during the second
  // turn. The looks in order: controls while standing, controls and wheel while moving, controls
  // under tilt.
  auto r = sim.Run(Exercise(2) + turn +
                   "frames 30\ninspect HUD/Controls\n"  // standing: stays at a quarter turn
                   "click HUD/Controls/Engine\nclick HUD/Controls/GearD\ninput gas 1\nwait 3\ninput gas 0.3\n" +
                   turn + "frames 10\ninspect HUD/Controls\ninspect " + w +
                   "\n"
                   "set GameManager.m_TypeControl acc\ntilt 0.3\nframes 2\ninspect HUD/Controls\n");
  ASSERT_EQ(r.status, 0) << r.Dump();
  auto controls = r.Of("inspect");
  ASSERT_EQ(controls.size(), 4u);
  // A quarter turn out of 270 degrees is 90 / 270 = 0.3333. The tolerance of 1e-6 accepts 0.33 but
  // not that, so steerInput is expected in steps of a hundredth.
  EXPECT_NEAR(controls[0]["controls"]["steerInput"].get<double>(), 0.33, 1e-6) << "the wheel stays where it was left";
  EXPECT_EQ(controls[0]["controls"]["useSteeringWheel"], true);
  EXPECT_EQ(controls[1]["controls"]["steerInput"].get<double>(), 0) << "moving, it is back in the middle";
  EXPECT_NEAR(controls[2]["euler"][2].get<double>(), 0, 1e-3);
  // The device is tilted by 0.3, so the steering is 0.6. No finger is on the wheel here, and the
  // change of m_TypeControl takes effect within two frames.
  EXPECT_NEAR(controls[3]["controls"]["steerInput"].get<double>(), 0.6, 1e-6) << "twice the tilt";
}

TEST(InTest, TheCameraCyclesTheTrucksFiveViewsWithTheMirrorInTheFirst) {
  SimSession sim;
  auto r = sim.Run(Exercise(4, true) + "click HUD/Controls/Engine\n" +
                   "click HUD/Camera\nclick HUD/Camera\nclick HUD/Camera\nclick HUD/Camera\nclick HUD/Camera\n");
  ASSERT_EQ(r.status, 0) << r.Dump();
  EXPECT_TRUE(r.Played("Engine")) << "the start-engine button starts the truck";
  std::vector<std::string> seen;
  for (auto& e : r.Of("active")) {
    std::string p = e["path"];
    // rfind with position 0 matches only at the start of the path, so this keeps the truck's views
    // and drops other objects. The sign records whether the object was switched on or off.
    if (p.rfind("Truck/View", 0) == 0 || p == "HUD/Mirror") seen.push_back(p + (e["on"] == true ? "+" : "-"));
  }
  // Within one click the views switch in the order of their numbers, then the mirror. That is why
  // the fifth click logs View1+ before View5-, while the earlier ones log the old view going off
  // first. The mirror appears twice: on leaving the first view and on coming back to it.
  EXPECT_EQ(seen, (std::vector<std::string>{"Truck/View1-", "Truck/View2+", "HUD/Mirror-", "Truck/View2-",
                                            "Truck/View3+", "Truck/View3-", "Truck/View4+", "Truck/View4-",
                                            "Truck/View5+", "Truck/View1+", "Truck/View5-", "HUD/Mirror+"}));
}

TEST(InTest, TheSeatBeltFastensOnceAndSaysSoForAMoment) {
  SimSession sim;
  // The button is inspected before the wait, the notice after it: the green plate belongs to the
  // fastened belt, while the notice must be gone 2.5 seconds later.
  auto r = sim.Run(Exercise(2) +
                   "click HUD/Controls/SeatBelt\nclick HUD/Controls/SeatBelt\n"
                   "inspect HUD/Controls/SeatBelt\nwait 2.5\n");
  ASSERT_EQ(r.status, 0) << r.Dump();
  EXPECT_TRUE(r.Logged("'HUD/Controls/SeatBelt' cannot be pressed now")) << "the second press finds it disabled";
  EXPECT_EQ(r.Inspected("HUD/Controls/SeatBelt")["image"]["sprite"], "ui_plate_green");
  // Counts the times the notice was switched on, so a second showing would be noticed even after
  // it had gone again.
  int shown = 0;
  for (auto& e : r.Of("active"))
    if (e["path"] == "HUD/SeatBeltDisplay" && e["on"] == true) ++shown;
  EXPECT_EQ(shown, 1);
  EXPECT_FALSE(r.LastActive("HUD/SeatBeltDisplay", true));
}

TEST(InTest, TheEngineButtonLooksOnOnceTheEngineRuns) {
  // In the course (which disables it) and on the road (likewise): lit and in full colour, not
  // greyed as if switched off.
  struct Case {
    const char* name;
    std::string start;
  } cases[] = {{"the course", "set GameManager.m_PathSelect 2\nload 2\nframes 2\n"},
               {"the road", "load 6\nframes 2\nclick HUD/InforStart/Box/Btn_Start\n"}};
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    SimSession sim;
    auto r = sim.Run(c.start +
                     "inspect HUD/Controls/Engine\nengine\nframes 2\ninspect HUD/Controls/Engine\n"
                     "inspect HUD/Controls/Engine/Label\n");
    ASSERT_EQ(r.status, 0) << r.Dump();
    // In order: the button before the engine starts, the button after, and its label after.
    auto shots = r.Of("inspect");
    ASSERT_EQ(shots.size(), 3u);
    EXPECT_EQ(shots[0]["image"]["sprite"], "ui_plate_engine");
    EXPECT_EQ(shots[1]["image"]["sprite"], "ui_plate_engine_on");
    // Disabled and untinted together are the point: the button takes no more presses, yet full
    // white leaves its lit picture as drawn.
    EXPECT_EQ(shots[1]["button"]["interactable"], false);
    EXPECT_EQ(shots[1]["button"]["tint"], "#FFFFFFFF") << "not greyed";
    EXPECT_EQ(shots[2]["text"]["text"], "MÁY ĐANG NỔ");
  }
}

TEST(InTest, OnceTheResultIsUpThePauseButtonLeavesTimeFrozen) {
  SimSession sim;
  // With stops=off the drive fails and the lose panel comes up. Two presses are needed: a button
  // that still toggled would write 0 on the first, which looks the same as frozen, and 1 on the
  // second.
  auto r = sim.Run(Exercise(3) + "autopilot exercise3 stops=off\nclick HUD/Pause\nclick HUD/Pause\n");
  ASSERT_EQ(r.status, 0) << r.Dump();
  ASSERT_TRUE(r.LastActive("HUD/Lose", false)) << r.Dump();
  EXPECT_EQ(TimeScales(r).back(), 0);
  EXPECT_FALSE(r.LastActive("HUD/PausePanel", false));
}

TEST(InTest, TheResultPanelsLeadBackToTheMenuStartTheExerciseAgainOrGoOn) {
  struct Case {
    const char* drive;   // the autopilot's line
    const char* button;  // on the result panel
    int scene, pathSelect;
  } cases[] = {
      {"autopilot exercise3 stops=off", "HUD/Lose/Box/Buttons/Btn_Menu", 0, 3},
      {"autopilot exercise3 stops=off", "HUD/Lose/Box/Buttons/Btn_Restart", 2, 3},
      // A pass has already moved the selection on; starting again replays the exercise passed.
      {"autopilot exercise3", "HUD/Win/Box/Buttons/Btn_Restart", 2, 3},
      {"autopilot exercise3", "HUD/Win/Box/Buttons/Btn_Next", 2, 4},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.button);
    SimSession sim;
    // The result panel's button is clicked as soon as the autopilot's line is done; the two frames
    // let the scene change happen before the dump.
    auto r = sim.Run(Exercise(3) + c.drive + "\nclick " + c.button + "\nframes 2\ndump\n");
    ASSERT_EQ(r.status, 0) << r.Dump();
    EXPECT_EQ(r.Last("scene")["index"], c.scene);
    // Restart and next both end in scene 2, so the selection is what tells them apart: 3 replays
    // the exercise just driven, 4 goes on to the following one.
    EXPECT_EQ(r.Last("dump")["GameManager"]["m_PathSelect"], c.pathSelect);
  }
}

// The keys as the window sends them, on exercise 2 with its first-play help already seen.
struct KeysInTest : ::testing::Test {
  // The process id keeps test processes running side by side out of each other's stored
  // preferences.
  std::filesystem::path dir = std::filesystem::temp_directory_path() / ("dodare-keys-" + std::to_string(::getpid()));
  std::unique_ptr<app::Runner> runner;
  // Borrowed from the loaded scene, not owned, and looked up afresh for each test.
  eng::GameObject* pausePanel = nullptr;
  void SetUp() override {
    // Clears what an earlier process with the same id may have left; a missing folder is not an
    // error here.
    std::filesystem::remove_all(dir);
    runner = std::make_unique<app::Runner>(app::RunnerOptions{.dataDir = dir.string(), .seed = 1});
    runner->Start();
    // Must come after Start, which sets the game up on its data folder, and before the scene
    // loads, or the first-play help would open and hold back the pause key.
    eng::Prefs::SetInt("Car2", 0);
    GameManager::Instance()->m_PathSelect = 2;
    runner->engine().LoadSceneNow(2);
    runner->Frames(30);
    // Taken once while the panel is still closed, so the tests can ask the same pointer for its
    // state before and after each key.
    pausePanel = runner->engine().Find("HUD/PausePanel", true);
    ASSERT_NE(pausePanel, nullptr);
  }
  void TearDown() override {
    // The order matters: the run ends first, then the preferences, which are reached through
    // static calls and outlast the runner, move to memory, and only then is the folder deleted.
    runner.reset();
    eng::Prefs::OpenInMemory();
    std::filesystem::remove_all(dir);
  }
  // A press alone changes nothing the tests can see; the frames run afterwards let the game act on
  // it, so each check after Key sees the result.
  void Key(eng::DriverAction a) {
    eng::DriverInput::Press(a);
    runner->Frames(2);
  }
  // Reads the belt from the car itself, not from the button or notice on the screen.
  bool Belted() const { return PlayerCheck::Instance()->m_carController->seatBelt; }
};

// Esc pauses and goes on like the button, but an options dialog opened from the pause panel
// keeps the game paused under it.
TEST_F(KeysInTest, ThePauseKeyTogglesButLeavesAnOptionsDialogOverThePausePanelAlone) {
  eng::Engine& e = runner->engine();
  Key(eng::DriverAction::Pause);
  EXPECT_EQ(e.TimeScale(), 0);
  EXPECT_TRUE(pausePanel->activeSelf());
  Key(eng::DriverAction::Pause);
  EXPECT_EQ(e.TimeScale(), 1);
  EXPECT_FALSE(pausePanel->activeSelf());

  // Pauses a third time to reach the options button. Had the next pause key got through to the
  // game, time would be back at 1 and the panel closed.
  Key(eng::DriverAction::Pause);
  e.Find("HUD/PausePanel/Box/Btn_Option")->GetComponent<eng::Button>()->Press();
  runner->Frames(2);
  ASSERT_NE(e.Find("OptionCanvas"), nullptr) << "the options dialog is open";
  Key(eng::DriverAction::Pause);
  EXPECT_EQ(e.TimeScale(), 0) << "still paused under the dialog";
  EXPECT_TRUE(pausePanel->activeSelf());
}

// While paused the driving keys are dropped, not kept for later.
TEST_F(KeysInTest, DrivingKeysDoNothingWhilePaused) {
  Key(eng::DriverAction::Pause);
  Key(eng::DriverAction::SeatBelt);
  EXPECT_FALSE(Belted());
  // Going on runs two more frames, enough for a belt press that had been kept to take effect
  // before the check.
  Key(eng::DriverAction::Pause);
  EXPECT_FALSE(Belted()) << "the press made while paused is gone";
  // Shows that the key does fasten the belt when the game runs; without this, the two checks above
  // would also pass with a key that did nothing.
  Key(eng::DriverAction::SeatBelt);
  EXPECT_TRUE(Belted());
}

}  // namespace
