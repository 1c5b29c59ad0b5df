// The game window's peak memory: the game itself (build/dodare) at 1920 x 1080 and quality 4 goes
// through the menu, the whole course and the road test with its traffic, and its peak resident
// set is reported (goal: under 300 MB). Needs a display, as the other rendering benchmarks.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ProcessFolder.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

void BM_WindowPeakMemory(benchmark::State& state) {
  const fs::path dir = bench::ProcessFolder("window");
  const fs::path script = dir / "tour.sim";
  // A few seconds of each scene: the pictures, models and framebuffers are all made by then.
  std::ofstream(script) << "wait 2\nload 1\nwait 2\nclick HUD/Camera\nwait 1\nload 6\nwait 1\nautopilot road-start\n"
                           "click HUD/Camera\nclick HUD/Camera\nwait 1\nquit\n";
  std::vector<std::string> args = {
      DODARE_GAME_PATH,        "--size",   "1920x1080",    "--quality", "4", "--no-sound", "--fast", "--data-dir",
      (dir / "data").string(), "--script", script.string()};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  double peakMb = 0;
  for (auto _ : state) {
    posix_spawn_file_actions_t io;
    posix_spawn_file_actions_init(&io);
    posix_spawn_file_actions_addopen(&io, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&io, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], &io, nullptr, argv.data(), environ) != 0) {
      state.SkipWithError("the game could not be started");
      break;
    }
    posix_spawn_file_actions_destroy(&io);
    // Its own peak, read while it runs: the peak the system reports for a child also counts the
    // memory of this process, which the child shared until it started the game.
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
      std::ifstream in("/proc/" + std::to_string(pid) + "/status");
      for (std::string line; std::getline(in, line);)
        if (line.rfind("VmHWM:", 0) == 0) peakMb = std::max(peakMb, std::stod(line.substr(6)) / 1024.0);
      usleep(5000);
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("the game did not finish its tour (no display?)");
      break;
    }
  }
  state.counters["peak_rss_MB"] = peakMb;
  if (peakMb > 0) std::printf("memory window_peak_rss_mb %.1f (goal < 300)\n", peakMb);
}
BENCHMARK(BM_WindowPeakMemory)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
