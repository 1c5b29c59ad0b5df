// The junctions' signals (heads, directions, the phase clock) and the key-test points.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/MeshRenderer.h"
#include "road/CarRoadCheck.h"
#include "road/KeyTest.h"
#include "road/MultipleLightSign.h"

using namespace eng;

namespace {

// A bare engine without the road scene. Tests build the heads and junctions they need and advance
// time themselves, so the phase clock can be checked to the frame.
struct Signals : ::testing::Test {
  std::unique_ptr<Engine> engine;
  void SetUp() override {
    Prefs::OpenInMemory();
    engine = std::make_unique<Engine>();
  }
  void TearDown() override { engine.reset(); }
  void Seconds(double s) {
    // Adding 0.5 rounds to the nearest frame; otherwise a product such as 2.1 * 60 could come out
    // just under 126 and lose a frame.
    for (int i = 0, n = int(s * 60 + 0.5); i < n; ++i) engine->Frame(1.0 / 60);
  }
  SingleLightSign* Head(const std::string& name) {
    GameObject* go = engine->CreateObject(name);
    auto* h = go->AddComponent<SingleLightSign>();
    // The loop goes over the addresses of the head's three lamp fields, so one body creates each
    // lamp and stores it in its field.
    for (auto* lamp : {&h->m_Renderer_Red, &h->m_Renderer_Yellow, &h->m_Renderer_Green}) {
      auto* r = engine->CreateObject("Lamp", &go->transform())->AddComponent<MeshRenderer>();
      // Lamps start dark, so whatever Lit reports later was switched on by the code under test.
      r->SetEnabled(false);
      *lamp = r;
    }
    return h;
  }
  // Names the lit lamps in the order R, Y, G. Two lamps burning together would give a text such as
  // "RG", so comparing with a single letter also proves that the others are dark.
  static std::string Lit(const SingleLightSign& h) {
    std::string s;
    if (h.m_Renderer_Red->enabled()) s += "R";
    if (h.m_Renderer_Yellow->enabled()) s += "Y";
    if (h.m_Renderer_Green->enabled()) s += "G";
    return s;
  }
  MultipleLightSign* junction = nullptr;
  SingleLightSign* heads[4] = {};
  // Heads 0 and 1 belong to the first direction, heads 2 and 3 to the second; the tests below rely
  // on these indexes.
  void Junction(LightSignNow first, LightSignNow second) {
    engine->Build([&] {
      for (int i = 0; i < 4; ++i) heads[i] = Head("Head" + std::to_string(i));
      junction = engine->CreateObject("Junction")->AddComponent<MultipleLightSign>();
      junction->m_DirectionLight_1 = {first, heads[0], heads[1]};
      junction->m_DirectionLight_2 = {second, heads[2], heads[3]};
    });
  }
};

TEST_F(Signals, AHeadLightsOnlyTheLampOfItsLight) {
  SingleLightSign* h = Head("Head");
  h->Func_ChangeLight(LightSignNow::Green);
  EXPECT_EQ(Lit(*h), "G");
  h->Func_ChangeLight(LightSignNow::Yellow);
  EXPECT_EQ(Lit(*h), "Y");
  h->Func_ChangeLight(LightSignNow::Red);
  EXPECT_EQ(Lit(*h), "R");
  // 7 is a value without a lamp of its own. The head stores it as its state but keeps red burning,
  // the light it had before.
  h->Func_ChangeLight(static_cast<LightSignNow>(7));
  EXPECT_EQ(int(h->m_NowState_Sign()), 7) << "an unknown light is reported";
  EXPECT_EQ(Lit(*h), "R") << "and leaves the lamps";
  // Switching with false does not darken the lamp that is lit.
  h->Func_Enable_Or_Disable_Light(false);
  EXPECT_EQ(Lit(*h), "R");
}

TEST_F(Signals, ARepeaterShowsTheLightOfItsHeadThroughTheCycleAndAMissingLampLeavesTheRest) {
  Junction(LightSignNow::Green, LightSignNow::Red);
  // Repeaters for the first head (all three lamps) and the third (its yellow lamp missing).
  SingleLightSign* withRepeater[] = {heads[0], heads[2]};
  SingleLightSign* repeaters[2] = {};
  for (int k = 0; k < 2; ++k) {
    repeaters[k] = Head("Repeater" + std::to_string(k));  // a holder of lamps, in no junction
    // The second repeater gets an empty reference for yellow, which the head has to skip while it
    // still drives the other two lamps.
    withRepeater[k]->repeaters.push_back({repeaters[k]->m_Renderer_Red,
                                          k == 1 ? Ref<MeshRenderer>() : repeaters[k]->m_Renderer_Yellow,
                                          repeaters[k]->m_Renderer_Green});
  }
  std::set<std::string> shown;
  // Forty seconds cover one whole cycle of 36, so the third head, which starts red, goes through
  // green and yellow as well.
  for (int i = 0; i < 40 * 60; ++i) {
    engine->Frame(1.0 / 60);
    ASSERT_EQ(Lit(*repeaters[0]), Lit(*heads[0])) << "frame " << i;
    const std::string third = Lit(*heads[2]);
    // While the head is yellow, its repeater without that lamp must be dark rather than keep
    // showing the green before it.
    ASSERT_EQ(Lit(*repeaters[1]), third == "Y" ? "" : third) << "frame " << i;
    shown.insert(third);
  }
  EXPECT_EQ(shown, (std::set<std::string>{"R", "Y", "G"})) << "the whole cycle was seen";
}

TEST_F(Signals, APhaseIsFifteenSecondsOfGreenThreeOfYellowAndEighteenOfRed) {
  Junction(LightSignNow::Green, LightSignNow::Red);
  engine->Frame(1.0 / 60);
  EXPECT_EQ(heads[0]->m_Number_Direction(), 0);
  EXPECT_EQ(heads[3]->m_Number_Direction(), 1);
  // Sample every frame for two whole cycles.
  double greenFirst = 0, yellowFirst = 0, redFirst = 0;
  // A cycle is 18 seconds of one direction followed by 18 of the other, so 72 seconds hold exactly
  // two.
  for (int i = 0; i < 72 * 60; ++i) {
    engine->Frame(1.0 / 60);
    const LightSignNow a = heads[0]->m_NowState_Sign(), b = heads[2]->m_NowState_Sign();
    ASSERT_FALSE(a == LightSignNow::Green && b == LightSignNow::Green) << "never green together, frame " << i;
    ASSERT_EQ(heads[0]->m_NowState_Sign(), heads[1]->m_NowState_Sign()) << "both heads of a direction agree";
    (a == LightSignNow::Green ? greenFirst : a == LightSignNow::Yellow ? yellowFirst : redFirst) += 1.0 / 60;
  }
  // Two cycles of 15 seconds of green make 30, two of 3 of yellow make 6, and two of 18 of red
  // make 36. The tolerance allows for the frame run before sampling and for the changes at the
  // edges.
  EXPECT_NEAR(greenFirst, 30, 0.3);
  EXPECT_NEAR(yellowFirst, 6, 0.3);
  EXPECT_NEAR(redFirst, 36, 0.3);
}

TEST_F(Signals, AtAPhaseEndBothDirectionsMoveOnAndYellowTouchesOnlyGreen) {
  Junction(LightSignNow::Yellow, LightSignNow::Red);
  engine->Frame(1.0 / 60);
  // After 16 of the 18 seconds the phase is in its last three, when a green direction would show
  // yellow.
  Seconds(16);
  EXPECT_EQ(heads[0]->m_NowState_Sign(), LightSignNow::Yellow);
  EXPECT_EQ(heads[2]->m_NowState_Sign(), LightSignNow::Red) << "a red direction stays red in the last 3 s";
  // Brings the total to just over 18 seconds, past the phase end.
  Seconds(2.1);
  EXPECT_EQ(heads[0]->m_NowState_Sign(), LightSignNow::Red) << "a direction that starts yellow turns red";
  EXPECT_EQ(heads[2]->m_NowState_Sign(), LightSignNow::Green);
}

TEST_F(Signals, ThePhaseClockStandsStillWhileTheGameIsFrozen) {
  Junction(LightSignNow::Green, LightSignNow::Red);
  engine->Frame(1.0 / 60);
  Seconds(5);
  const float left = junction->m_timeNow;
  engine->SetTimeScale(0);
  // The frames still run for a minute, but at scale 0 the clock must not move at all, so the
  // comparison is exact.
  Seconds(60);
  EXPECT_EQ(junction->m_timeNow, left);
  EXPECT_EQ(heads[0]->m_NowState_Sign(), LightSignNow::Green);
  engine->SetTimeScale(0.05f);
  Seconds(5);
  EXPECT_EQ(junction->m_timeNow, left) << "below 0.1 counts as frozen";
  engine->SetTimeScale(1);
  Seconds(1);
  // The clock counts down, so one second at normal speed leaves one less than before the freeze.
  EXPECT_NEAR(junction->m_timeNow, left - 1, 0.05);
}

// ---- key tests ----

TEST_F(Signals, EndingAKeyTestReportsWhatItCostsAndSwitchesItsPointOff) {
  // A point still in OutRoadTest reports 100 even with done set to true. One being checked leaves
  // the cost alone when done, and reports its own deduction, here 6, when not.
  struct Case {
    PointKeyTest state;
    bool done;
    int32_t reported;
    PointKeyTest after;
  } cases[] = {{PointKeyTest::OutRoadTest, true, 100, PointKeyTest::OutRoadTest},
               {PointKeyTest::IsChecking, true, -1, PointKeyTest::CompleteKeyTest},
               {PointKeyTest::IsChecking, false, 6, PointKeyTest::FailKeyTest}};
  for (const Case& c : cases) {
    GameObject* go = engine->CreateObject("Point");
    auto* col = go->AddComponent<BoxCollider>();
    col->isTrigger = true;
    auto* k = go->AddComponent<KeyTest>();
    k->m_numberScoreSubtraction = 6;
    k->Set_State_KeyTest(c.state);
    engine->Frame(1.0 / 60);  // Start takes the point's collider
    // Starts at -1 so that the second row can tell "nothing written" from a reported cost of 0.
    int32_t cost = -1;
    k->Func_End_Key(c.done, cost);
    EXPECT_EQ(cost, c.reported);
    EXPECT_EQ(k->m_State_KeyTest(), c.after);
    EXPECT_FALSE(col->enabled());
  }
  // Neither the base condition nor the first key's reports completion when it is freshly made and
  // nothing has been set.
  BaseConditionTest base;
  Key_1_Start first;
  EXPECT_FALSE(base.Func_Check_Complete_Test());
  EXPECT_FALSE(first.Func_Check_Complete_Test());
}

TEST_F(Signals, ThePointScoreFindsTheKeyTestOfAColliderWithItsTag) {
  GameObject* checker = engine->CreateObject("Checker");
  auto* check = checker->AddComponent<CarRoadCheck>();
  check->_Name_Tag_Check = "Finish";
  check->_scoreDefault = 20;
  GameObject* point = engine->CreateObject("Point");
  point->SetTag("Finish");
  auto* col = point->AddComponent<BoxCollider>();
  auto* key = point->AddComponent<KeyTest>();
  GameObject* other = engine->CreateObject("Other");
  other->SetTag("Vehicle");
  auto* otherCol = other->AddComponent<BoxCollider>();
  // The other object has a key test too, so the tag is the only reason for it to be ignored.
  other->AddComponent<KeyTest>();
  // The first frame copies the default score into the running one, as the next line checks.
  engine->Frame(1.0 / 60);
  EXPECT_EQ(check->_scoreNumber, 20);
  // The wrong tag is tried first, while LastKeyTest is still null; after a hit, the check could
  // not show that it was ignored.
  check->OnTriggerEnter(*otherCol);
  EXPECT_EQ(check->LastKeyTest(), nullptr) << "another tag is not its business";
  check->OnTriggerEnter(*col);
  // The cast gives the pointer of the interface part of the key test, the type that LastKeyTest is
  // compared as.
  EXPECT_EQ(check->LastKeyTest(), static_cast<IKeyTestAction*>(key));
  EXPECT_EQ(key->m_State_KeyTest(), PointKeyTest::OutRoadTest) << "and it goes no further";
}

}  // namespace
