#include "shell/SteeringWheelControl.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/input/DriverInput.h"
#include "platform/input/Input.h"
#include "platform/ui/EventTrigger.h"
#include "shell/GameManager.h"

using namespace eng;

namespace {

float TouchAngle(Vec2 touch, Vec2 centre) {
  return Vec2::Angle({0, 1}, touch - centre);
}

}  // namespace

MobileControls* SteeringWheelControl::Controls() const {
  Image* picture = wheelImage.Get();
  return picture ? picture->gameObject().GetComponentInParent<MobileControls>() : nullptr;
}

SteeringWheelControl::VehicleReadings SteeringWheelControl::Read() const {
  if (vehicleReadings) return vehicleReadings();
  VehicleReadings r;
  MobileControls* controls = Controls();
  const Dashboard* dash = controls ? controls->gameObject().GetComponent<Dashboard>() : nullptr;
  r.speed = dash ? dash->KMH() : 0;
  r.mph = VehicleSettings::speedUnit == SpeedUnit::Mph;
  if (controls) {
    if (Pedal* gas = controls->gasPedal.Get()) r.gas = gas->input;
    r.wheelSetting = controls->useSteeringWheel;
  }
  return r;
}

float SteeringWheelControl::ReturnSpeed(const VehicleReadings& r, float s) {
  float v = r.mph ? r.speed * 0.62f : r.speed;
  if (v <= 0.2f) return 0;  // a released wheel stays where it is while the vehicle stands
  if (v >= 5) return 15 * s;
  if (!r.mph) return r.gas > 0 ? 15 * s : 8 * s;
  return 8 * s;
}

void SteeringWheelControl::Update() {
  GameManager* gm = GameManager::Instance();
  ControlCar mode = gm ? gm->m_TypeControl : ControlCar::wheel;
  float sensitivity = gm ? gm->m_sensitiveWheel : 1.0f;
  Image* picture = wheelImage.Get();

  if (mode == ControlCar::acc) {
    if (picture && picture->enabled()) picture->SetEnabled(false);
    // A desktop has no tilt sensor: the controller's stick or the keyboard stands in for it.
    input = Input::accelerometerPresent() ? 2 * Input::acceleration().x : DriverInput::steer();
    if (MobileControls* controls = Controls()) controls->steerInput = input;
    return;
  }

  if (picture && !picture->enabled()) picture->SetEnabled(true);
  VehicleReadings r = Read();
  if (!r.wheelSetting) return;
  wheelReleasedSpeed = ReturnSpeed(r, sensitivity);

  if (!hooked_) Hook();
  if (!wheelBeingHeld && DriverInput::deviceActive())
    Follow(DriverInput::steer());
  else
    Turn();

  input = std::nearbyint(100 * wheelAngle / maximumSteeringAngle) / 100;  // halves to the even hundredth
  if (MobileControls* controls = Controls()) controls->steerInput = input;
  Input::SetGyroEnabled(true);
}

void SteeringWheelControl::Hook() {
  Image* picture = wheelImage.Get();
  if (!picture) return;
  hooked_ = true;
  wheel_ = &picture->gameObject();
  wheelRect_ = wheel_->GetComponent<RectTransform>();
  canvasGroup_ = wheel_->GetComponent<CanvasGroup>();
  auto* trigger = wheel_->GetComponent<EventTrigger>();
  if (!trigger) trigger = wheel_->AddComponent<EventTrigger>();
  Ref<SteeringWheelControl> self(this);
  trigger->pointerDown.AddListener([self](PointerEventData& e) {
    if (SteeringWheelControl* w = self.Get()) {
      if (RectTransform* r = w->wheelRect_.Get()) w->wheelCenter = r->ScreenPivot();
      w->wheelBeingHeld = true;
      w->touchPos = e.position;
      w->wheelPrevTouch = TouchAngle(e.position, w->wheelCenter);
    }
  });
  trigger->drag.AddListener([self](PointerEventData& e) {
    if (SteeringWheelControl* w = self.Get()) w->touchPos = e.position;
  });
  trigger->pointerUp.AddListener([self](PointerEventData& e) {
    if (SteeringWheelControl* w = self.Get()) {
      w->wheelBeingHeld = false;
      w->touchPos = e.position;
    }
  });
}

void SteeringWheelControl::Follow(float steer) {
  wheelAngle = Clamp(steer, -1, 1) * maximumSteeringAngle;
  if (RectTransform* rect = wheelRect_.Get()) rect->transform().SetLocalEulerAngles({0, 0, -wheelAngle});
}

void SteeringWheelControl::Turn() {
  RectTransform* rect = wheelRect_.Get();
  // The centre follows the wheel on the screen, so a resized window keeps steering right.
  if (rect) wheelCenter = rect->ScreenPivot();

  if (!wheelBeingHeld) {
    if (std::fabs(wheelAngle) > 1e-5f) {
      if (std::fabs(wheelAngle) < wheelReleasedSpeed) {
        wheelAngle = 0;
        return;  // the picture catches up next frame
      }
      wheelAngle += wheelAngle > 0 ? -wheelReleasedSpeed : wheelReleasedSpeed;
    }
  } else {
    wheelNewTouch = TouchAngle(touchPos, wheelCenter);
    if (Vec2::Distance(touchPos, wheelCenter) > deadZoneRadius) {
      if (touchPos.x > wheelCenter.x)
        wheelAngle += wheelNewTouch - wheelPrevTouch;
      else
        wheelAngle -= wheelNewTouch - wheelPrevTouch;
    }
    wheelAngle = Clamp(wheelAngle, -maximumSteeringAngle, maximumSteeringAngle);
    wheelPrevTouch = wheelNewTouch;
  }
  if (rect) rect->transform().SetLocalEulerAngles({0, 0, -wheelAngle});
}
