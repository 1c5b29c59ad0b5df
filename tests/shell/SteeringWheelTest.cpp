// The on-screen steering wheel and tilt steering, on a small fixture: a canvas with the wheel
// picture, the game state, and readings of a vehicle the test controls.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/input/DriverInput.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "shell/GameManager.h"
#include "shell/SteeringWheelControl.h"

using namespace eng;

namespace {

struct WheelFixture : ::testing::Test {
  Engine engine;
  GameManager* gm = nullptr;
  SteeringWheelControl* wheel = nullptr;
  Image* picture = nullptr;
  SteeringWheelControl::VehicleReadings vehicle;

  void SetUp() override {
    Screen::SetSize(1920, 1080);
    EventSystem::Reset();
    Input::Reset();
    DriverInput::Reset();
    Input::Attach(engine);
    gm = engine.CreateObject("GameManager")->AddComponent<GameManager>();
    GameObject* canvas = engine.CreateObject("Canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
    GameObject* pic = engine.CreateObject("Wheel", &canvas->transform());
    auto* rt = pic->AddComponent<RectTransform>();
    rt->sizeDelta = {400, 400};  // in the middle of the screen: centre (960, 540)
    picture = pic->AddComponent<Image>();
    wheel = canvas->AddComponent<SteeringWheelControl>();
    wheel->wheelImage = picture;
    wheel->vehicleReadings = [this] { return vehicle; };
    Frame();
  }
  void TearDown() override {
    EventSystem::Reset();
    Input::Reset();
    DriverInput::Reset();
    Screen::SetSize(1920, 1080);
  }
  void Frame() { engine.Frame(1.0 / 60); }
  static Vec2 OnCircle(float degreesFromUp, float radius = 150) {
    float a = degreesFromUp * kDeg2Rad;
    return Vec2{960, 540} + Vec2{std::sin(a), std::cos(a)} * radius;
  }
  // A finger that goes down at `from` degrees and moves round the centre to `to` in steps.
  void Circle(float from, float to, float step = 10) {
    EventSystem::PointerDown(0, OnCircle(from));
    Frame();
    float dir = to > from ? 1 : -1;
    for (float a = from + dir * step; dir * (to - a) >= -1e-3f; a += dir * step) {
      EventSystem::PointerMove(0, OnCircle(a));
      Frame();
    }
  }
  void Release(float at) {
    EventSystem::PointerUp(0, OnCircle(at));
    Frame();
  }
  float ShownRotation() const { return picture->transform().localEulerAngles().z; }
};

TEST_F(WheelFixture, TurningTheFingerRoundTheCentreTurnsTheWheelAndItsPicture) {
  Circle(0, 90);
  EXPECT_NEAR(wheel->wheelAngle, 90, 1e-3);
  EXPECT_FLOAT_EQ(wheel->input, 0.33f);
  EXPECT_NEAR(DeltaAngle(ShownRotation(), -90), 0, 1e-2) << "drawn turned clockwise";
  Release(90);
  Circle(0, -40);  // a new grip moved round the left half turns it back anticlockwise
  EXPECT_NEAR(wheel->wheelAngle, 50, 1e-3);
}

TEST_F(WheelFixture, AStandingVehicleKeepsAReleasedWheelWhereItWas) {
  vehicle.speed = 0.2f;
  Circle(0, 90);
  Release(90);
  for (int i = 0; i < 30; ++i) Frame();
  EXPECT_NEAR(wheel->wheelAngle, 90, 1e-3);
  EXPECT_FLOAT_EQ(wheel->input, 0.33f);
  EXPECT_EQ(wheel->wheelReleasedSpeed, 0);
}

TEST_F(WheelFixture, AReleasedWheelSpringsBackFrameByFrame) {
  vehicle.speed = 30;
  wheel->wheelAngle = 100;
  std::vector<float> seen;
  for (int i = 0; i < 8; ++i) {
    Frame();
    seen.push_back(wheel->wheelAngle);
  }
  EXPECT_EQ(seen, (std::vector<float>{85, 70, 55, 40, 25, 10, 0, 0}));
  EXPECT_EQ(wheel->input, 0);
  EXPECT_NEAR(DeltaAngle(ShownRotation(), 0), 0, 1e-3) << "the picture catches up a frame later";
}

TEST_F(WheelFixture, TheReturnSpeedFollowsSpeedGasUnitAndSensitivity) {
  struct Case {
    float speed;
    bool mph;
    float gas, sensitivity, expected;
  } cases[] = {
      {0, false, 1, 1, 0},
      {0.2f, false, 1, 1, 0},
      {0.21f, false, 0, 1, 8},
      {3, false, 0, 1.5f, 12},
      {3, false, 0.4f, 1.5f, 22.5f},
      {5, false, 0, 1, 15},
      {30, false, 0, 1, 15},
      {3, true, 1, 1, 8},
      {7, true, 0, 1, 8},
      {8.1f, true, 0, 2, 30},
      {0.3f, true, 0, 1, 0},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.speed << (c.mph ? " mph" : " km/h") << " gas " << c.gas << " s "
                                    << c.sensitivity);
    vehicle = {c.speed, c.mph, c.gas, true};
    gm->m_sensitiveWheel = c.sensitivity;
    Frame();
    EXPECT_FLOAT_EQ(wheel->wheelReleasedSpeed, c.expected);
  }
}

TEST_F(WheelFixture, TheAngleStopsAtItsLimitHoweverFarTheFingerCircles) {
  // The finger circles a little off the vertical line, as a real one does.
  Circle(5, 5 + 3 * 360);
  EXPECT_FLOAT_EQ(wheel->wheelAngle, 270);
  EXPECT_FLOAT_EQ(wheel->input, 1);
  Release(5);
  Circle(5, 5 - 3 * 360);
  EXPECT_FLOAT_EQ(wheel->wheelAngle, -270);
  EXPECT_FLOAT_EQ(wheel->input, -1);
}

TEST_F(WheelFixture, TheInputIsInHundredthsWithHalvesToTheEvenOne) {
  struct Case {
    float angle, maximum, input;
  } cases[] = {{1, 200, 0}, {3, 200, 0.02f}, {5, 200, 0.02f}, {-3, 200, -0.02f}, {135, 270, 0.5f}, {100, 270, 0.37f}};
  vehicle.speed = 0;  // a standing vehicle: the released wheel stays put
  for (auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.angle << " of " << c.maximum);
    wheel->maximumSteeringAngle = c.maximum;
    wheel->wheelAngle = c.angle;
    Frame();
    EXPECT_FLOAT_EQ(wheel->input, c.input);
  }
}

