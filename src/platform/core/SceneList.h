// The components of one kind that take part in the scene, kept in a list as they join and leave
// it (their OnSceneActive), in the order FindObjectsOfType finds them: objects in the order they
// were made, then each object's components in order. What looks for them every frame (the
// renderer's cameras, lights, shapes and canvases) reads the list instead of searching every
// object of the scene.
#pragma once

#include <algorithm>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace eng {

template <class T>
class SceneList final : public Engine::Subsystem {
 public:
  explicit SceneList(Engine&) {}

  /// Called from T::OnSceneActive: `c` joins (true) or leaves (false) the scene.
  static void Note(T& c, bool active) {
    Engine* e = Engine::Current();
    if (!e) return;
    if (active) {
      SceneList& l = e->GetSubsystem<SceneList>();
      l.items_.push_back(&c);
      l.sorted_ = false;
    } else if (SceneList* l = e->FindSubsystem<SceneList>()) {
      std::erase(l->items_, &c);
    }
  }

  /// Those of `engine` in an active object and not being destroyed, as FindObjectsOfType<T>()
  /// would give them.
  static std::vector<T*> Of(const Engine& engine) {
    std::vector<T*> out;
    SceneList* l = engine.FindSubsystem<SceneList>();
    if (!l) return out;
    l->Sort();
    out.reserve(l->items_.size());
    for (T* c : l->items_)
      if (!c->IsPendingDestroy() && c->gameObject().activeInHierarchy()) out.push_back(c);
    return out;
  }

 private:
  // Objects keep their order as others go, and new ones come last, so the list needs sorting
  // only after something joined.
  void Sort() {
    if (sorted_) return;
    std::vector<std::pair<std::pair<size_t, size_t>, T*>> keyed;
    keyed.reserve(items_.size());
    for (T* c : items_) {
      const GameObject& go = c->gameObject();
      size_t k = 0;
      while (k < go.components().size() && go.components()[k].get() != c) ++k;
      keyed.push_back({{go.SceneOrder(), k}, c});
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](auto& a, auto& b) { return a.first < b.first; });
    for (size_t i = 0; i < keyed.size(); ++i) items_[i] = keyed[i].second;
    sorted_ = true;
  }

  std::vector<T*> items_;
  bool sorted_ = true;
};

}  // namespace eng
