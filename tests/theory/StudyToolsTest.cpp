// The study tools under the theory screens, over stored preferences: the wrong-answer set and the
// statistics that follow every judged answer, saved questions, the Leitner review with a clock the
// test sets, the search over the bank and the signs, and the exams by licence class from their
// format file to the history entry of a finished exam.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "platform/core/EventLog.h"
#include "platform/core/WallClock.h"
#include "platform/prefs/Prefs.h"
#include "theory/TextFold.h"
#include "theory/TheoryFixture.h"
#include "theory/TheoryStatistics.h"

using eng::Prefs;
using eng::WallClock;
using theory_test::SmallContent;
using theory_test::StoreTest;

namespace {

class StudyTools : public StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    WallClock::Fix(*WallClock::ParseLocal("2025-03-10 09:30"));
  }
  void TearDown() override {
    WallClock::Release();
    StoreTest::TearDown();
  }
  static void SetDay(const char* date) { WallClock::Fix(*WallClock::ParseLocal(date)); }
  static int32_t Day(const char* date) { return WallClock::DayNumber(*WallClock::ParseLocal(date)); }
};

// Log lines among the captured events (opening a store also writes preferences).
size_t Logs(const eng::EventCapture& capture) {
  return std::count_if(capture.Lines().begin(), capture.Lines().end(),
                       [](const eng::EventLog::Line& l) { return l["ev"] == "log"; });
}

// Answers for exam positions: the right option of SmallContent's question q is q % 3.
std::string RightAnswer(int32_t q) {
  return q == 7 ? "0|2" : std::to_string(q % 3);
}
std::string WrongAnswer(int32_t q) {
  return std::to_string((q + 1) % 3);
}

TEST_F(StudyTools, AWrongAnswerInAnExamIsInTheWrongSetUntilARightAnswerAndSurvivesARestart) {
  SmallContent content;
  LyThuyetData& store = Open();
  const std::vector<int32_t> exam = store.m_datas_TestExample[0].m_QuestionId;  // 1..35
  std::vector<std::string> answers(35, "-1");
  answers[0] = WrongAnswer(exam[0]);
  answers[1] = RightAnswer(exam[1]);
  answers[2] = WrongAnswer(exam[2]);
  store.Func_Finish_Exam(1, answers, 600);
  EXPECT_EQ(store.Wrong_Questions(), (std::vector<int32_t>{exam[0], exam[2]})) << "unanswered questions are not wrong";
  EXPECT_TRUE(store.m_Hash_Question_False.empty()) << "an exam leaves the study progress alone";

  store.Func_Record_Answer(exam[0], true);  // right in study
  EXPECT_EQ(store.Wrong_Questions(), (std::vector<int32_t>{exam[2]}));
  LyThuyetData& again = Open();
  EXPECT_EQ(again.Wrong_Questions(), (std::vector<int32_t>{exam[2]}));
  const AnswerHistory::Counts* c = again.m_Answers.Find(exam[0]);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->right, 1);
  EXPECT_EQ(c->wrong, 1);
  EXPECT_TRUE(c->lastRight);
}

TEST_F(StudyTools, StudyProgressFromBeforeTheAnswerHistoryCountsUntilTheNextJudgedAnswer) {
  SmallContent content;
  Prefs::SetInt("ClearAllData", 1);
  Prefs::SetString("Key_Theory_Question_False", "12,40,");  // an older data folder
  Prefs::SetString("Key_Theory_Question_True", "13,");
  LyThuyetData& store = Open();
  EXPECT_EQ(store.Wrong_Questions(), (std::vector<int32_t>{12, 40}));
  EXPECT_EQ(store.Last_Verdict(13), true);
  EXPECT_EQ(store.Last_Verdict(14), std::nullopt);
  store.Func_Record_Answer(40, true);
  store.Func_Record_Answer(13, false);
  EXPECT_EQ(store.Wrong_Questions(), (std::vector<int32_t>{12, 13}));
  EXPECT_EQ(Prefs::GetString("Key_Theory_Question_False"), "12,40,") << "the study keys keep their own meaning";
}

