// Runs driven by the autopilot in the real scenes, their records read back after a restart and
// held against what the judge did on screen; and a game killed in the middle of its runs.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "history/Recording.h"
#include "history/RunHistory.h"
#include "platform/core/EventLog.h"
#include "platform/prefs/DataStore.h"
#include "support/Sim.h"

using testing_support::SimResult;
using testing_support::SimSession;
namespace fs = std::filesystem;

namespace {

struct Deduction {
  std::string message;
  int points;
  bool operator==(const Deduction&) const = default;
};

std::ostream& operator<<(std::ostream& o, const Deduction& d) {
  return o << "{" << d.message << ", " << d.points << "}";
}

// The deductions as a player saw them: each drop of the score shown, with the examiner's message
// on screen at that moment.
std::vector<Deduction> OnScreen(const SimResult& r, const std::string& messagePath, int start) {
  std::vector<Deduction> out;
  int score = start;
  std::string message;
  for (auto& e : r.Of("text")) {
    const std::string text = e["text"];
    if (e["path"] == messagePath && !text.empty()) message = text;
    if (e["path"] == "HUD/ScorePanel/Score") {
      const int shown = std::stoi(text);
      if (shown < score) out.push_back({message, score - shown});
      score = shown;
    }
  }
  return out;
}

// The fault sheet of a result panel as it was filled: its rows in order, and its total line.
struct Sheet {
  std::vector<Deduction> rows;
  std::vector<std::string> pointsTexts;  ///< each row's points column as shown
  std::string total;
  bool noFault = false;
};

// The points a row's column shows: "-5", or a fail ("Trượt") with what it took under it.
int PointsOf(const std::string& text) {
  const std::string failed = "Trượt";
  if (text.rfind(failed, 0) != 0) return -std::stoi(text);
  return text.size() > failed.size() ? -std::stoi(text.substr(failed.size() + 1)) : 0;
}

Sheet SheetOf(const SimResult& r, const std::string& panel) {
  const std::string base = "HUD/" + panel + "/Box/FaultSheet/";
  std::map<int, Deduction> rows;
  std::map<int, std::string> pointsTexts;
  Sheet out;
  for (auto& e : r.Of("text")) {
    const std::string path = e["path"], text = e["text"];
    if (path == base + "Total") out.total = text;
    const std::string rowsAt = base + "List/Rows/Fault";
    if (path.rfind(rowsAt, 0) != 0) continue;
    const size_t slash = path.find('/', rowsAt.size());
    const int n = std::stoi(path.substr(rowsAt.size(), slash - rowsAt.size()));
    const std::string field = path.substr(slash + 1);
    if (field == "Message") rows[n].message = text;
    if (field == "Points") {
      rows[n].points = PointsOf(text);
      pointsTexts[n] = text;
    }
  }
  for (auto& [n, d] : rows) out.rows.push_back(d);
  for (auto& [n, t] : pointsTexts) out.pointsTexts.push_back(t);
  out.noFault = r.LastActive(base + "NoFault", false);
  return out;
}

int LastScore(const SimResult& r, int start) {
  auto s = r.Texts("HUD/ScorePanel/Score");
  return s.empty() ? start : std::stoi(s.back());
}

TEST(HistoryScenario, EachRunsRecordHoldsTheJudgesDeductionsInOrderAndIsThereAfterARestart) {
  struct Case {
    const char* what;
    std::string script;
    const char* test;
    const char* messagePath;
    int start;
    const char* result;
    bool anyFault;
  } cases[] = {
      {"the course without indicators", "load 1\nautopilot course indicators=off\n", "course", "HUD/ErrorPanel/Text",
       100, "passed", true},
      {"the course without stops", "load 1\nautopilot course stops=off\n", "course", "HUD/ErrorPanel/Text", 100,
       "failed", true},
      {"the road test without the belt", "load 6\nframes 2\nautopilot road belt=off\n", "road", "HUD/MessageBox/Text",
       20, "passed", true},
      {"the road test through a red light", "load 6\nframes 2\nautopilot road stops=off\n", "road",
       "HUD/MessageBox/Text", 20, "failed", true},
      {"a clean exercise", "set GameManager.m_PathSelect 4\nset GameManager.m_nowCase 4\nload 2\nautopilot exercise4\n",
       "exercise", "HUD/ErrorPanel/Text", 100, "passed", false},
  };
  for (auto& c : cases) {
    SimSession sim;
    SimResult drive = sim.Run(c.script);
    ASSERT_EQ(drive.status, 0) << drive.errors;
    ASSERT_EQ(drive.RouteEnd(), "test over") << c.what;
    const std::vector<Deduction> judged = OnScreen(drive, c.messagePath, c.start);
    EXPECT_EQ(!judged.empty(), c.anyFault) << c.what;
    ASSERT_EQ(drive.Of("run").size(), 1u) << c.what << ": the run is stored once, when it ends";

    // The result panel's sheet: the judge's deductions, the one that failed the test first.
    const bool failed = std::string(c.result) == "failed";
    const Sheet sheet = SheetOf(drive, failed ? "Lose" : "Win");
    std::vector<Deduction> expected = judged;
    if (failed) std::rotate(expected.begin(), expected.end() - 1, expected.end());
    EXPECT_EQ(sheet.rows, expected) << c.what;
    // The fault that failed the test reads as a fail, whatever it took; the others as their points.
    for (size_t k = 0; k < sheet.pointsTexts.size(); ++k)
      EXPECT_EQ(sheet.pointsTexts[k].rfind("Trượt", 0) == 0, failed && k == 0)
          << c.what << ": " << sheet.pointsTexts[k];
    EXPECT_EQ(sheet.noFault, judged.empty()) << c.what << ": a run without deductions says so";
    const int shown = LastScore(drive, c.start);
    const std::string scoreText = "Điểm: " + std::to_string(shown) + "/" + std::to_string(c.start);
    EXPECT_EQ(sheet.total.substr(sheet.total.size() - scoreText.size()), scoreText) << c.what << ": " << sheet.total;

    SimResult later = sim.Run("history\n");  // the game started again
    auto runs = later.Of("history");
    ASSERT_EQ(runs.size(), 1u) << c.what;
    auto run = runs[0];
    EXPECT_EQ(run["test"], c.test) << c.what;
    EXPECT_EQ(run["vehicle"], "car") << c.what;
    EXPECT_EQ(run["result"], c.result) << c.what;
    EXPECT_EQ(run["score"], LastScore(drive, c.start)) << c.what << ": the score the game showed";
    std::vector<Deduction> stored;
    double lastTime = 0;
    int ended = 0;
    for (auto& f : run["faults"]) {
      stored.push_back({f["message"], f["points"]});
      EXPECT_GE(f["time"].get<double>(), lastTime) << c.what << ": in the order they were made";
      lastTime = f["time"];
      ended += f["ended"].get<bool>() ? 1 : 0;
      if (std::string(c.test) != "road") {
        EXPECT_EQ(f["name"].get<std::string>().rfind("Bài " + std::to_string(f["exercise"].get<int>()) + " - ", 0), 0u)
            << c.what << ": " << f["name"];
      }
    }
    EXPECT_EQ(stored, judged) << c.what;
    EXPECT_EQ(ended, failed ? 1 : 0) << c.what;
    if (!failed) {
      int total = c.start;
      for (auto& d : stored) total -= d.points;
      EXPECT_EQ(total, run["score"]) << c.what << ": the points add up to the score";
    }
    // The drive itself, at least 20 samples a second and well under a megabyte.
    const double duration = run["duration"];
    EXPECT_GT(duration, 10.0) << c.what;
    EXPECT_GE(run["samples"].get<double>(), 20 * duration) << c.what;
    EXPECT_LT(run["recordingBytes"].get<double>(), 1e6) << c.what;
  }
}

TEST(HistoryScenario, LeavingARunForTheMenuKeepsItAsAbandonedAndAnUndrivenOneIsNotKept) {
  SimSession sim;
  SimResult r = sim.Run(
      "load 1\nframes 2\nengine\ngear D\nbelt\ninput gas 0.6\nwait 6\ninput gas 0\nload 0\nframes 2\n"
      "load 6\nframes 2\nload 0\nframes 2\nhistory\n");
  ASSERT_EQ(r.status, 0) << r.errors;
  auto runs = r.Of("history");
  ASSERT_EQ(runs.size(), 1u) << r.Dump();
  EXPECT_EQ(runs[0]["result"], "abandoned");
  EXPECT_EQ(runs[0]["test"], "course");
  // Driven off without the indicator: the start line's deduction is in the record.
  ASSERT_EQ(runs[0]["faults"].size(), 1u);
  EXPECT_EQ(runs[0]["faults"][0]["message"], "Không bật xi nhan");
  EXPECT_EQ(runs[0]["score"], 95);
}

// "THI LẠI" on a result panel starts a run of its own: its fault times, its duration and its
// recording count from the retry's start, not from the first attempt's, whatever the time spent
// under the panel (frozen under a fail, running under an exercise's pass). The retry waits 3 s
// before driving; the autopilot then drives it as it drove the first attempt.
TEST(HistoryScenario, ARetryIsARunOfItsOwnFromItsOwnStart) {
  struct Case {
    const char* what;
    std::string setup;  // up to the scene's load
    const char* drive;
    const char* panel;  // the result panel the first attempt ends on
    bool sameDrive;     // no traffic: the retry is judged as the first attempt was
  } cases[] = {
      {"exercise 1, car, passed",
       "set GameManager.m_PathSelect 1\nset GameManager.m_nowCase 1\npref set Car1 int 0\nload 2\n",
       "autopilot exercise1 indicators=off", "Win", true},
      {"exercise 3, truck, failed",
       "set GameManager.m_isTruck true\nset GameManager.m_PathSelect 3\nset GameManager.m_nowCase 3\n"
       "pref set Truck3 int 0\nload 4\n",
       "autopilot exercise3 stops=off", "Lose", true},
      {"whole course, car, failed", "load 1\n", "autopilot course stops=off", "Lose", true},
      {"road test, car, failed", "load 6\n", "autopilot road speed=1.8", "Lose", false},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    SimSession sim;
    SimResult r = sim.Run(c.setup + "frames 2\n" + c.drive + "\nwait 5\nclick HUD/" + c.panel +
                          "/Box/Buttons/Btn_Restart\nframes 2\nwait 3\n" + c.drive + "\nhistory\n");
    ASSERT_EQ(r.status, 0) << r.errors;
    std::vector<double> loaded, ended;
    for (auto& e : r.events) {
      if (e["ev"] == "scene" && e["index"] != 0) loaded.push_back(e["t"]);
      if (e["ev"] == "run") ended.push_back(e["t"]);
    }
    ASSERT_EQ(loaded.size(), 2u) << r.Dump();
    ASSERT_EQ(ended.size(), 2u) << r.Dump();
    auto runs = r.Of("history");
    ASSERT_EQ(runs.size(), 2u);
    auto& first = runs[1];
    auto& retry = runs[0];
    const double duration = retry["duration"];
    EXPECT_NEAR(duration, ended[1] - loaded[1], 0.05);
    EXPECT_NEAR(retry["samples"].get<double>(), 25 * duration, 2) << "the recording keeps the same clock";
    for (auto& f : retry["faults"]) EXPECT_LE(f["time"].get<double>(), duration + 1e-6) << f["message"];
    if (c.sameDrive) {
      EXPECT_NEAR(duration, first["duration"].get<double>() + 3, 0.1);
      ASSERT_EQ(retry["faults"].size(), first["faults"].size());
      for (size_t k = 0; k < first["faults"].size(); ++k)
        EXPECT_NEAR(retry["faults"][k]["time"].get<double>(), first["faults"][k]["time"].get<double>() + 3, 0.1)
            << first["faults"][k]["message"];
    }

    // The retry's drive, as its map and replay show it, starts where the first attempt's did.
    eng::DataStore::Open(sim.dataDir() / "prefs.sqlite");
    auto a = history::RunHistory::Load(first["id"].get<int64_t>());
    auto b = history::RunHistory::Load(retry["id"].get<int64_t>());
    eng::DataStore::Open({});
    ASSERT_TRUE(a && b);
    const history::Recording ra = history::Recording::Decode(a->recording);
    const history::Recording rb = history::Recording::Decode(b->recording);
    ASSERT_FALSE(ra.Empty() || rb.Empty());
    EXPECT_EQ(rb.Samples().front().time, 0);
    EXPECT_NEAR(rb.Samples().front().position.x, ra.Samples().front().position.x, 0.05);
    EXPECT_NEAR(rb.Samples().front().position.z, ra.Samples().front().position.z, 0.05);
    EXPECT_NEAR(rb.Duration(), duration, 0.05);
  }
}

// Exercise 4 played alone starts on the road before its start line, which the whole course counts
// as exercise 3's: a learner who runs onto the pavement there has failed the exercise they chose,
// and the sheet and the record list it under that one.
TEST(HistoryScenario, FaultsOnTheApproachOfAnExercisePlayedAloneAreThatExercises) {
  const std::string offTheRoad =
      "belt\nengine\ngear D\ninput gas 0.5\nwait 3\ninput steer -1\nwait 3\ninput steer 0\ninput gas 0\n"
      "input brake 1\nwait 1\nhistory\n";
  struct Case {
    const char* vehicle;
    const char* scene;
  } cases[] = {{"car", "2"}, {"truck", "4"}};
  for (auto& c : cases) {
    SCOPED_TRACE(c.vehicle);
    SimSession sim;
    const bool truck = std::string(c.vehicle) == "truck";
    SimResult r =
        sim.Run(std::string("pref set ") + (truck ? "Truck4" : "Car4") + " int 0\nset GameManager.m_isTruck " +
                (truck ? "true" : "false") + "\nset GameManager.m_PathSelect 4\nset GameManager.m_nowCase 4\nload " +
                c.scene + "\nframes 3\n" + offTheRoad);
    ASSERT_EQ(r.status, 0) << r.errors;
    auto runs = r.Of("history");
    ASSERT_EQ(runs.size(), 1u) << r.Dump();
    ASSERT_EQ(runs[0]["result"], "failed");
    ASSERT_FALSE(runs[0]["faults"].empty());
    for (auto& f : runs[0]["faults"]) {
      EXPECT_EQ(f["exercise"], 4) << f["message"];
      EXPECT_EQ(f["name"], "Bài 4 - Đi xe qua hàng đinh, qua đường vuông góc") << f["message"];
    }
    EXPECT_EQ(r.Texts("HUD/Lose/Box/FaultSheet/List/Rows/Fault1/Exercise"),
              std::vector<std::string>{"Bài 4 - Đi xe qua hàng đinh, qua đường vuông góc"});
  }
}

// A learner reads the first-play help for 20 s before driving: the run's times count from when
// the help lets them drive, as the exercise's countdown does.
TEST(HistoryScenario, FaultTimesAndTheDurationLeaveOutTheTimeBehindTheFirstPlayHelp) {
  SimSession sim;
  SimResult r = sim.Run(
      "set GameManager.m_PathSelect 1\nset GameManager.m_nowCase 1\nload 2\nwait 20\n"
      "click HUD/Help/Pages/Page0/Box/Btn_Next\nengine\ngear D\nbelt\ninput gas 0.5\nwait 2\ninput gas 0\n"
      "input brake 1\nwait 1\nload 0\nframes 2\nhistory\n");
  ASSERT_EQ(r.status, 0) << r.errors;
  double helpClosed = -1, faultShown = -1, left = -1;
  for (auto& e : r.events) {
    if (e["ev"] == "active" && e["path"] == "HUD/Help/Pages/Page0" && e["on"] == false) helpClosed = e["t"];
    if (e["ev"] == "text" && e["path"] == "HUD/ErrorPanel/Text" && e["text"] == "Không bật xi nhan")
      faultShown = e["t"];
    if (e["ev"] == "scene" && e["name"] == "Menu") left = e["t"];
  }
  ASSERT_GT(helpClosed, 19.0) << r.Dump();
  ASSERT_GT(faultShown, helpClosed);
  auto runs = r.Of("history");
  ASSERT_EQ(runs.size(), 1u);
  ASSERT_EQ(runs[0]["faults"].size(), 1u);
  EXPECT_NEAR(runs[0]["faults"][0]["time"].get<double>(), faultShown - helpClosed, 0.05);
  const double duration = runs[0]["duration"];
  EXPECT_NEAR(duration, left - helpClosed, 0.05);
  EXPECT_NEAR(runs[0]["samples"].get<double>(), 25 * duration, 2) << "the recording keeps the same clock";
}

// The game, a separate process, runs one exercise after another until it is killed.
TEST(HistoryScenario, AGameKilledAtARandomMomentLeavesEveryRunWholeOrAbsent) {
  const fs::path dir = fs::temp_directory_path() / ("dodare-history-kill-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::string script;
  for (int i = 0; i < 80; ++i)
    script += "set GameManager.m_PathSelect 2\nset GameManager.m_nowCase 2\nload 2\nautopilot exercise2 stops=off\n";
  { std::ofstream(dir / "runs.sim") << script; }
  std::random_device rd;
  for (int round = 0; round < 4; ++round) {
    const fs::path out = dir / ("out" + std::to_string(round));
    std::fflush(stdout);  // the child must not write out the test's own buffered lines
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      std::freopen(out.c_str(), "w", stdout);
      ::execl(DODARE_SIM_PATH, DODARE_SIM_PATH, "--data-dir", (dir / "data").c_str(), (dir / "runs.sim").c_str(),
              static_cast<char*>(nullptr));
      ::_exit(127);
    }
    std::this_thread::sleep_for(std::chrono::microseconds(80000 + rd() % 800000));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "round " << round << ": the game ended before it was killed";

    // Every run the game reported as stored is there.
    std::set<int64_t> reported;
    std::ifstream lines(out);
    for (std::string line; std::getline(lines, line);) {
      auto e = eng::EventLog::Line::parse(line, nullptr, false);
      if (e.is_object() && e["ev"] == "run") reported.insert(e["id"].get<int64_t>());
    }

    // The file opens cleanly, and each run in it is whole: its faults and recording all there.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((dir / "data" / "prefs.sqlite").c_str(), &db), SQLITE_OK);
    auto one = [&](const std::string& sql) {
      sqlite3_stmt* st = nullptr;
      std::string v = "(none)";
      if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
        v = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
      sqlite3_finalize(st);
      return v;
    };
    EXPECT_EQ(one("PRAGMA integrity_check"), "ok") << "round " << round;
    if (one("SELECT COUNT(*) FROM sqlite_master WHERE name = 'history_runs'") == "0") {
      sqlite3_close(db);
      EXPECT_TRUE(reported.empty()) << "round " << round;
      continue;  // killed before its first run ended
    }
    EXPECT_EQ(one("SELECT COUNT(*) FROM history_runs r"
                  " WHERE fault_count != (SELECT COUNT(*) FROM history_faults WHERE run = r.id)"
                  " OR recording_bytes != (SELECT LENGTH(data) FROM history_recordings WHERE run = r.id)"
                  " OR NOT EXISTS (SELECT 1 FROM history_recordings WHERE run = r.id)"),
              "0")
        << "round " << round;
    EXPECT_EQ(one("SELECT COUNT(*) FROM history_faults WHERE run NOT IN (SELECT id FROM history_runs)"), "0")
        << "round " << round;
    std::set<int64_t> stored;
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT id FROM history_runs", -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW) stored.insert(sqlite3_column_int64(st, 0));
    sqlite3_finalize(st);
    sqlite3_close(db);
    for (int64_t id : reported) EXPECT_TRUE(stored.count(id)) << "round " << round << ": run " << id;

    eng::EventCapture log;
    eng::DataStore::Open(dir / "data" / "prefs.sqlite");
    EXPECT_EQ(history::RunHistory::List().size(), stored.size()) << "round " << round;
    for (auto& l : log.Lines()) EXPECT_NE(l["ev"], "log") << eng::EventLog::Format(l);
    eng::DataStore::Open({});
  }
  fs::remove_all(dir);
}

}  // namespace
