#include "app/DrivingCommands.h"

#include <cmath>

#include "app/Autopilot.h"
#include "app/KeyboardDriving.h"
#include "app/Runner.h"
#include "app/Script.h"
#include "platform/ads/AdNetwork.h"
#include "platform/core/Log.h"
#include "platform/input/DriverInput.h"
#include "platform/input/Input.h"
#include "platform/vehicle/MobileControls.h"

using namespace eng;

namespace app {

// Keys a script holds down, ramped into the driver's demands each frame as the window's keyboard
// is: the keyboard counts as the device in use from the first key on.
struct ScriptKeyboard {
  DrivingKeys keys;
  KeyboardDriving driving{PedalRamps::FromSettings(), SteerRamps::FromSettings()};
};

namespace {

using Args = std::vector<std::string>;

bool Input(ScriptContext&, const Args& a, std::string& err) {
  if (!ExpectArgs(a, 2, 2, err)) return false;
  double v;
  const std::string& what = a[1];
  if (what == "handbrake" && (a[2] == "on" || a[2] == "off"))
    v = a[2] == "on" ? 1 : 0;
  else if (!ParseDouble(a[2], v) || !std::isfinite(v))
    return err = "'" + a[2] + "' is not a number", false;
  // The other inputs hold what the script gave them before.
  float gas = DriverInput::gas(), brake = DriverInput::brake(), steer = DriverInput::steer();
  bool hand = DriverInput::handbrake();
  if (what == "gas" || what == "brake") {
    if (v < 0 || v > 1) return err = what + " goes from 0 to 1", false;
    (what == "gas" ? gas : brake) = float(v);
  } else if (what == "steer") {
    if (v < -1 || v > 1) return err = "steer goes from -1 (left) to 1 (right)", false;
    steer = float(v);
  } else if (what == "handbrake") {
    hand = v > 0.5;
  } else {
    return err = "input takes gas, brake, steer or handbrake", false;
  }
  DriverInput::SetScripted(gas, brake, steer, hand);
  return true;
}

MobileControls* Controls() {
  Engine* e = Engine::Current();
  return e ? e->FindObjectOfType<MobileControls>() : nullptr;
}

bool PressAction(ScriptContext& ctx, DriverAction action) {
  DriverInput::Press(action);
  ctx.runner.Frame();
  return true;
}

bool Gear(ScriptContext& ctx, const Args& a, std::string& err) {
  if (!ExpectArgs(a, 1, 1, err)) return false;
  MobileControls* c = Controls();
  Ref<Button> b;
  if (a[1] == "R")
    b = c ? c->gearR : nullptr;
  else if (a[1] == "N")
    b = c ? c->gearN : nullptr;
  else if (a[1] == "D")
    b = c ? c->gearD : nullptr;
  else
    return err = "gear takes R, N or D", false;
  if (!b)
    Log("gear: there is no gear button in this scene");
  else if (!b->Press())
    Log("gear: the " + a[1] + " button cannot be pressed now");
  ctx.runner.Frame();
  return true;
}

bool Indicator(ScriptContext& ctx, const Args& a, std::string& err) {
  if (!ExpectArgs(a, 1, 1, err)) return false;
  const std::string& w = a[1];
  if (w != "off" && w != "left" && w != "right" && w != "hazard")
    return err = "indicator takes off, left, right or hazard", false;
  MobileControls* c = Controls();
  VehicleController* v = c ? c->vehicle.Get() : nullptr;
  if (!v) {
    Log("indicator: there is no vehicle in this scene");
    return true;
  }
  const IndicatorMode m = v->indicatorsOn;
  if (w == "left" && m != IndicatorMode::Left) return PressAction(ctx, DriverAction::IndicatorLeft);
  if (w == "right" && m != IndicatorMode::Right) return PressAction(ctx, DriverAction::IndicatorRight);
  if (w == "hazard" && m != IndicatorMode::All) return PressAction(ctx, DriverAction::Hazard);
  if (w == "off") {
    if (m == IndicatorMode::Left) return PressAction(ctx, DriverAction::IndicatorLeft);
    if (m == IndicatorMode::Right) return PressAction(ctx, DriverAction::IndicatorRight);
    if (m == IndicatorMode::All) return PressAction(ctx, DriverAction::Hazard);
  }
  return true;
}

bool Belt(ScriptContext& ctx, const Args& a, std::string& err) {
  if (!ExpectArgs(a, 0, 0, err)) return false;
  return PressAction(ctx, DriverAction::SeatBelt);
}

bool EngineCmd(ScriptContext& ctx, const Args& a, std::string& err) {
  if (!ExpectArgs(a, 0, 0, err)) return false;
  return PressAction(ctx, DriverAction::Engine);
}

// press <key> / release <key>: a key of the keyboard goes down or up, then a frame runs.
bool KeyCommand(ScriptContext& ctx, const Args& a, std::string& err) {
  eng::Key k;
  if (!KeyFromName(a[1], k))
    return err = "'" + a[1] + "' is not a key (Up, Down, Left, Right, W, Space, Shift, ...)", false;
  if (!ctx.keyboard) {
    auto kb = std::make_shared<ScriptKeyboard>();
    ctx.keyboard = kb;
    Engine& engine = ctx.runner.engine();
    engine.AddHook(Engine::HookPhase::Input, [kb, &engine](double dt) {
      kb->driving.FollowScene(engine.SceneLoads());
      kb->driving.Update(kb->keys, float(dt), DriverInput::vehicleSpeed());
      DriverInput::SetAnalog(kb->driving.gas(), kb->driving.brake(), kb->driving.steer(), kb->driving.handbrake());
      DriverInput::SetDeviceActive(true);
    });
  }
  const bool down = a[0] == "press";
  if (down)
    eng::Input::KeyDown(k);
  else
    eng::Input::KeyUp(k);
  ctx.keyboard->keys.Set(k, down);
  DriverAction action;
  if (down && ActionOfKey(k, action)) DriverInput::Press(action);
  ctx.runner.Frame();
  return true;
}

bool OnOff(const std::string& v, bool& out) {
  if (v == "on") return out = true, true;
  if (v == "off") return out = false, true;
  return false;
}

// Longest the autopilot waits for the scene it is to drive, in seconds of frame time.
constexpr double kSettleSeconds = 30;

bool SceneSettling() {
  const Engine& e = Engine::Get();
  return e.SceneLoadPending() || !e.SceneStarted() || ads::AdNetwork::InterstitialOnScreen();
}

bool Autopilot(ScriptContext& ctx, const Args& a, std::string& err) {
  if (a.size() < 2)
    return err =
               "autopilot <route> [belt=on|off] [indicators=on|off] [stops=on|off] [hazard=on|off] "
               "[speed=<factor>] [trace=on|off]",
           false;
  AutopilotOptions opt;
  for (size_t i = 2; i < a.size(); ++i) {
    auto eq = a[i].find('=');
    std::string key = a[i].substr(0, eq), val = eq == std::string::npos ? "" : a[i].substr(eq + 1);
    bool ok = true;
    if (key == "belt")
      ok = OnOff(val, opt.belt);
    else if (key == "indicators")
      ok = OnOff(val, opt.indicators);
    else if (key == "stops")
      ok = OnOff(val, opt.stops);
    else if (key == "hazard")
      ok = OnOff(val, opt.hazard);
    else if (key == "trace")
      ok = OnOff(val, opt.trace);
    else if (key == "speed")
      ok = ParseDouble(val, opt.speed) && opt.speed > 0.05 && opt.speed <= 5;
    else
      return err = "autopilot has no option '" + key + "'", false;
    if (!ok) return err = "'" + a[i] + "' is not a value of that option", false;
  }
  // A route starts in the scene as a player first sees it: a load still to come (asked for just
  // now, or behind the interstitial of a scene change) is waited for, and so is the new scene's
  // first frame, which puts up its panels and places its vehicle.
  const double settleUntil = ctx.runner.elapsed() + kSettleSeconds;
  while (SceneSettling() && ctx.runner.elapsed() < settleUntil) ctx.runner.Frame();
  if (SceneSettling()) {
    Log("autopilot: the scene is still changing after " + std::to_string(int(kSettleSeconds)) + " s");
    return true;
  }
  const std::string kind = ActiveVehicleKind();
  if (kind.empty()) {
    Log("autopilot: there is no vehicle to drive in this scene");
    return true;
  }
  Route route;
  if (!LoadRoute(a[1], kind, route)) return true;
  std::string why = DriveRoute(ctx.runner, route, opt);
  Log("autopilot: route '" + a[1] + "' ended: " + why);
  return true;
}

}  // namespace

void RegisterDrivingCommands() {
  // press and release take a key as well as a finger on an object.
  for (const char* name : {"press", "release"}) {
    const ScriptCommands::Command* finger = ScriptCommands::Find(name);
    CommandFn onObject = finger ? finger->fn : CommandFn{};
    std::string usage = (finger ? finger->usage : std::string(name)) + " | " + name + " <key>";
    ScriptCommands::Add(name, usage, [onObject](ScriptContext& ctx, const Args& a, std::string& err) {
      if (a.size() == 2 || !onObject) return KeyCommand(ctx, a, err);
      return onObject(ctx, a, err);
    });
  }
  ScriptCommands::Add("input", "input <gas|brake|steer|handbrake> <value>", Input);
  ScriptCommands::Add("gear", "gear <R|N|D>", Gear);
  ScriptCommands::Add("indicator", "indicator <off|left|right|hazard>", Indicator);
  ScriptCommands::Add("belt", "belt", Belt);
  ScriptCommands::Add("engine", "engine", EngineCmd);
  ScriptCommands::Add("autopilot",
                      "autopilot <route> [belt=on|off] [indicators=on|off] [stops=on|off] [hazard=on|off] "
                      "[speed=<factor>] [trace=on|off]",
                      Autopilot);
}

}  // namespace app
