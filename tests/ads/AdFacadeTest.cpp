// The ad facade on a small world: pacing on game time less the time ads were open, callbacks exactly once, the
// simulated network's overlay and banners, and the legacy controller's spacing.
#include <gtest/gtest.h>

#include "ads/AdmobScript.h"
#include "ads/AdsMng.h"
#include "platform/ads/AdNetwork.h"
#include "platform/core/Engine.h"
#include "platform/core/EventLog.h"
#include "platform/core/Settings.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"

using namespace eng;
using eng::ads::AdNetwork;
using eng::ads::NetworkConfig;

namespace {

// An ad network that either has an ad (and keeps the callback until Close) or has none.
struct FakeAds : IAds {
  bool loaded = false;
  int shown = 0;
  std::function<void()> pending;
  void Init() override {}
  void Request_Banner() override {}
  void Request_Banner_Medium() override {}
  void Request_Interstitials() override {}
  std::shared_ptr<eng::ads::CustomNativeAd> Return_Native() override { return nullptr; }
  void Func_Show_Banner() override {}
  void Func_Hide_Banner() override {}
  void Func_Show_Banner_Medium() override {}
  void Func_Show_Banner_Medium(Vec2) override {}
  void Func_Hide_Banner_Medium() override {}
  void Func_Show_Inter(std::function<void()> c) override {
    ++shown;
    if (loaded)
      pending = std::move(c);
    else if (c)
      c();
  }
  bool Return_Inter_Ready() override { return loaded; }
  void Close() {
    auto c = std::move(pending);
    pending = nullptr;
    if (c) c();
  }
};

struct AdWorld : ::testing::Test {
  Engine engine;
  void SetUp() override {
    Prefs::OpenInMemory();
    Settings::Clear();
    Screen::SetSize(1920, 1080);
    Screen::SetDpi(160);
    engine.Frame(0);
  }
  void TearDown() override {
    Screen::SetSize(1920, 1080);
    Screen::SetDpi(160);
    Screen::SetSafeArea({0, 0, 1920, 1080});
  }
  void Attach(bool fill, double latency = 0) {
    NetworkConfig c;
    c.fill = fill;
    c.latencySeconds = latency;
    c.autoCloseSeconds = -1;
    AdNetwork::Attach(engine, c);
  }
};

TEST_F(AdWorld, PacingAllowsOneAttemptPerTwentySecondsOfGameTime) {
  // Each step advances game time, then asks for an interstitial; `forwarded` says whether the
  // facade tried the network (otherwise pacing refused and ran the callback at once).
  struct Step {
    double advance;
    bool forwarded;
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
  } cases[] = {
      {"the first attempt of a run is never refused", {{0, true}}},
      {"also late in a run", {{500, true}}},
      {"10 s after an attempt that found no ad", {{0, true}, {10, false}}},
      {"exactly 20 s is refused", {{0, true}, {20, false}}},
      {"20.01 s is allowed", {{0, true}, {20.01, true}}},
      {"a refusal does not restart the clock", {{0, true}, {15, false}, {5.01, true}}},
  };
  for (auto& c : cases) {
    Engine world;
    world.Frame(0);
    auto fake = std::make_unique<FakeAds>();
    FakeAds* f = fake.get();
    AdsMng mng(std::move(fake));
    int calls = 0, expectedShown = 0;
    for (auto& s : c.steps) {
      if (s.advance > 0) world.Frame(s.advance);
      int before = calls;
      mng.Func_Show_Interstitial([&] { ++calls; });
      EXPECT_EQ(calls, before + 1) << c.name << ": no ad is loaded, so the callback runs before the call returns";
      expectedShown += s.forwarded;
      EXPECT_EQ(f->shown, expectedShown) << c.name << " at game time " << world.Time();
    }
  }
}

TEST_F(AdWorld, APausedGameDoesNotAdvanceThePacingClock) {
  auto fake = std::make_unique<FakeAds>();
  FakeAds* f = fake.get();
  AdsMng mng(std::move(fake));
  mng.Func_Show_Interstitial(nullptr);
  engine.SetTimeScale(0);
  engine.Frame(60);  // a minute of real time, paused
  mng.Func_Show_Interstitial(nullptr);
  EXPECT_EQ(f->shown, 1);
  engine.SetTimeScale(1);
  engine.Frame(20.01);
  mng.Func_Show_Interstitial(nullptr);
  EXPECT_EQ(f->shown, 2);
}

TEST_F(AdWorld, TheTimeAnAdIsOnScreenDoesNotCountTowardsTheNextOne) {
  // A first start with fill: the start-up ad is read for a while, closed, and a menu button
  // pressed soon after. The gap is counted from the close, not from the attempt.
  struct Case {
    const char* name;
    double onScreen;    // seconds the first ad stays open
    double afterClose;  // seconds from its close to the next call
    bool forwarded;
  } cases[] = {
      {"read for 18 s, a button 3 s after the close", 18, 3, false},
      {"read for 18 s, a button 20 s after the close", 18, 20, false},
      {"read for 18 s, a button 20.01 s after the close", 18, 20.01, true},
      {"closed at once, a button 20.01 s later", 0, 20.01, true},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    Engine world;
    world.Frame(1);
    auto fake = std::make_unique<FakeAds>();
    FakeAds* f = fake.get();
    f->loaded = true;
    AdsMng mng(std::move(fake));
    int first = 0, second = 0;
    mng.Func_Show_Interstitial([&] { ++first; });
    if (c.onScreen > 0) world.Frame(c.onScreen);
    f->Close();
    ASSERT_EQ(first, 1);
    world.Frame(c.afterClose);
    mng.Func_Show_Interstitial([&] { ++second; });
    EXPECT_EQ(f->shown, c.forwarded ? 2 : 1);
    EXPECT_EQ(second, c.forwarded ? 0 : 1) << "a refused call goes on at once";
  }
}

TEST_F(AdWorld, WithALoadedAdTheCallbackWaitsForTheCloseAndRunsOnce) {
  auto fake = std::make_unique<FakeAds>();
  FakeAds* f = fake.get();
  f->loaded = true;
  AdsMng mng(std::move(fake));
  int calls = 0;
  mng.Func_Show_Interstitial([&] { ++calls; });
  EXPECT_EQ(calls, 0);
  f->Close();
  f->Close();
  EXPECT_EQ(calls, 1);
}

// The facade over the simulated network, as the game builds it.
TEST_F(AdWorld, TheNetworkOverlayHoldsTheCallbackUntilClosedAndShowsItsCloseButtonAfterTwoSeconds) {
  Attach(true, 0.5);
  EventCapture events;
  AdsMng mng(true);
  int calls = 0;
  EXPECT_FALSE(mng.Return_Inter_Ready());
  engine.Frame(0.5);
  ASSERT_TRUE(mng.Return_Inter_Ready());

  mng.Func_Show_Interstitial([&] { ++calls; });
  GameObject* overlay = engine.Find("AdsCanvas/Interstitial");
  ASSERT_NE(overlay, nullptr);
  GameObject* close = engine.Find("AdsCanvas/Interstitial/Close", true);
  ASSERT_NE(close, nullptr);
  EXPECT_FALSE(close->activeSelf());
  engine.Frame(1.9);
  EXPECT_FALSE(close->activeSelf()) << "the player cannot close it yet";
  EXPECT_EQ(calls, 0);
  engine.Frame(0.2);
  EXPECT_TRUE(close->activeSelf());
  EXPECT_TRUE(close->GetComponent<Button>()->Press());
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(AdNetwork::CloseInterstitial()) << "nothing left to close";
  engine.Frame(0.6);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(mng.Return_Inter_Ready()) << "the next ad loaded while the first was on screen";
  // (it loaded 0.5 s after the first opened, before the close)

  std::vector<std::string> actions;
  for (auto& l : events.Lines())
    if (l["ev"] == "ad" && l["kind"] == "interstitial") actions.push_back(l["action"]);
  EXPECT_EQ(actions, (std::vector<std::string>{"request", "loaded", "opening", "request", "loaded", "closed"}));
}

TEST_F(AdWorld, WithoutFillEveryCallbackRunsAtOnceAndBannersShowNothing) {
  Attach(false);
  AdsMng mng(true);
  engine.Frame(1);
  int calls = 0;
  mng.Func_Show_Interstitial([&] { ++calls; });
  EXPECT_EQ(calls, 1);
  mng.Func_Show_Banner();
  engine.Frame(0.1);
  EXPECT_EQ(engine.Find("AdsCanvas/Banner"), nullptr);
  EXPECT_FALSE(AdNetwork::InterstitialOnScreen());
}

TEST_F(AdWorld, ASecondAdCannotTakeOverTheCallbackOfTheOneOnScreen) {
  Attach(true);
  AdsMng mng(true);
  engine.Frame(0.1);
  int first = 0, second = 0;
  mng.Func_Show_Interstitial([&] { ++first; });
  engine.Frame(25);  // the player leaves the ad open; the next one has loaded meanwhile
  mng.Func_Show_Interstitial([&] { ++second; });
  EXPECT_EQ(second, 1);
  ASSERT_TRUE(AdNetwork::CloseInterstitial());
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);
}

