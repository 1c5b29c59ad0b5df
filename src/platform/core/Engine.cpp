#include "platform/core/Engine.h"

#include <algorithm>
#include <cassert>

#include "platform/core/EventLog.h"
#include "platform/core/Log.h"

namespace eng {

// ---------------------------------------------------------------------------------------------
// Index
//   construction and the current engine
//   frame loop
//   objects: creation, instantiation, activation, destruction
//   scenes
//   routines and delayed calls
// ---------------------------------------------------------------------------------------------

struct Engine::Task {
  unsigned long long id = 0;
  Ref<Behaviour> owner;
  const Behaviour* ownerRaw = nullptr;
  Routine::Handle root;
  std::coroutine_handle<> leaf;
  RoutineWait wait;
  long long suspendFrame = 0;
  bool running = false;
  bool stopped = false;
  bool finished = false;
  ~Task() {
    if (root) root.destroy();
  }
};

struct Engine::DelayedCall {
  Ref<Behaviour> owner;
  const Behaviour* ownerRaw = nullptr;
  std::string key;
  std::function<void()> fn;
  double due = 0;
  double repeat = -1;
  bool dead = false;
};

namespace {
Engine* gCurrent = nullptr;
thread_local Engine::Task* tRunningTask = nullptr;
}  // namespace

// ---- construction and the current engine ----

Engine::Engine() : Engine(Options{}) {}

Engine::Engine(Options options) : options_(options), rng_(options.seed) {
  gCurrent = this;
}

Engine::~Engine() {
  gCurrent = this;
  // Tear the world down with the usual callbacks, roots in creation order.
  TearDownScene(RootObjects(), true);
  objects_.clear();
  tasks_.clear();
  delayed_.clear();
  hooks_.clear();
  slots_.clear();
  subsystems_.clear();
  gCurrent = nullptr;
}

Engine* Engine::Current() {
  return gCurrent;
}

Engine& Engine::Get() {
  assert(gCurrent && "no engine");
  return *gCurrent;
}

void Engine::Guard(const char* what, const std::function<void()>& fn) {
  try {
    fn();
  } catch (const NullReferenceError&) {
    // Already in the log.
  } catch (const std::exception& e) {
    Log(std::string("Exception in ") + what + ": " + e.what());
  }
}

#define ENGINE_GUARDED(label, stmt)                                    \
  do {                                                                 \
    try {                                                              \
      stmt;                                                            \
    } catch (const NullReferenceError&) {                              \
    } catch (const std::exception& ex_) {                              \
      Log(std::string("Exception in ") + (label) + ": " + ex_.what()); \
    }                                                                  \
  } while (0)

// ---- frame loop ----

void Engine::SetTimeScale(float s) {
  if (s < 0) s = 0;
  if (s == timeScale_) return;
  timeScale_ = s;
  if (EventLog::Enabled()) EventLog::Emit("timescale", {{"value", s}});
}

void Engine::Frame(double dt) {
  gCurrent = this;
  if (dt < 0) dt = 0;
  unscaledDeltaTime_ = static_cast<float>(dt);
  deltaTime_ = static_cast<float>(dt * timeScale_);
  time_ += dt * timeScale_;
  unscaledTime_ += dt;
  ++frameCount_;

  RunHooks(HookPhase::Input, dt);
  RunStarts();  // behaviours created before this frame start before their first fixed step

  fixedAccumulator_ += dt * timeScale_;
  int steps = 0;
  while (fixedAccumulator_ + 1e-9 >= options_.fixedStep && steps < options_.maxFixedStepsPerFrame) {
    inFixedStep_ = true;
    RunPhase<0>("FixedUpdate");
    RunHooks(HookPhase::Physics, options_.fixedStep);
    inFixedStep_ = false;
    fixedAccumulator_ -= options_.fixedStep;
    ++steps;
  }
  if (steps == options_.maxFixedStepsPerFrame) fixedAccumulator_ = std::min(fixedAccumulator_, options_.fixedStep);

  RunStarts();
  RunPhase<1>("Update");
  RunRoutines(false);
  RunDelayedCalls();
  RunPhase<2>("LateUpdate");
  RunHooks(HookPhase::Late, dt);
  RunHooks(HookPhase::Render, dt);
  RunRoutines(true);

  DestroyPending();
  if (pendingLoad_) {
    int index = *pendingLoad_;
    pendingLoad_.reset();
    DoLoad(index);
  }
  CompactLists();
}

template <int List>
void Engine::RunPhase(const char* what) {
  auto& l = lists_[List];
  const size_t n = l.size();
  for (size_t i = 0; i < n; ++i) {
    Behaviour* b = l[i];
    if (!b || b->pendingDestroy_) continue;
    try {
      if constexpr (List == 0)
        b->FixedUpdate();
      else if constexpr (List == 1)
        b->Update();
      else
        b->LateUpdate();
    } catch (const NullReferenceError&) {
    } catch (const std::exception& ex) {
      Log(std::string("Exception in ") + what + ": " + ex.what());
    }
  }
}

void Engine::RunStarts() {
  for (size_t i = 0; i < startQueue_.size(); ++i) {
    Behaviour* b = startQueue_[i].Get();
    if (!b || b->pendingDestroy_ || !b->running_ || b->started_) continue;
    b->started_ = true;
    ENGINE_GUARDED("Start", b->Start());
    if (b->running_ && !b->pendingDestroy_) Enlist(*b);
  }
  startQueue_.clear();
}

void Engine::RunHooks(HookPhase phase, double arg) {
  for (size_t i = 0; i < hooks_.size(); ++i) {
    if (hooks_[i].phase != phase) continue;
    auto fn = hooks_[i].fn;  // a hook may remove itself
    ENGINE_GUARDED("engine hook", fn(arg));
  }
}

int Engine::AddHook(HookPhase phase, std::function<void(double)> fn) {
  hooks_.push_back({nextHookId_, phase, std::move(fn)});
  return nextHookId_++;
}

void Engine::RemoveHook(int id) {
  hooks_.erase(std::remove_if(hooks_.begin(), hooks_.end(), [id](const Hook& h) { return h.id == id; }), hooks_.end());
}

void Engine::Enlist(Behaviour& b) {
  if (!b.started_) {
    startQueue_.push_back(Ref<Behaviour>(&b));
    return;
  }
  for (int i = 0; i < 3; ++i) {
    if (!(b.phases_ & (1u << i)) || b.listIndex_[i] >= 0) continue;
    b.listIndex_[i] = static_cast<int>(lists_[i].size());
    lists_[i].push_back(&b);
  }
}

void Engine::Delist(Behaviour& b) {
  for (int i = 0; i < 3; ++i) {
    if (b.listIndex_[i] < 0) continue;
    lists_[i][static_cast<size_t>(b.listIndex_[i])] = nullptr;
    b.listIndex_[i] = -1;
    ++tombstones_;
  }
}

void Engine::CompactLists() {
  size_t total = lists_[0].size() + lists_[1].size() + lists_[2].size();
  if (tombstones_ < 64 || static_cast<size_t>(tombstones_) * 2 < total) return;
  for (int i = 0; i < 3; ++i) {
    auto& l = lists_[i];
    size_t w = 0;
    for (size_t r = 0; r < l.size(); ++r) {
      if (!l[r]) continue;
      l[r]->listIndex_[i] = static_cast<int>(w);
      l[w++] = l[r];
    }
    l.resize(w);
  }
  tombstones_ = 0;
}

void Engine::Quit() {
  if (quitDone_) return;
  quitDone_ = true;
  for (size_t i = 0; i < objects_.size(); ++i) {
    GameObject* go = objects_[i].get();
    if (!go || go->pendingDestroy_) continue;
    for (size_t k = 0; k < go->components_.size(); ++k) {
      auto* b = dynamic_cast<Behaviour*>(go->components_[k].get());
      if (b && b->awoken_ && !b->pendingDestroy_) ENGINE_GUARDED("OnApplicationQuit", b->OnApplicationQuit());
    }
  }
}

// ---- objects ----

GameObject* Engine::CreateObject(std::string name, Transform* parent) {
  gCurrent = this;
  auto go = std::make_unique<GameObject>(std::move(name));
  GameObject* raw = go.get();
  raw->engineIndex_ = objects_.size();
  objects_.push_back(std::move(go));
  if (parent) {
    raw->transform_->parent_ = parent;
    parent->children_.push_back(raw->transform_);
    raw->activeInHierarchy_ = parent->gameObject().activeInHierarchy_;
  }
  if (building_ > 0) builtObjects_.push_back(raw);
  return raw;
}

void Engine::Build(const std::function<void()>& build) {
  ++building_;
  ENGINE_GUARDED("scene build", build());
  --building_;
  if (building_ > 0) return;
  std::vector<GameObject*> built;
  built.swap(builtObjects_);
  std::vector<Ref<GameObject>> refs(built.begin(), built.end());
  for (auto& r : refs) {
    GameObject* go = r.Get();
    if (!go || go->pendingDestroy_) continue;
    for (size_t k = 0; k < go->components_.size(); ++k) {
      Component& c = *go->components_[k];
      bool want = go->activeInHierarchy_ && !go->pendingDestroy_ && !c.pendingDestroy_;
      if (want && !c.sceneActive_)
        Activate(c);
      else if (!want && c.sceneActive_)
        Deactivate(c);
      if (!r) break;
    }
  }
}

GameObject* Engine::Instantiate(const GameObject& original, Transform* parent) {
  gCurrent = this;
  std::vector<const GameObject*> src;
  std::vector<int> srcParent;
  std::function<void(const GameObject&, int)> collect = [&](const GameObject& g, int p) {
    int me = static_cast<int>(src.size());
    src.push_back(&g);
    srcParent.push_back(p);
    for (Transform* ch : g.transform().children())
      if (!ch->gameObject().pendingDestroy_) collect(ch->gameObject(), me);
  };
  collect(original, -1);

  std::unordered_map<Handle, Handle, HandleHash> map;
  for (const GameObject* g : src) {
    map[g->GetHandle()] = HandleTable::Reserve();
    for (auto& c : g->components_) map[c->GetHandle()] = HandleTable::Reserve();
  }

  GameObject* result = nullptr;
  Build([&] {
    std::vector<GameObject*> made;
    {
      CloneScope scope(&map);
      for (const GameObject* g : src) {
        auto ng = std::make_unique<GameObject>(*g);
        for (auto& c : g->components_) {
          if (c->pendingDestroy_) continue;
          if (!c->cloneFn_) {
            Log("Instantiate: component " + c->TypeName() + " of '" + g->name() + "' cannot be copied and is left out");
            continue;
          }
          std::unique_ptr<Component> nc = c->cloneFn_(*c);
          nc->go_ = ng.get();
          if (auto* t = dynamic_cast<Transform*>(nc.get())) ng->transform_ = t;
          ng->components_.push_back(std::move(nc));
        }
        ng->ForgetLookups();  // in case a copy looked its object up while the others were coming
        made.push_back(ng.get());
        ng->engineIndex_ = objects_.size();
        objects_.push_back(std::move(ng));
        builtObjects_.push_back(made.back());
      }
    }
    for (size_t i = 0; i < made.size(); ++i) {
      Transform* p = srcParent[i] < 0 ? parent : made[static_cast<size_t>(srcParent[i])]->transform_;
      made[i]->transform_->parent_ = p;
      if (p) p->children_.push_back(made[i]->transform_);
    }
    RefreshHierarchy(*made[0]->transform_, parent ? parent->gameObject().activeInHierarchy_ : true);
    result = made[0];
  });
  return result;
}

void Engine::OnComponentAdded(GameObject& go, Component& c) {
  if (building_ > 0) {
    builtObjects_.push_back(&go);
    return;
  }
  if (go.activeInHierarchy_ && !go.pendingDestroy_) Activate(c);
}

void Engine::RefreshHierarchy(Transform& t, bool parentActive) {
  GameObject& go = t.gameObject();
  go.activeInHierarchy_ = parentActive && go.activeSelf_;
  for (Transform* ch : t.children_) RefreshHierarchy(*ch, go.activeInHierarchy_);
}

void Engine::OnActiveChanged(GameObject& go) {
  Transform* p = go.transform_->parent_;
  bool parentActive = p ? p->gameObject().activeInHierarchy_ : true;
  bool now = parentActive && go.activeSelf_;
  if (now == go.activeInHierarchy_) return;
  // Update the flags of the whole subtree first, then run callbacks for what flipped.
  std::vector<Ref<GameObject>> flipped;
  std::function<void(Transform&, bool)> walk = [&](Transform& t, bool pa) {
    GameObject& g = t.gameObject();
    bool v = pa && g.activeSelf_;
    if (v != g.activeInHierarchy_) {
      g.activeInHierarchy_ = v;
      flipped.emplace_back(&g);
    }
    for (Transform* ch : t.children_) walk(*ch, v);
  };
  walk(*go.transform_, parentActive);
  if (building_ > 0) {
    for (auto& r : flipped) builtObjects_.push_back(r.Get());
    return;
  }
  for (auto& r : flipped) {
    GameObject* g = r.Get();
    if (!g || g->pendingDestroy_) continue;
    for (size_t k = 0; k < g->components_.size() && r; ++k) {
      Component& c = *g->components_[k];
      if (g->activeInHierarchy_ && !c.sceneActive_ && !c.pendingDestroy_)
        Activate(c);
      else if (!g->activeInHierarchy_ && c.sceneActive_)
        Deactivate(c);
    }
  }
}

void Engine::OnBehaviourEnabledChanged(Behaviour& b) {
  if (!b.sceneActive_ || b.pendingDestroy_) return;
  if (b.enabled_ && !b.running_) {
    b.running_ = true;
    ENGINE_GUARDED("OnEnable", b.OnEnable());
    if (b.running_) Enlist(b);
  } else if (!b.enabled_ && b.running_) {
    b.running_ = false;
    Delist(b);
    ENGINE_GUARDED("OnDisable", b.OnDisable());
  }
}

void Engine::Activate(Component& c) {
  if (c.sceneActive_) return;
  c.sceneActive_ = true;
  Ref<Component> ref(&c);
  if (auto* b = dynamic_cast<Behaviour*>(&c)) {
    if (!b->awoken_) {
      b->awoken_ = true;
      ENGINE_GUARDED("Awake", b->Awake());
      if (!ref || b->pendingDestroy_ || !b->sceneActive_) return;
    }
    if (b->enabled_ && !b->running_) {
      b->running_ = true;
      ENGINE_GUARDED("OnEnable", b->OnEnable());
      if (!ref) return;
      if (b->running_ && !b->pendingDestroy_) Enlist(*b);
    }
  }
  ENGINE_GUARDED("activation", c.OnSceneActive(true));
}

void Engine::Deactivate(Component& c) {
  if (!c.sceneActive_) return;
  c.sceneActive_ = false;
  if (auto* b = dynamic_cast<Behaviour*>(&c)) {
    StopRoutinesOf(b);
    if (b->running_) {
      b->running_ = false;
      Delist(*b);
      ENGINE_GUARDED("OnDisable", b->OnDisable());
    }
  }
  ENGINE_GUARDED("deactivation", c.OnSceneActive(false));
}

void Engine::Destroy(Object* obj) {
  if (!obj || obj->pendingDestroy_) return;
  if (auto* go = dynamic_cast<GameObject*>(obj)) {
    std::function<void(GameObject&)> mark = [&](GameObject& g) {
      g.pendingDestroy_ = true;
      for (auto& c : g.components_) c->pendingDestroy_ = true;
      for (Transform* ch : g.transform_->children_) mark(ch->gameObject());
    };
    mark(*go);
    destroyQueue_.push_back(go);
    return;
  }
  if (dynamic_cast<Transform*>(obj)) {
    Log("Destroy: a transform cannot be destroyed; destroy its game object instead");
    return;
  }
  obj->pendingDestroy_ = true;
  destroyQueue_.push_back(obj);
}

void Engine::DestroyPending() {
  batchingDestruction_ = true;
  while (!destroyQueue_.empty()) {
    std::vector<Handle> queue;
    for (Object* o : destroyQueue_) queue.push_back(o->GetHandle());
    destroyQueue_.clear();
    for (Handle h : queue) {
      Object* o = HandleTable::Lookup(h);
      if (!o) continue;  // went with a destroyed parent
      if (auto* go = dynamic_cast<GameObject*>(o))
        DestroyNow(*go);
      else
        DestroyComponentNow(*static_cast<Component*>(o));
    }
  }
  batchingDestruction_ = false;
  CompactObjects();
}

void Engine::DestroyNow(GameObject& root) {
  std::vector<Ref<GameObject>> subtree;
  std::function<void(GameObject&)> collect = [&](GameObject& g) {
    subtree.emplace_back(&g);
    for (Transform* ch : g.transform_->children_) collect(ch->gameObject());
  };
  collect(root);
  for (auto& r : subtree) {
    if (GameObject* g = r.Get()) {
      g->pendingDestroy_ = true;
      for (auto& c : g->components_) c->pendingDestroy_ = true;
    }
  }
  // Callbacks first, while the whole subtree still exists.
  for (auto& r : subtree) {
    GameObject* g = r.Get();
    if (!g) continue;
    for (size_t k = 0; k < g->components_.size(); ++k) {
      Component& c = *g->components_[k];
      Deactivate(c);
      if (auto* b = dynamic_cast<Behaviour*>(&c); b && b->awoken_) ENGINE_GUARDED("OnDestroy", b->OnDestroy());
    }
  }
  GameObject* live = subtree.front().Get();
  if (!live) return;
  if (Transform* p = live->transform_->parent_) {
    auto& sib = p->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), live->transform_), sib.end());
    live->transform_->parent_ = nullptr;
  }
  for (auto& r : subtree) {
    GameObject* g = r.Get();
    if (!g) continue;
    for (auto& c : g->components_)
      if (auto* b = dynamic_cast<Behaviour*>(c.get())) Delist(*b);
    objects_[g->engineIndex_].reset();
    objectsHaveGaps_ = true;
  }
  if (!batchingDestruction_) CompactObjects();
}

