// dodare: the game in a window (see app/window/GameWindow.h for the options).
#include <cstdio>
#include <string>
#include <vector>

#include "app/window/GameWindow.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  app::GameWindowOptions options;
  std::string error;
  bool help = false;
  if (!app::ParseGameWindowOptions(args, options, error, help)) {
    std::fprintf(stderr, "dodare: %s\n%s", error.c_str(), app::GameWindowUsage());
    return 2;
  }
  if (help) {
    std::fputs(app::GameWindowUsage(), stdout);
    return 0;
  }
  return app::RunGameWindow(options);
}
