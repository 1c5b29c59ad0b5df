// The keyboard's controls over the first drive: shown when a player first drives, not in the
// menu or the theory screens, gone after a while and remembered, and back whenever F1 asks.
#include <gtest/gtest.h>

#include "app/window/KeysHelp.h"
#include "platform/prefs/Prefs.h"

namespace {

struct KeysHelpFixture : ::testing::Test {
  void SetUp() override { eng::Prefs::OpenInMemory(); }
  void TearDown() override { eng::Prefs::OpenInMemory(); }
  static void Run(app::KeysHelp& h, int scene, float seconds, bool covered = false) {
    for (int i = 0; i < int(seconds * 10); ++i) h.Update(scene, 0.1f, covered);
  }
};

TEST_F(KeysHelpFixture, ShownOnTheFirstDriveOnlyAndBackOnF1) {
  app::KeysHelp first(true);
  Run(first, 0, 5);  // the menu
  EXPECT_FALSE(first.visible());
  Run(first, 7, 5);  // theory
  EXPECT_FALSE(first.visible());
  Run(first, 1, 1);  // the course
  EXPECT_TRUE(first.visible());
  EXPECT_FALSE(eng::Prefs::HasKey("KeysHelpShown"));  // not yet seen long enough
  Run(first, 1, app::KeysHelp::kFirstShowSeconds);
  EXPECT_FALSE(first.visible());
  EXPECT_EQ(eng::Prefs::GetInt("KeysHelpShown"), 1);

  // The next start of the game does not show it by itself, but F1 does, and F1 hides it.
  app::KeysHelp next(true);
  Run(next, 2, 3);
  EXPECT_FALSE(next.visible());
  next.Toggle();
  Run(next, 2, 60);
  EXPECT_TRUE(next.visible()) << "asked for, it stays";
  next.Toggle();
  EXPECT_FALSE(next.visible());
}

TEST_F(KeysHelpFixture, LeavingTheSceneOrHidingItCountsAsSeen) {
  app::KeysHelp h(true);
  Run(h, 3, 2);
  ASSERT_TRUE(h.visible());
  Run(h, 0, 1);  // back to the menu before the time is up
  EXPECT_FALSE(h.visible());
  EXPECT_TRUE(eng::Prefs::HasKey("KeysHelpShown"));
  // A scripted run never shows it by itself and stores nothing.
  eng::Prefs::OpenInMemory();
  app::KeysHelp scripted(false);
  Run(scripted, 1, 5);
  EXPECT_FALSE(scripted.visible());
  EXPECT_FALSE(eng::Prefs::HasKey("KeysHelpShown"));
}

// A new player's first drive opens behind the first-play help pages (and may meet a pause or
// result panel or an ad): the list waits under them, its time standing, and is seen in full once
// the road is clear.
TEST_F(KeysHelpFixture, TheFirstShowingWaitsWhileTheGamesInterfaceCoversIt) {
  app::KeysHelp h(true);
  Run(h, 1, 60, true);  // a minute behind the help pages
  EXPECT_FALSE(h.visible());
  EXPECT_FALSE(eng::Prefs::HasKey("KeysHelpShown"));
  Run(h, 1, app::KeysHelp::kFirstShowSeconds - 5);
  EXPECT_TRUE(h.visible()) << "the road clear, it shows";
  Run(h, 1, 30, true);  // paused: hidden, its time kept
  EXPECT_FALSE(h.visible());
  Run(h, 1, 4);
  EXPECT_TRUE(h.visible()) << "its full time, counted only while it could be seen";
  Run(h, 1, 1.5f);
  EXPECT_FALSE(h.visible());
  EXPECT_EQ(eng::Prefs::GetInt("KeysHelpShown"), 1);

  // Never uncovered before the player left: not counted as seen, shown on the next drive.
  eng::Prefs::OpenInMemory();
  app::KeysHelp left(true);
  Run(left, 1, 10, true);
  Run(left, 0, 1);
  EXPECT_FALSE(eng::Prefs::HasKey("KeysHelpShown"));
  Run(left, 2, 1);
  EXPECT_TRUE(left.visible());
  // F1 hides it and shows it again; asked for, it too stays off the screen while covered.
  left.Toggle();
  EXPECT_FALSE(left.visible());
  left.Toggle();
  Run(left, 2, 1, true);
  EXPECT_FALSE(left.visible());
  Run(left, 2, 1);
  EXPECT_TRUE(left.visible());
}

}  // namespace
