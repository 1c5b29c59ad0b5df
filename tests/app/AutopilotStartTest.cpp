// The autopilot started on a scene that is still coming: right after `load` (the scene built, its
// first frame not yet run) or behind the interstitial of a scene change. It waits for the scene a
// player would see and then drives, in every driving scene.
#include <gtest/gtest.h>

#include <string>

#include "support/Sim.h"

using testing_support::SimResult;
using testing_support::SimSession;

namespace {

TEST(AutopilotStart, ARouteStartedRightAfterTheLoadDrivesInEveryDrivingScene) {
  struct Case {
    const char* what;
    std::vector<std::string> settings;
    std::string script;
    const char* end;  // why the route ends
  } cases[] = {
      {"the car's whole course", {}, "load 1\nautopilot exercise1\n", "route done"},
      {"one exercise of the car", {}, "set GameManager.m_PathSelect 1\nload 2\nautopilot exercise1\n", "test over"},
      {"the truck's whole course", {}, "set GameManager.m_isTruck true\nload 3\nautopilot exercise1\n", "route done"},
      {"one exercise of the truck",
       {},
       "set GameManager.m_isTruck true\nset GameManager.m_PathSelect 1\nload 4\nautopilot exercise1\n",
       "test over"},
      {"free drive", {}, "load 5\nautopilot exercise1\n", "route done"},
      {"the road test, behind its start panel", {}, "load 6\nautopilot road-start\n", "route done"},
      // The menu's button asks for an ad that stays up a second; the load comes when it closes.
      {"the road test behind the menu's interstitial",
       {"ads.fill=always", "ads.headless_auto_close_seconds=1"},
       "wait 1.5\nclick MenuCanvas/MainButtons/BtnRoadTest\nautopilot road-start\n",
       "route done"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SimSession sim;
    sim.settings = c.settings;
    SimResult r = sim.Run(c.script);
    ASSERT_EQ(r.status, 0) << r.errors;
    EXPECT_EQ(r.RouteEnd(), c.end) << r.Dump().substr(0, 3000);
    EXPECT_FALSE(r.Logged("is not up")) << "the road test's start panel was pressed";
    auto speeds = r.Texts("HUD/Controls/Speed/Text");
    ASSERT_FALSE(speeds.empty()) << "the vehicle never moved";
  }
}

TEST(AutopilotStart, AMenuThatNeverLoadsADrivingSceneEndsTheWaitWithALogLine) {
  // The interstitial stays until the script closes it, so the scene change never comes.
  SimSession sim;
  sim.settings = {"ads.fill=always", "ads.headless_auto_close_seconds=-1"};
  SimResult r =
      sim.Run("wait 1.5\nclick MenuCanvas/MainButtons/BtnRoadTest\nautopilot road-start\nad close\nframes 3\n");
  ASSERT_EQ(r.status, 0) << r.errors;
  EXPECT_TRUE(r.Logged("autopilot: the scene is still changing after 30 s")) << r.Dump().substr(0, 3000);
  EXPECT_EQ(r.RouteEnd(), "(never ended)");
  EXPECT_EQ(r.Last("scene")["index"], 6) << "the scene change goes on once the ad is closed";
}

}  // namespace
