#include "app/window/GameWindow.h"

#include <SDL.h>
#ifndef __EMSCRIPTEN__
#include <spawn.h>
#include <sys/wait.h>
#endif

#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <iostream>
#include <sstream>
#include <thread>

#include "app/Runner.h"
#include "app/Script.h"
#include "app/window/Browser.h"
#include "app/window/InputRouter.h"
#include "app/window/KeysHelp.h"
#include "app/window/SdlAudio.h"
#include "app/window/TestScene.h"
#include "app/window/Window.h"
#include "app/window/WindowCommands.h"
#include "course/ClockHold.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/EventLog.h"
#include "platform/core/Log.h"
#include "platform/input/DriverInput.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Screen.h"
#include "render/Renderer.h"

#ifndef __EMSCRIPTEN__
extern char** environ;
#endif

namespace app {

namespace {

using Clock = std::chrono::steady_clock;

bool ParseSize(const std::string& s, int& w, int& h) {
  return std::sscanf(s.c_str(), "%dx%d", &w, &h) == 2 && w >= 320 && h >= 180 && w <= 16384 && h <= 16384;
}

#ifndef __EMSCRIPTEN__
// Opens an address the game hands on (already checked to be http, https or a store address)
// with the desktop's opener, as an argument vector. A store address opens the store's web page.
bool OpenOnDesktop(const std::string& url) {
  std::string target = eng::Application::WebPageOf(url);
  std::string prog = "xdg-open";
  char* argv[] = {prog.data(), target.data(), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
    eng::Log("OpenURL: the desktop has no xdg-open to open " + target);
    return false;
  }
  std::thread([pid] {
    int st = 0;
    waitpid(pid, &st, 0);
  }).detach();
  return true;
}
#endif

std::string TimestampName() {
  std::time_t t = std::time(nullptr);
  char buf[64];
  std::strftime(buf, sizeof buf, "dodare-%Y%m%d-%H%M%S.png", std::localtime(&t));
  return buf;
}

}  // namespace

const char* GameWindowUsage() {
  return "usage: dodare [--data-dir D] [--content-dir C] [--seed N] [--size WxH] [--fullscreen] [--quality 0-5]\n"
         "              [--script FILE|- [--dt S] [--fast]] [--screenshot FILE --at SECONDS]\n"
         "              [--app-info-url URL] [--set path=value]... [--no-sound] [--no-vsync] [--test-scene] [--log]\n"
         "  --script     runs a dodare-sim script in the window and prints its event log\n"
         "  --fast       the script runs as fast as it can (the window shows a picture now and then)\n"
         "  --screenshot writes a PNG of the frame at SECONDS of frame time (then quits without a script)\n";
}

bool ParseGameWindowOptions(const std::vector<std::string>& args, GameWindowOptions& o, std::string& error,
                            bool& help) {
  help = false;
  bool haveAt = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        error = a + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--help" || a == "-h") {
      help = true;
      return true;
    } else if (a == "--data-dir") {
      if (!value(o.dataDir)) return false;
    } else if (a == "--content-dir") {
      if (!value(o.contentDir)) return false;
    } else if (a == "--seed") {
      int s;
      if (!value(v) || !ParseInt(v, s)) return error = "--seed takes a whole number", false;
      o.seed = static_cast<unsigned>(s);
    } else if (a == "--size") {
      if (!value(v) || !ParseSize(v, o.width, o.height)) return error = "--size takes WxH, at least 320x180", false;
    } else if (a == "--fullscreen") {
      o.fullscreen = true;
    } else if (a == "--quality") {
      if (!value(v) || !ParseInt(v, o.quality) || o.quality < 0 || o.quality > 5)
        return error = "--quality takes a level 0 to 5", false;
    } else if (a == "--script") {
      if (!value(o.script)) return false;
    } else if (a == "--dt") {
      double d;
      if (!value(v) || !ParseDouble(v, d) || d <= 0 || d > 1)
        return error = "--dt takes seconds between 0 and 1", false;
      o.dt = d;
    } else if (a == "--fast") {
      o.fast = true;
    } else if (a == "--screenshot") {
      if (!value(o.screenshot)) return false;
    } else if (a == "--at") {
      if (!value(v) || !ParseDouble(v, o.at) || o.at < 0) return error = "--at takes seconds", false;
      haveAt = true;
    } else if (a == "--app-info-url") {
      if (!value(o.appInfoUrl)) return false;
    } else if (a == "--set") {
      if (!value(v) || v.find('=') == std::string::npos || v[0] == '=') return error = "--set takes path=value", false;
      o.settings.push_back(v);
    } else if (a == "--no-sound") {
      o.sound = false;
    } else if (a == "--no-vsync") {
      o.vsync = false;
    } else if (a == "--test-scene") {
      o.testScene = true;
    } else if (a == "--log") {
      o.log = true;
    } else {
      error = "unknown option " + a;
      return false;
    }
  }
  if (haveAt && o.screenshot.empty()) return error = "--at goes with --screenshot", false;
  return true;
}

