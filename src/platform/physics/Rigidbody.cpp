#include "platform/physics/Rigidbody.h"

#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsWorld.h"

namespace eng {

Rigidbody::Rigidbody() : impl_(std::make_unique<Impl>()) {
  impl_->owner = this;
}

Rigidbody::Rigidbody(const Rigidbody& o)
    : Component(o),
      mass(o.mass),
      drag(o.drag),
      angularDrag(o.angularDrag),
      useGravity(o.useGravity),
      isKinematic(o.isKinematic),
      centerOfMass(o.centerOfMass),
      impl_(std::make_unique<Impl>()) {
  impl_->owner = this;
}

Rigidbody::~Rigidbody() {
  if (impl_->inWorld || impl_->queued)
    if (PhysicsWorld* w = PhysicsWorld::Find()) {
      w->Unqueue(*this);
      w->RemoveBody(*this);
    }
  for (Collider* c : impl_->colliders) c->impl()->body = nullptr;
}

bool Rigidbody::InWorld() const {
  return impl_->inWorld || impl_->queued;
}

Vec3 Rigidbody::velocity() const {
  return impl_->body ? FromBt(impl_->body->getLinearVelocity()) : pendingVelocity_;
}

void Rigidbody::SetVelocity(Vec3 v) {
  pendingVelocity_ = v;
  if (impl_->body) {
    impl_->body->setLinearVelocity(ToBt(v));
    impl_->body->activate(true);
  }
}

Vec3 Rigidbody::angularVelocity() const {
  return impl_->body ? FromBt(impl_->body->getAngularVelocity()) : pendingAngular_;
}

void Rigidbody::SetAngularVelocity(Vec3 w) {
  pendingAngular_ = w;
  if (impl_->body) {
    impl_->body->setAngularVelocity(ToBt(w));
    impl_->body->activate(true);
  }
}

void Rigidbody::AddForce(Vec3 force) {
  if (impl_->body && impl_->inWorld) impl_->body->applyCentralForce(ToBt(force));
}

void Rigidbody::OnSceneActive(bool active) {
  if (active) {
    if (PhysicsWorld* w = PhysicsWorld::Get()) w->Queue(*this);
  } else if (impl_->inWorld || impl_->queued) {
    if (PhysicsWorld* w = PhysicsWorld::Find()) {
      w->Unqueue(*this);
      w->RemoveBody(*this);
    }
  }
}

}  // namespace eng
