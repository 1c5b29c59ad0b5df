// Physics queries and contacts as the game sees them: ray casts against layer masks (triggers
// included), and the contact data of OnCollisionEnter.
#pragma once

#include <cmath>
#include <cstdint>

#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace eng {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

/// A set of layers (bit n for layer n).
using LayerMask = uint32_t;
constexpr LayerMask kAllLayers = 0xffffffffu;
/// The mask of a single layer.
constexpr LayerMask LayerBit(int layer) {
  return layer >= 0 && layer < 32 ? (1u << layer) : 0u;
}

/// What a ray found. The pointers are valid until the end of the frame.
struct RaycastHit {
  Collider* collider = nullptr;
  Vec3 point{};
  Vec3 normal{};
  float distance = 0;
  GameObject* gameObject() const;
  Transform* transform() const;
};

/// A solid contact that began this step, as OnCollisionEnter receives it.
struct Collision {
  Ref<Collider> collider;  ///< the other collider
  Vec3 point{};
  Vec3 normal{};
  float relativeSpeed = 0;  ///< m/s along the normal when the contact began
  GameObject* gameObject() const;
};

class Physics {
 public:
  /// Nearest hit along the ray among active colliders whose object's layer is in `layerMask`,
  /// triggers included. `ignore` (optional) skips the colliders of one body.
  static bool Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance = INFINITY,
                      LayerMask layerMask = kAllLayers, const Rigidbody* ignore = nullptr);
  static Vec3 gravity();
  static void SetGravity(Vec3 g);
};

}  // namespace eng
