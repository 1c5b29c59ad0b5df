// The UI kit the screens are built with: where its placements put a rectangle, which of its
// widgets take a finger, and the modal's dim and button row.
#include <gtest/gtest.h>

#include "platform/core/EventLog.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Screen.h"
#include "scenes/ui/Kit.h"
#include "scenes/ui/Wrap.h"

using namespace eng;
using namespace scenes::ui;

namespace {

struct Kit : ::testing::Test {
  Engine engine;
  GameObject* canvas = nullptr;
  void SetUp() override {
    Screen::SetSize(1920, 1080);
    EventSystem::Reset();
    canvas = MakeCanvas(engine, "Canvas");
  }
  void TearDown() override {
    Screen::SetSize(1920, 1080);
    EventSystem::Reset();
  }
  Transform& c() { return canvas->transform(); }
  static Rect RectOf(const Component* c) { return c->gameObject().GetComponent<RectTransform>()->CanvasRect(); }
  static void Tap(Vec2 canvasPoint) {
    // The canvas is the screen at 1920 x 1080.
    EventSystem::PointerDown(0, canvasPoint);
    EventSystem::PointerUp(0, canvasPoint);
  }
  Button* Counting(Button* b, int* clicks) {
    b->onClick.AddListener([clicks] { ++*clicks; });
    return b;
  }
};

TEST_F(Kit, AtPinsARectangleByTheSamePointOfItselfAndFillInsetsItFromEveryEdge) {
  struct Case {
    const char* what;
    Place place;
    Rect rect;
  } cases[] = {
      {"upper left corner", At(0, 1, 20, -15, 260, 110), {20, 1080 - 15 - 110, 260, 110}},
      {"lower right corner", At(1, 0, -25, 50, 170, 300), {1920 - 25 - 170, 50, 170, 300}},
      {"centre", At(0.5f, 0.5f, 0, 120, 620, 110), {960 - 310, 540 + 120 - 55, 620, 110}},
      {"middle of the top edge", At(0.5f, 1, 0, -135, 1100, 110), {960 - 550, 1080 - 135 - 110, 1100, 110}},
      {"inset", Fill(40, 30, 20, 140), {40, 30, 1920 - 60, 1080 - 170}},
      {"band along the top", {{0, 1}, {1, 1}, {0.5f, 1}, {}, {0, 140}}, {0, 940, 1920, 140}},
  };
  for (auto& k : cases) EXPECT_EQ(RectOf(Panel(c(), k.what, k.place, Color::White())), k.rect) << k.what;
}

TEST_F(Kit, WhatIsDrawnOnOrOverAButtonLetsTheFingerThroughToIt) {
  int text = 0, icon = 0, round = 0;
  Counting(TextButton(c(), "Text", At(0, 0, 100, 100, 400, 120), "BẮT ĐẦU"), &text);
  // A mark and a caption laid over the button from outside it, as the menu's sound button has.
  PictureBox(c(), "Mark", At(0, 0, 100, 100, 200, 120), "ui_mute_mark");
  Label(c(), "Caption", At(0, 0, 300, 100, 200, 120), "Âm thanh");
  Tap({200, 160});
  Tap({400, 160});
  Counting(IconButton(c(), "Icon", At(0, 0, 100, 400, 400, 120), "ui_play", "TIẾP TỤC"), &icon);
  Button* r =
      Counting(RoundButton(c(), "Round", At(0, 0, 700, 400, 120, 120), "ui_gear", "Cài đặt", theme::kBlue), &round);
  Tap(RectOf(canvas->transform().Find("Text/Label")->gameObject().GetComponent<Text>()).Center());
  Tap(RectOf(canvas->transform().Find("Icon/Icon")->gameObject().GetComponent<Image>()).Center());
  Tap(RectOf(canvas->transform().Find("Icon/Label")->gameObject().GetComponent<Text>()).Center());
  Tap(RectOf(r->transform().Find("Icon")->gameObject().GetComponent<Image>()).Center());
  EXPECT_EQ(text, 3);
  EXPECT_EQ(icon, 2);
  EXPECT_EQ(round, 1);
}

TEST_F(Kit, AModalDimTakesEveryTouchOutsideItsBoxAndItsRowSitsInsideTheBox) {
  int under = 0;
  Counting(TextButton(c(), "Under", At(0, 0, 20, 20, 200, 100), "MENU"), &under);
  for (size_t n : {1u, 2u, 3u}) {
    GameObject* panel = Node(c(), "Panel" + std::to_string(n), Fill());
    Modal m = MakeModal(*panel, {1100, 640}, theme::kWinModal);
    std::vector<RowButton> wanted{
        {"A", "THI LẠI", theme::kHudBlue}, {"B", "TIẾP TỤC", theme::kHudGreen}, {"C", "MENU", theme::kHudGrey}};
    wanted.resize(n);
    std::vector<Button*> row = ButtonRow(*m.box, wanted);
    ASSERT_EQ(row.size(), n);
    const Rect box = m.box->gameObject().GetComponent<RectTransform>()->CanvasRect();
    EXPECT_EQ(box, (Rect{960 - 550, 540 - 320, 1100, 640}));
    float left = box.x;
    for (Button* b : row) {
      const Rect r = RectOf(b);
      EXPECT_GT(r.x, left) << n << " buttons: side by side, none over another";
      EXPECT_LT(r.x + r.width, box.x + box.width) << n;
      EXPECT_GT(r.y, box.y) << n << ": inside the box, along its bottom";
      EXPECT_LT(r.y + r.height, box.y + box.height / 2) << n;
      left = r.x + r.width;
    }
    const float middle = (RectOf(row.front()).x + RectOf(row.back()).x + RectOf(row.back()).width) / 2;
    EXPECT_FLOAT_EQ(middle, 960) << n << " buttons: the row is centred";
    Tap({120, 70});
    EXPECT_EQ(under, 0) << "the dim keeps the button under the modal from being pressed";
    panel->SetActive(false);
  }
  Tap({120, 70});
  EXPECT_EQ(under, 1);
}

TEST_F(Kit, AScrollListsContentStartsAtTheTopOrTheLeftOfItsView) {
  ScrollList down = Scroll(c(), "Down", Fill(40, 30, 40, 170), false);
  ScrollList across = Scroll(c(), "Across", Fill(460, 30, 30, 164), true, "Cards");
  const Rect dv = RectOf(down.scroll), av = RectOf(across.scroll);
  const Rect dc = down.content->gameObject().GetComponent<RectTransform>()->CanvasRect();
  const Rect ac = across.content->gameObject().GetComponent<RectTransform>()->CanvasRect();
  EXPECT_EQ(dc.y + dc.height, dv.y + dv.height);
  EXPECT_EQ(dc.width, dv.width);
  EXPECT_EQ(ac.x, av.x);
  EXPECT_EQ(ac.height, av.height);
  EXPECT_EQ(across.content->gameObject().name(), "Cards");
  EXPECT_EQ(down.scroll->content.Get(), down.content->gameObject().GetComponent<RectTransform>());
}

TEST_F(Kit, ACanvasHoldsTheWholeReferenceAtEveryScreenShape) {
  // A band along the top and one along the bottom, 980 units apart in 1080: on a screen wider or
  // squarer than 16:9 they must not be pushed into each other, nor two side columns across.
  Image* top = Panel(c(), "Top", {{0, 1}, {1, 1}, {0.5f, 1}, {}, {0, 140}}, Color::White());
  Image* bottom = Panel(c(), "Bottom", At(0.5f, 0, 0, 60, 560, 130), Color::White());
  Image* left = Panel(c(), "Left", At(0, 0.5f, 40, 0, 900, 200), Color::White());
  Image* right = Panel(c(), "Right", At(1, 0.5f, -40, 0, 900, 200), Color::White());
  struct Case {
    int w, h;
    Vec2 canvas;  // its size in canvas units
  } cases[] = {
      {1920, 1080, {1920, 1080}},
      {1280, 720, {1920, 1080}},
      {2400, 1080, {2400, 1080}},
      {2340, 1080, {2340, 1080}},
      {915, 412, {915 * 1080.0f / 412, 1080}},
      {1024, 768, {1920, 1440}},
  };
  for (auto& k : cases) {
    SCOPED_TRACE(std::to_string(k.w) + "x" + std::to_string(k.h));
    Screen::SetSize(k.w, k.h);
    const Vec2 size = canvas->GetComponent<Canvas>()->Size();
    EXPECT_NEAR(size.x, k.canvas.x, 0.5f);
    EXPECT_NEAR(size.y, k.canvas.y, 0.5f);
    EXPECT_FALSE(RectOf(top).Overlaps(RectOf(bottom)));
    EXPECT_FALSE(RectOf(left).Overlaps(RectOf(right)));
    const Rect t = top->rectTransform()->ScreenRect();
    EXPECT_NEAR(t.y + t.height, k.h, 0.5f) << "the canvas covers the screen";
  }
}

TEST_F(Kit, TheTemplateShelfIsOneInactiveRootAndAMissingPictureIsLogged) {
  Transform& shelf = TemplateShelf(engine);
  EXPECT_EQ(&TemplateShelf(engine), &shelf);
  EXPECT_FALSE(shelf.gameObject().activeSelf());
  EventCapture log;
  Image* none = PictureBox(c(), "Missing", At(0.5f, 0.5f, 0, 0, 100, 100), "no_such_picture");
  EXPECT_FALSE(none->sprite);
  ASSERT_FALSE(log.Lines().empty());
  EXPECT_NE(log.Lines().back().dump().find("no_such_picture"), std::string::npos);
}

TEST(UiWrap, LinesBreakAtSpacesToFitAndBulletsKeepTheirIndent) {
  struct Case {
    const char* text;
    float size, width;
    const char* wrapped;
  } cases[] = {
      {"một hai ba bốn năm", 10, 50, "một hai\nba bốn\nnăm"},  // 8 letters a line
      {"ngắn", 40, 1000, "ngắn"},
      {"• Dừng xe trong khu vực dừng", 10, 90, "• Dừng xe trong\n   khu vực dừng"},
      {"dòng một\ndòng hai", 10, 600, "dòng một\ndòng hai"},
      {"quá-dài-không-có-chỗ-ngắt", 10, 60, "quá-dài-không-có-chỗ-ngắt"},
  };
  for (auto& c : cases) EXPECT_EQ(Wrap(c.text, c.size, c.width), c.wrapped) << c.text;
}

}  // namespace
