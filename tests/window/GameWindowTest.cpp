// The game in its window, run as a player runs it, under a virtual display (xvfb-run, Mesa's
// software OpenGL): what the picture shows, the quality levels, scripts in the window, the
// window being resized, minimised and losing the focus, and starting without a display.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

extern "C" {
unsigned char* stbi_load(const char* filename, int* x, int* y, int* comp, int req_comp);
void stbi_image_free(void* retval_from_stbi_load);
}

namespace {

// Under the sanitizers, the GL driver and the session bus leave allocations at exit that the leak
// checker cannot put a name to (the driver is unloaded before the report). The game's own code is
// leak-checked by the in-process tests; its window runs here are checked for memory errors only.
const std::string kNoLeakCheck = "ASAN_OPTIONS=detect_leaks=0";

namespace fs = std::filesystem;

struct Outcome {
  int status = -1;
  std::string out, err;
};

struct Picture {
  int w = 0, h = 0;
  std::vector<unsigned char> px;
  bool ok() const { return w > 0; }
  const unsigned char* at(int x, int y) const { return px.data() + (size_t(y) * size_t(w) + size_t(x)) * 3; }
  float Luma(int x, int y) const {
    auto p = at(x, y);
    return 0.299f * p[0] + 0.587f * p[1] + 0.114f * p[2];
  }
  // Mean of each channel over a rectangle.
  std::array<float, 3> Mean(int x0, int y0, int x1, int y1) const {
    std::array<double, 3> s{};
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x)
        for (int c = 0; c < 3; ++c) s[size_t(c)] += at(x, y)[c];
    double n = double(x1 - x0) * double(y1 - y0);
    return {float(s[0] / n), float(s[1] / n), float(s[2] / n)};
  }
};

Picture Load(const fs::path& file) {
  Picture p;
  int comp = 0;
  unsigned char* d = stbi_load(file.c_str(), &p.w, &p.h, &comp, 3);
  if (!d) return {};
  p.px.assign(d, d + size_t(p.w) * size_t(p.h) * 3);
  stbi_image_free(d);
  return p;
}

bool HaveXvfb() {
  return std::system("command -v xvfb-run >/dev/null 2>&1") == 0;
}

struct GameWindow : ::testing::Test {
  fs::path dir;
  void SetUp() override {
    if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed (scripts/setup installs it)";
    static int counter = 0;
    dir = fs::temp_directory_path() / ("dodare-window-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override {
    std::error_code ec;
    if (!dir.empty() && !HasFailure()) fs::remove_all(dir, ec);
  }

  static Outcome Shell(const std::string& cmd, const fs::path& errFile) {
    Outcome r;
    FILE* f = ::popen((cmd + " 2> " + errFile.string()).c_str(), "r");
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) r.out.append(buf, n);
    int st = ::pclose(f);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    std::ifstream e(errFile);
    r.err.assign(std::istreambuf_iterator<char>(e), {});
    return r;
  }

  // Runs the game under its own virtual display, with the software renderer and no sound card.
  Outcome Game(const std::string& args, const std::string& script = "") {
    std::string cmd = "env " + kNoLeakCheck +
                      " SDL_AUDIODRIVER=dummy LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s '-screen 0 1920x1080x24' ";
    cmd += std::string(DODARE_GAME_PATH) + " --data-dir " + (dir / "data").string() + " --no-sound " + args;
    if (!script.empty()) {
      std::ofstream(dir / "script.sim") << script;
      cmd += " --script " + (dir / "script.sim").string();
    }
    // Two virtual displays started at the same moment can pick the same number; try again.
    Outcome r;
    for (int attempt = 0; attempt < 3; ++attempt) {
      r = Shell(cmd, dir / "err.txt");
      if (r.err.find("Xvfb failed") == std::string::npos && r.err.find("server already running") == std::string::npos)
        break;
      ::usleep(300000 * unsigned(attempt + 1));
    }
    return r;
  }

  static std::vector<nlohmann::json> Events(const std::string& out, bool withLogs) {
    std::vector<nlohmann::json> ev;
    std::istringstream in(out);
    std::string line;
    while (std::getline(in, line)) {
      auto j = nlohmann::json::parse(line, nullptr, false);
      if (j.is_discarded()) continue;
      if (!withLogs && j["ev"] == "log") continue;
      ev.push_back(j);
    }
    return ev;
  }
};