void Engine::CompactObjects() {
  if (!objectsHaveGaps_) return;
  objects_.erase(std::remove(objects_.begin(), objects_.end(), nullptr), objects_.end());
  for (size_t i = 0; i < objects_.size(); ++i) objects_[i]->engineIndex_ = i;
  objectsHaveGaps_ = false;
}

void Engine::DestroyRoots(const std::vector<GameObject*>& roots) {
  std::vector<Ref<GameObject>> refs(roots.begin(), roots.end());
  batchingDestruction_ = true;
  for (auto& r : refs)
    if (GameObject* g = r.Get()) DestroyNow(*g);
  batchingDestruction_ = false;
  CompactObjects();
}

void Engine::TearDownScene(const std::vector<GameObject*>& roots, bool everything) {
  for (auto& s : subsystems_) s->BeforeSceneTeardown(everything);
  DestroyRoots(roots);
  for (auto& s : subsystems_) s->AfterSceneTeardown();
}

void Engine::DestroyComponentNow(Component& c) {
  GameObject& go = c.gameObject();
  Deactivate(c);
  if (auto* b = dynamic_cast<Behaviour*>(&c)) {
    if (b->awoken_) ENGINE_GUARDED("OnDestroy", b->OnDestroy());
    Delist(*b);
  }
  auto& comps = go.components_;
  for (auto it = comps.begin(); it != comps.end(); ++it) {
    if (it->get() == &c) {
      comps.erase(it);
      break;
    }
  }
  go.ForgetLookups();
}

