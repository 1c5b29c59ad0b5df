// The run's record in a small world: which fault ended the test, that only the first end counts,
// and that a run left before its end is kept only when the vehicle was driven.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

#include "history/RunHistory.h"
#include "history/TestRun.h"
#include "platform/core/Engine.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/DataStore.h"

using namespace eng;
using namespace history;

namespace {

struct TestRunRecord : ::testing::Test {
  std::unique_ptr<Engine> engine = std::make_unique<Engine>();
  TestRun* run = nullptr;
  RunRecorder* recorder = nullptr;
  VehicleController* car = nullptr;
  GameObject* runObj = nullptr;

  void Make(int maxScore, int passScore, std::function<bool()> clockHolds = nullptr) {
    DataStore::Open({});
    engine->Build([&] {
      auto* carObj = engine->CreateObject("Car");
      auto* body = carObj->AddComponent<Rigidbody>();
      body->useGravity = false;
      car = carObj->AddComponent<VehicleController>();
      runObj = engine->CreateObject("TestRun");
      recorder = runObj->AddComponent<RunRecorder>();
      recorder->vehicle = car;
      run = runObj->AddComponent<TestRun>();
      run->recorder = recorder;
      run->maxScore = maxScore;
      run->passScore = passScore;
      run->clockHolds = std::move(clockHolds);
    });
    engine->Frame(0.1);
  }
  std::vector<bool> Ended() const {
    std::vector<bool> out;
    for (auto& f : run->Record().faults) out.push_back(f.endedTest);
    return out;
  }
};

TEST_F(TestRunRecord, TheFirstFaultBelowThePassMarkIsTheOneThatEndedTheTest) {
  struct Fault {
    int points;
    bool failsByItself;
  };
  struct Case {
    const char* what;
    int max, pass;
    std::vector<Fault> faults;
    std::vector<bool> ended;
  } cases[] = {
      {"course: 80 still passes, 75 does not",
       100,
       80,
       {{5, false}, {10, false}, {5, false}, {5, false}, {5, false}},
       {false, false, false, true, false}},
      {"course: a fault that loses at once takes what was left", 100, 80, {{5, false}, {95, false}}, {false, true}},
      {"road: 16 passes, 14 fails", 20, 15, {{2, false}, {2, false}, {2, false}}, {false, false, true}},
      {"road: speeding takes more than there is", 20, 15, {{100, false}, {20, false}}, {true, false}},
      {"a missed start fails with the score untouched", 100, 80, {{0, true}, {5, false}}, {true, false}},
      {"after a fail by points, leaving the exercise is not the cause",
       100,
       80,
       {{25, false}, {0, true}},
       {true, false}},
  };
  for (auto& c : cases) {
    engine = std::make_unique<Engine>();
    Make(c.max, c.pass);
    for (auto& f : c.faults) {
      if (f.failsByItself)
        run->NoteFailure(1, "Bài 1 - Xuất phát", "fails");
      else
        run->NoteFault(1, "Bài 1 - Xuất phát", "costs", f.points);
    }
    EXPECT_EQ(Ended(), c.ended) << c.what;
  }
}

TEST_F(TestRunRecord, OnlyTheFirstEndCountsAndLaterFaultsAreNotTheRuns) {
  Make(100, 80);
  run->NoteFault(2, "Bài 2", "Xe chưa tới vị trí", 5);
  engine->Frame(1.0);
  run->End(RunResult::Passed, 95);
  run->NoteFault(3, "Bài 3", "after the end", 5);
  run->End(RunResult::Failed, 0);
  EXPECT_EQ(run->Record().result, RunResult::Passed);
  EXPECT_EQ(run->Record().score, 95);
  EXPECT_EQ(run->Record().faults.size(), 1u);
  EXPECT_NEAR(run->Record().faults[0].time, 0.0, 1e-9) << "time into the run, not since the game began";
  EXPECT_NEAR(run->Record().duration, 1.0, 1e-9);
  EXPECT_TRUE(run->Stored());
  EXPECT_TRUE(recorder->Stopped());
  auto stored = RunHistory::List();
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored[0].faults, run->Record().faults);
  EXPECT_FALSE(RunHistory::Load(stored[0].id)->recording.empty());
}

TEST_F(TestRunRecord, ARunLeftBeforeItsEndIsKeptAsAbandonedOnlyWhenTheVehicleWasDriven) {
  struct Case {
    const char* what;
    float speed;
    bool quit;  // the game closed rather than the scene changed
    size_t stored;
  } cases[] = {
      {"never driven", 0.0f, false, 0},
      {"driven, then the scene changed", 30.0f, false, 1},
      {"driven, then the game closed", 30.0f, true, 1},
  };
  for (auto& c : cases) {
    engine = std::make_unique<Engine>();
    Make(20, 15);
    run->NoteFault(0, "", "Bạn bị trừ điểm do không cài dây an toàn!", 2);
    car->GetComponent<Rigidbody>()->SetVelocity({0, 0, c.speed / 3.6f});
    for (int i = 0; i < 10; ++i) engine->Frame(0.02);
    if (c.quit)
      engine->Quit();
    else
      engine->Destroy(runObj);
    engine->Frame(0.02);
    auto stored = RunHistory::List();
    ASSERT_EQ(stored.size(), c.stored) << c.what;
    if (c.stored) {
      EXPECT_EQ(stored[0].result, RunResult::Abandoned) << c.what;
      EXPECT_EQ(stored[0].score, 18) << c.what;
    }
  }
}

// A help page up for 3 s before the drive, then an ad for 1 s in its middle: fault times, the
// duration and the recording's clock leave both out, as the test's countdown does.
TEST_F(TestRunRecord, TheRunsClockAndItsRecordingStandWhileThePlayerCannotDrive) {
  bool held = true;
  Make(100, 80, [&] { return held; });
  auto frames = [&](double seconds) {
    for (int i = 0; i < int(std::lround(seconds / 0.02)); ++i) engine->Frame(0.02);
  };
  frames(3);
  held = false;
  frames(1);
  run->NoteFault(1, "Bài 1 - Xuất phát", "Không bật xi nhan", 5);
  held = true;
  frames(1);
  held = false;
  frames(1);
  EXPECT_NEAR(recorder->Clock(), 2.0, 0.011);
  EXPECT_NEAR(double(recorder->Samples()), 2.0 / RunRecorder::kSamplePeriod, 1.0);
  run->End(RunResult::Passed, 95);
  ASSERT_EQ(run->Record().faults.size(), 1u);
  EXPECT_NEAR(run->Record().faults[0].time, 1.0, 0.021) << "the help page's 3 s are not the run's";
  EXPECT_NEAR(run->Record().duration, 2.0, 0.021) << "nor the ad's second";
}

}  // namespace