TEST_F(GameWindow, ThePictureShowsTheSceneUnderItsUi) {
  Outcome r = Game("--test-scene --size 1280x720 --screenshot " + (dir / "shot.png").string() + " --at 0.5");
  ASSERT_EQ(r.status, 0) << r.err;
  Picture p = Load(dir / "shot.png");
  ASSERT_TRUE(p.ok());
  EXPECT_EQ(p.w, 1280);
  EXPECT_EQ(p.h, 720);
  auto sky = p.Mean(900, 100, 1200, 140);
  EXPECT_GT(sky[2], sky[0] + 30) << "the sky at the top is blue";
  auto grass = p.Mean(1150, 300, 1270, 360);
  EXPECT_GT(grass[1], grass[2] + 20) << "the grass on the right is green";
  auto road = p.Mean(250, 650, 450, 700);
  EXPECT_LT(std::fabs(road[0] - road[2]), 25) << "the road in front is grey";
  EXPECT_LT(road[0], 110);
  // The score panel at the top centre: a dark panel with light letters on it.
  int light = 0, dark = 0;
  for (int y = 18; y < 62; ++y)
    for (int x = 480; x < 800; ++x) {
      float l = p.Luma(x, y);
      light += l > 200;
      dark += l < 110;
    }
  EXPECT_GT(light, 500);
  EXPECT_GT(dark, 3000);
  // The red fault panel across the middle, above the road.
  auto fault = p.Mean(290, 205, 330, 275);
  EXPECT_GT(fault[0], fault[1] + 80);
}

TEST_F(GameWindow, ACourseRunShowsTheCourseTheCarTheScoreAndTheFault) {
  // The script the README gives for the course's screenshot, taken while the fault is shown.
  Outcome r = Game("--fast --size 1280x720 --screenshot " + (dir / "course.png").string() + " --at 4.5 --script " +
                   std::string(DODARE_SOURCE_DIR) + "/scripts/course-screenshot.sim");
  ASSERT_EQ(r.status, 0) << r.err;
  bool fault = false, shot = false, score = false;
  for (auto& e : Events(r.out, true)) {
    if (e["ev"] == "text" && e["path"] == "HUD/ErrorPanel/Text" && e["text"] == "Không bật xi nhan" && !shot)
      fault = true;
    if (e["ev"] == "text" && e["path"] == "HUD/ScorePanel/Score" && e["text"] == "95" && !shot) score = true;
    if (e["ev"] == "log" && std::string(e["msg"]).find("Screenshot saved") != std::string::npos) shot = true;
  }
  EXPECT_TRUE(fault) << "the fault is up before the picture is taken";
  EXPECT_TRUE(score) << "and the score shows its deduction";
  ASSERT_TRUE(shot);
  Picture p = Load(dir / "course.png");
  ASSERT_TRUE(p.ok());
  int red = 0, sky = 0, road = 0;
  for (int y = 0; y < p.h; ++y)
    for (int x = 0; x < p.w; ++x) {
      const unsigned char* c = p.at(x, y);
      if (y < p.h / 4 && c[0] > 140 && c[1] < 80 && c[2] < 80) ++red;
      if (y < p.h / 3 && c[2] > c[0] + 40 && c[2] > 180) ++sky;
      if (y > p.h / 2 && std::abs(c[0] - c[2]) < 12 && c[0] > 40 && c[0] < 110) ++road;
    }
  const int area = p.w * p.h;
  EXPECT_GT(red, area / 60) << "the red fault panel";
  EXPECT_GT(sky, area / 20) << "the sky";
  EXPECT_GT(road, area / 20) << "the road ahead";
}

