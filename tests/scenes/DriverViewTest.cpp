// What the driver's seat shows besides the road ahead: the inside and door mirrors, each a camera
// drawing into its own slot of the HUD, on any screen shape and clear of every control.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/Runner.h"
#include "history/ReplayControls.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ModelObject.h"
#include "platform/render/ViewportOnUi.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "road/SingleLightSign.h"
#include "shell/GameManager.h"
#include "shell/SceneManger.h"

using namespace eng;

namespace {

// Whether the segment from a to b (its ends left out) passes through a triangle of the mesh drawn
// by `r` that turns its face to a (the other side is not drawn).
bool Blocks(const MeshRenderer& r, Vec3 a, Vec3 b) {
  const Mesh& m = *r.mesh;
  const Transform& t = r.transform();
  const Vec3 d = b - a;
  for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    const Vec3 n = m.normals[m.indices[i]] + m.normals[m.indices[i + 1]] + m.normals[m.indices[i + 2]];
    if (Vec3::Dot(d, t.TransformDirection(n)) >= 0) continue;
    const Vec3 p0 = t.TransformPoint(m.positions[m.indices[i]]);
    const Vec3 e1 = t.TransformPoint(m.positions[m.indices[i + 1]]) - p0;
    const Vec3 e2 = t.TransformPoint(m.positions[m.indices[i + 2]]) - p0;
    const Vec3 h = Vec3::Cross(d, e2);
    const float det = Vec3::Dot(e1, h);
    if (std::fabs(det) < 1e-12f) continue;
    const Vec3 s = a - p0;
    const float u = Vec3::Dot(s, h) / det;
    if (u < 0 || u > 1) continue;
    const Vec3 q = Vec3::Cross(s, e1);
    const float v = Vec3::Dot(d, q) / det;
    if (v < 0 || u + v > 1) continue;
    const float along = Vec3::Dot(e2, q) / det;
    if (along > 1e-3f && along < 1 - 1e-3f) return true;
  }
  return false;
}

// Where a point falls in a camera's picture, from -1 to 1 across and up; false behind the eye.
bool Project(const Camera& c, float aspect, Vec3 p, Vec2& out) {
  const Vec3 v = c.transform().rotation().Inverse() * (p - c.transform().position());
  if (v.z <= c.nearClip) return false;
  const float tanHalf = std::tan(c.fieldOfView * 0.5f * kDeg2Rad);
  out = {v.x / (v.z * tanHalf * aspect), v.y / (v.z * tanHalf)};
  return true;
}

struct Seat : ::testing::Test {
  std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("dodare-driver-view-" + std::to_string(::getpid()));
  std::unique_ptr<app::Runner> runner;
  void TearDown() override {
    runner.reset();
    Prefs::OpenInMemory();
    std::filesystem::remove_all(dir);
  }
  // The scene at `index` at a screen of w x h, its vehicle seen from the driver's seat.
  void Sit(int w, int h, int index, bool truck) {
    runner.reset();
    std::filesystem::remove_all(dir);
    runner = std::make_unique<app::Runner>(
        app::RunnerOptions{.dataDir = dir.string(), .seed = 3, .screenWidth = w, .screenHeight = h});
    runner->Start();
    Prefs::SetInt(truck ? "Truck1" : "Car1", 0);  // the exercise's first-play help seen
    GameManager::Instance()->m_isTruck = truck;
    GameManager::Instance()->m_PathSelect = 1;
    runner->engine().LoadSceneNow(index);
    runner->Frames(90);  // the vehicle settled on its springs
    SceneManger* scm = SceneManger::Instance();
    ASSERT_NE(scm, nullptr);
    for (int k = 0; k < 5 && !scm->m_camera1->activeInHierarchy(); ++k) scm->ChangeCamera();
    runner->Frames(1);
  }
  RectTransform* Slot(const char* name) {
    GameObject* go = runner->engine().Find(std::string("HUD/Mirror/") + name);
    return go ? go->GetComponent<RectTransform>() : nullptr;
  }
};

