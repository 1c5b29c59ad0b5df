#include "app/window/InputRouter.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/input/DriverInput.h"
#include "platform/input/Input.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

namespace app {

using eng::DriverAction;
using eng::Key;

namespace {

Key MapKey(SDL_Keycode k) {
  if (k >= SDLK_a && k <= SDLK_z) return static_cast<Key>(int(Key::A) + (k - SDLK_a));
  if (k >= SDLK_0 && k <= SDLK_9) return static_cast<Key>(int(Key::Num0) + (k - SDLK_0));
  if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<Key>(int(Key::F1) + (k - SDLK_F1));
  switch (k) {
    case SDLK_UP:
      return Key::Up;
    case SDLK_DOWN:
      return Key::Down;
    case SDLK_LEFT:
      return Key::Left;
    case SDLK_RIGHT:
      return Key::Right;
    case SDLK_SPACE:
      return Key::Space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return Key::Enter;
    case SDLK_ESCAPE:
      return Key::Escape;
    case SDLK_TAB:
      return Key::Tab;
    case SDLK_BACKSPACE:
      return Key::Backspace;
    case SDLK_LSHIFT:
      return Key::LeftShift;
    case SDLK_RSHIFT:
      return Key::RightShift;
    case SDLK_LCTRL:
      return Key::LeftControl;
    case SDLK_RCTRL:
      return Key::RightControl;
    default:
      return Key::Unknown;
  }
}

bool ActionOfName(const std::string& n, DriverAction& a) {
  static const std::pair<const char*, DriverAction> table[] = {
      {"engine", DriverAction::Engine},
      {"gear", DriverAction::Gear},
      {"camera", DriverAction::Camera},
      {"seat_belt", DriverAction::SeatBelt},
      {"indicator_left", DriverAction::IndicatorLeft},
      {"indicator_right", DriverAction::IndicatorRight},
      {"hazard", DriverAction::Hazard},
      {"pause", DriverAction::Pause},
  };
  for (auto& [name, act] : table)
    if (n == name) return a = act, true;
  return false;
}

bool ActionOfButton(Uint8 b, DriverAction& a) {
  switch (b) {
    case SDL_CONTROLLER_BUTTON_B:
      a = DriverAction::Engine;
      return true;
    case SDL_CONTROLLER_BUTTON_X:
      a = DriverAction::Gear;
      return true;
    case SDL_CONTROLLER_BUTTON_Y:
      a = DriverAction::Camera;
      return true;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      a = DriverAction::IndicatorLeft;
      return true;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      a = DriverAction::IndicatorRight;
      return true;
    case SDL_CONTROLLER_BUTTON_BACK:
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      a = DriverAction::Hazard;
      return true;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK:
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      a = DriverAction::SeatBelt;
      return true;
    case SDL_CONTROLLER_BUTTON_START:
      a = DriverAction::Pause;
      return true;
    default:
      return false;
  }
}

// Who drives: nobody yet (a script's or the autopilot's inputs are left alone), the on-screen
// controls, or one of the window's devices.
enum class Device { None, Touch, Keyboard, Controller, Wheel };

struct Demand {
  float gas = 0, brake = 0, steer = 0;
  bool handbrake = false;
};

struct Pad {
  SDL_GameController* gc = nullptr;
  SDL_JoystickID id = -1;
  bool sensor = false;
  Demand last;
};

struct Wheel {
  SDL_Joystick* js = nullptr;
  SDL_Haptic* haptic = nullptr;
  int springEffect = -1;
  SDL_JoystickID id = -1;
  WheelProfile profile;
  std::vector<bool> axisSeen;
  std::vector<float> lastValue;
  Demand last;
};

float StickAxis(Sint16 v) {
  return std::clamp(float(v) / 32767.0f, -1.0f, 1.0f);
}

}  // namespace

struct InputRouter::Impl {
  WheelSettings settings;
  float pixelScale = 1;
  int pixelW = 1, pixelH = 1;
  DrivingKeys keys;
  KeyboardDriving keyboard;
  Device last = Device::None;
  bool wrote = false;  // the window's devices set DriverInput last
  std::array<bool, size_t(WindowKey::Count)> windowKeys{};
  bool mouseDown = false;
  eng::Vec2 mousePos;
  std::map<SDL_FingerID, std::pair<int, eng::Vec2>>
      fingers;  // SDL's finger ids to our pointer ids (1, 2, ...) and positions
  std::vector<Pad> pads;
  std::vector<Wheel> wheels;
  Demand padDemand, wheelDemand;