TEST_F(GameWindow, QualityLevelsLookDifferent) {
  Picture shots[3];
  const int levels[3] = {0, 2, 4};
  for (int i = 0; i < 3; ++i) {
    auto file = dir / ("q" + std::to_string(levels[i]) + ".png");
    Outcome r = Game("--test-scene --size 1280x720 --quality " + std::to_string(levels[i]) + " --screenshot " +
                     file.string() + " --at 0.3");
    ASSERT_EQ(r.status, 0) << r.err;
    shots[i] = Load(file);
    ASSERT_TRUE(shots[i].ok());
  }
  // Shadows: the road where the car's shadow falls is darker from level 2 on.
  auto lit = [](const Picture& p) {
    auto m = p.Mean(590, 542, 730, 552);
    return m[0] + m[1] + m[2];
  };
  EXPECT_GT(lit(shots[0]), lit(shots[1]) + 40);
  EXPECT_GT(lit(shots[0]), lit(shots[2]) + 40);
  // Anti-aliasing: smoothed edges have more in-between shades where the lines meet the road.
  auto blends = [](const Picture& p) {
    int n = 0;
    for (int y = 300; y < 720; ++y)
      for (int x = 1; x + 1 < 1280; ++x) {
        float l = p.Luma(x, y), a = p.Luma(x - 1, y), b = p.Luma(x + 1, y);
        if (std::fabs(a - b) > 60 && l > std::min(a, b) + 15 && l < std::max(a, b) - 15) ++n;
      }
    return n;
  };
  EXPECT_GT(blends(shots[2]), blends(shots[1]) * 1.2 + 20);
  // The low level draws fewer pixels: its picture is softer everywhere.
  auto sharpness = [](const Picture& p) {
    double s = 0;
    for (int y = 300; y < 720; ++y)
      for (int x = 1; x < 1280; ++x) s += std::fabs(p.Luma(x, y) - p.Luma(x - 1, y));
    return s;
  };
  EXPECT_LT(sharpness(shots[0]), sharpness(shots[1]));
}

TEST_F(GameWindow, ShapesBakedTogetherLookAsTheyDidAndASwitchedLampStillSwitches) {
  // After a second the still shapes are drawn from one bake; the picture must not change, and
  // the car's flashing indicator must go on flashing.
  const std::string script = "wait 0.2\nscreenshot " + (dir / "fresh.png").string() + "\nwait 2\nscreenshot " +
                             (dir / "baked.png").string() + "\nwait 0.5\nscreenshot " + (dir / "off.png").string() +
                             "\n";
  for (int quality : {2, 4}) {
    Outcome r = Game("--test-scene --fast --size 1280x720 --quality " + std::to_string(quality), script);
    ASSERT_EQ(r.status, 0) << r.err;
    Picture fresh = Load(dir / "fresh.png"), baked = Load(dir / "baked.png"), off = Load(dir / "off.png");
    ASSERT_TRUE(fresh.ok() && baked.ok() && off.ok());
    double diff = 0;
    int far = 0;
    for (size_t i = 0; i < fresh.px.size(); ++i) {
      int d = std::abs(int(fresh.px[i]) - int(baked.px[i]));
      diff += d;
      far += d > 40;
    }
    EXPECT_LT(diff / double(fresh.px.size()), 0.5) << "quality " << quality;
    EXPECT_LT(far, 200) << "quality " << quality;
    auto lit = baked.Mean(714, 478, 734, 492), dark = off.Mean(714, 478, 734, 492);
    EXPECT_GT(lit[0], 200) << "the indicator is on";
    EXPECT_GT(lit[1], 100);
    EXPECT_LT(dark[1], 60) << "and then off";
  }
}

TEST_F(GameWindow, TheModelsLookTheSameBakedAndTheirCoarseVersionsGoOnlyWhereTheyLookSmall) {
  // The course at the start of exercise 1 with its models and textures, paused at once so that the
  // car and its camera stand still: the picture before the still shapes are baked and after must
  // be the same, patch by patch (the textures' grain may fall a texel apart where the baked
  // corners were placed by the processor).
  const std::string course =
      "pref set Car1 int 0\nset GameManager.m_PathSelect 1\nload 2\nwait 0.2\nclick HUD/Camera\n"
      "click HUD/Pause\nscreenshot " +
      (dir / "fresh.png").string() + "\nwait 2\nscreenshot " + (dir / "baked.png").string() + "\nwindow stats\n";
  Outcome r = Game("--fast --size 1280x720 --quality 2", course);
  ASSERT_EQ(r.status, 0) << r.err;
  Picture fresh = Load(dir / "fresh.png"), baked = Load(dir / "baked.png");
  ASSERT_TRUE(fresh.ok() && baked.ok());
  int patches = 0, differ = 0;
  for (int y = 0; y + 8 <= fresh.h; y += 8)
    for (int x = 0; x + 8 <= fresh.w; x += 8) {
      auto a = fresh.Mean(x, y, x + 8, y + 8), b = baked.Mean(x, y, x + 8, y + 8);
      ++patches;
      differ += std::fabs(a[0] - b[0]) + std::fabs(a[1] - b[1]) + std::fabs(a[2] - b[2]) > 24;
    }
  EXPECT_LT(differ, patches / 200) << differ << " of " << patches << " patches differ";
  nlohmann::json stats;
  for (auto& e : Events(r.out, false))
    if (e["ev"] == "render") stats = e;
  ASSERT_TRUE(stats.is_object()) << r.out;
  EXPECT_GT(stats["baked"].get<int>() * 2, stats["renderers"].get<int>()) << "most of the course is baked";
  // The road test's town seen through a smaller picture (level 0 draws 60 % of the pixels, level 1
  // 80 %): more of its models look small enough to be drawn coarse, so fewer triangles are drawn.
  const std::string road = "load 6\nwait 2\nwindow stats\n";
  int triangles[2] = {};
  for (int q = 0; q < 2; ++q) {
    Outcome rr = Game("--fast --size 1280x720 --quality " + std::to_string(q), road);
    ASSERT_EQ(rr.status, 0) << rr.err;
    for (auto& e : Events(rr.out, false))
      if (e["ev"] == "render") triangles[q] = e["triangles"].get<int>();
  }
  EXPECT_GT(triangles[0], 0);
  EXPECT_LT(triangles[0], triangles[1]);
}

