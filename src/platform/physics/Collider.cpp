#include "platform/physics/Collider.h"

#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsWorld.h"

namespace eng {

Collider::Collider() : impl_(std::make_unique<Impl>()) {
  impl_->owner = this;
}

Collider::Collider(const Collider& o)
    : Component(o),
      isTrigger(o.isTrigger),
      center(o.center),
      rayOnly(o.rayOnly),
      enabled_(o.enabled_),
      impl_(std::make_unique<Impl>()) {
  impl_->owner = this;
}

Collider::~Collider() {
  if (impl_->inWorld || impl_->queued)
    if (PhysicsWorld* w = PhysicsWorld::Find()) {
      w->Unqueue(*this);
      w->RemoveCollider(*this);
    }
}

bool Collider::InWorld() const {
  return impl_->inWorld || impl_->queued;
}

Rigidbody* Collider::attachedRigidbody() const {
  if (impl_->body) return impl_->body;
  return gameObject().GetComponentInParent<Rigidbody>();
}

void Collider::SetEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  OnSceneActive(gameObject().activeInHierarchy() && !IsPendingDestroy());
}

void Collider::Refresh() {
  if (!impl_->inWorld) return;
  PhysicsWorld* w = PhysicsWorld::Get();
  w->RemoveCollider(*this);
  w->AddCollider(*this);
}

void Collider::OnSceneActive(bool active) {
  if (active && enabled_) {
    if (PhysicsWorld* w = PhysicsWorld::Get()) w->Queue(*this);
  } else if (impl_->inWorld || impl_->queued) {
    if (PhysicsWorld* w = PhysicsWorld::Find()) {
      w->Unqueue(*this);
      w->RemoveCollider(*this);
    }
  }
}

}  // namespace eng
