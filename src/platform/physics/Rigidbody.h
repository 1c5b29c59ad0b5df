// A rigid body: the object (with the colliders on it and below it) moves under gravity, forces
// and contacts. Drag slows it as v' = v / (1 + drag * dt) each step, so a large drag holds it in
// place. Game code may move the object's transform; the body then jumps there.
#pragma once

#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace eng {

class Rigidbody final : public Component {
 public:
  float mass = 1;  ///< kg
  float drag = 0;  ///< linear drag, per second
  float angularDrag = 0.05f;
  bool useGravity = true;
  bool isKinematic = false;  ///< follows its transform and pushes others, is not pushed
  /// Centre of mass in local units from the object's origin.
  Vec3 centerOfMass{};

  Rigidbody();
  /// A copy takes the parameters only.
  Rigidbody(const Rigidbody& o);
  ~Rigidbody() override;

  /// World velocity, m/s.
  Vec3 velocity() const;
  void SetVelocity(Vec3 v);
  /// World angular velocity, rad/s.
  Vec3 angularVelocity() const;
  void SetAngularVelocity(Vec3 w);
  /// Pushes the body with a force in newtons (world axes) for the next step.
  void AddForce(Vec3 force);
  /// True while the body takes part in the physics world.
  bool InWorld() const;

  void OnSceneActive(bool active) override;

  struct Impl;  ///< the world's record of this body (opaque)
  Impl* impl() const { return impl_.get(); }

 private:
  friend struct PhysicsWorld;
  Vec3 pendingVelocity_{}, pendingAngular_{};
  std::unique_ptr<Impl> impl_;
};

}  // namespace eng