TEST_F(GameWindow, TheMirrorShowsTheRoadBehindFromTheCarAndFromTheTruck) {
  // From the driver's seat at the start of the course, the mirror (the camera in the top middle of
  // the screen) shows sky, grass and road; looking into the truck's own cargo box it was a dark slab.
  for (const char* vehicle : {"car", "truck"}) {
    SCOPED_TRACE(vehicle);
    const bool truck = std::string(vehicle) == "truck";
    const std::string script = std::string("pref set ") + (truck ? "Truck0" : "Car0") +
                               " int 0\nset GameManager.m_isTruck " + (truck ? "true" : "false") + "\nload " +
                               (truck ? "3" : "1") + "\nwait 1\nscreenshot " + (dir / "mirror.png").string() + "\n";
    Outcome r = Game("--fast --size 1280x720", script);
    ASSERT_EQ(r.status, 0) << r.err;
    Picture shot = Load(dir / "mirror.png");
    ASSERT_TRUE(shot.ok());
    // The mirror's picture inside its rim: x 38 % to 62 % of the width, 3 % to 15 % of the height
    // from the top.
    float lightest = 0, darkest = 255, sum = 0;
    for (int y = 30; y < 108; y += 6) {
      auto m = shot.Mean(490, y, 790, y + 6);
      float l = 0.299f * m[0] + 0.587f * m[1] + 0.114f * m[2];
      lightest = std::max(lightest, l);
      darkest = std::min(darkest, l);
      sum += l;
    }
    EXPECT_GT(sum / 13, 80) << "not a dark slab";
    EXPECT_GT(lightest - darkest, 25) << "the sky over the road, not one flat colour";
  }
}

TEST_F(GameWindow, TheFrontWheelViewShowsTheTyreAndTheGroundRatherThanTheDarkUnderside) {
  // From the course's start, four presses of the camera button go from the driver's seat to the
  // wheel view. Low beside the truck's chassis, the view was nearly half near-black.
  for (const char* vehicle : {"car", "truck"}) {
    SCOPED_TRACE(vehicle);
    const bool truck = std::string(vehicle) == "truck";
    const std::string script = std::string("pref set ") + (truck ? "Truck0" : "Car0") +
                               " int 0\nset GameManager.m_isTruck " + (truck ? "true" : "false") + "\nload " +
                               (truck ? "3" : "1") +
                               "\nwait 1\nclick HUD/Camera\nclick HUD/Camera\nclick HUD/Camera\n" +
                               "click HUD/Camera\nframes 2\nscreenshot " + (dir / "wheel.png").string() + "\n";
    Outcome r = Game("--fast --size 1280x720", script);
    ASSERT_EQ(r.status, 0) << r.err;
    Picture shot = Load(dir / "wheel.png");
    ASSERT_TRUE(shot.ok());
    // The upper half, above the driving controls: a third of it was black (a dark paint in the
    // shade is not).
    int black = 0, all = 0;
    for (int y = 0; y < shot.h * 55 / 100; y += 4)
      for (int x = 0; x < shot.w; x += 4, ++all) black += shot.Luma(x, y) < 15;
    EXPECT_LT(float(black) / float(all), 0.15f);
  }
}