TEST_F(StudyTools, StatisticsCountEachChapterByTheLastAnswerAndTheCriticalSetApart) {
  SmallContent content;  // chapters 1..166 and 167..600; critical 5, 7 and 600
  LyThuyetData& store = Open();
  for (int32_t q : {1, 2, 3}) store.Func_Record_Answer(q, true);
  store.Func_Record_Answer(3, false);  // answered again: counts once, by the last answer
  store.Func_Record_Answer(200, false);
  store.Func_Record_Answer(600, true);
  auto chapters = TheoryStatistics::Chapters(store);
  ASSERT_EQ(chapters.size(), 2u);
  struct Row {
    int32_t count, answered, right, wrong;
  } want[] = {{166, 3, 2, 1}, {434, 2, 1, 1}};
  for (size_t i = 0; i < 2; ++i) {
    const QuestionTally& t = chapters[i].tally;
    EXPECT_EQ(t.count, want[i].count) << i;
    EXPECT_EQ(t.answered, want[i].answered) << i;
    EXPECT_EQ(t.right, want[i].right) << i;
    EXPECT_EQ(t.wrong, want[i].wrong) << i;
  }
  EXPECT_EQ(store.Critical_Questions(), (std::vector<int32_t>{5, 7, 600})) << "each critical question once";
  QuestionTally critical = TheoryStatistics::Of(store, store.Critical_Questions());
  EXPECT_EQ(critical.count, 3);
  EXPECT_EQ(critical.answered, 1);
  EXPECT_EQ(critical.right, 1);
}

TEST_F(StudyTools, TheCriticalSetOfTheShippedBankHasSixtyQuestions) {
  LyThuyetData& store = Open();
  auto critical = store.Critical_Questions();
  EXPECT_EQ(critical.size(), 60u);
  for (int32_t q : critical) EXPECT_TRUE(q >= 1 && q <= 600) << q;
}

TEST_F(StudyTools, SavedQuestionsAreKeptAcrossARestartAndReadLeniently) {
  SmallContent content;
  LyThuyetData& store = Open();
  store.m_Saved.Set(42, true);
  store.m_Saved.Set(7, true);
  store.m_Saved.Set(42, true);
  EXPECT_EQ(Prefs::GetString("Key_Theory_Question_Saved"), "7,42,");
  store.m_Saved.Set(7, false);
  EXPECT_EQ(Open().m_Saved.All(), (std::set<int32_t>{42}));

  Prefs::SetString("Key_Theory_Question_Saved", "3,x,,-4,9,");
  eng::EventCapture log;
  EXPECT_EQ(Open().m_Saved.All(), (std::set<int32_t>{3, 9}));
  EXPECT_EQ(Logs(log), 1u) << "the piece that is no number is logged";
}

// ---- the Leitner review ----

TEST_F(StudyTools, LeitnerBoxesMoveUpOnARightAnswerAndBackToTheFirstOnAWrongOne) {
  ReviewSchedule review;
  const int32_t today = 20000;
  struct Step {
    bool right;
    int32_t box, dueIn;
  } steps[] = {
      {true, 2, 2},  {true, 3, 4}, {true, 4, 8}, {true, 5, 16}, {true, 5, 16},  // the top box stays
      {false, 1, 0},                                                            // wrong: due again today
      {true, 2, 2},
  };
  for (size_t i = 0; i < std::size(steps); ++i) {
    review.Record(9, steps[i].right, today);
    const ReviewSchedule::Card* c = review.Find(9);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->box, steps[i].box) << "step " << i;
    EXPECT_EQ(c->due, today + steps[i].dueIn) << "step " << i;
    EXPECT_EQ(c->first, today);
  }
}

TEST_F(StudyTools, TheDueListTakesAWrongAnswerTodayAndARightOneLaterWithTheClockTheTestSets) {
  SmallContent content;
  LyThuyetData& store = Open();
  store.Func_Record_Answer(30, false);
  store.Func_Record_Answer(31, true);
  auto session = store.Review_Session();
  EXPECT_NE(std::find(session.begin(), session.end(), 30), session.end()) << "a wrong answer is due today";
  EXPECT_EQ(std::find(session.begin(), session.end(), 31), session.end()) << "a right one is not";
  EXPECT_EQ(store.m_Review.Find(31)->due, Day("2025-03-12"));

  SetDay("2025-03-12 07:00");
  LyThuyetData& later = Open();  // the schedule is stored
  session = later.Review_Session();
  EXPECT_NE(std::find(session.begin(), session.end(), 31), session.end()) << "due two days on";
  EXPECT_EQ(session.front(), 30) << "the most overdue first";
  EXPECT_EQ(later.Review_Due_Count(), static_cast<int32_t>(session.size()));
}