size_t Engine::NextSubsystemSlot() {
  static size_t next = 0;
  return next++;
}

void Engine::DontDestroyOnLoad(GameObject* go) {
  if (!go) return;
  go->transform().root().gameObject().persistent_ = true;
}

GameObject* Engine::Find(std::string_view path, bool includeInactive) const {
  auto usable = [&](const GameObject* g) {
    return g && !g->pendingDestroy_ && (includeInactive || g->activeInHierarchy_);
  };
  auto slash = path.find('/');
  if (slash == std::string_view::npos) {
    for (auto& go : objects_)
      if (usable(go.get()) && go->name_ == path) return go.get();
    return nullptr;
  }
  std::string_view first = path.substr(0, slash);
  std::string_view rest = path.substr(slash + 1);
  for (auto& go : objects_) {
    if (!go || go->pendingDestroy_ || go->transform_->parent_ || go->name_ != first) continue;
    Transform* t = go->transform_->Find(rest);
    if (t && usable(&t->gameObject())) return &t->gameObject();
  }
  return nullptr;
}

std::vector<GameObject*> Engine::RootObjects() const {
  std::vector<GameObject*> out;
  for (auto& go : objects_)
    if (go && !go->pendingDestroy_ && !go->transform_->parent_) out.push_back(go.get());
  return out;
}