TEST_F(GameWindow, AnIdleScreenIsNotDrawnAgainButAClickIsAtOnceAndDrivingIsDrawnEveryFrame) {
  // An exam question left alone: only its clock's text changes, once a second. The answer clicked
  // after it is shown in the very frame of the click. The course, where the car stands with its
  // engine running and its clock counting, is drawn and shown every frame as before. A quality
  // stored first, so that no first start's watch has the window draw every frame it counts.
  const std::string script =
      "pref set Quality string high\nload 7\nwait 1\nclick Canvas/Theory/Menu/Tabs/TabThi\nclick "
      "Canvas/Theory/Menu/BtnStart\nwait 1\n"
      "click Canvas/Theory/SatHach/List/Grid/Exams/De1\nwait 1\nwindow pictures\nwait 3\nwindow pictures\n"
      "click Canvas/Theory/SatHach/Exam/Item/Answers/Answer2\nwindow pictures\n"
      "pref set Car1 int 0\nset GameManager.m_PathSelect 1\nload 2\nwait 1\nwindow pictures\nwait 1\n"
      "window pictures\n";
  Outcome r = Game("--size 1280x720", script);
  ASSERT_EQ(r.status, 0) << r.err << r.out;
  std::vector<nlohmann::json> p;
  for (auto& e : Events(r.out, false))
    if (e["ev"] == "pictures") p.push_back(e);
  ASSERT_EQ(p.size(), 5u) << r.out;
  const int idle = p[1]["shown"].get<int>() - p[0]["shown"].get<int>();
  EXPECT_LE(idle, 4) << "three seconds (180 frames) of a question left alone";
  EXPECT_GE(idle, 2) << "its clock still shows the seconds going";
  EXPECT_EQ(p[2]["shown"].get<int>(), p[1]["shown"].get<int>() + 1) << "the click's frame is drawn";
  EXPECT_EQ(p[2]["framesSince"], 0);
  const int driving = p[4]["shown"].get<int>() - p[3]["shown"].get<int>();
  EXPECT_GE(driving, 55) << "a second of the course";
}

TEST_F(GameWindow, WhileNothingChangesTheStatsStillDescribeThePictureOnScreen) {
  // The road test waits behind its start panel, so the window shows one picture and then only
  // prepares each frame's to find it the same: the stats are those of the picture on screen, not
  // of one prepared and never drawn.
  Outcome r = Game("--size 1280x720", "pref set Quality string high\nload 6\nwait 1\nwindow pictures\nwindow stats\n");
  ASSERT_EQ(r.status, 0) << r.err << r.out;
  nlohmann::json pictures, stats;
  for (auto& e : Events(r.out, false)) {
    if (e["ev"] == "pictures") pictures = e;
    if (e["ev"] == "render") stats = e;
  }
  ASSERT_TRUE(pictures.is_object() && stats.is_object()) << r.out;
  EXPECT_GT(pictures["framesSince"].get<int>(), 10) << "the start panel's picture stands";
  EXPECT_GT(stats["triangles"].get<int>(), 0);
  EXPECT_GT(stats["drawCalls"].get<int>(), 0);
}

TEST_F(GameWindow, AFirstStartDrawsEveryFrameItsQualityWatchCountsAndThenLetsTheMenuIdle) {
  // Between one and four seconds of a first start the game counts the frames the machine draws,
  // to choose its quality; frames left undrawn there would tell nothing of the machine.
  Outcome r = Game("--size 1280x720",
                   "wait 1.5\nwindow pictures\nwait 2\nwindow pictures\nwait 4\nwindow pictures\nwait 2\n"
                   "window pictures\n");
  ASSERT_EQ(r.status, 0) << r.err << r.out;
  std::vector<int> shown;
  for (auto& e : Events(r.out, false))
    if (e["ev"] == "pictures") shown.push_back(e["shown"].get<int>());
  ASSERT_EQ(shown.size(), 4u) << r.out;
  EXPECT_GE(shown[1] - shown[0], 110) << "two seconds (120 frames) counted by the watch";
  EXPECT_LE(shown[3] - shown[2], 4) << "two seconds of the still menu once the watch is done";
}

