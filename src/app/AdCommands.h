// The runner's commands for the ad network: `ad close`.
#pragma once

namespace app {

void RegisterAdCommands();

}  // namespace app
