// A game object: a name, a tag, a layer, an active flag, a transform and its components.
// Objects are created through the engine (CreateObject, Instantiate, scene builders) and owned
// by it; Destroy takes effect at the end of the frame.
#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Component.h"
#include "platform/core/Transform.h"

namespace eng {

class GameObject final : public Object {
 public:
  explicit GameObject(std::string name);
  /// Copies name, tag, layer and active flag; components are copied by the clone.
  GameObject(const GameObject& other);
  ~GameObject() override;

  const std::string& name() const { return name_; }
  void SetName(std::string n) { name_ = std::move(n); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string t) { tag_ = std::move(t); }
  bool CompareTag(std::string_view t) const { return tag_ == t; }
  int layer() const { return layer_; }
  void SetLayer(int l) { layer_ = l; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  /// Shows or hides the object and its subtree (OnEnable/OnDisable, routines stopped,
  /// colliders added or removed).
  void SetActive(bool on);

  Transform& transform() const { return *transform_; }
  /// Path of names from the scene root joined by "/".
  std::string Path() const;

  /// Adds a component. Outside a scene build its Awake and OnEnable run at once when the
  /// object is active.
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    if constexpr (std::is_copy_constructible_v<T>) {
      static_cast<Component*>(raw)->cloneFn_ = [](const Component& src) -> std::unique_ptr<Component> {
        return std::make_unique<T>(static_cast<const T&>(src));
      };
    }
    if constexpr (std::is_base_of_v<Behaviour, T>) static_cast<Behaviour*>(raw)->phases_ = PhasesOf<T>();
    Attach(std::move(c));
    return raw;
  }

  /// The first component that is a T. Answers are kept per type until a component is added or
  /// removed (a component being destroyed is looked past), so a look-up done every frame costs a
  /// short scan of the types asked for, not a dynamic_cast of every component.
  template <class T>
  T* GetComponent() const {
    const uint32_t type = ComponentTypeId<T>();
    for (Lookup& l : lookups_) {
      if (l.type != type) continue;
      if (!l.component || !l.component->IsPendingDestroy()) return static_cast<T*>(l.asType);
      l = FindLookup<T>(type);
      return static_cast<T*>(l.asType);
    }
    lookups_.push_back(FindLookup<T>(type));
    return static_cast<T*>(lookups_.back().asType);
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsPendingDestroy()) out.push_back(t);
    return out;
  }
  /// Depth-first over this object and its children, this object first.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (Transform* ch : transform_->children())
      if (auto* t = ch->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive);
    return out;
  }
  /// This object first, then each parent up to the root.
  template <class T>
  T* GetComponentInParent() const {
    for (const Transform* t = transform_; t; t = t->parent())
      if (auto* c = t->gameObject().GetComponent<T>()) return c;
    return nullptr;
  }

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  /// Its place among the engine's objects: they stay in the order they were made.
  size_t SceneOrder() const { return engineIndex_; }
  bool IsPersistent() const;

 private:
  friend class Engine;
  friend class Transform;
  // One kept answer of GetComponent: the component found (null: none) as a Component and as the
  // type asked for (the two may differ in address when the type is a second base).
  struct Lookup {
    uint32_t type = 0;
    Component* component = nullptr;
    void* asType = nullptr;
  };
  template <class T>
  Lookup FindLookup(uint32_t type) const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsPendingDestroy()) return {type, c.get(), t};
    return {type, nullptr, nullptr};
  }
  /// Forgets the kept answers (a component was added or removed).
  void ForgetLookups() { lookups_.clear(); }
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (auto* t : GetComponents<T>()) out.push_back(t);
    for (Transform* ch : transform_->children()) ch->gameObject().CollectInChildren(out, includeInactive);
  }
  void Attach(std::unique_ptr<Component> c);

  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool persistent_ = false;
  size_t engineIndex_ = 0;  // position in the engine's object list
  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
  mutable std::vector<Lookup> lookups_;  // not copied: a clone finds its own
};

template <class T>
T* Component::GetComponent() const {
  return go_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return go_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
  return go_->GetComponentInParent<T>();
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
  return go_->GetComponentsInChildren<T>(includeInactive);
}

}  // namespace eng
