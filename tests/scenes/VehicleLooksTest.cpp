// The car's model in the real course as the driver sees it: the steering wheel turns with the
// front wheels, clockwise for a right turn, and comes back; the speedometer's needle follows the
// speed; the brake lamps light with the brake and the indicator's lamps (the dashboard's arrow
// too) flash with the indicator.
#include <gtest/gtest.h>

#include "app/Runner.h"
#include "platform/render/MeshRenderer.h"
#include "platform/resources/Model.h"
#include "platform/vehicle/VehicleController.h"
#include "support/RunnerFixture.h"

namespace {

using eng::Quat;
using eng::Vec3;

struct CarLooks : testing_support::RunnerFixture {
  void SetUp() override {
    StartRun("looks", "pref set Car1 int 0\nset GameManager.m_PathSelect 1\nload 2\nwait 0.5\n");
  }
  eng::Transform* Part(const std::string& path) {
    eng::GameObject* go = runner->engine().Find("Car/Model/" + path);
    return go ? &go->transform() : nullptr;
  }
  bool Lit(const std::string& path) {
    eng::Transform* t = Part(path);
    auto* r = t ? t->gameObject().GetComponent<eng::MeshRenderer>() : nullptr;
    return r && r->enabled() && t->gameObject().activeInHierarchy();
  }
  // The turn of a part about its own z axis from `rest`, in degrees, anticlockwise as the driver
  // sees it (looking along z).
  static float TurnAboutZ(const Quat& rest, const Quat& now) {
    const Vec3 up = (rest.Inverse() * now) * Vec3::Up();
    return std::atan2(-up.x, up.y) * eng::kRad2Deg;
  }
};

TEST_F(CarLooks, TheSteeringWheelTurnsWithTheFrontWheelsAndComesBack) {
  eng::Transform* wheel = Part("SteeringWheel");
  ASSERT_NE(wheel, nullptr);
  auto* car = runner->engine().FindObjectOfType<eng::VehicleController>();
  ASSERT_NE(car, nullptr);
  const Quat rest = eng::Models::Load("car")->Find("SteeringWheel")->rotation;
  EXPECT_NEAR(TurnAboutZ(rest, wheel->localRotation()), 0, 1) << "straight ahead at the start";
  Run("engine\nbelt\ninput steer 1\nwait 1\n");
  const float right = TurnAboutZ(rest, wheel->localRotation());
  EXPECT_GT(car->steerAngleDeg(), 20);
  EXPECT_LT(right, -90) << "clockwise, as the driver sees it, for a right turn";
  Run("input steer -1\nwait 1.5\n");
  EXPECT_GT(TurnAboutZ(rest, wheel->localRotation()), 90) << "anticlockwise for a left one";
  Run("input steer 0\nwait 1.5\n");
  EXPECT_NEAR(TurnAboutZ(rest, wheel->localRotation()), 0, 3) << "and straight again";
}

TEST_F(CarLooks, TheNeedleFollowsTheSpeed) {
  eng::Transform* needle = Part("SpeedNeedle");
  ASSERT_NE(needle, nullptr);
  auto* car = runner->engine().FindObjectOfType<eng::VehicleController>();
  const Quat rest = eng::Models::Load("car")->Find("SpeedNeedle")->rotation;  // straight up: 100 km/h
  EXPECT_NEAR(TurnAboutZ(rest, needle->localRotation()), 135, 2) << "at a stand it shows 0, low on the left";
  Run("engine\ngear D\nbelt\ninput gas 0.6\nwait 2\n");
  const float kmh = car->speed();
  ASSERT_GT(kmh, 10);
  EXPECT_NEAR(TurnAboutZ(rest, needle->localRotation()), (100 - kmh) * 1.35f, 3);
}

TEST_F(CarLooks, TheLampsLightWithTheBrakeAndFlashWithTheIndicator) {
  EXPECT_FALSE(Lit("BrakeLights/BrakeL"));
  EXPECT_FALSE(Lit("IndicatorLeft/IndicatorLeftDash"));
  Run("engine\ninput brake 1\nwait 0.2\n");
  EXPECT_TRUE(Lit("BrakeLights/BrakeL") && Lit("BrakeLights/BrakeR") && Lit("BrakeLights/BrakeHigh"));
  Run("input brake 0\nwait 0.3\n");
  EXPECT_FALSE(Lit("BrakeLights/BrakeL"));
  // Over a second of flashing the left lamps, the mirror's and the dashboard's arrow with them, are
  // on and off; the right ones stay off.
  Run("indicator left\n");
  int on = 0, off = 0;
  for (int i = 0; i < 30; ++i) {
    Run("frames 2\n");
    const bool front = Lit("IndicatorLeft/IndicatorLeftFront");
    EXPECT_EQ(front, Lit("IndicatorLeft/IndicatorLeftDash"));
    EXPECT_EQ(front, Lit("IndicatorLeft/IndicatorLeftMirror"));
    EXPECT_FALSE(Lit("IndicatorRight/IndicatorRightFront"));
    (front ? on : off)++;
  }
  EXPECT_GT(on, 5);
  EXPECT_GT(off, 5);
}

}  // namespace
