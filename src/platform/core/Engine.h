// The engine runtime: owns the scene objects, runs the frame loop, keeps time, steps routines
// and delayed calls, loads scenes. One engine is current at a time (tests make their own).
//
// One Frame(dt), in this order:
//   1. input hooks;
//   2. fixed steps while the accumulator of scaled time holds a fixed step: FixedUpdate, then
//      the physics hooks (which send trigger and collision callbacks);
//   3. Start of behaviours not yet started, then Update;
//   4. routines and delayed calls whose wait has elapsed;
//   5. LateUpdate, then the late hooks (UI layout);
//   6. render hooks (windowed only);
//   7. routines waiting for the end of the frame;
//   8. deferred destruction, then a pending scene load.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"
#include "platform/core/Scene.h"

namespace eng {

class Engine {
 public:
  struct Options {
    double fixedStep = 0.01;         // vehicles need at least 90 Hz to stay stable
    int maxFixedStepsPerFrame = 10;  // a long frame never runs away into physics
    unsigned seed = 1;
  };

  Engine();
  explicit Engine(Options options);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  /// The engine that game code reaches through the static helpers.
  static Engine* Current();
  static Engine& Get();

  // ---- frame loop ----
  /// Runs one frame of `dt` seconds of wall-clock time.
  void Frame(double dt);

  // ---- time ----
  double Time() const { return time_; }                  ///< game time since start (scaled)
  double UnscaledTime() const { return unscaledTime_; }  ///< real time since start
  float DeltaTime() const { return inFixedStep_ ? static_cast<float>(options_.fixedStep) : deltaTime_; }
  float UnscaledDeltaTime() const { return unscaledDeltaTime_; }
  float FixedDeltaTime() const { return static_cast<float>(options_.fixedStep); }
  void SetFixedDeltaTime(double s) { options_.fixedStep = s; }
  float TimeScale() const { return timeScale_; }
  /// Sets the time scale (0 freezes game time, fixed steps and timed waits).
  void SetTimeScale(float s);
  long long FrameCount() const { return frameCount_; }

  // ---- objects ----
  /// Creates an active object under `parent` (or at the scene root).
  GameObject* CreateObject(std::string name, Transform* parent = nullptr);
  /// Deep copy of `original` and its subtree (components included) under `parent`; references
  /// inside the subtree point to the copies. Awake/OnEnable run for the copy when it is active.
  GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);
  /// Destroys a game object (with its subtree) or a component at the end of the frame.
  void Destroy(Object* obj);
  /// Marks a root object to survive scene loads.
  void DontDestroyOnLoad(GameObject* go);

  /// Runs `build` with activation deferred, then Awake/OnEnable of everything it created.
  void Build(const std::function<void()>& build);

