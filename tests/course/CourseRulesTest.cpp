// The judge's timed rules and thresholds in a small world: a vehicle whose speed is set directly,
// probes held over single markers, the score keeper and the vehicle state.
#include <gtest/gtest.h>

#include <memory>

#include "course/CarState.h"
#include "course/CourseLayers.h"
#include "course/CourseText.h"
#include "course/ErrorText.h"
#include "course/IndicatorButton.h"
#include "course/PlayerCheck.h"
#include "course/ScoreManager.h"
#include "platform/core/EventLog.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/MobileControls.h"
#include "shell/GameManager.h"

using namespace eng;

namespace {

struct Judge : ::testing::Test {
  std::unique_ptr<Engine> engine;
  EventCapture log;
  PlayerCheck* pc = nullptr;
  ScoreManager* score = nullptr;
  CarState* state = nullptr;
  VehicleController* car = nullptr;
  Rigidbody* body = nullptr;
  Dashboard* dash = nullptr;
  MobileControls* controls = nullptr;
  GameObject* panel = nullptr;
  GameObject* win = nullptr;
  GameObject* lose = nullptr;
  Text* scoreLine = nullptr;

  void SetUp() override {
    engine = std::make_unique<Engine>();
    engine->Build([&] {
      engine->CreateObject("GameManager")->AddComponent<GameManager>();
      GameObject* root = engine->CreateObject("Car");
      root->transform().SetPosition({0, 50, 0});  // far above anything: no wheel touches
      body = root->AddComponent<Rigidbody>();
      body->useGravity = false;
      body->mass = 1000;
      car = root->AddComponent<VehicleController>();
      pc = root->AddComponent<PlayerCheck>();
      pc->m_carController = car;
      pc->m_AudioSource = root->AddComponent<AudioSource>();
      auto* clips = root->AddComponent<StoreAudio>();
      clips->LoadClips();
      pc->m_StoreAudio = clips;
      GameObject* ui = engine->CreateObject("Controls");
      dash = ui->AddComponent<Dashboard>();
      dash->vehicle = car;
      controls = ui->AddComponent<MobileControls>();
      controls->vehicle = car;
      pc->inputs = dash;
      panel = engine->CreateObject("ErrorPanel");
      panel->AddComponent<ErrorText>();
      pc->m_ErrorText = engine->CreateObject("Text", &panel->transform())->AddComponent<Text>();
      panel->SetActive(false);
      GameObject* st = engine->CreateObject("CarState");
      state = st->AddComponent<CarState>();
      state->m_carController = car;
      pc->m_trangThaiXe = state;
      score = engine->CreateObject("ScoreManager")->AddComponent<ScoreManager>();
      win = engine->CreateObject("Win");
      win->SetActive(false);
      lose = engine->CreateObject("Lose");
      engine->CreateObject("Dim", &lose->transform());
      GameObject* box = engine->CreateObject("Box", &lose->transform());
      for (const char* n : {"Title", "Icon", "Line"}) engine->CreateObject(n, &box->transform());
      engine->CreateObject("Message", &box->transform())->AddComponent<Text>();
      lose->SetActive(false);
      score->m_ObjWin = win;
      score->m_ObjLose = lose;
      scoreLine = engine->CreateObject("ScoreLine")->AddComponent<Text>();
      pc->m_textScore = scoreLine;
    });
    Frames(1);
  }
  void TearDown() override { engine.reset(); }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine->Frame(1.0 / 60);
  }
  void Seconds(double s) { Frames(int(s * 60 + 0.5)); }
  void Speed(float kmh) { body->SetVelocity(car->transform().forward() * (kmh / 3.6f)); }
  // A probe over a marker with a tag on a layer.
  template <class Probe>
  Probe* Over(const std::string& tag, int layer) {
    GameObject* m = engine->CreateObject("Marker" + tag);
    m->transform().SetPosition({10, 0.01f, 10});
    m->SetTag(tag);
    m->SetLayer(layer);
    auto* c = m->AddComponent<BoxCollider>();
    c->size = {3, 0.02f, 1};
    c->isTrigger = true;
    GameObject* s = engine->CreateObject("Probe" + tag);
    s->transform().SetPosition({10, 0.35f, 10});
    auto* p = s->AddComponent<Probe>();
    return p;
  }
  int Clips(const std::string& name) const {
    int n = 0;
    for (auto& l : log.Lines())
      if (l["ev"] == "clip" && l["clip"] == name) ++n;
    return n;
  }
};

