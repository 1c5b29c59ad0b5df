// Templates, scenes and persistent objects.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/EventLog.h"
#include "platform/core/SceneList.h"
#include "platform/render/Camera.h"

using namespace eng;

namespace {

class Panel : public Behaviour {
 public:
  Ref<GameObject> closeButton;  // inside the template: must point to the copy's button
  Ref<GameObject> outside;      // outside the template: must stay
  std::vector<Ref<GameObject>> items;
  int awakes = 0;
  void Awake() override { ++awakes; }
};

TEST(Templates, InstantiateCopiesTheSubtreeAndRedirectsInnerReferences) {
  Engine engine;
  GameObject* canvas = engine.CreateObject("Canvas");
  GameObject* world = engine.CreateObject("World");
  GameObject* tmpl = engine.CreateObject("PanelTemplate", &canvas->transform());
  tmpl->SetActive(false);
  GameObject* button = engine.CreateObject("Close", &tmpl->transform());
  GameObject* item = engine.CreateObject("Item", &tmpl->transform());
  button->SetTag("Button");
  button->transform().SetLocalPosition({3, 4, 0});
  auto* p = tmpl->AddComponent<Panel>();
  p->closeButton = button;
  p->outside = world;
  p->items = {item, world};

  GameObject* copy = engine.Instantiate(*tmpl, &canvas->transform());
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, tmpl);
  EXPECT_EQ(copy->name(), "PanelTemplate");
  EXPECT_FALSE(copy->activeSelf()) << "the copy keeps the template's active flag";
  auto* cp = copy->GetComponent<Panel>();
  ASSERT_NE(cp, nullptr);
  EXPECT_EQ(cp->awakes, 0) << "an inactive copy does not awaken";
  GameObject* copiedButton = &copy->transform().Find("Close")->gameObject();
  EXPECT_NE(copiedButton, button);
  EXPECT_TRUE(cp->closeButton == Ref<GameObject>(copiedButton));
  EXPECT_EQ(copiedButton->tag(), "Button");
  EXPECT_EQ(copiedButton->transform().localPosition(), (Vec3{3, 4, 0}));
  EXPECT_TRUE(cp->outside == Ref<GameObject>(world));
  EXPECT_TRUE(cp->items[0] == Ref<GameObject>(copy->transform().Find("Item")->gameObject()));
  EXPECT_TRUE(cp->items[1] == Ref<GameObject>(world));
  EXPECT_EQ(copy->transform().parent(), &canvas->transform());
  copy->SetActive(true);
  EXPECT_EQ(cp->awakes, 1);
  EXPECT_EQ(p->awakes, 0) << "the template itself stays asleep";
}

TEST(Templates, AnActiveCopyAwakensAtOnceAndDestroyingItLeavesTheTemplate) {
  Engine engine;
  GameObject* tmpl = engine.CreateObject("T");
  tmpl->SetActive(false);
  tmpl->AddComponent<Panel>();
  GameObject* copy = engine.Instantiate(*tmpl);
  copy->SetActive(true);
  EXPECT_EQ(copy->GetComponent<Panel>()->awakes, 1);
  engine.Destroy(copy);
  engine.Frame(0.016);
  EXPECT_NE(engine.Find("T", true), nullptr);
}

class Counter : public Behaviour {
 public:
  static inline int live = 0;
  void Awake() override { ++live; }
  void OnDestroy() override { --live; }
};

struct SceneFixture : ::testing::Test {
  Engine engine;
  void SetUp() override {
    Counter::live = 0;
    engine.Scenes().Register(0, "menu", [](Engine& e) {
      auto* keep = e.CreateObject("Keeper");
      keep->AddComponent<Counter>();
      e.DontDestroyOnLoad(keep);
      e.CreateObject("MenuCanvas")->AddComponent<Counter>();
    });
    engine.Scenes().Register(1, "DoDare 2", [](Engine& e) { e.CreateObject("Course")->AddComponent<Counter>(); });
  }
};

TEST_F(SceneFixture, LoadingReplacesTheSceneAtTheEndOfTheFrameAndKeepsPersistentObjects) {
  EventCapture log;
  engine.LoadSceneNow(0);
  EXPECT_EQ(engine.ActiveScene().name, "menu");
  EXPECT_EQ(Counter::live, 2);
  engine.LoadScene("DoDare 2");
  EXPECT_NE(engine.Find("MenuCanvas"), nullptr) << "the current scene stays until the end of the frame";
  engine.Frame(0.016);
  EXPECT_EQ(engine.Find("MenuCanvas"), nullptr);
  EXPECT_NE(engine.Find("Keeper"), nullptr);
  EXPECT_NE(engine.Find("Course"), nullptr);
  EXPECT_EQ(engine.ActiveScene().buildIndex, 1);
  EXPECT_EQ(Counter::live, 2);
  int scenes = 0;
  for (auto& l : log.Lines())
    if (l["ev"] == "scene") ++scenes;
  EXPECT_EQ(scenes, 2);
}