TEST_F(StudyTools, EachDayTenNewQuestionsJoinTheReviewWrongOnesAndCriticalOnesFirst) {
  SmallContent content;  // critical 5, 7 and 600
  Prefs::SetInt("ClearAllData", 1);
  Prefs::SetString("Key_Theory_Question_False", "50,");  // answered wrong before the review existed
  LyThuyetData& store = Open();
  std::vector<int32_t> session = store.Review_Session();
  EXPECT_EQ(session, (std::vector<int32_t>{50, 5, 7, 600, 1, 2, 3, 4, 6, 8}));
  for (int32_t q : {50, 5, 7}) store.Func_Record_Answer(q, q != 7);
  // Three met today: seven new ones are left, and 7 is due again.
  session = store.Review_Session();
  EXPECT_EQ(session, (std::vector<int32_t>{7, 600, 1, 2, 3, 4, 6, 8}));
  EXPECT_EQ(store.Review_Due_Count(), 8);
  SetDay("2025-03-11 08:00");
  EXPECT_EQ(store.Review_Session().size(), 1u + 10u) << "7 again, and a new day's ten";
}

TEST_F(StudyTools, TheDueListMixesOneNewQuestionAfterEveryTwoDueOnes) {
  ReviewSchedule review;
  for (int32_t q = 100; q < 105; ++q) review.Record(q, false, 10);
  EXPECT_EQ(review.Session(10, {1, 2, 100, 3}), (std::vector<int32_t>{100, 101, 1, 102, 103, 2, 104, 3}))
      << "a question with a card is not new";
}

TEST_F(StudyTools, ADamagedReviewCardIsLoggedAndTheQuestionCountsAsNew) {
  Prefs::SetString("Key_Theory_Review_12", "9,20000,20000");
  Prefs::SetString("Key_Theory_Review_13", "2,20000,19990");
  ReviewSchedule review;
  eng::EventCapture log;
  review.Load();
  EXPECT_EQ(review.Find(12), nullptr);
  ASSERT_NE(review.Find(13), nullptr);
  EXPECT_EQ(review.Find(13)->box, 2);
  EXPECT_EQ(Logs(log), 1u);
}

// ---- search ----

TEST_F(StudyTools, TextFoldsWithoutMarksOrCaseInEitherUnicodeForm) {
  struct Case {
    const char *text, *folded;
  } cases[] = {
      {"Tốc độ tối đa", "toc do toi da"},
      {"ĐƯỜNG CẤM", "duong cam"},
      {"Ưu tiên  \n\t xe", "uu tien xe"},
      {"To\xcc\x81\xcc\x82"
       "c \xc4\x91o\xcc\xa3\xcc\x82",
       "toc do"},  // marks typed apart from their letters
      {"P.102 - Cấm", "p.102 - cam"},
      {" x\xff y ", "x\xff y"},  // a byte that is not UTF-8 stays
  };
  for (auto& c : cases) EXPECT_EQ(theory::FoldForSearch(c.text), c.folded) << c.text;
}

TEST_F(StudyTools, SearchFindsQuestionsAndSignsWithoutMarksBestFirst) {
  SmallContent content;
  auto bank = SmallContent::Defaults();
  nlohmann::json items = nlohmann::json::parse(bank["theory_item"]);
  items["questions"][9]["q"] = "Tốc độ tối đa trong khu dân cư là bao nhiêu?";
  items["questions"][19]["a"][1] = "Giảm tốc độ và đi chậm";
  items["questions"][29]["explain"] = "Biển P.102 cấm đi ngược chiều; phải giảm tốc.";
  content.Write("theory_item", items.dump());
  LyThuyetData& store = Open();
  const QuestionSearch& search = store.Search();
  auto q = [](int32_t n) { return SearchHit{SearchHit::Kind::question, n}; };
  auto sign = [](int32_t g, int32_t i) { return SearchHit{SearchHit::Kind::sign, 0, g, i}; };
  struct Case {
    const char* query;
    std::vector<SearchHit> hits;
  } cases[] = {
      {"toc do", {q(10), sign(0, 4), q(20)}},  // in a text and a sign's name, then in an option
      {"TỐC ĐỘ", {q(10), sign(0, 4), q(20)}},
      {"P.102", {sign(0, 1), q(30)}},      // the sign of that code first
      {"P102", {sign(0, 1), q(30)}},       // a code typed without its point
      {"bien p102 cam", {q(30)}},          // ... also as one word of several
      {"cam nguoc", {q(30), sign(0, 1)}},  // the words apart
      {"giam toc di cham", {q(20)}},       // every word must be there
      {"   ", {}},
      {"xyzzy", {}},
  };
  for (auto& c : cases) EXPECT_EQ(search.Find(c.query), c.hits) << c.query;
}