TEST_F(Judge, AKerbContactCostsFivePointsAtOnceAndEveryFiveSecondsItLasts) {
  pc->m_numberNowCaseTest = 2;
  pc->m_nowCheck = true;
  auto* wheel = Over<PointCheckWheel>("LeDuong", CourseLayer::Wheel);
  wheel->m_layerCheck = LayerBit(CourseLayer::Wheel);
  Seconds(9);
  EXPECT_EQ(score->m_nowScore, 90) << "at 0 and 5 seconds";
  Seconds(2);
  EXPECT_EQ(score->m_nowScore, 85) << "at 0, 5 and 10 seconds";
  EXPECT_EQ(Clips("BanhXeDeVach"), 3);
  EXPECT_TRUE(pc->m_listCaseComplete[1]) << "the exercise counts as done";
  EXPECT_FALSE(pc->m_nowCheck);
  // Off the line, the cool-down starts again: the next touch costs at once.
  wheel->transform().SetPosition({40, 0.35f, 40});
  Seconds(0.1);
  wheel->transform().SetPosition({10, 0.35f, 10});
  Seconds(0.1);
  EXPECT_EQ(score->m_nowScore, 80);
}

TEST_F(Judge, AKerbTouchedBeforeTheFirstStartLineCostsItsPointsAndMarksNothing) {
  pc->m_numberNowCaseTest = 0;  // no exercise yet: there is no entry to mark done
  auto* wheel = Over<PointCheckWheel>("LeDuong", CourseLayer::Wheel);
  wheel->m_layerCheck = LayerBit(CourseLayer::Wheel);
  Seconds(0.5);
  EXPECT_EQ(score->m_nowScore, 95);
  for (bool done : pc->m_listCaseComplete) EXPECT_FALSE(done);
}

TEST_F(Judge, OnTheWheelTrackTheEdgeLineCostsFivePointsPerFiveSecondsOfContact) {
  pc->m_numberNowCaseTest = 4;
  pc->m_nowCheck = true;
  auto* edge = Over<PointCheckWheel>("False", CourseLayer::Wheel);
  edge->m_layerCheck = LayerBit(CourseLayer::Wheel);
  GameObject* other = engine->CreateObject("FrontRight");
  pc->m_pointWheelCheckFront = {other->AddComponent<PointCheckWheel>(), other->AddComponent<PointCheckWheel>()};
  pc->m_pointWheelCheckBack = {other->AddComponent<PointCheckWheel>(), edge};
  Seconds(9);
  EXPECT_EQ(score->m_nowScore, 90);
  Seconds(3);
  EXPECT_EQ(score->m_nowScore, 85) << "at 0, 5 and 10 seconds of one contact";
  EXPECT_EQ(Clips("BanhXeDeVach"), 3);
  EXPECT_EQ(pc->m_ErrorText->text(), CourseText::BanhXeDeVach);
  EXPECT_TRUE(edge->m_VaChamVachKiemTra);
}