TEST_F(SceneFixture, AnUnregisteredSceneGivesALogLineAndLoadsNothing) {
  engine.LoadSceneNow(0);
  EventCapture log;
  engine.LoadScene(42);
  engine.LoadScene("nowhere");
  engine.Frame(0.016);
  EXPECT_EQ(engine.ActiveScene().buildIndex, 0);
  ASSERT_EQ(log.Lines().size(), 2u);
  EXPECT_EQ(log.Lines()[0]["ev"], "log");
  EXPECT_NE(log.Lines()[0]["msg"].get<std::string>().find("42"), std::string::npos);
  EXPECT_NE(log.Lines()[1]["msg"].get<std::string>().find("nowhere"), std::string::npos);
}

TEST(Handles, AReferenceFromAnEarlierEngineNeverFindsALaterObject) {
  Ref<GameObject> stale;
  {
    Engine first;
    stale = first.CreateObject("old");
  }
  Engine second;
  for (int i = 0; i < 100; ++i) second.CreateObject("new");
  EXPECT_TRUE(stale == nullptr);
}

}  // namespace

// ---- component look-ups and the lists of components kept for the renderer ----

namespace lookups {

class Shape : public Behaviour {};
class Lamp : public Shape {};
struct Switchable {
  virtual ~Switchable() = default;
  int state = 7;
};
// Switchable is its second base: a pointer to it lies elsewhere in the object than the component.
class Dimmer final : public Behaviour, public Switchable {};

TEST(Lookups, AKeptAnswerFollowsComponentsAddedDestroyedAndOfASecondBase) {
  Engine engine;
  GameObject* go = engine.CreateObject("Post");
  EXPECT_EQ(go->GetComponent<Shape>(), nullptr);
  Lamp* lamp = go->AddComponent<Lamp>();
  EXPECT_EQ(go->GetComponent<Shape>(), lamp) << "a component added after a look-up that found none";
  EXPECT_EQ(go->GetComponent<Lamp>(), lamp);
  EXPECT_EQ(go->GetComponent<Switchable>(), nullptr);
  Dimmer* dimmer = go->AddComponent<Dimmer>();
  Switchable* asSwitch = go->GetComponent<Switchable>();
  ASSERT_EQ(asSwitch, static_cast<Switchable*>(dimmer));
  EXPECT_EQ(asSwitch->state, 7) << "the pointer of the type asked for";
  Lamp* second = go->AddComponent<Lamp>();
  engine.Destroy(lamp);
  EXPECT_EQ(go->GetComponent<Shape>(), second) << "one being destroyed is looked past at once";
  engine.Frame(0.01);
  EXPECT_EQ(go->GetComponent<Lamp>(), second) << "and is gone after the frame";
  engine.Destroy(second);
  engine.Frame(0.01);
  EXPECT_EQ(go->GetComponent<Shape>(), nullptr);
  EXPECT_EQ(go->GetComponent<Dimmer>(), dimmer);
  GameObject* copy = engine.Instantiate(*go);
  EXPECT_NE(copy->GetComponent<Dimmer>(), dimmer) << "a copy finds its own";
  EXPECT_NE(copy->GetComponent<Dimmer>(), nullptr);
}

TEST(Lookups, TheListOfAKindKeepsTheOrderOfASearchThroughChangesToTheScene) {
  Engine engine;
  auto listed = [&] { return SceneList<Camera>::Of(engine); };
  auto searched = [&] { return engine.FindObjectsOfType<Camera>(); };
  GameObject* a = engine.CreateObject("A");
  GameObject* b = engine.CreateObject("B", &a->transform());
  GameObject* c = engine.CreateObject("C");
  c->AddComponent<Camera>();
  a->AddComponent<Camera>();
  b->AddComponent<Camera>();
  a->AddComponent<Camera>();  // a second on the same object, after b's
  EXPECT_EQ(listed(), searched());
  a->SetActive(false);
  EXPECT_EQ(listed(), searched()) << "a hidden subtree";
  a->SetActive(true);
  EXPECT_EQ(listed(), searched()) << "shown again";
  engine.Destroy(b->GetComponent<Camera>());
  EXPECT_EQ(listed(), searched()) << "one being destroyed";
  engine.Frame(0.01);
  engine.Destroy(c);
  engine.Frame(0.01);
  EXPECT_EQ(listed(), searched()) << "an object gone";
  GameObject* late = engine.Instantiate(*a);
  b->AddComponent<Camera>();
  EXPECT_EQ(listed(), searched()) << "a copy made and a component added to an older object";
  EXPECT_EQ(listed().size(), 5u);
  late->GetComponent<Camera>()->SetEnabled(false);
  EXPECT_EQ(listed(), searched()) << "a disabled one is listed, as the search finds it";
}

}  // namespace lookups