TEST_F(WheelFixture, AFingerInTheDeadZoneDoesNotTurnTheWheelNorMakeItJumpOnLeaving) {
  Circle(0, 40);
  ASSERT_NEAR(wheel->wheelAngle, 40, 1e-3);
  // Into the dead zone, round the centre to the left side, and out again along that line.
  for (float a : {40.0f, 0.0f, -90.0f, -50.0f}) {
    EventSystem::PointerMove(0, OnCircle(a, 3));
    Frame();
    EXPECT_NEAR(wheel->wheelAngle, 40, 1e-3) << a;
  }
  EXPECT_NEAR(wheel->wheelPrevTouch, 50, 1e-2) << "the previous touch angle keeps following the finger";
  EventSystem::PointerMove(0, OnCircle(-50));
  Frame();
  EXPECT_NEAR(wheel->wheelAngle, 40, 1e-2) << "leaving the dead zone does not make the wheel jump";
  EventSystem::PointerMove(0, OnCircle(-60));
  Frame();
  EXPECT_NEAR(wheel->wheelAngle, 30, 1e-2);
}

TEST_F(WheelFixture, TiltModeHidesTheWheelAndSteersByTheSidewaysAcceleration) {
  Circle(0, 60);
  Release(60);
  gm->m_TypeControl = ControlCar::acc;
  Input::SetAcceleration({0.6f, 0, -0.8f}, true);
  Frame();
  EXPECT_FALSE(picture->enabled());
  EXPECT_FLOAT_EQ(wheel->input, 1.2f) << "twice the tilt, not limited";
  gm->m_TypeControl = ControlCar::wheel;
  Frame();
  EXPECT_TRUE(picture->enabled());
  EXPECT_NEAR(wheel->wheelAngle, 60, 1e-3) << "back with its angle where it was left";
}

TEST_F(WheelFixture, WithoutATiltSensorTiltModeSteersWithTheControllerOrKeyboard) {
  gm->m_TypeControl = ControlCar::acc;
  DriverInput::SetAnalog(0, 0, -0.4f, false);
  Frame();
  ASSERT_FALSE(Input::accelerometerPresent());
  EXPECT_FLOAT_EQ(wheel->input, -0.4f);
  EXPECT_FALSE(picture->enabled());
}

TEST_F(WheelFixture, UnderAnotherControlSettingTheWheelDoesNothing) {
  wheel->wheelAngle = 90;
  vehicle = {30, false, 0, false};
  Frame();
  Frame();
  EXPECT_FLOAT_EQ(wheel->wheelAngle, 90);
  EXPECT_FLOAT_EQ(wheel->input, 0) << "never written";
  EXPECT_TRUE(picture->enabled());
}

TEST_F(WheelFixture, WhileAnotherControlSteersTheWheelShowsItsSteeringAndAFingerTakesOverFromThere) {
  vehicle.speed = 30;
  DriverInput::SetDeviceActive(true);
  for (float steer : {0.2f, 0.5f, -1.0f, -0.3f}) {
    DriverInput::SetAnalog(0, 0, steer, false);
    Frame();
    EXPECT_NEAR(wheel->wheelAngle, steer * 270, 1e-3) << steer << ": no spring-back against the keys";
    EXPECT_NEAR(DeltaAngle(ShownRotation(), -steer * 270), 0, 1e-2) << steer;
  }
  // A finger on the wheel turns it as always, the device still active.
  Circle(0, 30);
  EXPECT_NEAR(wheel->wheelAngle, -0.3f * 270 + 30, 1e-2);
  Release(30);
  // The on-screen controls take over: the wheel starts where the keys left it and springs back by
  // its own rules.
  DriverInput::SetAnalog(0, 0, 0.5f, false);
  Frame();
  DriverInput::SetDeviceActive(false);
  DriverInput::SetAnalog(0, 0, 0, false);
  Frame();
  EXPECT_NEAR(wheel->wheelAngle, 135 - 15, 1e-3);
}

TEST_F(WheelFixture, TheWheelKeepsSteeringRightAfterTheWindowIsResized) {
  Screen::SetSize(1280, 720);  // the wheel's centre moves to (640, 360)
  Frame();
  Vec2 c{640, 360};
  auto at = [&](float deg) { return c + Vec2{std::sin(deg * kDeg2Rad), std::cos(deg * kDeg2Rad)} * 100; };
  EventSystem::PointerDown(0, at(0));
  Frame();
  for (float a = 10; a <= 90; a += 10) {
    EventSystem::PointerMove(0, at(a));
    Frame();
  }
  EXPECT_NEAR(wheel->wheelAngle, 90, 1e-2);
}

}  // namespace
