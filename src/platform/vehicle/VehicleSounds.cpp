#include "platform/vehicle/VehicleSounds.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/vehicle/VehicleController.h"

namespace eng {

float VehicleSounds::PitchFor(float rpm, float idle, float maxRpm) {
  if (maxRpm <= idle) return 1;
  const float t = Clamp01((rpm - idle) / (maxRpm - idle));
  return 0.85f + 1.35f * t;  // the loop is recorded at idle
}

void VehicleSounds::Awake() {
  if (!starterClip) starterClip = Resources::LoadClip("EngineStart");
  if (!indicatorClip) indicatorClip = Resources::LoadClip("Indicator");
}

void VehicleSounds::LateUpdate() {
  VehicleController* v = vehicle.Get();
  if (!v) return;
  const bool running = v->engineRunning();
  if (AudioSource* e = engine.Get()) {
    if (running) {
      e->SetPitch(PitchFor(v->engineRpm(), v->params.idleRpm, v->params.maxRpm));
      e->SetVolume(engineVolume * (0.6f + 0.4f * Clamp01(v->throttleInput)));
    }
  }
  if (running && !wasRunning_)
    if (AudioSource* fx = effects.Get()) fx->PlayOneShot(starterClip);
  wasRunning_ = running;

  // The relay's loop lasts one flash; it starts as a lamp comes on, so each tick meets a flash.
  AudioSource* ind = indicator.Get();
  if (!ind) return;
  const bool flashing = v->indicatorsOn != IndicatorMode::Off;
  if (flashing && !ticking_) {
    if (std::fmod(Engine::Get().Time(), 0.8) < Engine::Get().DeltaTime() + 1e-4) {
      ind->clip = indicatorClip;
      ind->loop = true;
      ind->Play();
      ticking_ = true;
    }
  } else if (!flashing && ticking_) {
    ind->Stop();
    ticking_ = false;
  }
}

}  // namespace eng
