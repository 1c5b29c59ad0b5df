// The in-test scene controller on a small fixture: a registry of stand-in scenes, the game
// state, and the controller with its camera views, mirror and panel templates.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "shell/GameManager.h"
#include "shell/HelpCanvas.h"
#include "shell/SceneManger.h"

using namespace eng;

namespace {

struct SceneMangerFixture : ::testing::Test {
  Engine engine;
  GameManager* gm = nullptr;
  SceneManger* scm = nullptr;
  GameObject* views[3] = {};
  GameObject* mirror = nullptr;

  void SetUp() override {
    for (int i = 0; i <= 7; ++i) engine.Scenes().Register(i, "Scene" + std::to_string(i), [](Engine&) {});
    GameObject* keep = engine.CreateObject("GameManager");
    gm = keep->AddComponent<GameManager>();
    scm = engine.CreateObject("SceneManger")->AddComponent<SceneManger>();
    for (int i = 0; i < 3; ++i) {
      views[i] = engine.CreateObject("View" + std::to_string(i + 1));
      engine.CreateObject("Fireworks", &views[i]->transform())->SetActive(false);
      views[i]->SetActive(i == 0);
    }
    scm->m_camera1 = views[0];
    scm->m_camera2 = views[1];
    scm->m_camera3 = views[2];
    mirror = engine.CreateObject("Mirror");
    scm->_mirrorObj = mirror;
    engine.Frame(1.0 / 60);
  }
  // Runs the frame at whose end a requested scene loads; the index of the active scene.
  int Loaded() {
    engine.Frame(1.0 / 60);
    return engine.ActiveScene().buildIndex;
  }
};

TEST_F(SceneMangerFixture, ContinueGoesToTheSelectedExerciseTheWholeCourseOrTheMenu) {
  struct Case {
    int pathSelect;
    bool truck;
    int argument;
    int loads;
  } cases[] = {
      {4, false, 0, 0},                                     // an exercise is selected: the argument, here the menu
      {4, false, 2, 2}, {5, true, 4, 4}, {0, false, 2, 1},  // no exercise: the chosen vehicle's whole course
      {0, true, 2, 3},  {0, true, 7, 3}, {0, false, 0, 0},  // nothing to go on to: the menu
  };
  for (auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "m_PathSelect " << c.pathSelect << (c.truck ? " truck" : " car") << ", argument "
                                    << c.argument);
    engine.LoadSceneNow(6);
    gm->m_PathSelect = c.pathSelect;
    gm->m_isTruck = c.truck;
    engine.SetTimeScale(0);
    // The controller of the loaded stand-in scene is gone; a fresh one serves the button.
    SceneManger* s = engine.CreateObject("SceneManger")->AddComponent<SceneManger>();
    s->LoadScene(c.argument);
    EXPECT_EQ(engine.TimeScale(), 1) << "time runs again at once";
    EXPECT_EQ(Loaded(), c.loads);
  }
}

TEST_F(SceneMangerFixture, EverySceneChangeCountsOnceTowardsTheRatingPrompt) {
  struct Case {
    const char* name;
    void (*press)(SceneManger&);
    int loads;
  } cases[] = {
      {"menu", [](SceneManger& s) { s.ChangeToMainScene(); }, 0},
      {"restart", [](SceneManger& s) { s.Func_Restart_Scene(2); }, 2},
      {"continue", [](SceneManger& s) { s.LoadScene(4); }, 4},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    engine.LoadSceneNow(6);
    gm->m_PathSelect = 3;
    SceneManger* s = engine.CreateObject("SceneManger")->AddComponent<SceneManger>();
    int before = gm->m_countToShowRate;
    engine.SetTimeScale(0);
    c.press(*s);
    EXPECT_EQ(gm->m_countToShowRate, before + 1);
    EXPECT_EQ(Loaded(), c.loads);
  }
}

TEST_F(SceneMangerFixture, RestartAndTheMenuLeaveTheTimeScaleToTheNextScene) {
  engine.SetTimeScale(0);
  scm->Func_Restart_Scene(3);
  EXPECT_EQ(engine.TimeScale(), 0);
  engine.LoadSceneNow(6);
  SceneManger* s = engine.CreateObject("SceneManger")->AddComponent<SceneManger>();
  engine.SetTimeScale(0);
  s->ChangeToMainScene();
  EXPECT_EQ(engine.TimeScale(), 0);
}

TEST_F(SceneMangerFixture, PauseSetsTheFlagExactlyWhenTimeStands) {
  scm->PauseOrPlay(0);
  EXPECT_TRUE(gm->m_isPause);
  EXPECT_EQ(engine.TimeScale(), 0);
  scm->PauseOrPlay(1);
  EXPECT_FALSE(gm->m_isPause);
  EXPECT_EQ(engine.TimeScale(), 1);
}

TEST_F(SceneMangerFixture, ThreeCameraChangesComeBackToTheFirstViewWithTheMirrorOnlyThere) {
  std::vector<std::string> seen;
  for (int i = 0; i < 3; ++i) {
    scm->ChangeCamera();
    std::string state;
    for (GameObject* v : views) state += v->activeSelf() ? "1" : "0";
    state += mirror->activeSelf() ? "m" : "-";
    seen.push_back(state);
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"010-", "001-", "100m"}));
  scm->_mirrorObj = nullptr;  // a scene without a mirror: the views still cycle
  scm->ChangeCamera();
  EXPECT_TRUE(views[1]->activeSelf());
}

TEST_F(SceneMangerFixture, FireworksShowOnlyUnderTheActiveView) {
  scm->ChangeCamera();  // view 2
  scm->EnableFirework();
  EXPECT_FALSE(views[0]->transform().GetChild(0)->gameObject().activeSelf());
  EXPECT_TRUE(views[1]->transform().GetChild(0)->gameObject().activeSelf());
  EXPECT_FALSE(views[2]->transform().GetChild(0)->gameObject().activeSelf());
}

TEST_F(SceneMangerFixture, TheHelpAndOptionsButtonsOpenCopiesOfTheirTemplates) {
  GameObject* help = engine.CreateObject("HelpCanvas");
  for (int i = 0; i < 4; ++i) engine.CreateObject("Part" + std::to_string(i), &help->transform());
  engine.CreateObject("Page0", &help->transform().GetChild(3)->gameObject().transform());
  help->AddComponent<HelpCanvas>();
  help->SetActive(false);
  scm->m_helpCanvas = help;
  scm->Click_Button_Help();
  scm->Click_Button_Option();  // no template in this scene: a log line, nothing else
  engine.Frame(1.0 / 60);
  int copies = 0;
  for (GameObject* r : engine.RootObjects())
    if (r->name() == "HelpCanvas" && r->activeSelf()) ++copies;
  EXPECT_EQ(copies, 1);
}

TEST_F(SceneMangerFixture, SteppingBackTheSelectionHasNoLowerBound) {
  gm->m_PathSelect = 4;
  scm->SetupSelectNumberCase();
  EXPECT_EQ(gm->m_PathSelect, 3);
  gm->m_PathSelect = 0;
  scm->SetupSelectNumberCase();
  EXPECT_EQ(gm->m_PathSelect, -1);
}

}  // namespace