TEST_F(StudyTools, SearchOverTheShippedBankFindsEveryQuestionThatSaysTocDo) {
  LyThuyetData& store = Open();
  auto hits = store.Search().Find("toc do");
  std::set<int32_t> found;
  for (const SearchHit& h : hits)
    if (h.kind == SearchHit::Kind::question) found.insert(h.question);
  int32_t expected = 0;
  for (size_t k = 0; k < store.m_Data_TheoryItems.questions.size(); ++k) {
    const QuestionJson& q = store.m_Data_TheoryItems.questions[k];
    std::string all = q.q + "\n" + q.explain;
    for (auto& a : q.a) all += "\n" + a;
    if (all.find("tốc độ") == std::string::npos && all.find("Tốc độ") == std::string::npos) continue;
    ++expected;
    EXPECT_TRUE(found.contains(static_cast<int32_t>(k + 1))) << "question " << k + 1;
  }
  EXPECT_GT(expected, 10);
}

// ---- exams by licence class ----

TEST_F(StudyTools, TheShippedLicenceClassesHaveThePublishedFormats) {
  LyThuyetData& store = Open();
  struct Want {
    const char* id;
    int32_t questions, seconds, pass;
  } want[] = {{"B", 30, 20 * 60, 27}, {"C1", 35, 22 * 60, 32}};
  for (auto& w : want) {
    const ExamFormat* f = store.Find_Format(w.id);
    ASSERT_NE(f, nullptr) << w.id;
    EXPECT_EQ(f->questions, w.questions) << w.id;
    EXPECT_EQ(f->seconds, w.seconds) << w.id;
    EXPECT_EQ(f->passMark, w.pass) << w.id;
    EXPECT_GE(f->critical, 1) << w.id;
    EXPECT_TRUE(f->criticalRule) << w.id;
  }
}

TEST_F(StudyTools, AClassBExamDrawsThirtyDistinctQuestionsWithOneCriticalAndItsChapterCounts) {
  LyThuyetData& store = Open(7);
  const ExamFormat& b = *store.Find_Format("B");
  for (int round = 0; round < 20; ++round) {
    Data_ExampleTest exam = store.Func_Add_Class_Test(b);
    ASSERT_EQ(exam.m_QuestionId.size(), 30u);
    EXPECT_EQ(std::set<int32_t>(exam.m_QuestionId.begin(), exam.m_QuestionId.end()).size(), 30u);
    EXPECT_EQ(std::count_if(exam.m_QuestionId.begin(), exam.m_QuestionId.end(),
                            [&](int32_t q) { return store.Is_Critical(q); }),
              1);
    for (const ExamDraw& d : b.draws) {
      auto chapter = std::find_if(store.m_Chapters.begin(), store.m_Chapters.end(),
                                  [&](const TheoryChapter& c) { return c.id == d.chapter; });
      ASSERT_NE(chapter, store.m_Chapters.end());
      EXPECT_EQ(std::count_if(exam.m_QuestionId.begin(), exam.m_QuestionId.end(),
                              [&](int32_t q) { return chapter->Holds(q) && !store.Is_Critical(q); }),
                d.count)
          << "chapter " << d.chapter;
    }
  }
}

TEST_F(StudyTools, TheCriticalQuestionOfAClassExamIsNotAlwaysInTheSamePlace) {
  LyThuyetData& store = Open(3);
  std::set<size_t> places;
  for (int round = 0; round < 20; ++round) {
    auto exam = store.Func_Add_Class_Test(*store.Find_Format("B")).m_QuestionId;
    places.insert(static_cast<size_t>(
        std::find_if(exam.begin(), exam.end(), [&](int32_t q) { return store.Is_Critical(q); }) - exam.begin()));
  }
  EXPECT_GT(places.size(), 5u);
}