int RunGameWindow(const GameWindowOptions& o) {
  // The script first: a bad one is reported before any window opens.
  std::vector<ScriptLine> lines;
  if (!o.script.empty()) {
    std::string text;
    if (o.script == "-") {
      std::ostringstream ss;
      ss << std::cin.rdbuf();
      text = ss.str();
    } else {
      std::ifstream in(o.script, std::ios::binary);
      if (!in) {
        std::fprintf(stderr, "dodare: cannot read %s\n", o.script.c_str());
        return 2;
      }
      std::ostringstream ss;
      ss << in.rdbuf();
      text = ss.str();
    }
    std::string error;
    if (!ParseScript(text, lines, error)) {
      std::fprintf(stderr, "script:%s\n", error.c_str() + 5);
      return 2;
    }
  }
  const bool scripted = !o.script.empty();
  const bool printLog = scripted || o.log;

  Window::Options wo;
  wo.width = o.width;
  wo.height = o.height;
  wo.fullscreen = o.fullscreen;
  wo.vsync = o.vsync && !(scripted && o.fast);
  std::string error, warning;
  std::unique_ptr<Window> window = Window::Open(wo, error);
  if (!window) {
    std::fprintf(stderr, "dodare: %s; dodare-sim runs the game without one\n", error.c_str());
    return 1;
  }
  render::Renderer renderer;
  if (!renderer.Init(error, warning)) {
    std::fprintf(stderr, "dodare: the picture cannot be drawn: %s\n", error.c_str());
    return 1;
  }

  if (printLog) {
    eng::EventLog::SetSink([](const eng::EventLog::Line& l) {
      std::string s = eng::EventLog::Format(l);
      s += '\n';
      std::fwrite(s.data(), 1, s.size(), stdout);
    });
  } else {
    eng::SetLogSink([](std::string_view m) { std::fprintf(stderr, "dodare: %.*s\n", int(m.size()), m.data()); });
  }
  eng::Log("Window: " + window->glDescription());
  if (!warning.empty()) eng::Log("Fonts: " + warning);

  std::unique_ptr<SdlAudio> audio;
  if (o.sound) {
    audio = std::make_unique<SdlAudio>();
    if (audio->ok()) {
      eng::AudioBackend::Install(audio.get());
    } else {
      eng::Log("Sound is off: no audio device (" + audio->error() + ")");
      audio.reset();
    }
  }

  const auto dataDir = eng::ResolveDataDir(o.dataDir);
  InputRouter input(WheelSettings::LoadOrCreate(dataDir / "wheel.json"));
#ifdef __EMSCRIPTEN__
  KeysHelp help(!scripted && !browser::HasTouchScreen());
#else
  KeysHelp help(!scripted);
#endif

  RunnerOptions ro;
  ro.dataDir = o.dataDir;
  ro.contentDir = o.contentDir;
  ro.seed = o.seed;
  ro.dt = o.dt;
  ro.screenWidth = window->pixelWidth();
  ro.screenHeight = window->pixelHeight();
  ro.appInfoUrl = o.appInfoUrl;
  ro.settings = o.settings;
  // A script runs as it does headless (ads close by themselves the same way), so that its event
  // log is the same; a player closes ads.
  ro.headless = scripted;
  auto runnerOwner = std::make_unique<Runner>(ro);
  Runner& runner = *runnerOwner;

  auto updateScreen = [&] {
    const int w = window->pixelWidth(), h = window->pixelHeight();
    if (w > 0 && h > 0) eng::Screen::SetSize(w, h);
    input.SetScreen(window->pixelScale(), w, h);
  };
  float ddpi = 0;
  if (SDL_GetDisplayDPI(0, &ddpi, nullptr, nullptr) == 0 && ddpi > 0) eng::Screen::SetDpi(ddpi);

  Clock::time_point lastInput = Clock::now(), lastDraw = Clock::now() - std::chrono::seconds(1),
                    frameStart = Clock::now();
  bool drawnThisFrame = false, screenshotDone = o.screenshot.empty();
  float realDt = 0;
  // A picture is drawn and shown only when it differs from the one on screen, or when the
  // desktop may have spoilt that one (shown again, resized, uncovered). An idle screen costs no
  // drawing, and after a tenth of a second of it the frames slow to 20 a second until input comes.
  bool mustDraw = true, unpaced = false;
  long long pictures = 0, framesSincePicture = 0;

  auto draw = [&](double dt, bool always) {
    const int w = window->pixelWidth(), h = window->pixelHeight();
    const bool changed = renderer.Prepare(runner.engine(), w, h, float(dt), eng::QualitySettings::GetQualityLevel(),
                                          [&](ImDrawList& dl) { help.Draw(dl, renderer.fonts(), w, h); });
    if (!changed && !always && !mustDraw && !eng::Application::drawsEveryFrame()) return;
    renderer.Submit();
    mustDraw = false;
    drawnThisFrame = true;
    lastDraw = Clock::now();
  };
  auto save = [&](const std::string& path, std::string& err) {
    if (window->minimized()) return err = "the window is minimised", false;
    draw(0, true);
    return render::Renderer::SavePng(path, window->pixelWidth(), window->pixelHeight(), err);
  };
  SetWindowScreenshot(save);
  SetWindowControl([&](const std::vector<std::string>& a, std::string& err) {
    const std::string& what = a[1];
    if (what == "size") {
      int w = 0, h = 0;
      if (a.size() < 3 || !ParseSize(a[2], w, h)) return err = "window size takes WxH, at least 320x180", false;
      window->SetSize(w, h);
    } else if (what == "minimize") {
      window->Minimize();
    } else if (what == "restore") {
      window->Restore();
    } else if (what == "focus-lost") {
      window->PushFocusLost();
    } else if (what == "pictures") {
      // How many pictures the window has shown, and in how many frames since the last one.
      eng::EventLog::Emit("pictures", {{"shown", pictures}, {"framesSince", framesSincePicture}});
    } else if (what == "fps") {
      // Frames as fast as they go for some seconds, each drawn and shown: what this machine holds.
      double seconds = 0;
      if (a.size() < 3 || !ParseDouble(a[2], seconds) || seconds <= 0 || seconds > 600)
        return err = "window fps takes seconds, up to 600", false;
      unpaced = true;
      const auto start = Clock::now();
      long long frames = 0;
      while (Clock::now() - start < std::chrono::duration<double>(seconds) && !runner.engine().QuitRequested()) {
        mustDraw = true;
        runner.Frame();
        ++frames;
      }
      unpaced = false;
      const double took = std::chrono::duration<double>(Clock::now() - start).count();
      eng::EventLog::Emit("fps", {{"fps", double(frames) / took}, {"frames", frames}});
    } else if (what == "stats") {
      // What the last picture drew, for tests and for seeing what a scene costs.
      const render::SceneStats& st = renderer.sceneStats();
      eng::EventLog::Emit(
          "render",
          {{"renderers", st.renderers}, {"baked", st.baked}, {"drawCalls", st.drawCalls}, {"triangles", st.triangles}});
    } else if (what == "fullscreen") {
      if (a.size() < 3 || (a[2] != "on" && a[2] != "off")) return err = "window fullscreen takes on or off", false;
      window->SetFullscreen(a[2] == "on");
    } else {
      return err = "unknown window action '" + what + "'", false;
    }
    return true;
  });

  Runner::FrameHost host;
  host.engineReady = [&](eng::Engine& engine) {
    input.SetPedalRamps(PedalRamps::FromSettings());
    input.SetSteerRamps(SteerRamps::FromSettings());
    if (o.testScene) RegisterTestScene(engine.Scenes());
    engine.AddHook(eng::Engine::HookPhase::Render, [&](double dt) {
      if (window->minimized()) return;
      // A fast script draws about 30 pictures a second of real time, not every frame.
      if (scripted && o.fast && Clock::now() - lastDraw < std::chrono::milliseconds(33)) return;
      draw(dt, false);
    });
  };
  host.beforeFrame = [&] {
    drawnThisFrame = false;
    frameStart = Clock::now();
    realDt = std::chrono::duration<float>(frameStart - lastInput).count();
    lastInput = frameStart;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      if (e.type == SDL_QUIT) {
        if (eng::Engine* en = eng::Engine::Current()) en->RequestQuit();
      } else if (e.type == SDL_WINDOWEVENT && e.window.windowID == window->id()) {
        switch (e.window.event) {
          case SDL_WINDOWEVENT_SIZE_CHANGED:
          case SDL_WINDOWEVENT_RESIZED:
          case SDL_WINDOWEVENT_MAXIMIZED:
            updateScreen();
            mustDraw = true;
            break;
          case SDL_WINDOWEVENT_RESTORED:
          case SDL_WINDOWEVENT_FOCUS_GAINED:
            window->NoteShown();
            updateScreen();
            mustDraw = true;
            break;
          case SDL_WINDOWEVENT_EXPOSED:
          case SDL_WINDOWEVENT_SHOWN:
            mustDraw = true;
            break;
          case SDL_WINDOWEVENT_FOCUS_LOST:
          case SDL_WINDOWEVENT_MINIMIZED:
          case SDL_WINDOWEVENT_HIDDEN:
            input.ReleaseAll();
            // A test does not run on while the player is away: the driving scene pauses as with
            // Esc, unless its time already stands (paused, a result or a start panel up).
            if (eng::Engine* en = eng::Engine::Current();
                en && en->TimeScale() != 0 && KeysHelp::IsDrivingScene(en->ActiveScene().buildIndex))
              eng::DriverInput::Press(eng::DriverAction::Pause);
            break;
          default:
            break;
        }
      } else {
        input.Handle(e);
      }
    }
    if (input.TakeWindowKey(WindowKey::Fullscreen)) {
      window->SetFullscreen(!window->fullscreen());
      updateScreen();
    }
    if (input.TakeWindowKey(WindowKey::KeysHelp)) help.Toggle();
    if (input.TakeWindowKey(WindowKey::Screenshot)) {
      std::string err;
      auto path = (dataDir / "screenshots" / TimestampName()).string();
      if (save(path, err))
        eng::Log("Screenshot saved: " + path);
      else
        eng::Log("Screenshot failed: " + err);
    }
    input.Update(realDt);
    if (eng::Engine* en = eng::Engine::Current())
      help.Update(en->ActiveScene().buildIndex, realDt, en->TimeScale() == 0 || ClockHold::Holds());
  };
  host.afterFrame = [&] {
    if (!screenshotDone && runner.elapsed() + 1e-9 >= o.at) {
      screenshotDone = true;
      std::string err;
      if (save(o.screenshot, err))
        eng::Log("Screenshot saved: " + o.screenshot);
      else
        eng::Log("Screenshot failed: " + err);
      if (!scripted) runner.engine().RequestQuit();
    }
    if (drawnThisFrame) {
      window->Swap();
      ++pictures;
      framesSincePicture = 0;
    } else {
      ++framesSincePicture;
    }
#ifdef __EMSCRIPTEN__
    // The browser shows the picture and paces the frames itself.
    browser::AfterFrame();
#else
    if (!(scripted && o.fast) && !unpaced) {
      // Keep to the target frame rate (60 unless the game asks for another), also where the
      // display does not wait for its refresh. A player's screen that showed nothing new for a
      // tenth of a second waits longer between frames, for the next input or 50 ms (so that
      // clocks and timers still go on, and a frame's step stays under the 0.1 s the game takes at
      // most): a clock that ticks once a second spends the rest of it so. A script keeps its pace.
      const int fps = eng::Application::targetFrameRate() > 0 ? eng::Application::targetFrameRate() : 60;
      const bool idle = !scripted && framesSincePicture > fps / 10;
      const auto period = std::chrono::duration<double>(idle ? 0.05 : 1.0 / fps);
      const auto due = frameStart + std::chrono::duration_cast<Clock::duration>(period);
      auto now = Clock::now();
      if (idle) {
        if (due > now)
          SDL_WaitEventTimeout(nullptr, int(std::chrono::duration_cast<std::chrono::milliseconds>(due - now).count()));
      } else {
        if (due - now > std::chrono::milliseconds(2))
          std::this_thread::sleep_for(due - now - std::chrono::milliseconds(1));
        while (Clock::now() < due) std::this_thread::yield();
      }
    }
#endif
  };
  runner.SetFrameHost(host);
