// The run of a driving test as the history keeps it: the judges note each deduction here as they
// make it, and say when and how the test ended; the run is then stored, with the recording of its
// drive, in one transaction. A run left before it ended (the scene changed, the game closed) is
// stored as abandoned, provided the vehicle was driven at all.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "history/RunRecord.h"
#include "history/RunRecorder.h"
#include "platform/core/Behaviour.h"
#include "platform/ui/UiEvent.h"

namespace history {

class TestRun final : public eng::Behaviour {
 public:
  // ---- set by the scene ----
  RunTest test = RunTest::Course;
  int32_t exercise = 0;         ///< the exercise of a single-exercise run, as players number it
  std::string vehicle = "car";  ///< "car" or "truck"
  int32_t maxScore = 100;       ///< the score a run starts from
  int32_t passScore = 80;       ///< a score below this fails the test
  eng::Ref<RunRecorder> recorder;
  /// True while the player cannot drive (a help page, an ad): the run's clock and its recording
  /// stand, as the test's countdown does, so that times agree with the clock the player saw.
  std::function<bool()> clockHolds;

  /// The run of the current scene, or null (free driving, the menu).
  static TestRun* Instance() { return instance_.Get(); }

  /// A deduction as the judge made it: `points` off the score, with the message the player was
  /// shown. The first one that takes the score below the pass mark is the one that ended the test.
  void NoteFault(int32_t shownExercise, std::string exerciseName, std::string message, int32_t points);
  /// A fault that fails the test by itself, whatever the score (a missed start, leaving the
  /// exercise): no points, and it ended the test unless an earlier fault did.
  void NoteFailure(int32_t shownExercise, std::string exerciseName, std::string message);
  /// The test is over: the run is stored with the score as the game shows it. Only the first
  /// call counts; later faults are not the run's.
  void End(RunResult result, int32_t shownScore);

  /// The score the faults noted so far leave (never below 0).
  int32_t Score() const;
  /// Seconds of game time since the run began, less the time its clock stood.
  double Now() const;
  /// The run as it stands (as stored once it has ended, with its id when the store succeeded).
  const RunRecord& Record() const { return record_; }
  /// True once the ended run is in the history.
  bool Stored() const { return stored_; }
  /// Raised once the run has ended and been stored (or failed to be): the result panels' fault sheet.
  eng::UiEvent<> onEnded;

  void Awake() override;
  /// The run begins: its start time and date.
  void Start() override;
  /// Each frame: the time the clock stands is not the run's.
  void Update() override;
  /// Leaving the scene before the end stores the run as abandoned.
  void OnDestroy() override;
  void OnApplicationQuit() override;

 private:
  void Note(RunFault fault, bool failsByItself);
  void Abandon();
  RunRecord record_;
  double startTime_ = 0, heldTime_ = 0;
  bool started_ = false, ended_ = false, stored_ = false, testEnded_ = false;
  static inline eng::Ref<TestRun> instance_;
};

}  // namespace history