  // ---- queries ----
  /// Finds an object by a path of names from a scene root ("Canvas/Menu/Start") or, without
  /// "/", by name anywhere. Inactive objects only when asked.
  GameObject* Find(std::string_view pathOrName, bool includeInactive = false) const;
  std::vector<GameObject*> RootObjects() const;
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (auto& go : objects_) {
      if (!go || go->IsPendingDestroy() || (!includeInactive && !go->activeInHierarchy())) continue;
      for (auto* c : go->GetComponents<T>()) out.push_back(c);
    }
    return out;
  }
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    auto v = FindObjectsOfType<T>(includeInactive);
    return v.empty() ? nullptr : v.front();
  }

  // ---- scenes ----
  SceneRegistry& Scenes() { return scenes_; }
  /// Asks for a scene (single mode) at the end of the current frame; an unregistered index or
  /// name gives a log line and loads nothing.
  void LoadScene(int buildIndex);
  void LoadScene(const std::string& name);
  /// Loads a scene now (outside a frame: start-up and the runner's `load`).
  void LoadSceneNow(int buildIndex);
  const SceneInfo& ActiveScene() const { return activeScene_; }
  /// Scenes loaded so far; a change tells a cache that what it kept of the last scene can go.
  long long SceneLoads() const { return sceneLoads_; }
  bool SceneLoadPending() const { return pendingLoad_.has_value(); }
  /// The active scene has run a frame since it was built: its behaviours have started (panels
  /// shown at Start are up, vehicles placed).
  bool SceneStarted() const { return frameCount_ > sceneLoadFrame_; }

  // ---- routines and delayed calls (used through Behaviour) ----
  Coroutine StartRoutine(Behaviour* owner, Routine routine);
  void StopRoutine(Coroutine handle);
  void StopRoutinesOf(const Behaviour* owner);
  void AddDelayedCall(Behaviour* owner, std::string key, std::function<void()> fn, double delay, double repeat);
  void CancelDelayedCalls(const Behaviour* owner, const std::string& key);
  bool HasDelayedCall(const Behaviour* owner, const std::string& key) const;

  // ---- services ----
  /// The shared pseudo-random generator (seeded by Options::seed).
  std::mt19937& Random() { return rng_; }
  void Seed(unsigned seed) { rng_.seed(seed); }

  enum class HookPhase { Input, Physics, Late, Render };
  /// Subsystems hook into the frame loop (physics steps with the fixed step as argument).
  int AddHook(HookPhase phase, std::function<void(double)> fn);
  void RemoveHook(int id);

  /// Per-engine state of a subsystem (the physics world, ...): made on first use, destroyed with
  /// the engine after its objects.
  struct Subsystem {
    virtual ~Subsystem() = default;
    /// Runs before the engine destroys a whole scene at once (a scene load: every object but the
    /// persistent ones; the engine's end: `everything`), so that a subsystem can let go of that
    /// scene's records in one pass; AfterSceneTeardown runs once they are destroyed.
    virtual void BeforeSceneTeardown(bool everything) { (void)everything; }
    virtual void AfterSceneTeardown() {}
  };
  /// The engine's subsystem of type T, made with T(Engine&) on first use.
  template <class T>
  T& GetSubsystem() {
    if (T* t = FindSubsystem<T>()) return *t;
    auto made = std::make_unique<T>(*this);
    T& ref = *made;
    const size_t slot = SubsystemSlot<T>();
    if (slots_.size() <= slot) slots_.resize(slot + 1, nullptr);
    slots_[slot] = &ref;
    subsystems_.push_back(std::move(made));
    return ref;
  }
  /// The subsystem of type T if it was made, else null. A look-up by the type's own slot: rays
  /// ask for the physics world thousands of times a second.
  template <class T>
  T* FindSubsystem() const {
    const size_t slot = SubsystemSlot<T>();
    return slot < slots_.size() ? static_cast<T*>(slots_[slot]) : nullptr;
  }

  /// Runs OnApplicationQuit of every behaviour (once).
  void Quit();
  bool QuitRequested() const { return quitRequested_; }
  void RequestQuit() { quitRequested_ = true; }

  /// Runs `fn` guarded like every engine callback: a null reference or an exception is logged
  /// and ends only this call.
  static void Guard(const char* what, const std::function<void()>& fn);

  // ---- used by GameObject and Behaviour ----
  void OnComponentAdded(GameObject& go, Component& c);
  void OnActiveChanged(GameObject& go);
  void OnBehaviourEnabledChanged(Behaviour& b);
  bool Building() const { return building_ > 0; }

  struct Task;  ///< a running routine (opaque)

 private:
  struct DelayedCall;
  struct Hook {
    int id;
    HookPhase phase;
    std::function<void(double)> fn;
  };

  void Activate(Component& c);
  void Deactivate(Component& c);
  void RefreshHierarchy(Transform& t, bool parentActive);
  void Enlist(Behaviour& b);
  void Delist(Behaviour& b);
  void RunStarts();
  template <int List>
  void RunPhase(const char* what);
  void RunRoutines(bool endOfFrame);
  void RunDelayedCalls();
  void ResumeTask(Task& task);
  void DestroyPending();
  void DestroyNow(GameObject& go);
  void DestroyComponentNow(Component& c);
  void DestroyRoots(const std::vector<GameObject*>& roots);
  /// Destroys a whole scene's roots, telling the subsystems before and after.
  void TearDownScene(const std::vector<GameObject*>& roots, bool everything);
  void CompactObjects();
  void DoLoad(int buildIndex);
  void RunHooks(HookPhase phase, double arg);
  void CompactLists();

  Options options_;
  SceneRegistry scenes_;
  SceneInfo activeScene_;
  std::optional<int> pendingLoad_;

  double time_ = 0, unscaledTime_ = 0, fixedAccumulator_ = 0;
  float deltaTime_ = 0, unscaledDeltaTime_ = 0, timeScale_ = 1;
  long long frameCount_ = 0, sceneLoads_ = 0, sceneLoadFrame_ = 0;
  bool inFixedStep_ = false;
  bool quitDone_ = false, quitRequested_ = false;

  std::vector<std::unique_ptr<GameObject>> objects_;  // creation order; null after destruction
  bool objectsHaveGaps_ = false, batchingDestruction_ = false;
  std::vector<GameObject*> builtObjects_;  // created during the current build
  int building_ = 0;

  std::vector<Behaviour*> lists_[3];  // fixed, update, late; null entries are tombstones
  int tombstones_ = 0;
  std::vector<Ref<Behaviour>> startQueue_;

  std::vector<Object*> destroyQueue_;

  std::vector<std::unique_ptr<Task>> tasks_;
  unsigned long long nextTaskId_ = 1;
  std::vector<std::unique_ptr<DelayedCall>> delayed_;
  std::vector<Hook> hooks_;
  int nextHookId_ = 1;

  std::mt19937 rng_;
  std::vector<std::unique_ptr<Subsystem>> subsystems_;
  std::vector<Subsystem*> slots_;  // by SubsystemSlot<T>()
  static size_t NextSubsystemSlot();
  template <class T>
  static size_t SubsystemSlot() {
    static const size_t slot = NextSubsystemSlot();
    return slot;
  }
};

}  // namespace eng