TEST_F(StudyTools, AClassExamIsStoredLikeARandomExamAndKeepsItsClassAcrossARestart) {
  SmallContent content;  // three fixed exams
  LyThuyetData& store = Open();
  Data_ExampleTest b = store.Func_Add_Class_Test(*store.Find_Format("B"));
  store.Func_Add_New_Test();
  EXPECT_EQ(Prefs::GetString("Key_Test_Class_0"), "B");
  EXPECT_FALSE(Prefs::HasKey("Key_Test_Class_1"));
  EXPECT_EQ(Prefs::GetInt("Key_Number_Test_Create_By_User"), 2);

  LyThuyetData& again = Open();
  ASSERT_EQ(again.m_datas_TestExample.size(), 5u);
  EXPECT_EQ(again.m_datas_TestExample[3].m_QuestionId, b.m_QuestionId);
  EXPECT_EQ(again.Format_Of(again.m_datas_TestExample[3]).id, "B");
  EXPECT_EQ(again.Format_Of(again.m_datas_TestExample[4]).questions, 35) << "the random exam keeps the 35 format";
}

TEST_F(StudyTools, ARandomExamWrittenOverAnInterruptedClassExamDoesNotTakeItsClass) {
  SmallContent content;
  Prefs::SetInt("ClearAllData", 1);
  Prefs::SetString("Key_Test_Class_0", "B");  // written just before the program was killed
  LyThuyetData& store = Open();
  store.Func_Add_New_Test();
  EXPECT_FALSE(Prefs::HasKey("Key_Test_Class_0"));
  EXPECT_EQ(Open().Format_Of(LyThuyetData::Instance()->m_datas_TestExample[3]).questions, 35);
}

TEST_F(StudyTools, ResultCodesPassByTheMarkAndCriticalRuleOfTheirFormat) {
  ExamFormat b;
  b.id = "B", b.questions = 30, b.passMark = 27;
  ExamFormat lenient = b;
  lenient.criticalRule = false;
  struct Case {
    const ExamFormat* format;
    int32_t right;
    bool criticalMissed;
    int32_t code;
    bool passed;
  } cases[] = {
      {&ExamFormat::Standard(), 32, false, 32, true},
      {&ExamFormat::Standard(), 33, true, 3300, false},
      {&ExamFormat::Standard(), 31, false, 31, false},
      {&b, 27, false, 27, true},
      {&b, 30, true, 3000, false},
      {&b, 26, false, 26, false},
      {&lenient, 28, true, 28, true},
      {&b, 0, false, 0, false},
  };
  for (auto& c : cases) {
    int32_t code = c.format->ResultCode(c.right, c.criticalMissed);
    EXPECT_EQ(code, c.code) << c.right;
    EXPECT_EQ(c.format->Passed(code), c.passed) << c.code;
    EXPECT_EQ(ExamFormat::Score(code), c.right) << c.code;
  }
}

TEST_F(StudyTools, AFinishedExamGoesIntoTheHistoryWithItsDateScoreRuleAndTime) {
  SmallContent content;
  LyThuyetData& store = Open();
  Data_ExampleTest exam = store.Func_Add_Class_Test(*store.Find_Format("B"));
  const int32_t n = static_cast<int32_t>(store.m_datas_TestExample.size());
  std::vector<std::string> answers;
  for (int32_t q : exam.m_QuestionId) answers.push_back(RightAnswer(q));
  const auto critical = std::find_if(exam.m_QuestionId.begin(), exam.m_QuestionId.end(),
                                     [&](int32_t q) { return store.Is_Critical(q); }) -
                        exam.m_QuestionId.begin();
  const auto other = critical == 5 ? 6 : 5;
  answers[static_cast<size_t>(critical)] = "-1";  // the critical question is left unanswered
  answers[static_cast<size_t>(other)] = WrongAnswer(exam.m_QuestionId[static_cast<size_t>(other)]);
  ExamRecord r = store.Func_Finish_Exam(n, answers, 754);
  EXPECT_EQ(r.date, "2025-03-10 09:30");
  EXPECT_EQ(r.name, "ĐỀ SỐ " + std::to_string(n));
  EXPECT_EQ(r.licence, "B");
  EXPECT_EQ(r.questions, 30);
  EXPECT_EQ(r.right, 28);
  EXPECT_EQ(r.passMark, 27);
  EXPECT_TRUE(r.criticalMissed);
  EXPECT_FALSE(r.passed) << "28 right, but the critical question was missed";
  EXPECT_EQ(r.seconds, 754);

  answers[static_cast<size_t>(critical)] = RightAnswer(exam.m_QuestionId[static_cast<size_t>(critical)]);
  SetDay("2025-03-11 18:05");
  store.Func_Finish_Exam(n, answers, 1200);
  auto history = Open().m_ExamHistory.All();
  ASSERT_EQ(history.size(), 2u);
  EXPECT_EQ(history[0].right, 28);
  EXPECT_EQ(history[1].date, "2025-03-11 18:05");
  EXPECT_EQ(history[1].right, 29);
  EXPECT_TRUE(history[1].passed);
  EXPECT_EQ(TheoryStatistics::LastExams(*LyThuyetData::Instance(), 1).front().date, "2025-03-11 18:05");
}