TEST_F(Judge, SpeedLimitsAroundTheAccelerationExercise) {
  struct Case {
    const char* what;
    float kmh;
    double seconds;
    int deducted;
  } cases[] = {
      {"exactly 20 after the end line", 20.0f, 5, 0},
      {"20.1 after the end line: at once and every 3 s", 20.1f, 6.5, 3},
  };
  for (auto& c : cases) {
    score->m_nowScore = 100;
    pc->m_numberNowCaseTest = 9;
    pc->m_DuocTruQuaTocDo = true;
    pc->m_timeDelayTruQuaTocDo = 0;
    Speed(c.kmh);
    Seconds(c.seconds);
    EXPECT_EQ(100 - score->m_nowScore, c.deducted) << c.what;
  }
  // In the acceleration section itself speed is free.
  score->m_nowScore = 100;
  pc->m_DuocTruQuaTocDo = false;
  Speed(40);
  Seconds(4);
  EXPECT_EQ(score->m_nowScore, 100);
}

TEST_F(Judge, TheCheckPointWantsMoreThanTwentyKilometresAnHour) {
  struct Case {
    float kmh;
    int deducted;
  } cases[] = {{19.9f, 5}, {20.0f, 0}};
  for (auto& c : cases) {
    score->m_nowScore = 100;
    pc->m_ErrorText->SetText("");
    pc->m_numberNowCaseTest = 9;
    auto* front = Over<PointFrontCheck>("Case9", CourseLayer::Marker);
    front->m_layerCheck = LayerBit(CourseLayer::Marker);
    Speed(c.kmh);
    Frames(3);
    EXPECT_EQ(100 - score->m_nowScore, c.deducted) << c.kmh;
    EXPECT_EQ(pc->m_ErrorText->text(), c.deducted ? CourseText::XeQuaTocDo : "") << c.kmh;
    Seconds(1);
    EXPECT_EQ(100 - score->m_nowScore, c.deducted) << c.kmh << ": the marker serves once";
    engine->Destroy(&front->gameObject());
  }
}

TEST_F(Judge, AVehicleAtATenthOfAKilometreAnHourStands) {
  Speed(0.1f);
  Frames(2);
  EXPECT_TRUE(pc->m_carIsStop) << "0.1 km/h stands";
  Speed(0.11f);
  Frames(2);
  EXPECT_FALSE(pc->m_carIsStop);
}

TEST_F(Judge, TheDangerTimerIsNeverReset) {
  Speed(15);
  pc->m_isDangerCheck = true;
  Seconds(3.1);
  EXPECT_EQ(score->m_nowScore, 90);
  EXPECT_EQ(pc->m_ErrorText->text(), CourseText::KhongDungNguyHiem);
  EXPECT_FALSE(pc->m_isDangerCheck);
  pc->m_isDangerCheck = true;  // signalled again while moving: costs at once
  Frames(1);
  EXPECT_EQ(score->m_nowScore, 80);
}

TEST_F(Judge, TheEmergencyStopWantsHazardLightsStandingAndOffAgainWhenDrivingOn) {
  pc->m_isDangerCheck = true;
  Speed(0);
  state->m_TrangThaiNguyHiem = "1";
  Seconds(3.1);
  EXPECT_FALSE(pc->m_isDangerCheck) << "done";
  EXPECT_EQ(Clips("CoiXe"), 1);
  Speed(10);
  Seconds(1);
  EXPECT_EQ(score->m_nowScore, 95) << "drove off with the hazard lights on, once";
  EXPECT_EQ(pc->m_ErrorText->text(), CourseText::KhongTatDenCanhBao);
  Seconds(2);
  EXPECT_EQ(score->m_nowScore, 95);
}

TEST_F(Judge, StandingThroughTheDangerSignalWithoutHazardLightsCostsTenAndEndsIt) {
  pc->m_isDangerCheck = true;
  Speed(0);
  Seconds(3.1);
  EXPECT_EQ(score->m_nowScore, 90);
  EXPECT_EQ(pc->m_ErrorText->text(), CourseText::KhongBatDenKhanCap);
  EXPECT_FALSE(pc->m_isDangerCheck);
  state->m_TrangThaiNguyHiem = "1";
  Seconds(4);
  EXPECT_EQ(score->m_nowScore, 90) << "hazard lights afterwards change nothing";
  EXPECT_EQ(Clips("CoiXe"), 0);
}