TEST_F(AdWorld, TheMediumBannerStaysInsideTheSafeAreaNearTheRightEdge) {
  Screen::SetDpi(320);  // two pixels per density-independent unit: the banner is 640 px wide
  Attach(true);
  AdsMng mng(true);
  engine.Frame(0.1);
  struct Case {
    Vec2 pos;
    float left;  // screen pixels
  } cases[] = {{{100, 300}, 115}, {{1800, 300}, 1920 - 640}, {{1265, 300}, 1280}};
  for (auto& c : cases) {
    mng.Func_Show_Banner_Medium(c.pos);
    GameObject* strip = engine.Find("AdsCanvas/Banner 320x200");
    ASSERT_NE(strip, nullptr) << "placing the banner shows it";
    Rect r = strip->GetComponent<RectTransform>()->ScreenRect();
    EXPECT_NEAR(r.x, c.left, 0.5f) << c.pos.x;
    EXPECT_NEAR(r.width, 640, 0.5f);
  }
  mng.Func_Hide_Banner_Medium();
  EXPECT_FALSE(engine.Find("AdsCanvas/Banner 320x200", true)->activeSelf());
}

TEST_F(AdWorld, TheBottomBannerLoadsHiddenAndShowsOnRequest) {
  Attach(true);
  AdsMng mng(true);
  engine.Frame(0.1);
  EXPECT_EQ(engine.Find("AdsCanvas/Banner"), nullptr);
  mng.Func_Show_Banner();
  GameObject* strip = engine.Find("AdsCanvas/Banner");
  ASSERT_NE(strip, nullptr);
  Rect r = strip->GetComponent<RectTransform>()->ScreenRect();
  EXPECT_NEAR(r.y, 0, 0.5f);
  EXPECT_NEAR(r.Center().x, 960, 0.5f);
  mng.Func_Hide_Banner();
  EXPECT_FALSE(strip->activeSelf());
}

