// The runner's commands for the ad network and the HTTP client: `ad close`, `net wait`.
#pragma once

namespace app {

void RegisterAdCommands();

}  // namespace app
