// The course judge, on the player's vehicle: the current exercise and which are done, the stop,
// wheel-track, parking and emergency-stop judging each frame, speeding after the acceleration
// exercise, the volumes the vehicle drives into, and the fault operations the sensors call.
#pragma once

#include <string>
#include <vector>

#include "course/CarState.h"
#include "course/LightUIController.h"
#include "course/PointBackCheck.h"
#include "course/PointCheckWheel.h"
#include "course/PointFrontCheck.h"
#include "history/RunRecord.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Singleton.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/MobileControls.h"
#include "platform/vehicle/VehicleController.h"
#include "shell/StoreAudio.h"

class PlayerCheck final : public eng::Singleton<PlayerCheck> {
 public:
  int32_t m_numberNowCaseTest = 1;  ///< the current exercise (scenes start it at 0: the first start line makes it 1)
  bool m_nowCheck = false;          ///< the current exercise is armed for judging
  bool m_carIsStop = false;         ///< the vehicle stands (0.1 km/h or less), refreshed every frame
  eng::Ref<PointFrontCheck> m_pointCheckFront;
  std::vector<eng::Ref<PointCheckWheel>> m_pointWheelCheckFront;  ///< element 1 is the one on the wheel track
  std::vector<eng::Ref<PointCheckWheel>> m_pointWheelCheckBack;   ///< element 1 is the one on the wheel track
  std::vector<bool> m_listCaseComplete;  ///< entry n-1: exercise n is done (judged, failed or abandoned)
  eng::Ref<CarState> m_trangThaiXe;
  eng::Ref<LightUIController> m_LightTransform;
  eng::Ref<StoreAudio> m_StoreAudio;
  eng::Ref<eng::AudioSource> m_AudioSource;  ///< plays every examiner clip
  eng::Ref<eng::Dashboard> inputs;           ///< the speed readout; the on-screen pedals sit on its object
  eng::Ref<eng::Text> m_textScore;           ///< final score line (may be absent)
  eng::Ref<eng::Text> m_textInforNext;       ///< next-exercise line of the result panels (may be absent)
  bool m_isDangerCheck = false;              ///< an emergency stop is demanded
  bool m_datBaiDanger = false;
  bool m_DuocTruQuaTocDo = true;    ///< speeding in exercise 9 is deducted
  eng::Ref<eng::Text> m_ErrorText;  ///< the fault message; its parent is the fault panel
  eng::Ref<PointBackCheck> m_pointBackCheck;
  eng::Ref<eng::VehicleController> m_carController;
  float m_timeDelayTruQuaTocDo = 0;  ///< cool-down of the speeding deduction
  float m_ThoiGianDelayTruDiem = 0;  ///< cool-down of the wheel-track line deduction
  float m_timeDangerCheck = 3;       ///< driving time left to stop after the danger signal
  std::vector<eng::Ref<eng::AudioSource>> m_listAudioSources;
  /// The exercise a single-exercise scene plays (0 on the whole course). Its start point lies on
  /// the road before its start line, still the previous exercise's, and what the learner does
  /// there is part of the exercise they chose, not of one they never drove.
  int32_t playedExercise = 0;

  // ---- fault operations (the sensors call them) ----
  /// The test is lost: sounds off, the fail clip, score 0, the exercise done, the vehicle stopped.
  /// `fault` is what the fault sheet says of it (the message the caller shows, if any).
  void Event_Lose(std::string_view fault);
  /// A wheel on a line: clip, 5 points, the exercise counts as done.
  void BanhXeDeVach();
  /// The red light was run: clip, 10 points, the exercise done (the caller shows the message).
  void Event_VuotDenDo();
  /// Stops every sound, the on-screen gas pedal and the vehicle's own sounds.
  void TurnOffAllAudio();
  /// The finish line of the last exercise: progress, the score line and the result panel.
  void Func_KetThucBaiThi();

  // ---- per-frame judging ----
  void CheckCase();
  void TruDiemQuaTocDo();

  // ---- helpers shared with the sensors and the vehicle state ----
  /// Shows the fault panel with a message.
  void ShowFault(const std::string& message);
  /// Hides the fault panel and clears its text.
  void HideFault();
  /// Takes points off the score for a fault; `fault` is the message the player is shown for it
  /// (or, where none is shown, the fault sheet's words).
  void Deduct(int points, std::string_view fault);
  /// A fault that fails the test by itself, noted in the run's record with no points.
  void NoteFailure(std::string_view fault);
  /// The test run is over: its record is kept with the score as shown.
  void EndRun(history::RunResult result, int32_t shownScore);
  /// Plays one of the examiner's clips once.
  void Play(const eng::AudioClip& clip);
  eng::AudioClip ClipOf(eng::AudioClip StoreAudio::*clip) const;
  /// Marks the current exercise as done.
  void MarkDone();
  /// True when the current exercise is done.
  bool CurrentDone() const;
  /// Stops the vehicle's body for good (it cannot move again in this scene).
  void StopBody();
  /// The exercise number players see for the current one (the truck's finish is its tenth).
  int32_t ShownExercise() const;

  /// Sets up the list of exercises and the scene's sounds (muted when the sound is off).
  void Start() override;
  /// Each frame: CheckCase, then TruDiemQuaTocDo.
  void Update() override;
  void OnTriggerEnter(eng::Collider& other) override;
  void OnTriggerExit(eng::Collider& other) override;

 private:
  void ExerciseSuccess();
  void ExerciseFailure();
  void AdvanceSelection();
  /// The exercise the run's record lists a fault under: the current one, or on the approach of
  /// an exercise played alone, that exercise.
  int32_t RecordedExercise() const;
  /// The number players see for an exercise: the truck's finish (11) is its tenth.
  int32_t ShownNumber(int32_t exercise) const;
  void ShowBanner();
  void NoteFault(int points, std::string_view fault);
  /// Judges a stop over a stop zone; `markDone` for exercises 2 and 8 (not 5).
  void JudgeStop(bool markDone);
};
