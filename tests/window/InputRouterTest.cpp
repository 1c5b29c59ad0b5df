// The window's input as the game receives it: keys ramp into DriverInput with their action
// edges, a script's inputs are left alone until a device is used, the mouse and fingers reach
// the UI (each finger its own pointer, never twice), the control used last wins, the mouse
// wheel scrolls lists, losing the focus lets go of everything, and a text field with the keyboard
// takes the window's text while its keys drive nothing.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>

#include "app/KeyboardDriving.h"
#include "app/window/InputRouter.h"
#include "platform/core/Engine.h"
#include "platform/input/DriverInput.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollRect.h"

using eng::DriverAction;
using eng::DriverInput;

namespace {

struct RouterFixture : ::testing::Test {
  eng::Engine engine;
  std::unique_ptr<app::InputRouter> router;
  eng::GameObject* button = nullptr;
  int clicks = 0;

  void SetUp() override {
    eng::Screen::SetSize(1920, 1080);
    eng::EventSystem::Reset();
    eng::Input::Reset();
    DriverInput::Reset();
    eng::Input::Attach(engine);
    router = std::make_unique<app::InputRouter>(app::WheelSettings::Defaults());
    router->SetScreen(1, 1920, 1080);
    auto* canvas = engine.CreateObject("Canvas");
    canvas->AddComponent<eng::RectTransform>();
    canvas->AddComponent<eng::Canvas>();
    button = Box("Engine", canvas, {-600, -300}, {200, 100});
    auto* img = button->AddComponent<eng::Image>();
    auto* b = button->AddComponent<eng::Button>();
    b->targetGraphic = img;
    b->onClick.AddListener([this] { ++clicks; });
    engine.Frame(1.0 / 60);
  }
  void TearDown() override {
    router.reset();
    DriverInput::Reset();
    eng::Input::Reset();
    eng::EventSystem::Reset();
  }
  eng::GameObject* Box(const char* name, eng::GameObject* parent, eng::Vec2 pos, eng::Vec2 size) {
    auto* go = engine.CreateObject(name, &parent->transform());
    auto* rt = go->AddComponent<eng::RectTransform>();
    rt->anchoredPosition = pos;
    rt->sizeDelta = size;
    return go;
  }
  void Key(SDL_Keycode k, bool down, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = k;
    e.key.repeat = repeat ? 1 : 0;
    router->Handle(e);
  }
  // A mouse button or its motion at a point of the screen (y up), as the window reports it (y down).
  void Mouse(Uint32 type, eng::Vec2 p, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.which = which;
      e.motion.x = int(p.x);
      e.motion.y = int(1080 - p.y);
    } else {
      e.button.which = which;
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = int(p.x);
      e.button.y = int(1080 - p.y);
    }
    router->Handle(e);
  }
  void Finger(Uint32 type, SDL_FingerID id, eng::Vec2 p) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = p.x / 1920;
    e.tfinger.y = 1 - p.y / 1080;
    router->Handle(e);
  }
  void Frames(int n, float dt = 0.01f) {
    for (int i = 0; i < n; ++i) {
      router->Update(dt);
      engine.Frame(dt);
    }
  }
  eng::Vec2 ButtonCentre() const { return button->GetComponent<eng::RectTransform>()->ScreenRect().Center(); }
};

TEST_F(RouterFixture, KeysRampIntoDriverInputAndActionsComeOnce) {
  Key(SDLK_w, true);
  Key(SDLK_RIGHT, true);
  Frames(10);
  EXPECT_NEAR(DriverInput::gas(), 10 * 0.01f / app::PedalRamps{}.gasDownSeconds, 1e-4f);
  EXPECT_NEAR(DriverInput::steer(), 10 * 0.01f / app::SteerRamps{}.steerSeconds, 1e-4f);
  EXPECT_TRUE(DriverInput::deviceActive());
  Key(SDLK_w, true, true);  // the keyboard's repeat changes nothing
  Key(SDLK_q, true);
  Key(SDLK_q, true, true);
  EXPECT_TRUE(DriverInput::TakeAction(DriverAction::IndicatorLeft));
  EXPECT_FALSE(DriverInput::TakeAction(DriverAction::IndicatorLeft));
  Key(SDLK_RETURN, true);
  Key(SDLK_ESCAPE, true);
  EXPECT_TRUE(DriverInput::TakeAction(DriverAction::Engine));
  EXPECT_TRUE(DriverInput::TakeAction(DriverAction::Pause));
  Key(SDLK_w, false);
  Key(SDLK_RIGHT, false);
  Key(SDLK_SPACE, true);
  DriverInput::SetVehicleSpeed(40);  // on the move, a wheel let go centres itself
  Frames(200);
  EXPECT_FLOAT_EQ(DriverInput::gas(), 0);
  EXPECT_FLOAT_EQ(DriverInput::steer(), 0);
  EXPECT_TRUE(DriverInput::handbrake());
  // Keys also reach the game's own key state.
  EXPECT_TRUE(eng::Input::GetKey(eng::Key::Space));
}

