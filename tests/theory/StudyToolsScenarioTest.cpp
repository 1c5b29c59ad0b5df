// The study tools as a player meets them, through dodare-sim scripts over the real theory scene
// and the game's own content: the wrong answers of an exam studied again, the critical set, a saved
// question across a restart, the search, the statistics, the day's review with the clock set by
// the script, and an exam of licence class B from the class chooser to its result.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "platform/resources/Resources.h"
#include "support/Sim.h"
#include "theory/NumberList.h"
#include "theory/ShippedBank.h"
#include "theory/TextFold.h"

using testing_support::SimResult;
using testing_support::SimSession;
using theory_test::Bank;

namespace {

const std::string T = "Canvas/Theory/";
const std::string Tools = T + "Menu/Tools/";
const std::string Set = T + "OnTap/";
const std::string SetItem = Set + "Body/Item/";
const std::string L = T + "SatHach/List/Grid/Exams/";
// An exam with questions left is handed in through the question its end button asks first.
const std::string E = T + "SatHach/Exam/";
const std::string Study = T + "HocLyThuyet/Questions/";

std::string Last(const SimResult& r, const std::string& path) {
  auto t = r.Texts(path);
  return t.empty() ? std::string("<none>") : t.back();
}

std::string LastPref(const SimResult& r, const std::string& key) {
  std::string v = "<none>";
  for (auto& e : r.Of("pref"))
    if (e["key"] == key) v = e["value"].is_string() ? e["value"].get<std::string>() : e["value"].dump();
  return v;
}

// The question numbers a question view showed, in order ("Câu hỏi: 12 ..." texts).
std::vector<int> QuestionsShown(const SimResult& r, const std::string& textPath) {
  std::vector<int> out;
  for (const std::string& t : r.Texts(textPath)) {
    const std::string head = "Câu hỏi: ";
    if (t.rfind(head, 0) != 0) continue;
    out.push_back(std::stoi(t.substr(head.size())));
  }
  return out;
}

std::string ClickOptions(const std::string& item, const std::vector<int>& options) {
  std::string s;
  for (int o : options) s += "click " + item + "Answers/Answer" + std::to_string(o + 1) + "\n";
  return s;
}

// Opens the chapter holding `question` at that question, in study.
std::string StudyAt(int question) {
  const auto& chapter = Bank().ChapterOf(question);
  return "load 7\npref set Key_Selected_" + chapter.id + " int " + std::to_string(question) + "\nclick " + T +
         "Menu/BtnStart\nframes 1\nclick " + T + "HocLyThuyet/Cates/List/Content/Cate" + chapter.id + "\n";
}

std::string BackToMenuFromStudy() {
  return "click " + Study + "Header/BtnBack\nclick " + T + "HocLyThuyet/Cates/Header/BtnBack\n";
}

TEST(StudyToolsScenario, AQuestionAnsweredWronglyInAnExamIsInCauSaiUntilItIsAnsweredRightInStudy) {
  SimSession sim;
  const int q = Bank().exam1[0];
  std::string exam = "load 7\nclick " + T + "Menu/Tabs/TabThi\nclick " + T + "Menu/BtnStart\nframes 1\nclick " + L +
                     "De1\n" + ClickOptions(E + "Item/", {Bank().Wrong(q)});
  exam += "click " + E + "Header/BtnEnd\nclick " + E + "Confirm/Box/Buttons/BtnSubmit\nclick " + E +
          "PopUp/Box/BtnClose\nframes 2\nclick " + E + "Header/BtnBack\nclick " + T + "SatHach/List/Header/BtnBack\n";
  exam += "click " + Tools + "BtnWrong\nframes 2\n";
  SimResult first = sim.Run(exam);
  ASSERT_EQ(first.status, 0) << first.errors;
  EXPECT_EQ(Last(first, Tools + "BtnWrong/Count"), "1 câu") << "only the question answered; the others were left";
  EXPECT_EQ(Last(first, Set + "Header/Title"), "CÂU SAI");
  EXPECT_EQ(QuestionsShown(first, SetItem + "Question/Text"), std::vector<int>{q});
  EXPECT_EQ(Last(first, Set + "Header/Level"), "Câu\n1/1");

  // The next start of the game: the question answered right in its chapter leaves the set.
  SimResult second = sim.Run(StudyAt(q) + ClickOptions(Study + "Item/", Bank().Right(q)) + BackToMenuFromStudy() +
                             "click " + Tools + "BtnWrong\nframes 2\n");
  ASSERT_EQ(second.status, 0) << second.errors;
  EXPECT_EQ(Last(second, Tools + "BtnWrong/Count"), "0 câu");
  EXPECT_TRUE(second.LastActive(Set + "Empty", false)) << "an empty set says so";
  EXPECT_FALSE(second.LastActive(Set + "Body", true));
}

TEST(StudyToolsScenario, TheCriticalSetHoldsTheSixtyCriticalQuestionsWithTheirProgress) {
  SimSession sim;
  const int first = *Bank().critical.begin();
  std::string script = StudyAt(first) + ClickOptions(Study + "Item/", Bank().Right(first)) + BackToMenuFromStudy();
  script += "click " + Tools + "BtnCritical\nframes 2\n";
  SimResult r = sim.Run(script);
  ASSERT_EQ(r.status, 0) << r.errors;
  ASSERT_EQ(Bank().critical.size(), 60u);
  EXPECT_EQ(Last(r, Tools + "BtnCritical/Count"), "1/60 câu đã đúng");
  EXPECT_EQ(Last(r, Set + "Header/Title"), "CÂU ĐIỂM LIỆT");
  EXPECT_EQ(Last(r, Set + "Header/Level"), "Câu\n1/60");
  EXPECT_EQ(QuestionsShown(r, SetItem + "Question/Text"), std::vector<int>{first})
      << "a set is a drill: the question answered right comes without its answer";
}

TEST(StudyToolsScenario, AnswersGivenInASetShowInTheChapterListAtOnce) {
  SimSession sim;
  const int first = *Bank().critical.begin();
  const auto& chapter = Bank().ChapterOf(first);
  const std::string entry = T + "HocLyThuyet/Cates/List/Content/Cate" + chapter.id + "/Progress/Value";
  std::string script = "load 7\nclick " + T + "Menu/BtnStart\nframes 1\nclick " + T +
                       "HocLyThuyet/Cates/Header/BtnBack\nclick " + Tools + "BtnCritical\nframes 2\n" +
                       ClickOptions(SetItem, Bank().Right(first)) + "click " + Set + "Header/BtnBack\nclick " + T +
                       "Menu/BtnStart\nframes 1\n";
  SimResult r = sim.Run(script);
  ASSERT_EQ(r.status, 0) << r.errors;
  EXPECT_EQ(Last(r, entry), "1/" + std::to_string(chapter.last - chapter.first + 1));
}

TEST(StudyToolsScenario, ASavedQuestionIsStillSavedAfterARestart) {
  SimSession sim;
  SimResult first = sim.Run(StudyAt(123) + "click " + Study + "Item/Question/Star\n");
  ASSERT_EQ(first.status, 0) << first.errors;
  EXPECT_EQ(LastPref(first, "Key_Theory_Question_Saved"), "123,");

  SimResult second =
      sim.Run("load 7\nframes 1\nclick " + Tools + "BtnSaved\nframes 2\ninspect " + SetItem +
              "Question/Star/Icon\nclick " + SetItem + "Question/Star\nclick " + Set + "Header/BtnBack\nframes 1\n");
  ASSERT_EQ(second.status, 0) << second.errors;
  EXPECT_EQ(QuestionsShown(second, SetItem + "Question/Text"), std::vector<int>{123});
  EXPECT_EQ(second.Inspected(SetItem + "Question/Star/Icon")["image"]["sprite"], "ui_star_on");
  EXPECT_EQ(LastPref(second, "Key_Theory_Question_Saved"), "") << "the star again unsaves it";
  EXPECT_EQ(Last(second, Tools + "BtnSaved/Count"), "0 câu");
}

TEST(StudyToolsScenario, TheExamViewHasItsStarOnlyOnceTheExamIsOver) {
  SimSession sim;
  const std::string star = E + "Item/Question/Star";
  SimResult r = sim.Run("load 7\nclick " + T + "Menu/Tabs/TabThi\nclick " + T + "Menu/BtnStart\nframes 1\nclick " + L +
                        "De1\nframes 1\ninspect " + star + "\nclick " + E + "Header/BtnEnd\nclick " + E +
                        "Confirm/Box/Buttons/BtnSubmit\nclick " + E + "PopUp/Box/BtnClose\nframes 2\ninspect " + star +
                        "\nclick " + star + "\n");
  ASSERT_EQ(r.status, 0) << r.errors;
  auto inspected = r.Of("inspect");
  ASSERT_EQ(inspected.size(), 2u);
  EXPECT_FALSE(inspected[0]["active"].get<bool>()) << "an exam in progress looks as the real one does";
  EXPECT_TRUE(inspected[1]["active"].get<bool>());
  EXPECT_EQ(LastPref(r, "Key_Theory_Question_Saved"), std::to_string(Bank().exam1[0]) + ",");
}

TEST(StudyToolsScenario, ASearchForTocDoFindsTheQuestionsThatSayTocDo) {
  auto bank = nlohmann::json::parse(*eng::Resources::LoadText("theory_item"))["questions"];
  std::set<int> saying;
  for (size_t k = 0; k < bank.size(); ++k) {
    std::string all = bank[k]["q"].get<std::string>() + "\n" + bank[k]["explain"].get<std::string>();
    for (auto& a : bank[k]["a"]) all += "\n" + a.get<std::string>();
    if (theory::FoldForSearch(all).find("toc do") != std::string::npos) saying.insert(static_cast<int>(k + 1));
  }
  ASSERT_GT(saying.size(), 50u);

  for (const char* query : {"toc do", "Tốc Độ"}) {
    SCOPED_TRACE(query);
    SimSession sim;
    SimResult r = sim.Run("load 7\nframes 1\nclick " + Tools + "BtnSearch\nframes 1\ntype " + T + "TimKiem/Field \"" +
                          query + "\"\nclick " + T + "TimKiem/Results/Rows/Result1\nframes 2\n");
    ASSERT_EQ(r.status, 0) << r.errors;
    const std::string count = Last(r, T + "TimKiem/Count");
    EXPECT_EQ(count.rfind("Tìm thấy ", 0), 0u) << count;
    std::set<int> listed;
    for (int i = 1; i <= 50; ++i) {
      std::string kind = Last(r, T + "TimKiem/Results/Rows/Result" + std::to_string(i) + "/Kind");
      if (kind.rfind("CÂU ", 0) == 0) listed.insert(std::stoi(kind.substr(std::string("CÂU ").size())));
    }
    // The bank says "tốc độ" in more than fifty questions, so every question in the first fifty
    // rows says it (the signs named so may come among them); the questions with "tốc" and "độ"
    // apart come only after.
    ASSERT_GT(listed.size(), 40u);
    for (int q : listed) EXPECT_TRUE(saying.contains(q)) << "question " << q << " does not say tốc độ";
    // The first result opens in the question view, among every question found.
    EXPECT_EQ(Last(r, Set + "Header/Title"), "KẾT QUẢ TÌM KIẾM");
    const std::string level = Last(r, Set + "Header/Level");
    ASSERT_EQ(level.rfind("Câu\n1/", 0), 0u) << level;
    EXPECT_GE(std::stoul(level.substr(std::string("Câu\n1/").size())), saying.size());
    EXPECT_EQ(QuestionsShown(r, SetItem + "Question/Text"),
              std::vector<int>{
                  std::stoi(Last(r, T + "TimKiem/Results/Rows/Result1/Kind").substr(std::string("CÂU ").size()))});
  }
}

TEST(StudyToolsScenario, ASignFoundByItsCodeOpensItsCard) {
  SimSession sim;
  SimResult r = sim.Run("load 7\nframes 1\nclick " + Tools + "BtnSearch\nframes 1\ntype " + T +
                        "TimKiem/Field P.102\nclick " + T + "TimKiem/Results/Rows/Result1\nframes 1\n");
  ASSERT_EQ(r.status, 0) << r.errors;
  EXPECT_EQ(Last(r, T + "TimKiem/Results/Rows/Result1/Kind"), "BIỂN P.102");
  EXPECT_TRUE(r.LastActive(T + "TimKiem/SignCard", false));
  EXPECT_EQ(Last(r, T + "TimKiem/SignCard/Box/Card/Name").rfind("P.102", 0), 0u);
}

TEST(StudyToolsScenario, StatisticsCountWhatWasAnsweredInEachChapterAndEveryFinishedExam) {
  SimSession sim;
  // In chapter 1: questions 1 and 2 right, question 3 wrong.
  std::string script = StudyAt(1) + ClickOptions(Study + "Item/", Bank().Right(1)) + "click " + Study + "BtnNext\n" +
                       ClickOptions(Study + "Item/", Bank().Right(2)) + "click " + Study + "BtnNext\n" +
                       ClickOptions(Study + "Item/", {Bank().Wrong(3)}) + BackToMenuFromStudy();
  // An exam ended with nothing answered.
  script += "click " + T + "Menu/Tabs/TabThi\nclick " + T + "Menu/BtnStart\nframes 1\nclick " + L + "De2\nclick " + E +
            "Header/BtnEnd\nclick " + E + "Confirm/Box/Buttons/BtnSubmit\nclick " + E +
            "PopUp/Box/BtnClose\nframes 2\nclick " + E + "Header/BtnBack\nclick " + T + "SatHach/List/Header/BtnBack\n";
  script += "click " + Tools + "BtnStats\nframes 2\n";
  SimResult r = sim.Run(script);
  ASSERT_EQ(r.status, 0) << r.errors;
  const std::string row = T + "ThongKe/Chapters/Rows/";
  EXPECT_EQ(Last(r, row + "Chapter1/Detail"), "Đã làm 3/166 · Đúng 2 · Sai 1 · 1% đã thuộc");
  EXPECT_EQ(Last(r, row + "Chapter2/Detail"), "Đã làm 0/26 · Đúng 0 · Sai 0 · 0% đã thuộc");
  EXPECT_EQ(Last(r, T + "ThongKe/Summary"), "Đã làm 1 bài thi, đỗ 0");
  const std::string exam = T + "ThongKe/History/Rows/Exam1/";
  EXPECT_NE(Last(r, exam + "When").find("ĐỀ SỐ 2"), std::string::npos) << Last(r, exam + "When");
  EXPECT_EQ(Last(r, exam + "Result"), "0/35  TRƯỢT");
  EXPECT_EQ(Last(r, exam + "Rule"), "Đạt từ 32 câu; sai câu điểm liệt nên trượt");
  EXPECT_EQ(Last(r, T + "ThongKe/ChartBox/Chart/Exam1/Score"), "0/35");
  EXPECT_EQ(Last(r, Tools + "BtnStats/Count"), "1 bài thi đã làm");
}

// Each score of the chart sits just above its own bar, wherever the bar ends, and never across the
// pass line: a score just under the pass mark goes above the line instead.
TEST(StudyToolsScenario, TheChartsScoresSitByTheirBarsAndClearOfThePassLine) {
  struct Case {
    const char* what;
    int right, passMark;
    bool aboveLine;  // the score is put above the pass line rather than on its bar
  } cases[] = {
      {"well under the pass mark", 12, 27, false},
      {"one under the pass mark", 26, 27, true},
      {"right on the pass mark", 27, 27, false},
      {"every question right", 30, 27, false},
  };
  for (auto& c : cases) {
    SimSession sim;
    // The record as a quoted script argument, its quotes escaped.
    const std::string exam = R"({\"date\":\"2025-03-10 08:00\",\"questions\":30,\"right\":)" + std::to_string(c.right) +
                             R"(,\"passMark\":)" + std::to_string(c.passMark) + "}";
    const std::string column = T + "ThongKe/ChartBox/Chart/Exam1/";
    std::string script = "pref set Key_Theory_Exam_History_0 string \"" + exam + "\"\nload 7\nframes 1\nclick " +
                         Tools + "BtnStats\nframes 2\n";
    for (const char* part : {"Bar", "Pass", "Score"}) script += "inspect " + column + part + "\n";
    SimResult r = sim.Run(script);
    ASSERT_EQ(r.status, 0) << r.errors;
    ASSERT_EQ(Last(r, column + "Score"), std::to_string(c.right) + "/30") << c.what;
    auto rect = [&](const char* part) { return r.Inspected(column + part)["rect"]; };
    const double barTop = rect("Bar")[1].get<double>() + rect("Bar")[3].get<double>();
    const double passBottom = rect("Pass")[1], passTop = passBottom + rect("Pass")[3].get<double>();
    const double scoreBottom = rect("Score")[1], scoreTop = scoreBottom + rect("Score")[3].get<double>();
    const double rest = c.aboveLine ? passTop : barTop;
    EXPECT_GE(scoreBottom, rest) << c.what;
    EXPECT_LE(scoreBottom, rest + 12) << c.what;
    EXPECT_TRUE(scoreTop <= passBottom || scoreBottom >= passTop) << c.what << ": the pass line crosses the score";
  }
}

TEST(StudyToolsScenario, TheReviewTakesAWrongAnswerTodayAndARightOneTwoDaysLater) {
  SimSession sim;
  // Day one: question 1 wrong, question 2 right, in study; then the day's review.
  std::string day1 = "clock 2025-03-10 08:00\n" + StudyAt(1) + ClickOptions(Study + "Item/", {Bank().Wrong(1)}) +
                     "click " + Study + "BtnNext\n" + ClickOptions(Study + "Item/", Bank().Right(2)) +
                     BackToMenuFromStudy() + "frames 1\nclick " + Tools + "BtnReview\nframes 2\n";
  for (int i = 0; i < 8; ++i) day1 += "click " + Set + "Body/BtnNext\nframes 2\n";
  SimResult first = sim.Run(day1);
  ASSERT_EQ(first.status, 0) << first.errors;
  // Question 1 is due today; eight new questions join it (ten a day, two were met in study).
  EXPECT_EQ(Last(first, Tools + "BtnReview/Count"), "9 câu hôm nay");
  std::vector<int> today = QuestionsShown(first, SetItem + "Question/Text");
  ASSERT_EQ(today.size(), 9u);
  EXPECT_EQ(today.front(), 1) << "the wrong answer first";
  EXPECT_EQ(std::count(today.begin(), today.end(), 2), 0) << "the right one is not due today";

  SimResult later = sim.Run("clock 2025-03-12 08:00\nload 7\nframes 1\nclick " + Tools + "BtnReview\nframes 2\nclick " +
                            Set + "Body/BtnNext\nframes 2\n");
  ASSERT_EQ(later.status, 0) << later.errors;
  std::vector<int> then = QuestionsShown(later, SetItem + "Question/Text");
  ASSERT_GE(then.size(), 2u);
  EXPECT_EQ(then[0], 1) << "still due: it was not answered right since";
  EXPECT_EQ(then[1], 2) << "due two days after a right answer";
}

TEST(StudyToolsScenario, AClassBExamHasThirtyQuestionsTwentyMinutesACriticalOneAndPassesAt27) {
  SimSession sim;
  const std::string open = "load 7\nclick " + T + "Menu/Tabs/TabThi\nclick " + T + "Menu/BtnStart\nframes 1\n";
  SimResult made = sim.Run(open + "click " + T + "SatHach/List/Header/BtnHang\nframes 1\nclick " + T +
                           "SatHach/Hang/Classes/HangB/BtnStart\nframes 2\n");
  ASSERT_EQ(made.status, 0) << made.errors;
  EXPECT_EQ(LastPref(made, "Key_Test_Class_0"), "B");
  const std::vector<int32_t> questions = theory::SplitNumbers(LastPref(made, "Key_Test_Create_By_User_0"), ',').values;
  ASSERT_EQ(questions.size(), 30u);
  const auto critical =
      std::count_if(questions.begin(), questions.end(), [](int q) { return Bank().critical.count(q); });
  EXPECT_GE(critical, 1);
  EXPECT_EQ(Last(made, E + "Header/Title"), "CÂU 1/30") << "opened at once";
  EXPECT_EQ(Last(made, E + "Header/Clock/Text"), "19 : 59");
  EXPECT_EQ(Last(made, L + "De19/Detail"), "HẠNG B · 30 câu/ 20 phút");

  struct Case {
    int wrong;  // how many non-critical questions to answer wrongly; the rest right
    bool missCritical;
    const char* state;
    const char* detail;
  } cases[] = {{3, false, "ĐỖ", "27 / 30 câu"}, {4, false, "TRƯỢT", "26 / 30 câu"}, {0, true, "TRƯỢT", "29 / 30 câu"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state + std::string(" ") + c.detail);
    std::string script = "pref set Key_Level_Test_Played_19 int 1\n" + open + "click " + L + "De19\n";
    int wrong = 0;
    for (size_t k = 0; k < questions.size(); ++k) {
      const int q = questions[k];
      const bool isCritical = Bank().critical.count(q) > 0;
      bool right = isCritical ? !c.missCritical : wrong++ >= c.wrong;
      script += ClickOptions(E + "Item/", right ? Bank().Right(q) : std::vector<int>{Bank().Wrong(q)});
      if (k + 1 < questions.size()) script += "click " + E + "BtnNext\n";
    }
    script += "click " + E + "Header/BtnEnd\nclick " + E + "Confirm/Box/Buttons/BtnSubmit\nclick " + E +
              "PopUp/Box/BtnClose\nframes 2\nclick " + E + "Header/BtnBack\n";
    // Started again for the next case.
    script += "click " + L + "De19\nclick " + E + "Header/BtnEnd\nclick " + E + "Header/BtnBack\n";
    SimResult r = sim.Run(script);
    ASSERT_EQ(r.status, 0) << r.errors;
    auto states = r.Texts(L + "De19/State");
    ASSERT_GE(states.size(), 2u) << r.Dump();
    EXPECT_EQ(states[states.size() - 2], c.state);
    auto details = r.Texts(L + "De19/Detail");
    ASSERT_GE(details.size(), 2u);
    EXPECT_EQ(details[details.size() - 2], c.detail);
  }
}

}  // namespace