  eng::Vec2 FromWindow(int x, int y) const { return {float(x) * pixelScale, float(pixelH) - float(y) * pixelScale}; }

  void Use(Device d) { last = d; }

  bool DeviceBusy() const {
    switch (last) {
      case Device::Keyboard:
        return keyboard.busy();
      case Device::Controller:
        return padDemand.gas > 0 || padDemand.brake > 0 || padDemand.steer != 0 || padDemand.handbrake;
      case Device::Wheel:
        return wheelDemand.gas > 0.05f || wheelDemand.brake > 0.05f || wheelDemand.handbrake;
      default:
        return false;
    }
  }

  void PointerDown(int id, eng::Vec2 p) {
    if (last != Device::None && !DeviceBusy()) last = Device::Touch;
    eng::EventSystem::PointerDown(id, p);
    eng::Input::TouchDown(id, p);
  }
  void PointerMove(int id, eng::Vec2 p) {
    eng::EventSystem::PointerMove(id, p);
    eng::Input::TouchMove(id, p);
  }
  void PointerUp(int id, eng::Vec2 p) {
    eng::EventSystem::PointerUp(id, p);
    eng::Input::TouchUp(id, p);
  }

  void Scroll(eng::Vec2 at, float wheelX, float wheelY) {
    // The mouse wheel moves the scroll view under the pointer, as a drag would.
    eng::GameObject* hit = eng::EventSystem::Raycast(at);
    eng::ScrollRect* sr = hit ? hit->GetComponentInParent<eng::ScrollRect>() : nullptr;
    if (!sr || !sr->content) return;
    const float step = 90;  // canvas units per notch
    eng::Vec2 d{sr->horizontal ? -wheelX * step : 0, sr->vertical ? -wheelY * step : 0};
    if (!sr->vertical && sr->horizontal && wheelX == 0) d.x = wheelY * step;
    sr->StopMovement();
    sr->content->anchoredPosition += d;
    sr->Clamp();
  }

  void OnKey(const SDL_KeyboardEvent& e, bool down) {
    // While a text field has the keyboard, keys edit it (its text comes as text input) and
    // drive nothing; the window's function keys still work.
    if (eng::InputField* field = down ? eng::InputField::Focused() : nullptr) {
      switch (e.keysym.sym) {
        case SDLK_BACKSPACE:
          field->Backspace();
          return;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
        case SDLK_ESCAPE:
          eng::EventSystem::SetSelectedGameObject(nullptr);
          return;
        default:
          if (const eng::Key fk = MapKey(e.keysym.sym); fk < eng::Key::F1 || fk > eng::Key::F12) return;
      }
    }
    if (e.repeat) return;
    const eng::Key k = MapKey(e.keysym.sym);
    if (k == eng::Key::Unknown) return;
    if (down)
      eng::Input::KeyDown(k);
    else
      eng::Input::KeyUp(k);
    bool driving = keys.Set(k, down);
    if (down) {
      DriverAction a;
      if (ActionOfKey(k, a)) {
        eng::DriverInput::Press(a);
        if (a != DriverAction::Pause) driving = true;
      }
      if (k == eng::Key::F1) windowKeys[size_t(WindowKey::KeysHelp)] = true;
      if (k == eng::Key::F11) windowKeys[size_t(WindowKey::Fullscreen)] = true;
      if (k == eng::Key::F12) windowKeys[size_t(WindowKey::Screenshot)] = true;
      if (driving) Use(Device::Keyboard);
    }
  }

