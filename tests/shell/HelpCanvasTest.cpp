// The help panel of the test scenes: the page it opens on, turning pages, and what its exit
// does to the time scale, on a small fixture.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "shell/GameManager.h"
#include "shell/HelpCanvas.h"

using namespace eng;

namespace {

struct HelpFixture : ::testing::Test {
  Engine engine;
  GameManager* gm = nullptr;
  GameObject* templ = nullptr;
  void SetUp() override {
    gm = engine.CreateObject("GameManager")->AddComponent<GameManager>();
    templ = engine.CreateObject("HelpCanvas");
    for (const char* n : {"Dim", "Panel", "Title"}) engine.CreateObject(n, &templ->transform());
    GameObject* pages = engine.CreateObject("Pages", &templ->transform());
    for (int i = 0; i < 12; ++i) engine.CreateObject("Page" + std::to_string(i), &pages->transform())->SetActive(false);
    templ->AddComponent<HelpCanvas>();
    templ->SetActive(false);
  }
  HelpCanvas* Open() {
    GameObject* copy = engine.Instantiate(*templ);
    copy->SetActive(true);
    engine.Frame(1.0 / 60);
    return copy->GetComponent<HelpCanvas>();
  }
  static std::vector<int> Shown(HelpCanvas* h) {
    std::vector<int> on;
    Transform* pages = h->transform().GetChild(3);
    for (int i = 0; i < pages->childCount(); ++i)
      if (pages->GetChild(i)->gameObject().activeSelf()) on.push_back(i);
    return on;
  }
};

TEST_F(HelpFixture, ItOpensOnThePageOfTheHighestExerciseUnlocked) {
  struct Case {
    int nowCase, page;
  } cases[] = {{1, 0}, {5, 4}, {11, 10}, {12, 11}, {0, 0}, {40, 11}};
  for (auto& c : cases) {
    gm->m_nowCase = c.nowCase;
    HelpCanvas* h = Open();
    EXPECT_EQ(Shown(h), std::vector<int>{c.page}) << c.nowCase;
    engine.Destroy(&h->gameObject());
  }
}

TEST_F(HelpFixture, TheArrowsTurnThePagesWithinTheirEnds) {
  gm->m_nowCase = 11;
  HelpCanvas* h = Open();
  h->Click_Btn_Next();
  EXPECT_EQ(Shown(h), std::vector<int>{11});
  h->Click_Btn_Next();
  EXPECT_EQ(Shown(h), std::vector<int>{11}) << "no page after the last";
  for (int i = 0; i < 15; ++i) h->Click_Btn_Previous();
  EXPECT_EQ(Shown(h), std::vector<int>{0});
}

TEST_F(HelpFixture, ClosingTheHelpLetsTimeRunAgainButKeepsThePauseFlag) {
  gm->m_isPause = true;
  engine.SetTimeScale(0);
  HelpCanvas* h = Open();
  Ref<GameObject> panel(&h->gameObject());
  h->Click_Btn_Exit();
  EXPECT_EQ(engine.TimeScale(), 1);
  EXPECT_TRUE(gm->m_isPause);
  engine.Frame(1.0 / 60);
  EXPECT_TRUE(panel == nullptr) << "the panel is gone";
}

}  // namespace
