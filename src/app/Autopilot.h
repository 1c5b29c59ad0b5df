// The autopilot: drives the scene's vehicle along a route as a careful driver does, with only
// the inputs a player has (pedals, steering, handbrake and the buttons, through DriverInput). It
// follows each leg's path with its rear axle (pure pursuit), keeps the speeds, stops where the
// route says, waits at a course light that forbids driving on, signals, fastens the belt, and
// answers the danger signal with an emergency stop. Each habit can be left out.
#pragma once

#include <string>

#include "app/Route.h"

namespace app {

class Runner;

struct AutopilotOptions {
  bool belt = true, indicators = true, stops = true, hazard = true;
  double speed = 1.0;           ///< factor on every speed of the route
  bool trace = false;           ///< a log line with the vehicle's place once a second
  double maxSeconds = 30 * 60;  ///< of frame time
};

/// Drives `route` in the runner's current scene until the route ends, the test run ends (a result
/// panel shows or control is taken away) or maxSeconds of frame time have passed. Returns why it
/// stopped ("route done", "test over", "time up", or what kept it from starting).
std::string DriveRoute(Runner& runner, const Route& route, const AutopilotOptions& options);

/// The vehicle kind of the scene's active vehicle ("car" or "truck"), empty without one.
std::string ActiveVehicleKind();

}  // namespace app