// ---- scenes ----

void Engine::LoadScene(int buildIndex) {
  if (!scenes_.Find(buildIndex)) {
    Log("LoadScene: no scene with build index " + std::to_string(buildIndex) + " is registered");
    return;
  }
  pendingLoad_ = buildIndex;
}

void Engine::LoadScene(const std::string& name) {
  const auto* e = scenes_.Find(name);
  if (!e) {
    Log("LoadScene: no scene named '" + name + "' is registered");
    return;
  }
  pendingLoad_ = e->buildIndex;
}

void Engine::LoadSceneNow(int buildIndex) {
  if (!scenes_.Find(buildIndex)) {
    Log("LoadScene: no scene with build index " + std::to_string(buildIndex) + " is registered");
    return;
  }
  pendingLoad_.reset();
  DoLoad(buildIndex);
}

void Engine::DoLoad(int buildIndex) {
  gCurrent = this;
  const SceneRegistry::Entry* entry = scenes_.Find(buildIndex);
  if (!entry) return;
  DestroyPending();
  std::vector<GameObject*> leaving;
  for (GameObject* root : RootObjects())
    if (!root->persistent_) leaving.push_back(root);
  TearDownScene(leaving, false);
  ++sceneLoads_;
  sceneLoadFrame_ = frameCount_;
  activeScene_ = {entry->buildIndex, entry->name};
  if (EventLog::Enabled()) EventLog::Emit("scene", {{"index", entry->buildIndex}, {"name", entry->name}});
  auto build = entry->build;  // the builder may register scenes
  Build([&] { build(*this); });
  // Copies that removed themselves in Awake (single-instance objects) go before the first frame.
  DestroyPending();
}