  void OpenDevice(int index) {
    const bool isWheel = SDL_JoystickGetDeviceType(index) == SDL_JOYSTICK_TYPE_WHEEL;
    if (SDL_IsGameController(index) && !isWheel) {
      SDL_GameController* gc = SDL_GameControllerOpen(index);
      if (!gc) return;
      SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(gc));
      for (auto& p : pads)
        if (p.id == id) {
          SDL_GameControllerClose(gc);
          return;
        }
      Pad p;
      p.gc = gc;
      p.id = id;
      if (SDL_GameControllerHasSensor(gc, SDL_SENSOR_ACCEL) &&
          SDL_GameControllerSetSensorEnabled(gc, SDL_SENSOR_ACCEL, SDL_TRUE) == 0)
        p.sensor = true;
      eng::Log(std::string("Game controller connected: ") +
               (SDL_GameControllerName(gc) ? SDL_GameControllerName(gc) : "?"));
      pads.push_back(p);
      return;
    }
    SDL_Joystick* js = SDL_JoystickOpen(index);
    if (!js) return;
    SDL_JoystickID id = SDL_JoystickInstanceID(js);
    for (auto& w : wheels)
      if (w.id == id) {
        SDL_JoystickClose(js);
        return;
      }
    Wheel w;
    w.js = js;
    w.id = id;
    const char* name = SDL_JoystickName(js);
    w.profile = settings.For(name ? name : "");
    const int axes = std::max(0, SDL_JoystickNumAxes(js));
    w.axisSeen.assign(size_t(axes), false);
    w.lastValue.assign(size_t(axes), 0.0f);
    if (SDL_JoystickIsHaptic(js) == SDL_TRUE) {
      w.haptic = SDL_HapticOpenFromJoystick(js);
      if (w.haptic) {
        const unsigned q = SDL_HapticQuery(w.haptic);
        const float c = std::clamp(w.profile.centering, 0.0f, 1.0f);
        if (q & SDL_HAPTIC_AUTOCENTER) {
          SDL_HapticSetAutocenter(w.haptic, int(c * 100));
        } else if (q & SDL_HAPTIC_SPRING) {
          SDL_HapticEffect e{};
          e.type = SDL_HAPTIC_SPRING;
          e.condition.type = SDL_HAPTIC_SPRING;
          e.condition.length = SDL_HAPTIC_INFINITY;
          for (int i = 0; i < 3; ++i) {
            e.condition.right_sat[i] = e.condition.left_sat[i] = Uint16(0xFFFF * c);
            e.condition.right_coeff[i] = e.condition.left_coeff[i] = Sint16(0x7FFF * c);
          }
          w.springEffect = SDL_HapticNewEffect(w.haptic, &e);
          if (w.springEffect >= 0) SDL_HapticRunEffect(w.haptic, w.springEffect, SDL_HAPTIC_INFINITY);
        }
      }
    }
    eng::Log(std::string("Steering wheel connected: ") + (name ? name : "?") + " (" + std::to_string(axes) + " axes" +
             (w.haptic ? ", self-centring" : "") + ")");
    wheels.push_back(std::move(w));
  }

  void CloseDevice(SDL_JoystickID id) {
    for (auto it = pads.begin(); it != pads.end(); ++it)
      if (it->id == id) {
        SDL_GameControllerClose(it->gc);
        pads.erase(it);
        eng::Log("Game controller disconnected");
        break;
      }
    for (auto it = wheels.begin(); it != wheels.end(); ++it)
      if (it->id == id) {
        if (it->haptic) SDL_HapticClose(it->haptic);
        SDL_JoystickClose(it->js);
        wheels.erase(it);
        eng::Log("Steering wheel disconnected");
        break;
      }
  }

  Wheel* WheelOf(SDL_JoystickID id) {
    for (auto& w : wheels)
      if (w.id == id) return &w;
    return nullptr;
  }

  void ReadPads() {
    Demand d;
    for (Pad& p : pads) {
      Demand m;
      AxisSettings stick{0, AxisRole::Steer, 0.15f, 1.4f, 1.0f, false};
      m.steer = ShapeAxis(stick, StickAxis(SDL_GameControllerGetAxis(p.gc, SDL_CONTROLLER_AXIS_LEFTX)));
      m.gas = std::clamp(StickAxis(SDL_GameControllerGetAxis(p.gc, SDL_CONTROLLER_AXIS_TRIGGERRIGHT)), 0.0f, 1.0f);
      m.brake = std::clamp(StickAxis(SDL_GameControllerGetAxis(p.gc, SDL_CONTROLLER_AXIS_TRIGGERLEFT)), 0.0f, 1.0f);
      if (m.gas < 0.04f) m.gas = 0;
      if (m.brake < 0.04f) m.brake = 0;
      m.handbrake = SDL_GameControllerGetButton(p.gc, SDL_CONTROLLER_BUTTON_A) != 0;
      const bool moved = std::fabs(m.steer - p.last.steer) > 0.02f || std::fabs(m.gas - p.last.gas) > 0.02f ||
                         std::fabs(m.brake - p.last.brake) > 0.02f || m.handbrake != p.last.handbrake;
      if (moved && (m.steer != 0 || m.gas > 0 || m.brake > 0 || m.handbrake)) Use(Device::Controller);
      p.last = m;
      if (std::fabs(m.steer) > std::fabs(d.steer)) d.steer = m.steer;
      d.gas = std::max(d.gas, m.gas);
      d.brake = std::max(d.brake, m.brake);
      d.handbrake = d.handbrake || m.handbrake;
      if (p.sensor) {
        float a[3] = {0, 0, 0};
        if (SDL_GameControllerGetSensorData(p.gc, SDL_SENSOR_ACCEL, a, 3) == 0)
          eng::Input::SetAcceleration(
              {a[0] / SDL_STANDARD_GRAVITY, a[1] / SDL_STANDARD_GRAVITY, a[2] / SDL_STANDARD_GRAVITY}, true);
      }
    }
    padDemand = d;
  }