TEST_F(Seat, EachMirrorDrawsIntoItsSlotClearOfTheControlsAndPanelsOnEveryScreenShape) {
  struct Shape {
    int w, h;
  } shapes[] = {{1920, 1080}, {1280, 720}, {2160, 1080}, {2400, 1080}, {1024, 768}};
  struct Scene {
    const char* name;
    int index;
    bool truck;
    const char* vehicle;
  } scenes[] = {{"car course", 2, false, "Car"}, {"truck course", 4, true, "Truck"}, {"road", 6, false, "Car"}};
  // What stays on the screen over the drive (the driving controls are checked one by one), and the
  // examiner's passing messages, which the door mirrors leave room for on a 16:9 screen.
  const char* panels[] = {"ScorePanel", "TimePanel", "DistancePanel", "LightIndicator", "SeatBeltDisplay"};
  const char* messages[] = {"ErrorPanel", "InfoPanel", "MessageBox", "TurnArrow"};
  const char* slots[] = {"Inside", "Left", "Right"};
  const char* cameras[] = {"Mirror", "MirrorLeft", "MirrorRight"};
  for (const Shape& s : shapes)
    for (const Scene& sc : scenes) {
      SCOPED_TRACE(std::string(sc.name) + " at " + std::to_string(s.w) + "x" + std::to_string(s.h));
      Sit(s.w, s.h, sc.index, sc.truck);
      std::vector<GameObject*> covered;
      for (Button* b : runner->engine().FindObjectsOfType<Button>())
        if (b->gameObject().activeInHierarchy()) covered.push_back(&b->gameObject());
      if (GameObject* controls = runner->engine().Find("HUD/Controls"))
        for (Transform* c : controls->transform().children()) covered.push_back(&c->gameObject());
      for (const char* p : panels)
        if (GameObject* panel = runner->engine().Find(std::string("HUD/") + p, true)) covered.push_back(panel);
      for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(slots[k]);
        RectTransform* slot = Slot(slots[k]);
        ASSERT_NE(slot, nullptr);
        ASSERT_TRUE(slot->gameObject().activeInHierarchy()) << "shown with the driver's view";
        GameObject* camObj = runner->engine().Find(std::string(sc.vehicle) + "/View1/" + cameras[k]);
        ASSERT_NE(camObj, nullptr);
        auto* cam = camObj->GetComponent<Camera>();
        EXPECT_TRUE(cam->isActiveAndEnabled());
        EXPECT_TRUE(cam->mirror);
        const Rect r = slot->ScreenRect();
        EXPECT_NEAR(cam->viewport.x, r.x / float(s.w), 1e-4f);
        EXPECT_NEAR(cam->viewport.y, r.y / float(s.h), 1e-4f);
        EXPECT_NEAR(cam->viewport.width, r.width / float(s.w), 1e-4f);
        EXPECT_NEAR(cam->viewport.height, r.height / float(s.h), 1e-4f);
        EXPECT_GE(r.x, 0);
        EXPECT_LE(r.x + r.width, float(s.w) + 0.5f) << "on the screen";
        for (GameObject* go : covered)
          if (auto* rt = go->GetComponent<RectTransform>()) EXPECT_FALSE(rt->ScreenRect().Overlaps(r)) << go->Path();
        if (k > 0 && s.w * 9 == s.h * 16)
          for (const char* m : messages)
            if (GameObject* panel = runner->engine().Find(std::string("HUD/") + m, true))
              EXPECT_FALSE(panel->GetComponent<RectTransform>()->ScreenRect().Overlaps(r)) << m;
      }
    }
}

TEST_F(Seat, TheDialsScaleIsInTheDriversSightOverTheDashboardAndClearOfTheControls) {
  for (bool truck : {false, true}) {
    const std::string vehicle = truck ? "Truck" : "Car";
    SCOPED_TRACE(vehicle);
    Sit(1920, 1080, truck ? 4 : 2, truck);
    GameObject* model = runner->engine().Find(vehicle + "/Model");
    ASSERT_NE(model, nullptr);
    Transform* dialPart = FindPart(model->transform(), "Dial");
    ASSERT_NE(dialPart, nullptr) << "the model is there";
    auto* dial = dialPart->gameObject().GetComponent<MeshRenderer>();
    std::vector<MeshRenderer*> cabin;
    for (const char* part : {"Interior", "SteeringWheel", "Body"})
      if (Transform* t = FindPart(model->transform(), part))
        cabin.push_back(t->gameObject().GetComponent<MeshRenderer>());
    ASSERT_EQ(cabin.size(), 3u);
    auto* eye = runner->engine().Find(vehicle + "/View1")->GetComponent<Camera>();
    const Vec3 at = eye->transform().position();
    // The rim's upper half carries the scale's middle, 60 to 160 km/h; the steering wheel's rim
    // may hide the bottom, as in a real car.
    int seen = 0;
    for (Vec3 rim : dial->mesh->positions) {
      if (rim.y < 0) continue;
      // The rim and the figures just inside it.
      for (float k : {1.0f, 0.75f}) {
        const Vec3 p = dial->transform().TransformPoint(rim * k);
        Vec2 s;
        ASSERT_TRUE(Project(*eye, 16.0f / 9, p, s));
        EXPECT_LT(std::fabs(s.x), 1);
        EXPECT_LT(std::fabs(s.y), 1) << "in the picture";
        for (MeshRenderer* r : cabin)
          EXPECT_FALSE(Blocks(*r, at, p)) << r->gameObject().name() << " stands between the eye and the scale at ("
                                          << rim.x * k << ", " << rim.y * k << ")";
        ++seen;
      }
    }
    EXPECT_GT(seen, 5);
    Vec2 c;
    ASSERT_TRUE(Project(*eye, 16.0f / 9, dial->transform().position(), c));
    const Vec2 px{(c.x + 1) / 2 * 1920, (c.y + 1) / 2 * 1080};
    for (Button* b : runner->engine().FindObjectsOfType<Button>())
      if (b->gameObject().activeInHierarchy())
        EXPECT_FALSE(b->gameObject().GetComponent<RectTransform>()->ScreenRect().Contains(px))
            << b->gameObject().Path();
    for (Transform* control : runner->engine().Find("HUD/Controls")->transform().children())
      EXPECT_FALSE(control->gameObject().GetComponent<RectTransform>()->ScreenRect().Contains(px))
          << control->gameObject().Path();
  }
}

