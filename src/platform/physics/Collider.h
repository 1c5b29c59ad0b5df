// Colliders give an object a shape in the physics world: a box, or a static triangle mesh for
// ground, ramps and flat markers. A collider is solid, or a trigger that bodies pass through and
// that reports enter and exit; ray casts find both. A collider under a Rigidbody (on its object
// or a parent) moves with that body; any other collider is static: when game code moves it, it
// follows within a few physics steps (Refresh makes it follow at once).
#pragma once

#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/Mesh.h"

namespace eng {

class Rigidbody;

class Collider : public Component {
 public:
  /// Bodies pass through a trigger; overlaps are reported as OnTriggerEnter/Exit.
  bool isTrigger = false;
  /// Offset of the shape from the object's origin, in local units.
  Vec3 center{};
  /// A static trigger that only ray casts find: it reports no overlaps and costs the physics
  /// step nothing (flat markers that probes read and no body needs to feel).
  bool rayOnly = false;

  Collider();
  /// A copy takes the parameters only; it joins the world when its object becomes active.
  Collider(const Collider& o);
  ~Collider() override;

  bool enabled() const { return enabled_; }
  /// A disabled collider leaves the world (with exits for its overlaps), like a deactivated one.
  void SetEnabled(bool on);
  /// True while the collider takes part in the physics world.
  bool InWorld() const;
  /// The body it moves with, or null for a static collider.
  Rigidbody* attachedRigidbody() const;
  /// Rebuilds the shape after its parameters changed, and takes its transform as it is now.
  void Refresh();

  void OnSceneActive(bool active) override;

  struct Impl;  ///< the world's record of this collider (opaque)
  Impl* impl() const { return impl_.get(); }

 private:
  friend struct PhysicsWorld;
  bool enabled_ = true;
  std::unique_ptr<Impl> impl_;
};

/// A box of `size` local units centred on `center`.
class BoxCollider final : public Collider {
 public:
  Vec3 size{1, 1, 1};
};

/// A static triangle mesh (ground, ramps, painted strips). Meshes on a moving body are not
/// supported: such a collider is left out of the body with a log line.
class MeshCollider final : public Collider {
 public:
  MeshPtr mesh;
};

}  // namespace eng