#ifdef __EMSCRIPTEN__
  browser::Start(runner);
  eng::Application::SetOpener(browser::Open);
#else
  eng::Application::SetOpener(OpenOnDesktop);
#endif
  updateScreen();

  int status = 0;
  if (!runner.Start()) {
    std::fprintf(stderr, "dodare: %s\n", runner.refusal().c_str());
    // A player who started the game twice is told so; scripts and screenshots read the line above.
    if (!scripted && o.screenshot.empty())
      SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, "DoDare",
                               "DoDare đang mở trong một cửa sổ khác. Hãy dùng cửa sổ đó, hoặc đóng nó rồi mở lại.",
                               SDL_GetWindowFromID(window->id()));
    status = 3;
  } else {
    if (o.quality >= 0) eng::QualitySettings::SetQualityLevel(o.quality);
    if (o.testScene) {
      runner.engine().LoadScene(kTestSceneIndex);
      runner.Frame();
    }

    if (scripted) {
      RegisterWindowCommands();
      std::string errors;
      status = RunScript(runner, lines, errors);
      std::fflush(stdout);
      if (!errors.empty()) std::fputs(errors.c_str(), stderr);
    } else {
      Clock::time_point last = Clock::now();
      auto frame = [&] {
        const auto now = Clock::now();
        double dt = std::chrono::duration<double>(now - last).count();
        last = now;
        // A stall (a dragged window, a debugger, a hidden tab) must not turn into one huge step
        // of the game.
        dt = std::min(std::max(dt, 0.0), 0.1);
        runner.Frame(dt);
      };
#ifdef __EMSCRIPTEN__
      // The page runs the frames from here on; this function never returns, and what it holds
      // lives as long as the page.
      browser::RunLoop(frame);
#endif
      while (!runner.engine().QuitRequested()) frame();
      runner.Quit();
    }
  }
  SetWindowScreenshot({});
  SetWindowControl({});
  runnerOwner.reset();  // its last writes still reach the log
  eng::AudioBackend::Install(nullptr);
  if (audio) audio->StopAll();
  eng::EventLog::SetSink({});
  eng::SetLogSink({});
  return status;
}

}  // namespace app