// ---- routines and delayed calls ----

bool detail::SuspendCurrent(std::coroutine_handle<> leaf, RoutineWait wait) {
  Engine::Task* t = tRunningTask;
  if (!t) return false;
  t->leaf = leaf;
  t->wait = std::move(wait);
  if (Engine* e = Engine::Current()) t->suspendFrame = e->FrameCount();
  return true;
}

Coroutine Engine::StartRoutine(Behaviour* owner, Routine routine) {
  if (!routine) return {};
  if (!owner || owner->pendingDestroy_ || !owner->gameObject().activeInHierarchy_) {
    Log("StartCoroutine: the routine cannot start because '" + (owner ? owner->gameObject().name() : std::string("?")) +
        "' is inactive");
    return {};
  }
  auto task = std::make_unique<Task>();
  task->id = nextTaskId_++;
  task->owner = Ref<Behaviour>(owner);
  task->ownerRaw = owner;
  task->root = routine.Release();
  task->leaf = task->root;
  Task& t = *task;
  tasks_.push_back(std::move(task));
  unsigned long long id = t.id;
  ResumeTask(t);
  return Coroutine{id};
}

void Engine::ResumeTask(Task& t) {
  Task* prev = tRunningTask;
  tRunningTask = &t;
  t.running = true;
  t.leaf.resume();
  t.running = false;
  tRunningTask = prev;
  if (t.root.done()) {
    t.finished = true;
    if (auto err = t.root.promise().error) {
      ENGINE_GUARDED("routine", std::rethrow_exception(err));
    }
  } else if (t.stopped) {
    t.finished = true;
  }
  if (t.finished && t.root) {
    t.root.destroy();
    t.root = {};
  }
}

