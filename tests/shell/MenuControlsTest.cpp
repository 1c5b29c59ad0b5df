// The menu's smaller controls on small fixtures: the turntable under the finger, the list
// scrolling buttons, the course item highlight, and the store links of the build settings.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/EventLog.h"
#include "platform/core/Settings.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"
#include "shell/GameManager.h"
#include "shell/RotateCarDriving.h"
#include "shell/StartSceneScript.h"
#include "shell/StoreLinks.h"

using namespace eng;

namespace {

struct TurntableFixture : ::testing::Test {
  Engine engine;
  RotateCarDriving* spin = nullptr;
  void SetUp() override {
    Screen::SetSize(1920, 1080);
    Input::Reset();
    Input::Attach(engine);
    GameObject* canvas = engine.CreateObject("Canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
    GameObject* area = engine.CreateObject("Area", &canvas->transform());
    auto* rt = area->AddComponent<RectTransform>();
    rt->sizeDelta = {800, 600};  // screen x 560..1360, y 240..840
    GameObject* table = engine.CreateObject("Turntable");
    spin = table->AddComponent<RotateCarDriving>();
    spin->m_rect = rt;
    spin->m_speedRotate = 12;
  }
  void TearDown() override { Input::Reset(); }
  void Frame() { engine.Frame(0.02); }
  float Yaw() const { return spin->transform().eulerAngles().y; }
};

TEST_F(TurntableFixture, AFingerDraggedInsideTheAreaTurnsTheTableByItsMovement) {
  Input::TouchDown(0, {900, 500});
  Frame();
  Input::TouchMove(0, {1000, 500});
  Frame();
  EXPECT_NEAR(Yaw(), 100 * 0.02f * 12, 1e-3);
  EXPECT_FLOAT_EQ(spin->InputVector().x, 1);
  Input::TouchMove(0, {900, 500});  // back again: the heading stays within -180 to 180
  Frame();
  Input::TouchMove(0, {600, 500});
  Frame();
  EXPECT_NEAR(DeltaAngle(Yaw(), -300 * 0.02f * 12), 0, 1e-3);
  Frame();  // the finger rests
  EXPECT_EQ(spin->InputVector().x, 0);
  EXPECT_EQ(spin->InputVector().y, 0);
}

TEST_F(TurntableFixture, OnlyTouchesInsideTheAreaCountAndTiltIsRemoved) {
  spin->transform().SetEulerAngles({10, 30, 5});
  Input::TouchDown(0, {100, 500});  // begins outside
  Frame();
  Input::TouchMove(0, {300, 500});
  Frame();
  EXPECT_NEAR(spin->transform().eulerAngles().x, 10, 1e-3) << "untouched while outside";
  Input::TouchMove(0, {700, 500});  // now inside, wherever it began
  Frame();
  Vec3 e = spin->transform().eulerAngles();
  EXPECT_NEAR(e.x, 0, 1e-3);
  EXPECT_NEAR(e.z, 0, 1e-3);
  EXPECT_GT(DeltaAngle(30, e.y), 0) << "turned to the right";
}

TEST_F(TurntableFixture, AFingerOnAPanelOverTheAreaLeavesTheTableAlone) {
  GameObject* panel = engine.CreateObject("Panel", &engine.Find("Canvas")->transform());
  auto* rt = panel->AddComponent<RectTransform>();
  rt->sizeDelta = {200, 200};  // screen x 860..1060, y 440..640, inside the area
  auto* image = panel->AddComponent<Image>();
  Input::TouchDown(0, {900, 500});
  Frame();
  Input::TouchMove(0, {1000, 500});
  Frame();
  EXPECT_EQ(Yaw(), 0) << "the drag belongs to the panel";
  image->raycastTarget = false;  // a picture that takes no hits does not stand in the way
  Input::TouchMove(0, {900, 500});
  Frame();
  EXPECT_NE(Yaw(), 0);
}

TEST(MenuLists, TheScrollButtonsMoveTwoHundredAndStopAtTheEnds) {
  Engine engine;
  GameObject* menuObject = engine.CreateObject("Menu");
  auto* menu = menuObject->AddComponent<StartSceneScript>();
  auto* list = engine.CreateObject("List")->AddComponent<RectTransform>();
  struct Case {
    float from;
    bool left;
    float to;
  } cases[] = {{-100, true, 0},       {0, true, 0},          {-400, true, -200},
               {-1200, false, -1250}, {-1250, false, -1250}, {0, false, -200}};
  for (auto& c : cases) {
    list->anchoredPosition = {c.from, 33};
    if (c.left)
      menu->Click_Button_LeftChooseCar(list);
    else
      menu->Click_Button_RightChooseCar(list);
    EXPECT_FLOAT_EQ(list->anchoredPosition.x, c.to) << c.from << (c.left ? " left" : " right");
    EXPECT_FLOAT_EQ(list->anchoredPosition.y, 33);
  }
  list->anchoredPosition = {0, 0};
  for (int i = 0; i < 7; ++i) menu->Click_Button_RightChooseCar(list);
  EXPECT_FLOAT_EQ(list->anchoredPosition.x, -1250) << "the end stop after seven steps";
}

TEST(MenuLists, ACourseItemIsHighlightedAmongItsSiblings) {
  Engine engine;
  auto* menu = engine.CreateObject("Menu")->AddComponent<StartSceneScript>();
  GameObject* list = engine.CreateObject("List");
  std::vector<GameObject*> borders;
  std::vector<Text*> names;
  for (int i = 0; i < 3; ++i) {
    GameObject* item = engine.CreateObject("Item" + std::to_string(i), &list->transform());
    borders.push_back(engine.CreateObject("BorDer", &item->transform()));
    names.push_back(engine.CreateObject("NameText", &item->transform())->AddComponent<Text>());
  }
  menu->Click_Button_Select_Path_DiaHinh(&list->transform().GetChild(0)->gameObject().transform());
  menu->Click_Button_Select_Path_DiaHinh(&list->transform().GetChild(2)->gameObject().transform());
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(borders[size_t(i)]->activeSelf(), i == 2) << i;
    EXPECT_EQ(names[size_t(i)]->color, i == 2 ? Color::Black() : Color::White()) << i;
  }
}

struct StoreLinksFixture : ::testing::Test {
  std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("dodare-storelinks-" + std::to_string(::getpid()) + ".json");
  void TearDown() override {
    std::filesystem::remove(file);
    Settings::Clear();
  }
  void Load(const char* text) {
    std::filesystem::remove(file);
    if (text) std::ofstream(file) << text;
    Settings::Load(file);
  }
};

TEST_F(StoreLinksFixture, TheLinksComeFromTheSettingsOrFallBackToTheBuiltInOnes) {
  struct Case {
    const char* settings;  // nullptr: no file
    std::string app, theory;
  } cases[] = {
      {R"({"app_info": {"store_link": "market://details?id=a.b"}, "store_links": {"theory_app": "https://x.example/t"}})",
       "market://details?id=a.b", "https://x.example/t"},
      {nullptr, StoreLinks::kDefaultApp, StoreLinks::kDefaultTheory},
      {"{ not json", StoreLinks::kDefaultApp, StoreLinks::kDefaultTheory},
      {R"({"app_info": {"store_link": 5}, "store_links": {"theory_app": ""}})", StoreLinks::kDefaultApp,
       StoreLinks::kDefaultTheory},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.settings ? c.settings : "(no file)");
    Load(c.settings);
    EXPECT_EQ(StoreLinks::App(), c.app);
    EXPECT_EQ(StoreLinks::Theory(), c.theory);
  }
}

TEST_F(StoreLinksFixture, ALinkThatIsNoStoreOrWebAddressIsNeverOpened) {
  Load(
      R"({"app_info": {"store_link": "file:///etc/passwd"}, "store_links": {"theory_app": "https://ok.example/; rm -rf ~"}})");
  Engine engine;
  auto* menu = engine.CreateObject("Menu")->AddComponent<StartSceneScript>();
  bool opened = false;
  Application::SetOpener([&](const std::string&) { return opened = true; });
  EventCapture capture;
  menu->Click_Button_Rate();
  menu->Click_Button_HocLiThuyet();
  Application::SetOpener({});
  EXPECT_FALSE(opened);
  int refused = 0;
  for (auto& l : capture.Lines())
    if (l["ev"] == "url" && l["opened"] == false) ++refused;
  EXPECT_EQ(refused, 2);
}

}  // namespace
