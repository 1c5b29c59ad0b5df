// The runner's commands for driving: pedals and steering, gears, indicators, seat belt, engine,
// and the autopilot.
#pragma once

namespace app {

void RegisterDrivingCommands();

}  // namespace app