TEST_F(Seat, AtEveryStopLineTheDriverSeesALightOfItsHeadFromTheSeatAndFromBehind) {
  for (bool truck : {false, true}) {
    const std::string vehicle = truck ? "Truck" : "Car";
    SCOPED_TRACE(vehicle);
    Sit(1920, 1080, 6, truck);
    Transform& car = runner->engine().Find(vehicle)->transform();
    const float bumper = runner->engine().Find(vehicle + "/FrontSensor")->transform().localPosition().z;
    const char* views[] = {"View1", "View2"};  // the driver's seat, the chase view
    std::vector<MeshRenderer*> body;
    for (const char* part : {"Interior", "SteeringWheel", "Body"})
      if (Transform* t = FindPart(runner->engine().Find(vehicle + "/Model")->transform(), part))
        body.push_back(t->gameObject().GetComponent<MeshRenderer>());
    // What lies over the driver's picture.
    std::vector<Rect> hud;
    for (Button* b : runner->engine().FindObjectsOfType<Button>())
      if (b->gameObject().activeInHierarchy())
        hud.push_back(b->gameObject().GetComponent<RectTransform>()->ScreenRect());
    for (const char* slot : {"Inside", "Left", "Right"}) hud.push_back(Slot(slot)->ScreenRect());
    for (Transform* c : runner->engine().Find("HUD/Controls")->transform().children())
      hud.push_back(c->gameObject().GetComponent<RectTransform>()->ScreenRect());
    int lines = 0;
    for (SingleLightSign* head : runner->engine().FindObjectsOfType<SingleLightSign>()) {
      Transform* line = head->transform().Find("StopLine");
      ASSERT_NE(line, nullptr);
      SCOPED_TRACE(head->gameObject().Path());
      ++lines;
      // The car in the approach's lane, its bumper at the line.
      car.SetRotation(line->rotation());
      const Vec3 at = line->position() - line->forward() * bumper;
      car.SetPosition({at.x, 0, at.z});
      std::vector<std::pair<const MeshRenderer*, const MeshRenderer*>> heads{
          {head->m_Renderer_Red.Get(), head->m_Renderer_Green.Get()}};
      for (const SingleLightSign::Lamps& r : head->repeaters) heads.push_back({r.red.Get(), r.green.Get()});
      for (const char* view : views) {
        SCOPED_TRACE(view);
        const Camera* eye = runner->engine().Find(vehicle + "/" + view, true)->GetComponent<Camera>();
        bool seen = false;
        for (auto [top, bottom] : heads) {
          ASSERT_TRUE(top && bottom);
          bool all = true;
          for (const MeshRenderer* lamp : {top, bottom}) {
            const Vec3 p = lamp->transform().position();
            Vec2 s;
            all = all && Project(*eye, 16.0f / 9, p, s) && std::fabs(s.x) < 0.95f && std::fabs(s.y) < 0.95f;
            for (MeshRenderer* part : body) all = all && !Blocks(*part, eye->transform().position(), p);
            const Vec2 px{(s.x + 1) / 2 * 1920, (s.y + 1) / 2 * 1080};
            if (std::string(view) == "View1")
              for (const Rect& r : hud) all = all && !r.Contains(px);
          }
          seen = seen || all;
        }
        EXPECT_TRUE(seen) << "neither the head nor a repeater is in sight";
      }
    }
    EXPECT_GE(lines, 16) << "every approach of the town's junctions";
  }
}