TEST_F(StudyTools, ADamagedHistoryEntryIsLeftOutAndTheNextOneDoesNotOverwriteIt) {
  Prefs::SetString("Key_Theory_Exam_History_0", R"({"date":"2025-01-01 10:00","questions":35,"right":33})");
  Prefs::SetString("Key_Theory_Exam_History_1", "{not json");
  ExamHistory history;
  eng::EventCapture log;
  history.Load();
  ASSERT_EQ(history.All().size(), 1u);
  EXPECT_EQ(Logs(log), 1u);
  history.Add({.date = "2025-01-02 10:00", .questions = 30, .right = 20});
  EXPECT_EQ(Prefs::GetString("Key_Theory_Exam_History_1"), "{not json");
  EXPECT_TRUE(Prefs::HasKey("Key_Theory_Exam_History_2"));
}

TEST_F(StudyTools, AFormatFileThatDoesNotHoldTogetherLeavesOutTheClassesAtFault) {
  SmallContent content;
  struct Case {
    const char* name;
    const char* classes;
  } cases[] = {
      {"draws do not add up",
       R"({"id":"X","name":"X","questions":30,"minutes":20,"pass":27,"critical":1,"draws":[{"chapter":"1","count":10}]})"},
      {"pass mark above the questions",
       R"({"id":"X","name":"X","questions":2,"minutes":2,"pass":3,"critical":1,"draws":[{"chapter":"1","count":1}]})"},
      {"no critical question",
       R"({"id":"X","name":"X","questions":2,"minutes":2,"pass":1,"critical":0,"draws":[{"chapter":"1","count":2}]})"},
      {"a chapter the bank does not have",
       R"({"id":"X","name":"X","questions":2,"minutes":2,"pass":1,"critical":1,"draws":[{"chapter":"9","count":1}]})"},
      {"more than a chapter holds",
       R"({"id":"X","name":"X","questions":501,"minutes":2,"pass":1,"critical":1,"draws":[{"chapter":"2","count":500}]})"},
      {"the same class twice",
       R"({"id":"B","name":"B","questions":2,"minutes":2,"pass":1,"critical":1,"draws":[{"chapter":"1","count":1}]})"},
  };
  const std::string good =
      R"({"id":"B","name":"HẠNG B","questions":30,"minutes":20,"pass":27,"critical":1,"draws":[{"chapter":"1","count":29}]})";
  for (auto& c : cases) {
    content.WriteExamFormats(std::string(R"({"classes":[)") + good + "," + c.classes + "]}");
    eng::EventCapture log;
    LyThuyetData& store = Open();
    ASSERT_EQ(store.m_ExamFormats.size(), 1u) << c.name;
    EXPECT_EQ(store.m_ExamFormats[0].questions, 30) << c.name;
    EXPECT_EQ(Logs(log), 1u) << c.name;
  }
  content.WriteExamFormats("{broken");
  eng::EventCapture log;
  EXPECT_TRUE(Open().m_ExamFormats.empty());
  EXPECT_EQ(Logs(log), 1u);
}

TEST_F(StudyTools, AnExamOfAClassTheGameNoLongerKnowsIsJudgedAsAThirtyFiveQuestionExam) {
  SmallContent content;
  LyThuyetData& store = Open();
  store.Func_Add_Class_Test(*store.Find_Format("C1"));
  content.WriteExamFormats(R"({"classes":[]})");
  eng::EventCapture log;
  LyThuyetData& again = Open();
  ASSERT_EQ(again.m_datas_TestExample.size(), 4u) << "kept, so that the exams after it keep their numbers";
  EXPECT_EQ(again.Format_Of(again.m_datas_TestExample[3]).questions, 35);
  EXPECT_EQ(Logs(log), 1u);
}

}  // namespace