TEST_F(GameWindow, AScriptInTheWindowRunsTheSameGameAsHeadless) {
  const std::string script = "wait 0.5\npref set Quality string medium\ndump\nload 0\nwait 0.25\ndump\nquit\n";
  Outcome win = Game("--fast", script);
  ASSERT_EQ(win.status, 0) << win.err;
  std::ofstream(dir / "same.sim") << script;
  Outcome sim = Shell(
      std::string(DODARE_SIM_PATH) + " --data-dir " + (dir / "simdata").string() + " " + (dir / "same.sim").string(),
      dir / "simerr.txt");
  ASSERT_EQ(sim.status, 0) << sim.err;
  auto a = Events(win.out, false), b = Events(sim.out, false);
  ASSERT_FALSE(b.empty());
  ASSERT_EQ(a.size(), b.size()) << win.out << "\n---\n" << sim.out;
  for (size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i], b[i]) << i;
}

TEST_F(GameWindow, ResizingMinimisingAndLosingTheFocusDoNotBreakTheRun) {
  const std::string script =
      "load 99\nwait 0.2\nwindow size 800x600\nwait 0.2\nwindow focus-lost\nwait 0.2\nwindow minimize\nwait 0.3\n"
      "screenshot " +
      (dir / "hidden.png").string() + "\nwindow restore\nwait 0.2\nscreenshot " + (dir / "small.png").string() +
      "\nwindow fullscreen on\nwait 0.2\nwindow fullscreen off\nwait 0.2\ndump\n";
  Outcome r = Game("--test-scene --fast --size 1280x720", script);
  ASSERT_EQ(r.status, 0) << r.err << r.out;
  bool refused = false, wrote = false;
  for (auto& e : Events(r.out, true)) {
    if (e["ev"] != "log") continue;
    std::string m = e["msg"];
    refused = refused || m.find("minimised") != std::string::npos;
    wrote = wrote || m.find("wrote " + (dir / "small.png").string()) != std::string::npos;
  }
  EXPECT_TRUE(refused) << "a minimised window has no picture to save, and says so";
  EXPECT_TRUE(wrote);
  EXPECT_FALSE(fs::exists(dir / "hidden.png"));
  Picture p = Load(dir / "small.png");
  ASSERT_TRUE(p.ok());
  EXPECT_EQ(p.w, 800);
  EXPECT_EQ(p.h, 600);
  auto sky = p.Mean(600, 80, 780, 110);
  EXPECT_GT(sky[2], sky[0] + 30);
  EXPECT_NE(r.out.find("\"ev\":\"dump\""), std::string::npos) << "the script ran to its end";
}

TEST_F(GameWindow, LosingTheFocusPausesADrivingTestAndLeavesAPausedOnePaused) {
  struct Case {
    const char* before;  // what the player did before leaving the window
  } cases[] = {{""}, {"click HUD/Pause\n"}, {"click HUD/Pause\nclick HUD/Pause\n"}};
  for (auto& c : cases) {
    SCOPED_TRACE(c.before);
    const std::string script = std::string("pref set Car2 int 0\nset GameManager.m_PathSelect 2\nload 2\nwait 1\n") +
                               c.before + "window focus-lost\nwait 0.5\n";
    Outcome r = Game("--fast --size 1280x720", script);
    ASSERT_EQ(r.status, 0) << r.err << r.out;
    double scale = 1;
    bool shown = false;
    for (auto& e : Events(r.out, false)) {
      if (e["ev"] == "timescale") scale = e["value"].get<double>();
      if (e["ev"] == "active" && e["path"] == "HUD/PausePanel") shown = e["on"].get<bool>();
    }
    EXPECT_EQ(scale, 0) << "the test stands while the player is away";
    EXPECT_TRUE(shown) << "with its pause panel up";
  }
}

TEST_F(GameWindow, WithoutADisplayItSaysSoInOneLineAndStops) {
  Outcome r = Shell("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " + kNoLeakCheck + " " + DODARE_GAME_PATH +
                        " --data-dir " + (dir / "data").string(),
                    dir / "err.txt");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("no display"), std::string::npos) << r.err;
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  // An unreachable display is the same clear failure.
  Outcome far = Shell("env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=:97 " + kNoLeakCheck + " " + DODARE_GAME_PATH +
                          " --data-dir " + (dir / "data").string(),
                      dir / "err2.txt");
  EXPECT_EQ(far.status, 1);
  EXPECT_EQ(std::count(far.err.begin(), far.err.end(), '\n'), 1) << far.err;
}

}  // namespace
