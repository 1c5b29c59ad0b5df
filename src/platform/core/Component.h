// Components are attached to game objects; the object owns them. A component type is
// cloned with its copy constructor when a template is instantiated, so components keep
// references to other scene objects as Ref<T> (redirected to the copies), never raw pointers.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Pool.h"

namespace eng {

class GameObject;
class Transform;

/// A number of its own for each component type that is looked up (GameObject keeps answers by it).
uint32_t NextComponentTypeId();
template <class T>
uint32_t ComponentTypeId() {
  static const uint32_t id = NextComponentTypeId();
  return id;
}

class Component : public Object {
 public:
  Component() = default;
  /// The copy belongs to no game object until the clone attaches it.
  Component(const Component& other) : Object(other), cloneFn_(other.cloneFn_) {}
  ~Component() override = default;

  static void* operator new(size_t bytes) { return ComponentPool::Allocate(bytes); }
  static void operator delete(void* p, size_t bytes) noexcept { ComponentPool::Free(p, bytes); }

  GameObject& gameObject() const { return *go_; }
  Transform& transform() const;
  const std::string& name() const;
  const std::string& tag() const;
  bool CompareTag(std::string_view t) const;

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

  /// Type name for logs and the object tree, without namespace.
  std::string TypeName() const;

  /// Called when the component starts or stops taking part in the scene (its object became
  /// active or inactive in the hierarchy, or it was added or destroyed). Platform components
  /// (colliders, sources, renderers) use it to register with their subsystem.
  virtual void OnSceneActive(bool active) { (void)active; }

 private:
  friend class GameObject;
  friend class Engine;
  using CloneFn = std::unique_ptr<Component> (*)(const Component&);
  GameObject* go_ = nullptr;
  CloneFn cloneFn_ = nullptr;
  bool sceneActive_ = false;
};

}  // namespace eng
