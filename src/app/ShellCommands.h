// Runner commands for the shell: looking at a control's state, and tilting the device.
#pragma once

namespace app {

/// Registers `inspect` and `tilt`.
void RegisterShellCommands();

}  // namespace app
