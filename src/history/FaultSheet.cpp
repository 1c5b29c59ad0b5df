#include "history/FaultSheet.h"

#include "history/ChildText.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"

namespace history {

namespace {

const char* const kFailed = "Trượt";

}  // namespace

std::string FaultSheet::PointsText(const RunFault& f) {
  const std::string taken = f.points > 0 ? "-" + std::to_string(f.points) : std::string();
  if (!f.endedTest && f.points > 0) return taken;
  return taken.empty() ? std::string(kFailed) : kFailed + ("\n" + taken);
}

std::string FaultSheet::PointsDetail(const RunFault& f) {
  const std::string taken = f.points > 0 ? "-" + std::to_string(f.points) + " điểm" : std::string();
  if (!f.endedTest && f.points > 0) return taken;
  return taken.empty() ? std::string(kFailed) : kFailed + (" · " + taken);
}

std::string FaultSheet::TotalLine(const RunRecord& run) {
  int32_t taken = 0;
  for (const RunFault& f : run.faults) taken += f.points;
  return "Tổng điểm trừ: " + std::to_string(taken) + " · Điểm: " + std::to_string(run.score) + "/" +
         std::to_string(run.maxScore);
}

void FaultSheet::Show(const RunRecord& run) {
  eng::Engine& e = eng::Engine::Get();
  eng::Transform* parent = content.Get();
  eng::GameObject* tpl = rowTemplate.Get();
  if (parent)
    for (eng::Transform* child : parent->children()) e.Destroy(&child->gameObject());
  size_t rows = 0;
  // The fault that failed the test leads; the others follow in the order they were made.
  std::vector<const RunFault*> order;
  if (const RunFault* ending = run.EndingFault()) order.push_back(ending);
  for (const RunFault& f : run.faults)
    if (!f.endedTest) order.push_back(&f);
  if (parent && tpl)
    for (const RunFault* f : order) {
      eng::GameObject* row = e.Instantiate(*tpl, parent);
      row->SetName("Fault" + std::to_string(++rows));
      row->SetActive(true);
      SetChildText(*row, "Exercise", f->exerciseName.empty() ? run.TestLabel() : f->exerciseName);
      SetChildText(*row, "Message", f->message);
      SetChildText(*row, "Points", PointsText(*f));
      SetChildText(*row, "Time", ClockText(f->time));
      if (auto* back = row->GetComponent<eng::Image>()) back->color = f->endedTest ? endingColour : rowColour;
    }
  if (eng::GameObject* none = noFault.Get()) none->SetActive(order.empty());
  if (eng::Text* t = total.Get()) t->SetText(TotalLine(run));
}

}  // namespace history