TEST_F(Seat, TheMirrorsDrawNothingOutsideTheDriversView) {
  Sit(1920, 1080, 6, false);
  SceneManger::Instance()->ChangeCamera();  // on to the chase view
  runner->Frames(1);
  for (const char* cam : {"Mirror", "MirrorLeft", "MirrorRight"}) {
    GameObject* go = runner->engine().Find(std::string("Car/View1/") + cam, true);
    ASSERT_NE(go, nullptr) << cam;
    EXPECT_FALSE(go->GetComponent<Camera>()->isActiveAndEnabled()) << cam;
  }
  EXPECT_FALSE(runner->engine().Find("HUD/Mirror", true)->activeInHierarchy());
}

// The replay of a run cycles the vehicle's views; the mirrors come with the driver's, the first.
TEST(ReplayMirrors, TheMirrorsShowOnlyWithTheFirstView) {
  Prefs::OpenInMemory();
  Engine engine;
  history::ReplayControls* controls = nullptr;
  GameObject* views[3] = {};
  GameObject* mirrors = nullptr;
  engine.Build([&] {
    for (int i = 0; i < 3; ++i) {
      views[i] = engine.CreateObject("View" + std::to_string(i + 1));
      views[i]->SetActive(i == 1);  // a replay opens in the chase view
    }
    mirrors = engine.CreateObject("Mirror");
    controls = engine.CreateObject("ReplayHUD")->AddComponent<history::ReplayControls>();
    for (GameObject* v : views) controls->views.emplace_back(v);
    controls->mirrors = mirrors;
  });
  engine.Frame(1.0 / 60);
  EXPECT_FALSE(mirrors->activeSelf());
  const bool driver[] = {false, true, false, false};  // on to the third view, the first, the second, the third
  for (bool d : driver) {
    controls->Click_Btn_Camera();
    EXPECT_EQ(views[0]->activeSelf(), d);
    EXPECT_EQ(mirrors->activeSelf(), d);
  }
}

// The slot's rectangle, in fractions of the screen, whatever its shape; no picture while the slot
// is hidden or gone.
TEST(ViewportOnUi, TheCameraTakesItsSlotsRectangleAndDrawsNothingWithoutIt) {
  Prefs::OpenInMemory();
  Engine engine;
  Camera* cam = nullptr;
  RectTransform* slot = nullptr;
  ViewportOnUi* follow = nullptr;
  engine.Build([&] {
    GameObject* canvas = engine.CreateObject("Canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
    slot = engine.CreateObject("Slot", &canvas->transform())->AddComponent<RectTransform>();
    slot->anchorMin = slot->anchorMax = slot->pivot = {1, 0.5f};  // at the right edge, half way up
    slot->anchoredPosition = {-20, 0};
    slot->sizeDelta = {320, 180};
    GameObject* eye = engine.CreateObject("Eye");
    cam = eye->AddComponent<Camera>();
    follow = eye->AddComponent<ViewportOnUi>();
    follow->slot = slot;
  });
  struct Case {
    int w, h;
  } cases[] = {{1920, 1080}, {2400, 1080}, {1024, 768}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    Screen::SetSize(c.w, c.h);
    engine.Frame(1.0 / 60);
    const Rect r = slot->ScreenRect();
    EXPECT_TRUE(cam->enabled());
    EXPECT_NEAR(cam->viewport.x + cam->viewport.width, (r.x + r.width) / float(c.w), 1e-5f);
    EXPECT_NEAR(cam->viewport.x + cam->viewport.width, 1 - 20 * (r.width / 320) / float(c.w), 1e-4f)
        << "20 canvas units from the right edge";
    EXPECT_NEAR(cam->viewport.y + cam->viewport.height / 2, 0.5f, 1e-4f);
    EXPECT_NEAR(cam->viewport.width / cam->viewport.height * float(c.w) / float(c.h), 320.0f / 180, 1e-3f)
        << "the slot's own shape, not stretched with the screen";
  }
  slot->gameObject().SetActive(false);
  engine.Frame(1.0 / 60);
  EXPECT_FALSE(cam->enabled()) << "hidden slot";
  slot->gameObject().SetActive(true);
  engine.Frame(1.0 / 60);
  EXPECT_TRUE(cam->enabled());
  engine.Destroy(&slot->gameObject());
  engine.Frame(1.0 / 60);
  engine.Frame(1.0 / 60);
  EXPECT_FALSE(cam->enabled()) << "slot gone";
  Screen::SetSize(1920, 1080);
}

}  // namespace
