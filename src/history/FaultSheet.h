// The fault sheet of a result panel: the run's deductions in the order they were made, each with
// its exercise, the examiner's message, the points and the time into the run, and the total; on a
// fail the fault that ended the test comes first, in red. A run without deductions says so.
#pragma once

#include <string>

#include "history/RunRecord.h"
#include "platform/core/Behaviour.h"
#include "platform/ui/Text.h"

namespace history {

class FaultSheet final : public eng::Behaviour {
 public:
  /// An inactive row with the texts "Exercise", "Message", "Points" and "Time" and an Image to tint.
  eng::Ref<eng::GameObject> rowTemplate;
  /// Where the rows go (a scroll list's content that lays them out).
  eng::Ref<eng::Transform> content;
  eng::Ref<eng::Text> total;
  /// Shown instead of rows for a run without deductions.
  eng::Ref<eng::GameObject> noFault;
  eng::Color rowColour = eng::Color::FromBytes(255, 255, 255, 28);
  eng::Color endingColour = eng::Color::FromBytes(200, 45, 40, 235);

  /// Fills the sheet with the run's faults (rows of an earlier run go).
  void Show(const RunRecord& run);

  /// "Tổng điểm trừ: 20 · Điểm: 80/100".
  static std::string TotalLine(const RunRecord& run);
  /// What a fault cost, as the sheet's column shows it: "-5"; a fault that failed the test reads
  /// "Trượt", with the points it took under it ("Trượt\n-95") so that the total still adds up.
  static std::string PointsText(const RunFault& f);
  /// The same on one line, in words: "-5 điểm", "Trượt", "Trượt · -95 điểm".
  static std::string PointsDetail(const RunFault& f);
};

}  // namespace history
