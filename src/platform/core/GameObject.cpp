#include "platform/core/GameObject.h"

#include "platform/core/Engine.h"
#include "platform/core/EventLog.h"

namespace eng {

GameObject::GameObject(std::string name) : name_(std::move(name)) {
  auto t = std::make_unique<Transform>();
  transform_ = t.get();
  static_cast<Component*>(transform_)->go_ = this;
  static_cast<Component*>(transform_)->cloneFn_ = [](const Component& src) -> std::unique_ptr<Component> {
    return std::make_unique<Transform>(static_cast<const Transform&>(src));
  };
  components_.push_back(std::move(t));
}

GameObject::GameObject(const GameObject& o)
    : Object(o), name_(o.name_), tag_(o.tag_), layer_(o.layer_), activeSelf_(o.activeSelf_) {}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool on) {
  if (activeSelf_ == on) return;
  activeSelf_ = on;
  Engine* e = Engine::Current();
  if (EventLog::Enabled() && !(e && e->Building())) EventLog::Emit("active", {{"path", Path()}, {"on", on}});
  if (e) e->OnActiveChanged(*this);
}

std::string GameObject::Path() const {
  std::string p = name_;
  for (const Transform* t = transform_->parent(); t; t = t->parent()) p = t->gameObject().name() + "/" + p;
  return p;
}

bool GameObject::IsPersistent() const {
  return transform_->root().gameObject().persistent_;
}

void GameObject::Attach(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  raw->go_ = this;
  components_.push_back(std::move(c));
  ForgetLookups();
  if (Engine* e = Engine::Current()) e->OnComponentAdded(*this, *raw);
}

}  // namespace eng