TEST_F(RouterFixture, AScriptsInputsHoldUntilADeviceIsUsed) {
  DriverInput::SetAnalog(0.7f, 0, 0.3f, false);
  DriverInput::SetDeviceActive(true);
  Frames(20);
  EXPECT_FLOAT_EQ(DriverInput::gas(), 0.7f);
  EXPECT_FLOAT_EQ(DriverInput::steer(), 0.3f);
  // A click on the screen does not take them away either, as long as no device drove.
  Mouse(SDL_MOUSEBUTTONDOWN, ButtonCentre());
  Mouse(SDL_MOUSEBUTTONUP, ButtonCentre());
  Frames(2);
  EXPECT_FLOAT_EQ(DriverInput::gas(), 0.7f);
  EXPECT_EQ(clicks, 1);
}

TEST_F(RouterFixture, TheControlUsedLastWins) {
  Key(SDLK_w, true);
  Frames(5);
  ASSERT_TRUE(DriverInput::deviceActive());
  // While a key is held, a tap on the screen leaves the keyboard driving.
  Mouse(SDL_MOUSEBUTTONDOWN, ButtonCentre());
  Mouse(SDL_MOUSEBUTTONUP, ButtonCentre());
  Frames(1);
  EXPECT_TRUE(DriverInput::deviceActive());
  EXPECT_GT(DriverInput::gas(), 0);
  // Idle, the next tap hands driving to the on-screen controls, and the gas is let go.
  Key(SDLK_w, false);
  Frames(100);
  Mouse(SDL_MOUSEBUTTONDOWN, ButtonCentre());
  Frames(1);
  EXPECT_FALSE(DriverInput::deviceActive());
  EXPECT_FLOAT_EQ(DriverInput::gas(), 0);
  Mouse(SDL_MOUSEBUTTONUP, ButtonCentre());
  // A key takes it back.
  Key(SDLK_s, true);
  Frames(3);
  EXPECT_TRUE(DriverInput::deviceActive());
  EXPECT_GT(DriverInput::brake(), 0);
}

TEST_F(RouterFixture, MouseAndFingersReachTheUiOnceEach) {
  const eng::Vec2 c = ButtonCentre();
  // A finger, and the mouse click SDL makes up from it: the button is pressed once.
  Finger(SDL_FINGERDOWN, 77, c);
  Mouse(SDL_MOUSEBUTTONDOWN, c, SDL_TOUCH_MOUSEID);
  Frames(1);
  ASSERT_EQ(eng::Input::touchCount(), 1);
  EXPECT_EQ(eng::Input::GetTouch(0).fingerId, 1);
  EXPECT_NEAR(eng::Input::GetTouch(0).position.y, c.y, 1.0f);
  Finger(SDL_FINGERUP, 77, c);
  Mouse(SDL_MOUSEBUTTONUP, c, SDL_TOUCH_MOUSEID);
  Frames(1);
  EXPECT_EQ(clicks, 1);
  // Two fingers at once are two pointers; the mouse is finger 0.
  Finger(SDL_FINGERDOWN, 5, {100, 100});
  Finger(SDL_FINGERDOWN, 9, {300, 100});
  Mouse(SDL_MOUSEBUTTONDOWN, {500, 500});
  Frames(1);
  std::vector<int> ids;
  for (auto& t : eng::Input::touches()) ids.push_back(t.fingerId);
  std::sort(ids.begin(), ids.end());
  EXPECT_EQ(ids, (std::vector<int>{0, 1, 2}));
  // Losing the focus lets go of every finger, the mouse and the keys.
  Key(SDLK_w, true);
  Frames(5);
  router->ReleaseAll();
  Frames(2);
  EXPECT_EQ(eng::Input::touchCount(), 0);
  EXPECT_FLOAT_EQ(DriverInput::gas(), 0);
  EXPECT_FALSE(eng::Input::GetKey(eng::Key::W));
}

