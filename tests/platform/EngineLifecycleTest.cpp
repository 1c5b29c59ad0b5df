// Lifecycle rules of the runtime: when each hook runs, what deactivation and destruction do.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/EventLog.h"

using namespace eng;

namespace {

std::vector<std::string>* gCalls = nullptr;
void Record(const std::string& s) {
  if (gCalls) gCalls->push_back(s);
}

class Recorder : public Behaviour {
 public:
  std::string id = "r";
  void Awake() override { Record(id + ".Awake"); }
  void OnEnable() override { Record(id + ".OnEnable"); }
  void Start() override { Record(id + ".Start"); }
  void Update() override { Record(id + ".Update"); }
  void LateUpdate() override { Record(id + ".LateUpdate"); }
  void OnDisable() override { Record(id + ".OnDisable"); }
  void OnDestroy() override { Record(id + ".OnDestroy"); }
};

class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override { gCalls = &calls; }
  void TearDown() override { gCalls = nullptr; }
  Recorder* Add(GameObject* go, const std::string& id) {
    auto* r = go->AddComponent<Recorder>();
    r->id = id;
    return r;
  }
  std::vector<std::string> Take() {
    auto c = calls;
    calls.clear();
    return c;
  }
  std::vector<std::string> calls;
  Engine engine;
};

using Calls = std::vector<std::string>;

