#include <emscripten.h>
#include <emscripten/html5.h>

#include <cmath>

#include "app/Runner.h"
#include "app/Script.h"
#include "app/window/Browser.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/prefs/DataStore.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"

namespace app::browser {

namespace {

bool committed = false;
std::function<void()> loopBody;
Runner* running = nullptr;

// The sensor reports in m/s² along the phone's own axes, the reaction to gravity included (lying
// flat it reads +9.8 upwards). The game reads g along the screen's axes as the picture is turned,
// positive x when the right edge goes down. The screen's angle is how far the phone is turned
// anticlockwise (90: its top to the left, so the screen's x is the phone's -y): the sensor's
// vector turned back by that angle, and negated.
//
// Emscripten 3.1.6 works out which fields the browser filled but never stores that in
// `supportedFields`: a reading is taken when its three numbers are there (a browser without the
// sensor's gravity part leaves them NaN).
EM_BOOL OnMotion(int, const EmscriptenDeviceMotionEvent* e, void*) {
  const double x = e->accelerationIncludingGravityX, y = e->accelerationIncludingGravityY,
               z = e->accelerationIncludingGravityZ;
  if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z)) return 0;
  const double angle =
      EM_ASM_DOUBLE({ return (screen.orientation && screen.orientation.angle) || window.orientation || 0; }) * M_PI /
      180.0;
  const double c = std::cos(angle), s = std::sin(angle);
  const double sx = x * c - y * s, sy = x * s + y * c;
  constexpr double g = 9.80665;
  eng::Input::SetAcceleration({float(-sx / g), float(-sy / g), float(-z / g)}, true);
  return 0;
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void*) {
  // A phone may close a hidden page without another word: what is stored goes out now.
  if (e->hidden) EM_ASM(Module.dodareSync("hidden"));
  return 0;
}

void Step(void*) {
  if (loopBody) loopBody();
}

}  // namespace

void Start(Runner& runner) {
  running = &runner;
  emscripten_set_devicemotion_callback(nullptr, 0, OnMotion);
  emscripten_set_visibilitychange_callback(nullptr, 0, OnVisibility);
  eng::DataStore::SetCommitListener([] { committed = true; });
}

void RunLoop(std::function<void()> frame) {
  loopBody = std::move(frame);
  emscripten_set_main_loop_arg(Step, nullptr, 0, 1);
}

void AfterFrame() {
  if (!committed) return;
  committed = false;
  EM_ASM(Module.dodareSync("write"));
}

bool HasTouchScreen() {
  return EM_ASM_INT({ return navigator.maxTouchPoints > 0 ? 1 : 0; }) != 0;
}

bool Open(const std::string& url) {
  // A store address opens the store's web page, as on the desktop. With "noopener" the browser
  // tells the page nothing back, not even whether a tab opened.
  const std::string target = eng::Application::WebPageOf(url);
  EM_ASM({ window.open(UTF8ToString($0), "_blank", "noopener"); }, target.c_str());
  return true;
}

}  // namespace app::browser

// Runs one line of a dodare-sim script between frames (`dump`, `inspect <path>`), for the browser
// test: its events go to the event log on the console. Returns 0, or 2 after a bad line.
extern "C" EMSCRIPTEN_KEEPALIVE int dodare_command(const char* line) {
  if (!app::browser::running) return 2;
  std::vector<app::ScriptLine> lines;
  std::string errors;
  if (!app::ParseScript(line, lines, errors)) return 2;
  const int status = app::RunScript(*app::browser::running, lines, errors);
  if (!errors.empty()) eng::Log(errors);
  return status;
}

// The frame time run so far (what a script's `wait` counts), for the browser test: on a slow
// machine a frame stands for at most a tenth of a second, so its waits follow the game's frames
// rather than the clock.
extern "C" EMSCRIPTEN_KEEPALIVE double dodare_elapsed() {
  return app::browser::running ? app::browser::running->elapsed() : 0;
}

// Where the page shows an object of the interface, for the browser test (as a script's `inspect`
// tells dodare-sim's): "x y width height" in the canvas's pixels from its top left corner, or ""
// when the object is not there or not shown.
extern "C" EMSCRIPTEN_KEEPALIVE const char* dodare_locate(const char* path) {
  static std::string answer;
  answer.clear();
  eng::Engine* engine = eng::Engine::Current();
  eng::GameObject* go = engine ? engine->Find(path, true) : nullptr;
  if (!go || !go->activeInHierarchy()) return answer.c_str();
  auto* rt = go->GetComponent<eng::RectTransform>();
  if (!rt) return answer.c_str();
  const eng::Rect r = rt->ScreenRect();
  const float top = float(eng::Screen::height()) - (r.y + r.height);
  answer =
      std::to_string(r.x) + " " + std::to_string(top) + " " + std::to_string(r.width) + " " + std::to_string(r.height);
  return answer.c_str();
}