void Engine::StopRoutine(Coroutine handle) {
  for (auto& t : tasks_) {
    if (t->id != handle.id || t->finished) continue;
    t->stopped = true;
    if (!t->running) {
      t->finished = true;
      if (t->root) t->root.destroy();
      t->root = {};
    }
  }
}

void Engine::StopRoutinesOf(const Behaviour* owner) {
  for (auto& t : tasks_) {
    if (t->ownerRaw != owner || t->finished) continue;
    t->stopped = true;
    if (!t->running) {
      t->finished = true;
      if (t->root) t->root.destroy();
      t->root = {};
    }
  }
}

void Engine::RunRoutines(bool endOfFrame) {
  const size_t n = tasks_.size();
  for (size_t i = 0; i < n; ++i) {
    Task& t = *tasks_[i];
    if (t.finished) continue;
    if (!t.owner) {
      t.finished = true;
      continue;
    }
    bool ready = false;
    switch (t.wait.kind) {
      case RoutineWait::Kind::EndOfFrame:
        ready = endOfFrame;
        break;
      case RoutineWait::Kind::NextFrame:
        ready = !endOfFrame && frameCount_ > t.suspendFrame;
        break;
      case RoutineWait::Kind::GameTime:
        ready = !endOfFrame && time_ + 1e-9 >= t.wait.until;
        break;
      case RoutineWait::Kind::RealTime:
        ready = !endOfFrame && unscaledTime_ + 1e-9 >= t.wait.until;
        break;
      case RoutineWait::Kind::Until:
        if (!endOfFrame) {
          try {
            ready = t.wait.condition && t.wait.condition();
          } catch (const std::exception& e) {
            Log(std::string("Exception in a routine's wait condition: ") + e.what());
            t.finished = true;
          }
        }
        break;
    }
    if (ready && !t.finished) ResumeTask(t);
  }
  tasks_.erase(std::remove_if(tasks_.begin(), tasks_.end(), [](const std::unique_ptr<Task>& t) { return t->finished; }),
               tasks_.end());
}

