// The physics world of an engine, on Bullet: one btDiscreteDynamicsWorld stepped once per fixed
// step, the records behind Collider and Rigidbody, ray casts, and the trigger and contact pairs
// compared step to step. Only the physics and vehicle sources include this header; components
// keep Bullet behind their opaque Impl.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace eng {

inline btVector3 ToBt(Vec3 v) {
  return {v.x, v.y, v.z};
}
inline Vec3 FromBt(const btVector3& v) {
  return {float(v.x()), float(v.y()), float(v.z())};
}
inline btQuaternion ToBt(Quat q) {
  return {q.x, q.y, q.z, q.w};
}
inline Quat FromBt(const btQuaternion& q) {
  return {float(q.x()), float(q.y()), float(q.z()), float(q.w())};
}

/// What a Bullet object stands for (kept in its user index; the user pointer is the record).
enum class PhysicsOwner : int { None = 0, Collider = 1, Body = 2 };

struct Collider::Impl {
  Collider* owner = nullptr;
  bool queued = false;  // waits for the next flush (its parameters may still be set)
  bool inWorld = false;
  std::unique_ptr<btTriangleMesh> triangles;
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btRigidBody> object;  // a static collider's own object
  bool inQueryWorld = false;            // a ray-only trigger, kept out of the dynamics world
  int queryLayer = 0;                   // the layer whose query world holds it
  bool leaving = false;                 // goes with the scene being torn down (already off statics_)
  Rigidbody* body = nullptr;            // the body it belongs to, if any
  uint64_t revision = 0;                // transform revision last mirrored
};

struct Rigidbody::Impl {
  Rigidbody* owner = nullptr;
  bool queued = false;
  bool inWorld = false;
  bool leaving = false;  // goes with the scene being torn down (already off bodies_)
  bool shapeDirty = true;
  // Settings as last given to Bullet (changes are picked up before each step).
  float massApplied = -1;
  bool kinematicApplied = false, gravityApplied = true;
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btCollisionShape> empty;
  std::unique_ptr<btRigidBody> body;
  std::vector<Collider*> colliders;         // compound children in order
  std::vector<btActionInterface*> actions;  // vehicles riding on this body
  uint64_t revision = 0;
  LayerMask layers = 0;  // the layers of its colliders, so rays skip bodies they cannot hit
};

struct PhysicsWorld final : Engine::Subsystem {
  explicit PhysicsWorld(Engine& engine);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  /// The world of the current engine (made on first use), or null without an engine.
  static PhysicsWorld* Get();
  /// The world of the current engine if it exists.
  static PhysicsWorld* Find();

  /// Colliders and bodies join the world at the next flush (the start of a step, a ray cast), so
  /// that a builder can set their parameters after adding them.
  void Queue(Collider& c);
  void Queue(Rigidbody& rb);
  void Unqueue(Collider& c);
  void Unqueue(Rigidbody& rb);
  void Flush();

  void AddCollider(Collider& c);
  void RemoveCollider(Collider& c);
  void AddBody(Rigidbody& rb);
  void RemoveBody(Rigidbody& rb);
  /// Keeps an action (a vehicle) in the world while its body is.
  void AttachAction(Rigidbody& rb, btActionInterface* action);
  void DetachAction(Rigidbody& rb, btActionInterface* action);
  /// Builds a body's compound shape now if its colliders changed (vehicles need it at once).
  void EnsureBody(Rigidbody& rb);

  /// One fixed step: mirror moved transforms, apply drag, step Bullet, write bodies back, send
  /// trigger and contact callbacks.
  void Step(double dt);

  /// A whole scene goes: its colliders and bodies leave the lists, and Bullet forgets their pairs,
  /// in one pass each. Removed one by one, each would have Bullet scan every pair of the world, a
  /// cost that grows with the square of a large layout. The exits of our own pairs still go out
  /// as each collider is destroyed.
  void BeforeSceneTeardown(bool everything) override;
  void AfterSceneTeardown() override;

  bool Raycast(Vec3 origin, Vec3 dir, RaycastHit& hit, float maxDistance, LayerMask mask, const Rigidbody* ignore);

  /// The collider a Bullet object (and compound child index) stands for.
  static Collider* ColliderOf(const btCollisionObject* obj, int childIndex);

  Engine& engine;
  std::unique_ptr<btDefaultCollisionConfiguration> config;
  std::unique_ptr<btCollisionDispatcher> dispatcher;
  std::unique_ptr<btBroadphaseInterface> broadphase;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
  std::unique_ptr<btDiscreteDynamicsWorld> world;
  /// Ray-only triggers, in worlds of their own that the step never visits: one per layer, so
  /// that a probe's ray walks only the trees of the layers it asks for.
  std::unique_ptr<btCollisionDispatcher> queryDispatcher;
  /// The query world of a layer (0..31), made on first use.
  btCollisionWorld& QueryWorld(int layer);

 private:
  struct Pair {
    Handle a, b;  // ordered by handle
    Ref<Collider> ca, cb;
    bool trigger = false;
    Vec3 point{}, normal{};
    float speed = 0;
  };
  void BuildShape(Collider& c);
  btTransform ColliderWorld(const Collider& c) const;
  btTransform BodyWorld(const Rigidbody& rb) const;
  void RebuildCompound(Rigidbody& rb);
  void ApplyBodySettings(Rigidbody& rb);
  void SyncBeforeStep(double dt);
  void SyncAfterStep();
  void FitKinematicBounds(btRigidBody& body);
  void CollectPairs(std::vector<Pair>& out) const;
  void DropPairsOf(Collider& c);
  void Deliver(const Ref<Collider>& self, const Ref<Collider>& other, int kind, const Pair* p);

  int hook_ = 0;
  std::vector<Collider*> queuedColliders_;
  std::vector<Rigidbody*> queuedBodies_;
  std::vector<Collider*> statics_;
  std::vector<Rigidbody*> bodies_;
  std::vector<Pair> pairs_;      // sorted by (a, b)
  size_t nextStatic_ = 0;        // where the round of static colliders goes on
  int layerCount_[32] = {};      // colliders per layer in the dynamics world
  LayerMask dynamicLayers_ = 0;  // the layers of those counts above 0
  struct QueryLayer {
    std::unique_ptr<btBroadphaseInterface> broadphase;
    std::unique_ptr<btCollisionWorld> world;
    bool stale = false;  // ray-only triggers were added since its tree was balanced
  };
  QueryLayer queryLayers_[32];
  LayerMask queryLayerMask_ = 0;  // layers that have a query world
  void CountLayer(const Collider& c, int delta);
  bool stepping_ = false;
};

}  // namespace eng
