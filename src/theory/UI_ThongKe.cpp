#include "theory/UI_ThongKe.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "theory/LyThuyetData.h"
#include "theory/TheoryUi.h"

using namespace eng;
using theory::Rgb;

namespace {
constexpr Color kPassed = Rgb(67, 160, 71), kFailed = Rgb(244, 67, 54);
constexpr float kScoreGap = 6;  // between a score and the top of its bar or the pass line

void Fill(GameObject* bar, float share) {
  if (auto* img = bar ? bar->GetComponent<Image>() : nullptr) img->fillAmount = std::clamp(share, 0.0f, 1.0f);
}

std::string Percent(int32_t part, int32_t whole) {
  return whole > 0 ? std::to_string((part * 100 + whole / 2) / whole) + "%" : "0%";
}
}  // namespace

void UI_ThongKe::OnEnable() {
  Func_Refresh();
}

GameObject& UI_ThongKe::Ensure(Transform& list, int32_t index, const char* name) {
  while (list.childCount() <= index)
    Engine::Get().Instantiate(list.GetChild(0)->gameObject(), &list)->SetName(name + std::to_string(list.childCount()));
  GameObject& row = list.GetChild(index)->gameObject();
  row.SetActive(true);
  return row;
}

void UI_ThongKe::ShowTally(GameObject& row, const std::string& title, const QuestionTally& t) {
  if (GameObject* c = theory::Child(row, 0)) theory::SetFirstText(*c, title);
  if (GameObject* c = theory::Child(row, 1))
    theory::SetFirstText(*c, "Đã làm " + std::to_string(t.answered) + "/" + std::to_string(t.count) + " · Đúng " +
                                 std::to_string(t.right) + " · Sai " + std::to_string(t.wrong) + " · " +
                                 Percent(t.right, t.count) + " đã thuộc");
  if (GameObject* track = theory::Child(row, 2)) {
    const float count = static_cast<float>(std::max(1, t.count));
    // The wrong bar lies under the right one and reaches further, so the two read as one bar.
    Fill(theory::Child(*track, 0), static_cast<float>(t.right + t.wrong) / count);
    Fill(theory::Child(*track, 1), static_cast<float>(t.right) / count);
  }
}

void UI_ThongKe::ShowChart(const std::vector<ExamRecord>& exams) {
  if (!m_Chart || m_Chart->childCount() == 0) return;
  const auto* area = m_Chart->gameObject().GetComponent<RectTransform>();
  const float height = area ? area->rect().height : 0;
  for (int32_t i = 0; i < static_cast<int32_t>(exams.size()); ++i) {
    const ExamRecord& e = exams[static_cast<size_t>(i)];
    GameObject& column = Ensure(*m_Chart, i, "Exam");
    const float total = static_cast<float>(std::max(1, e.questions));
    const float barTop = height * static_cast<float>(e.right) / total;
    const float passAt = height * static_cast<float>(e.passMark) / total;
    if (GameObject* bar = theory::Child(column, 0)) {
      if (auto* rt = bar->GetComponent<RectTransform>()) rt->sizeDelta.y = barTop;
      if (auto* img = bar->GetComponent<Image>()) img->color = e.passed ? kPassed : kFailed;
    }
    float passTop = passAt;
    if (GameObject* tick = theory::Child(column, 1))
      if (auto* rt = tick->GetComponent<RectTransform>()) {
        rt->anchoredPosition.y = passAt;
        passTop = passAt + rt->sizeDelta.y;
      }
    if (GameObject* score = theory::Child(column, 2)) {
      theory::SetFirstText(*score, std::to_string(e.right) + "/" + std::to_string(e.questions));
      // The score sits on its bar; where the pass line would cross it, just above the line.
      if (auto* rt = score->GetComponent<RectTransform>()) {
        float bottom = barTop + kScoreGap;
        if (passTop > bottom && passAt < bottom + rt->sizeDelta.y) bottom = passTop + kScoreGap;
        rt->anchoredPosition.y = bottom;
      }
    }
    // "2025-03-10 09:30" is shown as "10/03".
    if (GameObject* date = theory::Child(column, 3))
      theory::SetFirstText(*date, e.date.size() >= 10 ? e.date.substr(8, 2) + "/" + e.date.substr(5, 2) : e.date);
  }
  for (int32_t i = static_cast<int32_t>(exams.size()); i < m_Chart->childCount(); ++i)
    m_Chart->GetChild(i)->gameObject().SetActive(false);
  if (m_Text_Chart)
    m_Text_Chart->SetText(exams.empty() ? "Chưa có bài thi nào. Làm một đề thi để xem kết quả ở đây."
                                        : "Điểm " + std::to_string(exams.size()) +
                                              " bài thi gần nhất; vạch ngang là điểm đạt của từng đề");
}

