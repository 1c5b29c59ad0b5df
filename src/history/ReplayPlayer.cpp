#include "history/ReplayPlayer.h"

#include <algorithm>
#include <cmath>

#include "history/FaultSheet.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Rigidbody.h"

namespace history {

bool ReplayPlayer::Load(const RunRecord& run) {
  run_ = run;
  std::string why;
  drive_ = Recording::Decode(run_.recording, &why);
  if (!why.empty()) eng::Log("Replay of run " + std::to_string(run_.id) + ": " + why);
  playing_ = false;
  time_ = 0;
  shown_ = -2;
  Apply();
  onChanged.Invoke();
  return !drive_.Empty();
}

void ReplayPlayer::Start() {
  if (eng::VehicleController* v = vehicle.Get()) {
    if (auto* rb = v->GetComponent<eng::Rigidbody>()) {
      rb->isKinematic = true;
      rb->useGravity = false;
    }
    v->KillEngine();
  }
  Apply();
}

void ReplayPlayer::Play() {
  if (drive_.Empty()) return;
  if (time_ >= Duration()) time_ = 0;  // played to the end: from the start again
  playing_ = true;
  onChanged.Invoke();
}

void ReplayPlayer::Pause() {
  playing_ = false;
  onChanged.Invoke();
}

void ReplayPlayer::Seek(double seconds) {
  time_ = std::clamp(seconds, 0.0, Duration());
  Apply();
  onChanged.Invoke();
}

bool ReplayPlayer::SetSpeed(int times) {
  if (times != 1 && times != 2 && times != 4) return false;
  speed_ = times;
  onChanged.Invoke();
  return true;
}

void ReplayPlayer::Update() {
  if (!playing_) return;
  time_ += double(eng::Engine::Get().DeltaTime()) * speed_;
  if (time_ >= Duration()) {
    time_ = Duration();
    playing_ = false;
  }
  Apply();
  onChanged.Invoke();
}

void ReplayPlayer::Apply() {
  current_ = drive_.At(time_);
  if (eng::VehicleController* v = vehicle.Get(); v && !drive_.Empty()) {
    v->transform().SetPositionAndRotation(current_.position, current_.rotation);
    v->steerInput = current_.steer;
    v->throttleInput = current_.throttle;
    v->brakeInput = current_.brake;
    v->driverHandbrake = current_.handbrake;
    v->indicatorsOn = current_.indicators;
    v->gear = current_.gear < 0 ? eng::GearSelect::R : current_.gear == 0 ? eng::GearSelect::N : eng::GearSelect::D;
  }
  // The newest fault within its 3 s, as the examiner's panel showed it.
  int index = -1;
  for (size_t i = 0; i < run_.faults.size(); ++i)
    if (run_.faults[i].time <= time_ + 1e-9 && time_ < run_.faults[i].time + kMessageSeconds) index = int(i);
  if (index == shown_) return;
  shown_ = index;
  const RunFault* shown = ShownFault();
  if (eng::GameObject* panel = messagePanel.Get()) panel->SetActive(shown != nullptr);
  if (eng::Text* t = messageText.Get()) t->SetText(shown ? shown->message : std::string());
  if (eng::Text* t = detailText.Get()) {
    t->SetText(shown ? FaultSheet::PointsDetail(*shown) + " · " + ClockText(shown->time) : std::string());
  }
}

}  // namespace history