TEST_F(RouterFixture, TheMouseWheelScrollsTheListUnderThePointer) {
  auto* canvas = engine.Find("Canvas");
  auto* view = Box("List", canvas, {400, 0}, {400, 300});
  view->AddComponent<eng::Image>();
  view->AddComponent<eng::RectMask>();
  auto* content = Box("Content", view, {}, {400, 1200});
  auto* crt = content->GetComponent<eng::RectTransform>();
  crt->SetAnchors({0, 1}, {1, 1}, {0.5f, 1});
  crt->sizeDelta = {0, 1200};
  auto* sr = view->AddComponent<eng::ScrollRect>();
  sr->content = crt;
  Frames(1);
  const float top = crt->anchoredPosition.y;
  SDL_Event e{};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.preciseY = -2;  // two notches towards the user: further down the list
  const eng::Vec2 at = view->GetComponent<eng::RectTransform>()->ScreenRect().Center();
  e.wheel.mouseX = int(at.x);
  e.wheel.mouseY = int(1080 - at.y);
  router->Handle(e);
  Frames(1);
  EXPECT_GT(crt->anchoredPosition.y, top + 100);
  // Scrolled far beyond the end, it stops at the end.
  e.wheel.preciseY = -100;
  router->Handle(e);
  Frames(1);
  EXPECT_NEAR(crt->anchoredPosition.y, top + 900, 1.0f);
  // Away from the list the wheel does nothing.
  e.wheel.preciseY = 5;
  e.wheel.mouseX = 10;
  e.wheel.mouseY = 10;
  router->Handle(e);
  Frames(1);
  EXPECT_NEAR(crt->anchoredPosition.y, top + 900, 1.0f);
}

}  // namespace

namespace {

TEST_F(RouterFixture, AFocusedTextFieldTakesTheWindowsTextAndItsKeysDriveNothing) {
  auto* canvas = engine.Find("Canvas");
  eng::GameObject* box = Box("Field", canvas, {0, 300}, {600, 100});
  box->AddComponent<eng::Image>();
  auto* field = box->AddComponent<eng::InputField>();
  engine.Frame(1.0 / 60);
  auto text = [this](const char* utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    std::snprintf(e.text.text, sizeof e.text.text, "%s", utf8);
    router->Handle(e);
  };
  text("w");  // no field has the keyboard: nothing is typed
  EXPECT_EQ(field->text(), "");

  const eng::Vec2 at = box->GetComponent<eng::RectTransform>()->ScreenRect().Center();
  Mouse(SDL_MOUSEBUTTONDOWN, at);
  Mouse(SDL_MOUSEBUTTONUP, at);
  ASSERT_EQ(eng::InputField::Focused(), field);
  Key(SDLK_w, true);  // a letter is text now, not gas
  text("t");
  text("ố");
  text("c đx");
  Key(SDLK_BACKSPACE, true);
  Key(SDLK_BACKSPACE, true, true);  // held: the key repeats
  text("độ");
  Frames(10);
  EXPECT_EQ(field->text(), "tốc độ");
  EXPECT_FLOAT_EQ(DriverInput::gas(), 0);
  EXPECT_FALSE(DriverInput::deviceActive());
  Key(SDLK_w, false);
  Key(SDLK_RETURN, true);  // Enter lets the field go, and starts no engine
  EXPECT_EQ(eng::InputField::Focused(), nullptr);
  EXPECT_FALSE(DriverInput::TakeAction(DriverAction::Engine));
  text("x");
  EXPECT_EQ(field->text(), "tốc độ");
}

}  // namespace