  void ReadWheels() {
    Demand d;
    for (Wheel& w : wheels) {
      Demand m;
      bool moved = false;
      for (const AxisSettings& a : w.profile.axes) {
        if (a.axis >= int(w.axisSeen.size())) continue;
        // A pedal reads 0 (half pressed) until it first moves: count it released until then.
        const bool pedal = a.role == AxisRole::Gas || a.role == AxisRole::Brake || a.role == AxisRole::Clutch;
        if (pedal && !w.axisSeen[size_t(a.axis)]) continue;
        const float v = ShapeAxis(a, StickAxis(SDL_JoystickGetAxis(w.js, a.axis)));
        if (std::fabs(v - w.lastValue[size_t(a.axis)]) > 0.03f) moved = true;
        w.lastValue[size_t(a.axis)] = v;
        switch (a.role) {
          case AxisRole::Steer:
            m.steer = v;
            break;
          case AxisRole::Gas:
            m.gas = std::max(m.gas, v);
            break;
          case AxisRole::Brake:
            m.brake = std::max(m.brake, v);
            break;
          default:
            break;
        }
      }
      for (const ButtonBinding& b : w.profile.buttons)
        if (b.action == "handbrake" && b.button < SDL_JoystickNumButtons(w.js) && SDL_JoystickGetButton(w.js, b.button))
          m.handbrake = true;
      if (moved || m.handbrake != w.last.handbrake) Use(Device::Wheel);
      w.last = m;
      if (std::fabs(m.steer) > std::fabs(d.steer)) d.steer = m.steer;
      d.gas = std::max(d.gas, m.gas);
      d.brake = std::max(d.brake, m.brake);
      d.handbrake = d.handbrake || m.handbrake;
    }
    wheelDemand = d;
  }

  ~Impl() {
    while (!pads.empty()) CloseDevice(pads.back().id);
    while (!wheels.empty()) CloseDevice(wheels.back().id);
  }
};

InputRouter::InputRouter(WheelSettings wheels) : impl_(std::make_unique<Impl>()) {
  impl_->settings = std::move(wheels);
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");  // a mouse is not a finger here; touches come as their own events
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "0");
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_JOYSTICK) != 0)
    eng::Log(std::string("Game controllers are not available: ") + SDL_GetError());
  if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0)
    eng::Log(std::string("Wheel self-centring is not available: ") + SDL_GetError());
}

InputRouter::~InputRouter() {
  impl_.reset();
  SDL_QuitSubSystem(SDL_INIT_HAPTIC);
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_JOYSTICK);
}

void InputRouter::SetPedalRamps(const PedalRamps& ramps) {
  impl_->keyboard.SetRamps(ramps);
}

void InputRouter::SetSteerRamps(const SteerRamps& steering) {
  impl_->keyboard.SetSteering(steering);
}

void InputRouter::SetScreen(float pixelScale, int pixelWidth, int pixelHeight) {
  impl_->pixelScale = pixelScale > 0 ? pixelScale : 1;
  impl_->pixelW = std::max(1, pixelWidth);
  impl_->pixelH = std::max(1, pixelHeight);
}

