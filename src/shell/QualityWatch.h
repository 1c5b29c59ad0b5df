// Picks a graphics quality the machine can hold, once: on a first start (no quality stored), after
// GameManager restored the default, it watches the frames of the first seconds; where they come
// slower than about 55 a second it steps down one level of the options (high to medium, medium to
// low), stores it as "Quality" and says so once in the menu. A level chosen by the player (in the
// options, or given on the command line) is never changed: the watch stands down as soon as one is
// stored or set.
#pragma once

#include <string>

#include "platform/core/Behaviour.h"

class QualityWatch final : public eng::Behaviour {
 public:
  float warmUpSeconds = 1;  ///< the first frames (building the menu, first pictures) are not counted
  float watchSeconds = 3;
  float holdFps = 55;     ///< a rate below this is not held
  float noteSeconds = 4;  ///< how long the menu shows the note

  /// Where the menu shows the note: an object with a "Text" child, hidden.
  static constexpr const char* kNotePath = "MenuCanvas/QualityNote";

  /// Once, before the first frame: watches only on a first start.
  void Start() override;
  /// Each frame: counts the frames by real time, decides, shows the note in the menu.
  void Update() override;
  void OnDestroy() override;

  /// The note for a level chosen for the machine: "Đã chọn chất lượng Trung bình cho máy này".
  static std::string NoteFor(int level);
  /// The options' level below `level` (4 high, 2 medium, 0 low); -1 when there is none.
  static int StepDown(int level);

 private:
  enum class Phase { Off, Watching, Note, Showing };
  Phase phase_ = Phase::Off;
  void EndWatch(Phase next);  // the frames no longer counted: the window may leave them idle
  int revision_ = -1;         // of the quality settings when the watch began
  double watched_ = 0;        // real seconds counted
  double warm_ = 0;           // real seconds of warm-up passed
  int frames_ = 0;
  int chosen_ = -1;
  double shownFor_ = 0;
};