// A game canvas with one button of `size` at `pos` (canvas units from the screen's middle).
Button* GameButton(Engine& e, Vec2 pos, Vec2 size, int* clicks) {
  GameObject* canvas = e.Find("GameCanvas");
  if (!canvas) {
    canvas = e.CreateObject("GameCanvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
  }
  GameObject* go = e.CreateObject("Button", &canvas->transform());
  auto* rt = go->AddComponent<RectTransform>();
  rt->anchoredPosition = pos;
  rt->sizeDelta = size;
  auto* b = go->AddComponent<Button>();
  b->targetGraphic = go->AddComponent<Image>();
  b->onClick.AddListener([clicks] { ++*clicks; });
  return b;
}

TEST_F(AdWorld, AnInterstitialWaitsForAPressUnderWayWhichKeepsItsClick) {
  struct Case {
    const char* name;
    double held;   // seconds the finger stays down after the ad is asked for
    bool adShown;  // the ad opens after the release; past the limit the caller goes on without it
  } cases[] = {{"a tap", 0.2, true}, {"a finger resting on a control", 3.5, false}};
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    Attach(true);
    AdsMng mng(true);
    engine.Frame(0.1);
    int clicks = 0, calls = 0;
    Button* b = GameButton(engine, {}, {300, 120}, &clicks);
    const Vec2 at = b->GetComponent<RectTransform>()->ScreenRect().Center();
    EventSystem::PointerDown(0, at);
    mng.Func_Show_Interstitial([&] { ++calls; });
    for (double t = 0; t < c.held; t += 0.1) {
      engine.Frame(0.1);
      mng.Func_Update();
      EXPECT_FALSE(AdNetwork::InterstitialOnScreen()) << "never under the finger";
    }
    EXPECT_EQ(calls, c.adShown ? 0 : 1);
    EventSystem::PointerUp(0, at);
    EXPECT_EQ(clicks, 1) << "the press that began before the ad keeps its click";
    mng.Func_Update();
    EXPECT_EQ(AdNetwork::InterstitialOnScreen(), c.adShown);
    if (c.adShown) {
      AdNetwork::CloseInterstitial();
      EXPECT_EQ(calls, 1);
    } else {
      EXPECT_TRUE(mng.Return_Inter_Ready()) << "the ad is kept for a later turn";
    }
    EventSystem::Reset();
    engine.Destroy(engine.Find("GameCanvas"));
    engine.Frame(0);
  }
}

TEST_F(AdWorld, TheBottomBannerMovesOffAControlAndWaitsWhenNoPlaceIsFree) {
  Attach(true);
  AdsMng mng(true);
  engine.Frame(0.1);
  int clicks = 0;
  // Controls over the banner's places: its own at the bottom's middle, then the bottom corners.
  Button* middle = GameButton(engine, {0, -520}, {400, 40}, &clicks);
  mng.Func_Show_Banner();
  GameObject* strip = engine.Find("AdsCanvas/Banner");
  ASSERT_NE(strip, nullptr);
  EXPECT_NEAR(strip->GetComponent<RectTransform>()->ScreenRect().x, 0, 0.5f) << "to the bottom left";
  Button* left = GameButton(engine, {-860, -520}, {200, 40}, &clicks);
  mng.Func_Update();
  EXPECT_NEAR(strip->GetComponent<RectTransform>()->ScreenRect().x, 1600, 0.5f) << "to the bottom right";
  GameButton(engine, {860, -520}, {200, 40}, &clicks);
  GameButton(engine, {0, 520}, {400, 40}, &clicks);
  mng.Func_Update();
  EXPECT_FALSE(strip->activeSelf()) << "every place covers a control";
  left->gameObject().SetActive(false);
  middle->gameObject().SetActive(false);
  mng.Func_Update();
  EXPECT_TRUE(strip->activeSelf());
  EXPECT_NEAR(strip->GetComponent<RectTransform>()->ScreenRect().Center().x, 960, 0.5f) << "back in its own place";
  mng.Func_Hide_Banner();
  mng.Func_Update();
  EXPECT_FALSE(strip->activeSelf()) << "hidden by the screen, it stays hidden";
}

}  // namespace