void InputRouter::Handle(const SDL_Event& e) {
  Impl& s = *impl_;
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      s.OnKey(e.key, e.type == SDL_KEYDOWN);
      break;
    case SDL_TEXTINPUT:
      if (eng::InputField* field = eng::InputField::Focused()) field->Type(e.text.text);
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      s.mouseDown = true;
      s.mousePos = s.FromWindow(e.button.x, e.button.y);
      s.PointerDown(0, s.mousePos);
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      s.mousePos = s.FromWindow(e.motion.x, e.motion.y);
      if (s.mouseDown) s.PointerMove(0, s.mousePos);
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !s.mouseDown) break;
      s.mouseDown = false;
      s.mousePos = s.FromWindow(e.button.x, e.button.y);
      s.PointerUp(0, s.mousePos);
      break;
    case SDL_MOUSEWHEEL:
      if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
      {
        const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
        s.Scroll(s.FromWindow(e.wheel.mouseX, e.wheel.mouseY), e.wheel.preciseX * flip, e.wheel.preciseY * flip);
      }
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const eng::Vec2 p{e.tfinger.x * float(s.pixelW), (1 - e.tfinger.y) * float(s.pixelH)};
      auto it = s.fingers.find(e.tfinger.fingerId);
      if (e.type == SDL_FINGERDOWN) {
        int id = 1;
        auto taken = [&](int n) {
          for (auto& [k, v] : s.fingers)
            if (v.first == n) return true;
          return false;
        };
        while (taken(id)) ++id;
        s.fingers[e.tfinger.fingerId] = {id, p};
        s.PointerDown(id, p);
      } else if (it != s.fingers.end()) {
        it->second.second = p;
        if (e.type == SDL_FINGERMOTION) {
          s.PointerMove(it->second.first, p);
        } else {
          s.PointerUp(it->second.first, p);
          s.fingers.erase(it);
        }
      }
      break;
    }
    case SDL_JOYDEVICEADDED:
      s.OpenDevice(e.jdevice.which);
      break;
    case SDL_JOYDEVICEREMOVED:
      s.CloseDevice(e.jdevice.which);
      break;
    case SDL_CONTROLLERBUTTONDOWN: {
      DriverAction a;
      if (ActionOfButton(e.cbutton.button, a)) {
        eng::DriverInput::Press(a);
        if (a != DriverAction::Pause) s.Use(Device::Controller);
      }
      break;
    }
    case SDL_JOYAXISMOTION:
      if (Wheel* w = s.WheelOf(e.jaxis.which); w && e.jaxis.axis < w->axisSeen.size()) w->axisSeen[e.jaxis.axis] = true;
      break;
    case SDL_JOYBUTTONDOWN:
      if (Wheel* w = s.WheelOf(e.jbutton.which)) {
        for (const ButtonBinding& b : w->profile.buttons) {
          DriverAction a;
          if (b.button == e.jbutton.button && ActionOfName(b.action, a)) {
            eng::DriverInput::Press(a);
            if (a != DriverAction::Pause) s.Use(Device::Wheel);
          }
        }
      }
      break;
    default:
      break;
  }
}

void InputRouter::Update(float dt) {
  Impl& s = *impl_;
  if (const eng::Engine* e = eng::Engine::Current()) s.keyboard.FollowScene(e->SceneLoads());
  s.keyboard.Update(s.keys, dt, eng::DriverInput::vehicleSpeed());
  s.ReadPads();
  s.ReadWheels();
  switch (s.last) {
    case Device::Keyboard:
      eng::DriverInput::SetAnalog(s.keyboard.gas(), s.keyboard.brake(), s.keyboard.steer(), s.keyboard.handbrake());
      break;
    case Device::Controller:
      eng::DriverInput::SetAnalog(s.padDemand.gas, s.padDemand.brake, s.padDemand.steer, s.padDemand.handbrake);
      break;
    case Device::Wheel:
      eng::DriverInput::SetAnalog(s.wheelDemand.gas, s.wheelDemand.brake, s.wheelDemand.steer, s.wheelDemand.handbrake);
      break;
    case Device::Touch:
    case Device::None:
      // The on-screen controls took over: let go of what the device held, once. Until a device is
      // used the window writes nothing, so a script's inputs hold.
      if (s.wrote) {
        eng::DriverInput::SetAnalog(0, 0, 0, false);
        eng::DriverInput::SetDeviceActive(false);
        s.wrote = false;
      }
      return;
  }
  eng::DriverInput::SetDeviceActive(true);
  s.wrote = true;
}

void InputRouter::ReleaseAll() {
  Impl& s = *impl_;
  if (s.mouseDown) {
    s.mouseDown = false;
    s.PointerUp(0, s.mousePos);
  }
  for (auto& [sdlId, f] : s.fingers) s.PointerUp(f.first, f.second);
  s.fingers.clear();
  s.keys = {};
  s.keyboard.Reset();
  eng::Input::Reset();
  if (s.wrote) eng::DriverInput::SetAnalog(0, 0, 0, false);
}

bool InputRouter::TakeWindowKey(WindowKey k) {
  bool was = impl_->windowKeys[size_t(k)];
  impl_->windowKeys[size_t(k)] = false;
  return was;
}

}  // namespace app