void UI_ThongKe::ShowHistory(const std::vector<ExamRecord>& all) {
  if (!m_History || m_History->childCount() == 0) return;
  const auto listed = std::min<int32_t>(static_cast<int32_t>(all.size()), History_Listed);
  for (int32_t i = 0; i < listed; ++i) {
    const ExamRecord& e = all[all.size() - 1 - static_cast<size_t>(i)];
    GameObject& row = Ensure(*m_History, i, "Exam");
    std::string which = e.date + " · " + e.name + (e.licence.empty() ? "" : " · HẠNG " + e.licence);
    if (GameObject* c = theory::Child(row, 0)) theory::SetFirstText(*c, which);
    if (GameObject* c = theory::Child(row, 1)) {
      theory::SetFirstText(
          *c, std::to_string(e.right) + "/" + std::to_string(e.questions) + (e.passed ? "  ĐỖ" : "  TRƯỢT"));
      if (Text* t = theory::FirstText(*c)) t->color = e.passed ? kPassed : kFailed;
    }
    std::string rule = "Đạt từ " + std::to_string(e.passMark) + " câu";
    if (e.criticalRule) rule += e.criticalMissed ? "; sai câu điểm liệt nên trượt" : "; không sai câu điểm liệt";
    if (GameObject* c = theory::Child(row, 2)) theory::SetFirstText(*c, rule);
    if (GameObject* c = theory::Child(row, 3))
      theory::SetFirstText(*c, "Thời gian " + theory::MinutesSeconds(static_cast<float>(e.seconds), ":"));
  }
  for (int32_t i = listed; i < m_History->childCount(); ++i) m_History->GetChild(i)->gameObject().SetActive(false);
}

void UI_ThongKe::Func_Refresh() {
  LyThuyetData* store = LyThuyetData::Instance();
  if (!store) return;
  if (m_Chapters && m_Chapters->childCount() > 0) {
    auto chapters = TheoryStatistics::Chapters(*store);
    for (int32_t i = 0; i < static_cast<int32_t>(chapters.size()); ++i) {
      const ChapterStatistics& c = chapters[static_cast<size_t>(i)];
      ShowTally(Ensure(*m_Chapters, i, "Chapter"), "Chương " + std::to_string(i + 1) + ": " + c.chapter.name, c.tally);
    }
    for (int32_t i = static_cast<int32_t>(chapters.size()); i < m_Chapters->childCount(); ++i)
      m_Chapters->GetChild(i)->gameObject().SetActive(false);
  }
  if (m_CriticalRow)
    ShowTally(*m_CriticalRow, "Câu điểm liệt", TheoryStatistics::Of(*store, store->Critical_Questions()));
  const auto& all = store->m_ExamHistory.All();
  ShowChart(TheoryStatistics::LastExams(*store, Chart_Exams));
  ShowHistory(all);
  if (m_Text_Summary) {
    const auto passed = std::count_if(all.begin(), all.end(), [](const ExamRecord& e) { return e.passed; });
    m_Text_Summary->SetText(all.empty()
                                ? "Chưa có bài thi nào"
                                : "Đã làm " + std::to_string(all.size()) + " bài thi, đỗ " + std::to_string(passed));
  }
}