TEST_F(LifecycleTest, BuiltObjectAwakensAfterTheBuilderAndStartsBeforeItsFirstUpdate) {
  Recorder* r = nullptr;
  engine.Build([&] {
    auto* go = engine.CreateObject("a");
    r = go->AddComponent<Recorder>();
    Record("builder sets fields");
    r->id = "a";
  });
  EXPECT_EQ(Take(), (Calls{"builder sets fields", "a.Awake", "a.OnEnable"}));
  engine.Frame(0.016);
  EXPECT_EQ(Take(), (Calls{"a.Start", "a.Update", "a.LateUpdate"}));
  engine.Frame(0.016);
  EXPECT_EQ(Take(), (Calls{"a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, BehaviourDestroyedBeforeStartNeverStarts) {
  auto* go = engine.CreateObject("a");
  Recorder* r = Add(go, "a");
  Take();
  engine.Destroy(r);
  engine.Frame(0.016);
  EXPECT_EQ(Take(), (Calls{"a.OnDisable", "a.OnDestroy"}));
}

TEST_F(LifecycleTest, InactiveObjectAwakensOnFirstActivationOnly) {
  auto* go = engine.CreateObject("a");
  go->SetActive(false);
  Add(go, "a");
  EXPECT_TRUE(Take().empty());
  go->SetActive(true);
  EXPECT_EQ(Take(), (Calls{"a.Awake", "a.OnEnable"}));
  go->SetActive(false);
  go->SetActive(true);
  EXPECT_EQ(Take(), (Calls{"a.OnDisable", "a.OnEnable"}));
}

TEST_F(LifecycleTest, DeactivatingAParentDisablesTheSubtreeOnceAndReactivationReversesIt) {
  auto* parent = engine.CreateObject("p");
  auto* child = engine.CreateObject("c", &parent->transform());
  auto* hidden = engine.CreateObject("h", &child->transform());
  Add(parent, "p");
  Add(child, "c");
  hidden->SetActive(false);
  Add(hidden, "h");
  engine.Frame(0.016);
  Take();
  parent->SetActive(false);
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_TRUE(child->activeSelf());
  EXPECT_EQ(Take(), (Calls{"p.OnDisable", "c.OnDisable"}));
  engine.Frame(0.016);
  EXPECT_TRUE(Take().empty()) << "nothing of the subtree updates";
  parent->SetActive(true);
  EXPECT_EQ(Take(), (Calls{"p.OnEnable", "c.OnEnable"})) << "the object that is inactive itself stays so";
}

TEST_F(LifecycleTest, DisabledBehaviourSkipsUpdateButItsObjectStaysActive) {
  auto* go = engine.CreateObject("a");
  Recorder* r = Add(go, "a");
  engine.Frame(0.016);
  Take();
  r->SetEnabled(false);
  engine.Frame(0.016);
  EXPECT_EQ(Take(), (Calls{"a.OnDisable"}));
  r->SetEnabled(true);
  engine.Frame(0.016);
  EXPECT_EQ(Take(), (Calls{"a.OnEnable", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrameThenEveryReferenceIsNull) {
  auto* go = engine.CreateObject("a");
  auto* child = engine.CreateObject("b", &go->transform());
  Recorder* r = Add(child, "b");
  Ref<GameObject> goRef(go);
  Ref<Recorder> rRef(r);
  engine.Destroy(go);
  EXPECT_TRUE(goRef) << "still there until the end of the frame";
  EXPECT_TRUE(go->IsPendingDestroy());
  engine.Frame(0.016);
  EXPECT_FALSE(goRef);
  EXPECT_TRUE(goRef == nullptr);
  EXPECT_TRUE(rRef == nullptr) << "components of the subtree go too";
  EXPECT_EQ(engine.Find("b", true), nullptr);
}

class UsesNullRef : public Behaviour {
 public:
  Ref<GameObject> target;
  int updates = 0;
  void Update() override {
    ++updates;
    target->SetActive(false);  // target is gone: logged, this Update ends, the game goes on
  }
};

TEST_F(LifecycleTest, UsingANullReferenceIsALoggedErrorThatEndsOnlyThatCallback) {
  EventCapture log;
  auto* go = engine.CreateObject("user");
  auto* u = go->AddComponent<UsesNullRef>();
  auto* other = engine.CreateObject("user2");
  auto* u2 = other->AddComponent<UsesNullRef>();
  engine.Frame(0.016);
  engine.Frame(0.016);
  EXPECT_EQ(u->updates, 2);
  EXPECT_EQ(u2->updates, 2);
  int nullLogs = 0;
  for (auto& l : log.Lines())
    if (l["ev"] == "log" && l["msg"].get<std::string>().find("NullReference") != std::string::npos) ++nullLogs;
  EXPECT_EQ(nullLogs, 4);
  Ref<GameObject> none;
  EXPECT_THROW(none->name(), NullReferenceError);
}

TEST_F(LifecycleTest, SecondComponentOfAnObjectCanBeDestroyedAloneInAwake) {
  struct SelfRemover : Behaviour {
    void Awake() override { Engine::Get().Destroy(this); }
    void Start() override { Record("remover.Start"); }
  };
  auto* go = engine.CreateObject("a");
  Add(go, "keep");
  go->AddComponent<SelfRemover>();
  engine.Frame(0.016);
  EXPECT_EQ(go->GetComponent<SelfRemover>(), nullptr);
  ASSERT_NE(go->GetComponent<Recorder>(), nullptr);
  auto calls = Take();
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "remover.Start"), 0);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "keep.Update"), 1);
}

TEST_F(LifecycleTest, SetActiveEmitsAnActiveEventWithThePathOnlyWhenTheFlagChanges) {
  auto* root = engine.CreateObject("Canvas");
  auto* panel = engine.CreateObject("Panel", &root->transform());
  EventCapture log;
  panel->SetActive(false);
  panel->SetActive(false);
  panel->SetActive(true);
  ASSERT_EQ(log.Lines().size(), 2u);
  EXPECT_EQ(log.Lines()[0]["path"], "Canvas/Panel");
  EXPECT_EQ(log.Lines()[0]["on"], false);
  EXPECT_EQ(log.Lines()[1]["on"], true);
}

TEST_F(LifecycleTest, QueriesFindByPathNameAndTypeRespectingInactiveObjects) {
  auto* canvas = engine.CreateObject("Canvas");
  auto* menu = engine.CreateObject("Menu", &canvas->transform());
  auto* start = engine.CreateObject("Start", &menu->transform());
  Add(start, "s");
  auto* other = engine.CreateObject("Start");
  EXPECT_EQ(engine.Find("Canvas/Menu/Start"), start);
  EXPECT_EQ(engine.Find("Start"), start) << "by name: the first in creation order";
  menu->SetActive(false);
  EXPECT_EQ(engine.Find("Canvas/Menu/Start"), nullptr);
  EXPECT_EQ(engine.Find("Canvas/Menu/Start", true), start);
  EXPECT_EQ(engine.Find("Start"), other);
  EXPECT_TRUE(engine.FindObjectsOfType<Recorder>().empty());
  EXPECT_EQ(engine.FindObjectsOfType<Recorder>(true).size(), 1u);
  EXPECT_EQ(canvas->GetComponentInChildren<Recorder>(), nullptr);
  EXPECT_NE(canvas->GetComponentInChildren<Recorder>(true), nullptr);
  EXPECT_EQ(start->GetComponentInParent<Transform>(), &start->transform());
}

}  // namespace