TEST_F(Judge, TheIndicatorAndHazardButtonsKeepTheirOwnStatusTexts) {
  auto button = [&](IndicatorButton::Kind k) {
    auto* b = engine->CreateObject("Button")->AddComponent<IndicatorButton>();
    b->kind = k;
    b->controls = controls;
    return b;
  };
  IndicatorButton* left = button(IndicatorButton::Kind::Left);
  IndicatorButton* right = button(IndicatorButton::Kind::Right);
  IndicatorButton* hazard = button(IndicatorButton::Kind::Hazard);
  struct Step {
    IndicatorButton* press;
    IndicatorMode mode;
    const char* indicator;
    const char* hazardText;
  } steps[] = {
      {left, IndicatorMode::Left, "BatXiNhanTrai", ""},
      {right, IndicatorMode::Right, "BatXiNhanPhai", ""},
      {right, IndicatorMode::Off, "", ""},
      {hazard, IndicatorMode::All, "", "1"},
      {left, IndicatorMode::Left, "BatXiNhanTrai", "1"},  // straight from hazard: its text stays
      {hazard, IndicatorMode::All, "BatXiNhanTrai", "1"},
      {hazard, IndicatorMode::Off, "BatXiNhanTrai", ""},
  };
  for (auto& s : steps) {
    s.press->Click();
    EXPECT_EQ(car->indicatorsOn, s.mode);
    EXPECT_EQ(state->m_TrangThaiXiNhan, s.indicator);
    EXPECT_EQ(state->m_TrangThaiNguyHiem, s.hazardText);
  }
}

TEST_F(Judge, EightyPointsAtTheFinishPassAndSeventyNineFailAtOnce) {
  score->m_nowScore = 80;
  pc->m_numberNowCaseTest = 11;
  pc->Func_KetThucBaiThi();
  EXPECT_TRUE(win->activeSelf());
  EXPECT_EQ(scoreLine->text(), "ĐIỂM SỐ: 80 /100");
  EXPECT_EQ(engine->TimeScale(), 0);
  EXPECT_EQ(Clips("HoanThanhBaiDoDare"), 1);

  engine->SetTimeScale(1);
  win->SetActive(false);
  pc->m_numberNowCaseTest = 6;
  score->m_nowScore = 79;
  Frames(1);
  EXPECT_TRUE(lose->activeSelf());
  EXPECT_EQ(score->m_nowScore, 0);
  EXPECT_EQ(engine->TimeScale(), 0);
  Text* msg = lose->transform().Find("Box/Message")->gameObject().GetComponent<Text>();
  EXPECT_EQ(msg->text(), CourseText::FailMessage(6));
  EXPECT_EQ(Clips("banDaThiTruot"), 1);
  score->m_nowScore = 50;  // later deductions show nothing more
  Frames(2);
  EXPECT_EQ(Clips("banDaThiTruot"), 1);
}

TEST_F(Judge, AFaultShownWhileAnotherIsUpGoesAwayWithTheFirst) {
  pc->ShowFault("first");
  Seconds(2);
  pc->ShowFault("second");
  EXPECT_TRUE(panel->activeSelf());
  Seconds(1.05);
  EXPECT_FALSE(panel->activeSelf()) << "3 s after the first";
  pc->ShowFault("third");
  Seconds(2.9);
  EXPECT_TRUE(panel->activeSelf());
  Seconds(0.2);
  EXPECT_FALSE(panel->activeSelf());
  // Hidden early (the next announcement clears it), the next message still gets its 3 s.
  pc->ShowFault("fourth");
  Seconds(1);
  pc->HideFault();
  Seconds(1);
  pc->ShowFault("fifth");
  Seconds(2);
  EXPECT_TRUE(panel->activeSelf()) << "the first message's hide does not take the new one";
  Seconds(1.1);
  EXPECT_FALSE(panel->activeSelf());
}

}  // namespace
