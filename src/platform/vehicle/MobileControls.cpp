#include "platform/vehicle/MobileControls.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/input/DriverInput.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace eng {

SpeedUnit VehicleSettings::speedUnit = SpeedUnit::Kmh;

namespace {

void PressIfThere(const Ref<Button>& b) {
  if (Button* btn = b.Get(); btn && btn->gameObject().activeInHierarchy()) btn->Press();
}

// What a finger at the middle of the button would touch: the button itself, or a panel over it.
GameObject* TopAt(const Button& b) {
  const auto* rt = b.gameObject().GetComponent<RectTransform>();
  return rt ? EventSystem::Raycast(rt->ScreenRect().Center()) : nullptr;
}

// The pause key reaches its button under the interface's own pause and result panels (the
// button decides what to do then), but not under a dialog of another canvas (options, help).
void PressPause(const Ref<Button>& b) {
  Button* btn = b.Get();
  if (!btn || !btn->gameObject().activeInHierarchy()) return;
  const GameObject* top = TopAt(*btn);
  if (top && !top->transform().IsChildOf(btn->transform()) && &top->transform().root() != &btn->transform().root())
    return;
  btn->Press();
}

}  // namespace

void MobileControls::SelectGear(GearSelect g) {
  if (VehicleController* v = vehicle.Get()) v->gear = g;
}

void MobileControls::Update() {
  // While the game stands still (paused, a result or a start panel up) the driving keys are
  // taken and dropped, as a finger could not reach the buttons under the panel; only the pause
  // key acts.
  const bool frozen = Engine::Get().TimeScale() == 0;
  auto act = [frozen](DriverAction a, const Ref<Button>& b) {
    if (DriverInput::TakeAction(a) && !frozen) PressIfThere(b);
  };
  act(DriverAction::IndicatorLeft, leftIndicator);
  act(DriverAction::IndicatorRight, rightIndicator);
  act(DriverAction::Hazard, hazard);
  act(DriverAction::Engine, engine);
  act(DriverAction::SeatBelt, seatBelt);
  act(DriverAction::Camera, camera);
  if (DriverInput::TakeAction(DriverAction::Pause) && !(pauseKeyBlocked && pauseKeyBlocked())) PressPause(pause);
  if (DriverInput::TakeAction(DriverAction::Gear) && !frozen) {
    // One key for the gearbox: D and R in turn (N only from its own button).
    VehicleController* v = vehicle.Get();
    if (v && v->gear == GearSelect::D)
      PressIfThere(gearR);
    else
      PressIfThere(gearD);
  }

  VehicleController* v = vehicle.Get();
  if (!v) return;
  // The speed the devices' controls feel: none while the game stands still, so that a wheel let
  // go does not centre itself behind the pause panel.
  DriverInput::SetVehicleSpeed(frozen ? 0.0f : v->speed());
  Pedal* gas = gasPedal.Get();
  const bool gasAllowed = !gas || gas->isActiveAndEnabled();
  float g = std::max(gas ? gas->input : 0.0f, DriverInput::gas());
  float b = std::max(brakePedal ? brakePedal->input : 0.0f, DriverInput::brake());
  float h = std::max(handbrake ? handbrake->input : 0.0f, DriverInput::handbrake() ? 1.0f : 0.0f);
  float s = useSteeringWheel && !DriverInput::deviceActive() ? steerInput : DriverInput::steer();
  v->throttleInput = gasAllowed ? g : 0.0f;
  v->brakeInput = b;
  v->driverHandbrake = h;
  v->steerInput = Clamp(s, -1, 1);
}

float Dashboard::KMH() const {
  VehicleController* v = vehicle.Get();
  return v ? v->speed() : 0.0f;
}

void Dashboard::Update() {
  if (Text* t = speedText.Get()) {
    const bool mph = VehicleSettings::speedUnit == SpeedUnit::Mph;
    int shown = static_cast<int>(std::lround(KMH() * (mph ? 0.621371f : 1.0f)));
    if (shown != shownSpeed_) {
      shownSpeed_ = shown;
      t->SetText(std::to_string(shown) + (mph ? " mph" : " km/h"));
    }
  }
  VehicleController* v = vehicle.Get();
  if (Text* t = gearText.Get()) {
    std::string g = v ? ToString(v->gear) : "";
    if (g != shownGear_) {
      shownGear_ = g;
      t->SetText(g);
    }
  }
  // The pedals as the vehicle is given them, whichever control presses them.
  auto show = [](const Ref<RectTransform>& bar, float value) {
    if (RectTransform* r = bar.Get(); r && r->anchorMax.y != value) r->anchorMax.y = value;
  };
  show(gasLevel, v ? Clamp01(v->throttleInput) : 0.0f);
  show(brakeLevel, v ? Clamp01(v->brakeInput) : 0.0f);
}

}  // namespace eng