void Engine::AddDelayedCall(Behaviour* owner, std::string key, std::function<void()> fn, double delay, double repeat) {
  auto d = std::make_unique<DelayedCall>();
  d->owner = Ref<Behaviour>(owner);
  d->ownerRaw = owner;
  d->key = std::move(key);
  d->fn = std::move(fn);
  d->due = time_ + std::max(0.0, delay);
  d->repeat = repeat;
  delayed_.push_back(std::move(d));
}

void Engine::CancelDelayedCalls(const Behaviour* owner, const std::string& key) {
  for (auto& d : delayed_) {
    if (owner == nullptr) {
      if (!d->owner || d->owner.Get()->pendingDestroy_) d->dead = true;
      continue;
    }
    if (d->ownerRaw == owner && (key.empty() || d->key == key)) d->dead = true;
  }
}

bool Engine::HasDelayedCall(const Behaviour* owner, const std::string& key) const {
  for (auto& d : delayed_)
    if (!d->dead && d->ownerRaw == owner && (key.empty() || d->key == key) && d->owner) return true;
  return false;
}

void Engine::RunDelayedCalls() {
  const size_t n = delayed_.size();
  for (size_t i = 0; i < n; ++i) {
    DelayedCall& d = *delayed_[i];
    if (d.dead) continue;
    if (!d.owner || d.owner.Get()->pendingDestroy_) {
      d.dead = true;
      continue;
    }
    if (time_ + 1e-9 < d.due) continue;
    if (d.repeat > 0)
      d.due += d.repeat;
    else
      d.dead = true;
    auto fn = d.fn;
    ENGINE_GUARDED("delayed call", fn());
  }
  delayed_.erase(
      std::remove_if(delayed_.begin(), delayed_.end(), [](const std::unique_ptr<DelayedCall>& d) { return d->dead; }),
      delayed_.end());
}

}  // namespace eng
