// Every subsystem's runner commands, registered once.
#include "app/CoreCommands.h"
#include "app/Script.h"
#include "app/ShellCommands.h"

namespace app {

void RegisterAllCommands() {
  static bool done = false;
  if (done) return;
  done = true;
  RegisterCoreCommands();
  RegisterShellCommands();
}

}  // namespace app
