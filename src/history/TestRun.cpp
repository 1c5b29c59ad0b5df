#include "history/TestRun.h"

#include <algorithm>
#include <cmath>

#include "history/RunHistory.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/WallClock.h"

namespace history {

void TestRun::Awake() {
  instance_ = this;
}

void TestRun::Start() {
  startTime_ = eng::Engine::Get().Time();
  started_ = true;
  record_.startedAt = eng::WallClock::LocalText(eng::WallClock::Now());
  record_.vehicle = vehicle;
  record_.test = test;
  record_.exercise = exercise;
  record_.maxScore = maxScore;
  if (RunRecorder* r = recorder.Get()) r->clockHolds = clockHolds;  // the recording keeps the run's clock
}

void TestRun::Update() {
  // The frame the run began in is before its start time, held or not.
  const eng::Engine& e = eng::Engine::Get();
  if (!ended_ && e.Time() > startTime_ && clockHolds && clockHolds()) heldTime_ += e.DeltaTime();
}

double TestRun::Now() const {
  // Kept to the millisecond, as the recording keeps its clock.
  return started_ ? std::round((eng::Engine::Get().Time() - startTime_ - heldTime_) * 1000) / 1000 : 0.0;
}

int32_t TestRun::Score() const {
  int32_t score = maxScore;
  for (const RunFault& f : record_.faults) score -= f.points;
  return std::max(score, 0);
}

void TestRun::NoteFault(int32_t shownExercise, std::string exerciseName, std::string message, int32_t points) {
  RunFault f;
  f.exercise = shownExercise;
  f.exerciseName = std::move(exerciseName);
  f.message = std::move(message);
  f.points = points;
  Note(std::move(f), false);
}

void TestRun::NoteFailure(int32_t shownExercise, std::string exerciseName, std::string message) {
  RunFault f;
  f.exercise = shownExercise;
  f.exerciseName = std::move(exerciseName);
  f.message = std::move(message);
  Note(std::move(f), true);
}

void TestRun::Note(RunFault f, bool failsByItself) {
  if (ended_) return;
  const int32_t before = Score();
  f.time = Now();
  if (RunRecorder* r = recorder.Get())
    if (eng::VehicleController* v = r->vehicle.Get()) {
      const eng::Vec3 p = v->transform().position();
      f.x = p.x;
      f.z = p.z;
    }
  const bool fails = failsByItself || (before >= passScore && before - f.points < passScore);
  if (fails && !testEnded_) {
    f.endedTest = true;
    testEnded_ = true;
  }
  record_.faults.push_back(std::move(f));
}

void TestRun::End(RunResult result, int32_t shownScore) {
  if (ended_) return;
  ended_ = true;
  record_.result = result;
  record_.score = shownScore;
  record_.duration = Now();
  if (RunRecorder* r = recorder.Get()) {
    r->Stop();
    record_.recording = r->Take();
  }
  stored_ = RunHistory::Store(record_);
  onEnded.Invoke();
}

void TestRun::Abandon() {
  if (ended_ || !started_) return;
  RunRecorder* r = recorder.Get();
  if (!r || !r->Moved()) return;  // never driven: nothing to keep
  End(RunResult::Abandoned, Score());
}

void TestRun::OnDestroy() {
  Abandon();
}

void TestRun::OnApplicationQuit() {
  Abandon();
}

}  // namespace history
