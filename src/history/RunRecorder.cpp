#include "history/RunRecorder.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace history {

RunSample RunRecorder::Sample() const {
  RunSample s;
  s.time = clock_;
  const eng::VehicleController* v = vehicle.Get();
  if (!v) return s;
  const eng::Transform& t = v->transform();
  s.position = t.position();
  s.rotation = t.rotation();
  s.speedKmh = v->speed();
  s.steer = v->steerInput;
  s.throttle = v->throttleInput;
  s.brake = v->brakeInput;
  s.handbrake = std::max(v->driverHandbrake, v->handbrakeInput);
  s.gear = v->currentGear();
  s.indicators = v->indicatorsOn;
  s.engineOn = v->engineRunning();
  return s;
}

void RunRecorder::FixedUpdate() {
  if (stopped_) return;
  if (clockHolds && clockHolds()) {
    // Nothing is recorded while the clock stands, but a vehicle driven all the same was driven.
    if (const eng::VehicleController* v = vehicle.Get()) moved_ = moved_ || v->speed() >= kMovedKmh;
    return;
  }
  if (clock_ + 1e-9 >= next_) {
    next_ += kSamplePeriod;
    const RunSample sample = vehicle ? Sample() : RunSample{};
    moved_ = moved_ || sample.speedKmh >= kMovedKmh;
    if (vehicle && !full_ && !writer_.Append(sample)) {
      full_ = true;
      eng::Log("Run recording is full after " + std::to_string(writer_.Samples()) +
               " samples; the rest of the drive is not recorded");
    }
  }
  clock_ += eng::Engine::Get().FixedDeltaTime();
}

}  // namespace history
