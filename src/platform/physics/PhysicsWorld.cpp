#include "platform/physics/PhysicsWorld.h"

#include <BulletCollision/CollisionShapes/btTriangleShape.h>

#include <algorithm>
#include <bit>
#include <tuple>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/RayTest.h"

namespace eng {

// ---------------------------------------------------------------------------------------------
// Index
//   construction
//   colliders and bodies: adding, removing, shapes
//   the step: mirroring transforms, drag, Bullet, writing bodies back
//   trigger and contact pairs
//   ray casts
// ---------------------------------------------------------------------------------------------

namespace {

Vec3 gGravity{0, -9.81f, 0};

Vec3 Mul(Vec3 a, Vec3 b) {
  return {a.x * b.x, a.y * b.y, a.z * b.z};
}
Vec3 Abs(Vec3 a) {
  return {std::fabs(a.x), std::fabs(a.y), std::fabs(a.z)};
}

bool PairLess(const Handle& a1, const Handle& b1, const Handle& a2, const Handle& b2) {
  return std::tie(a1.slot, a1.gen, b1.slot, b1.gen) < std::tie(a2.slot, a2.gen, b2.slot, b2.gen);
}

std::unique_ptr<btBroadphaseInterface> NewBroadphase() {
  auto tree = std::make_unique<btDbvtBroadphase>();
  // The tree of still proxies is rebalanced a leaf a step, not a hundredth of it every step
  // after each proxy that joins it: the traffic's bodies join it all the time, when they stand.
  tree->m_fupdates = 0;
  return tree;
}

}  // namespace

Vec3 Physics::gravity() {
  return gGravity;
}

void Physics::SetGravity(Vec3 g) {
  gGravity = g;
  if (PhysicsWorld* w = PhysicsWorld::Find()) w->world->setGravity(ToBt(g));
}

bool Physics::Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance, LayerMask layerMask,
                      const Rigidbody* ignore) {
  hit = RaycastHit{};
  PhysicsWorld* w = PhysicsWorld::Find();
  if (!w) return false;
  return w->Raycast(origin, direction, hit, maxDistance, layerMask, ignore);
}

// ---- construction ----

PhysicsWorld::PhysicsWorld(Engine& e) : engine(e) {
  config = std::make_unique<btDefaultCollisionConfiguration>();
  dispatcher = std::make_unique<btCollisionDispatcher>(config.get());
  broadphase = NewBroadphase();
  solver = std::make_unique<btSequentialImpulseConstraintSolver>();
  world = std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), broadphase.get(), solver.get(), config.get());
  world->setGravity(ToBt(gGravity));
  // Static colliders never move on their own; the few that game code moves are refreshed one by one.
  world->setForceUpdateAllAabbs(false);
  queryDispatcher = std::make_unique<btCollisionDispatcher>(config.get());
  hook_ = engine.AddHook(Engine::HookPhase::Physics, [this](double dt) { Step(dt); });
}

PhysicsWorld::~PhysicsWorld() {
  engine.RemoveHook(hook_);
  for (Collider* c : queuedColliders_) c->impl()->queued = false;
  for (Rigidbody* rb : queuedBodies_) rb->impl()->queued = false;
  for (Rigidbody* rb : bodies_) {
    auto& I = *rb->impl();
    for (auto* a : I.actions) world->removeAction(a);
    if (I.body) world->removeRigidBody(I.body.get());
    I.inWorld = false;
  }
  for (Collider* c : statics_) {
    if (c->impl()->object) {
      if (c->impl()->inQueryWorld)
        QueryWorld(c->impl()->queryLayer).removeCollisionObject(c->impl()->object.get());
      else
        world->removeRigidBody(c->impl()->object.get());
    }
    c->impl()->inWorld = false;
  }
}

btCollisionWorld& PhysicsWorld::QueryWorld(int layer) {
  QueryLayer& q = queryLayers_[std::clamp(layer, 0, 31)];
  if (!q.world) {
    q.broadphase = NewBroadphase();
    q.world = std::make_unique<btCollisionWorld>(queryDispatcher.get(), q.broadphase.get(), config.get());
    q.world->setForceUpdateAllAabbs(false);
    queryLayerMask_ |= LayerBit(std::clamp(layer, 0, 31));
  }
  return *q.world;
}

PhysicsWorld* PhysicsWorld::Get() {
  Engine* e = Engine::Current();
  return e ? &e->GetSubsystem<PhysicsWorld>() : nullptr;
}

PhysicsWorld* PhysicsWorld::Find() {
  Engine* e = Engine::Current();
  return e ? e->FindSubsystem<PhysicsWorld>() : nullptr;
}

// ---- colliders and bodies ----

void PhysicsWorld::Queue(Collider& c) {
  if (c.impl()->queued || c.impl()->inWorld) return;
  c.impl()->queued = true;
  queuedColliders_.push_back(&c);
}

void PhysicsWorld::Queue(Rigidbody& rb) {
  if (rb.impl()->queued || rb.impl()->inWorld) return;
  rb.impl()->queued = true;
  queuedBodies_.push_back(&rb);
}

void PhysicsWorld::Unqueue(Collider& c) {
  if (!c.impl()->queued) return;
  c.impl()->queued = false;
  queuedColliders_.erase(std::remove(queuedColliders_.begin(), queuedColliders_.end(), &c), queuedColliders_.end());
}

void PhysicsWorld::Unqueue(Rigidbody& rb) {
  if (!rb.impl()->queued) return;
  rb.impl()->queued = false;
  queuedBodies_.erase(std::remove(queuedBodies_.begin(), queuedBodies_.end(), &rb), queuedBodies_.end());
}

void PhysicsWorld::Flush() {
  // Bodies first, so their colliders join them rather than the static world.
  while (!queuedBodies_.empty() || !queuedColliders_.empty()) {
    std::vector<Rigidbody*> bodies;
    bodies.swap(queuedBodies_);
    for (Rigidbody* rb : bodies) {
      rb->impl()->queued = false;
      AddBody(*rb);
    }
    std::vector<Collider*> cols;
    cols.swap(queuedColliders_);
    for (Collider* c : cols) {
      c->impl()->queued = false;
      AddCollider(*c);
    }
  }
}

btTransform PhysicsWorld::ColliderWorld(const Collider& c) const {
  const Transform& t = c.transform();
  Quat q = t.rotation();
  Vec3 p = t.position() + q * Mul(c.center, t.lossyScale());
  return btTransform(ToBt(q), ToBt(p));
}

btTransform PhysicsWorld::BodyWorld(const Rigidbody& rb) const {
  const Transform& t = rb.transform();
  Quat q = t.rotation();
  Vec3 p = t.position() + q * rb.centerOfMass;
  return btTransform(ToBt(q), ToBt(p));
}

void PhysicsWorld::BuildShape(Collider& c) {
  auto& I = *c.impl();
  I.shape.reset();
  I.triangles.reset();
  Vec3 scale = Abs(c.transform().lossyScale());
  if (auto* box = dynamic_cast<BoxCollider*>(&c)) {
    Vec3 half = Mul(Abs(box->size), scale) * 0.5f;
    half = {std::max(half.x, 1e-4f), std::max(half.y, 1e-4f), std::max(half.z, 1e-4f)};
    auto shape = std::make_unique<btBoxShape>(ToBt(half));
    // Thin markers: the margin must stay inside the box.
    float minHalf = std::min({half.x, half.y, half.z});
    shape->setMargin(std::min(0.04f, minHalf * 0.5f));
    I.shape = std::move(shape);
  } else if (auto* mc = dynamic_cast<MeshCollider*>(&c)) {
    if (!mc->mesh || mc->mesh->indices.size() < 3) {
      Log("MeshCollider of '" + c.gameObject().Path() + "' has no triangles and is left out");
      return;
    }
    auto tris = std::make_unique<btTriangleMesh>();
    const auto& m = *mc->mesh;
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
      Vec3 v[3];
      bool ok = true;
      for (int k = 0; k < 3; ++k) {
        uint32_t idx = m.indices[i + size_t(k)];
        if (idx >= m.positions.size()) {
          ok = false;
          break;
        }
        v[k] = Mul(m.positions[idx] + c.center, scale);
      }
      if (ok) tris->addTriangle(ToBt(v[0]), ToBt(v[1]), ToBt(v[2]), true);
    }
    if (tris->getNumTriangles() == 0) {
      Log("MeshCollider of '" + c.gameObject().Path() + "' has no valid triangles and is left out");
      return;
    }
    I.shape = std::make_unique<btBvhTriangleMeshShape>(tris.get(), true);
    I.triangles = std::move(tris);
  }
}

void PhysicsWorld::AddCollider(Collider& c) {
  auto& I = *c.impl();
  if (I.inWorld) return;
  BuildShape(c);
  if (!I.shape) return;
  I.inWorld = true;
  Rigidbody* rb = c.gameObject().GetComponentInParent<Rigidbody>();
  if (rb && rb->IsPendingDestroy()) rb = nullptr;
  if (rb) {
    if (dynamic_cast<MeshCollider*>(&c)) {
      Log("MeshCollider of '" + c.gameObject().Path() + "' cannot move with a body and is left out");
      I.inWorld = false;
      I.shape.reset();
      return;
    }
    I.body = rb;
    rb->impl()->colliders.push_back(&c);
    rb->impl()->shapeDirty = true;
    CountLayer(c, +1);
    return;
  }
  btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, I.shape.get());
  I.object = std::make_unique<btRigidBody>(info);
  I.object->setWorldTransform(ColliderWorld(c));
  I.object->setUserPointer(&I);
  I.object->setUserIndex(int(PhysicsOwner::Collider));
  int flags = I.object->getCollisionFlags() | btCollisionObject::CF_STATIC_OBJECT;
  if (c.isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  I.object->setCollisionFlags(flags);
  I.inQueryWorld = c.isTrigger && c.rayOnly;
  if (I.inQueryWorld) {
    // Kept under the layer it has now (a ray asks for layers; an object off 0..31 is never hit).
    I.queryLayer = std::clamp(c.gameObject().layer(), 0, 31);
    QueryWorld(I.queryLayer).addCollisionObject(I.object.get());
    queryLayers_[I.queryLayer].stale = true;
  } else {
    world->addRigidBody(I.object.get());
    CountLayer(c, +1);
  }
  I.revision = c.transform().WorldRevision();
  statics_.push_back(&c);
}

void PhysicsWorld::RemoveCollider(Collider& c) {
  auto& I = *c.impl();
  if (!I.inWorld) return;
  I.inWorld = false;
  if (I.object) {
    // A leaving collider's object is out of the world already (BeforeSceneTeardown).
    if (I.inQueryWorld) {
      if (!I.leaving) QueryWorld(I.queryLayer).removeCollisionObject(I.object.get());
    } else {
      if (!I.leaving) world->removeRigidBody(I.object.get());
      CountLayer(c, -1);
    }
    I.inQueryWorld = false;
    I.object.reset();
    if (!I.leaving) statics_.erase(std::remove(statics_.begin(), statics_.end(), &c), statics_.end());
  }
  if (I.body) {
    CountLayer(c, -1);
    auto& cols = I.body->impl()->colliders;
    cols.erase(std::remove(cols.begin(), cols.end(), &c), cols.end());
    I.body->impl()->shapeDirty = true;
    I.body = nullptr;
  }
  DropPairsOf(c);
  I.shape.reset();
  I.triangles.reset();
}

void PhysicsWorld::ApplyBodySettings(Rigidbody& rb) {
  auto& I = *rb.impl();
  int flags = I.body->getCollisionFlags();
  if (rb.isKinematic)
    flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  else
    flags &= ~btCollisionObject::CF_KINEMATIC_OBJECT;
  I.body->setCollisionFlags(flags);
  if (rb.useGravity) {
    I.body->setFlags(I.body->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    I.body->setGravity(world->getGravity());
  } else {
    I.body->setFlags(I.body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    I.body->setGravity(btVector3(0, 0, 0));
  }
  I.gravityApplied = rb.useGravity;
}

void PhysicsWorld::RebuildCompound(Rigidbody& rb) {
  auto& I = *rb.impl();
  I.shapeDirty = false;
  I.massApplied = rb.mass;
  I.kinematicApplied = rb.isKinematic;
  btTransform inv = BodyWorld(rb).inverse();
  auto comp = std::make_unique<btCompoundShape>(false);
  I.layers = 0;
  for (Collider* c : I.colliders) {
    comp->addChildShape(inv * ColliderWorld(*c), c->impl()->shape.get());
    I.layers |= LayerBit(c->gameObject().layer());
  }
  if (!I.empty) I.empty = std::make_unique<btEmptyShape>();
  btCollisionShape* shape = comp->getNumChildShapes() > 0 ? static_cast<btCollisionShape*>(comp.get()) : I.empty.get();
  btVector3 inertia(0, 0, 0);
  const bool dynamic = !rb.isKinematic && rb.mass > 0;
  if (dynamic && comp->getNumChildShapes() > 0) shape->calculateLocalInertia(rb.mass, inertia);
  if (dynamic && inertia.isZero()) inertia = btVector3(1, 1, 1) * rb.mass * 0.1f;
  if (I.inWorld) world->removeRigidBody(I.body.get());
  I.body->setCollisionShape(shape);
  I.body->setMassProps(dynamic ? rb.mass : 0, inertia);
  I.body->updateInertiaTensor();
  // Flags before the body joins the world, which picks its broadphase group from them: a
  // kinematic body (the AI traffic) is then never paired with the still colliders (kerbs, walls,
  // the ground), with which it could neither collide nor be pushed, only with what moves.
  ApplyBodySettings(rb);
  if (I.inWorld) world->addRigidBody(I.body.get());
  I.compound = std::move(comp);
}

void PhysicsWorld::AddBody(Rigidbody& rb) {
  auto& I = *rb.impl();
  if (I.inWorld) return;
  if (!I.body) {
    if (!I.empty) I.empty = std::make_unique<btEmptyShape>();
    btRigidBody::btRigidBodyConstructionInfo info(rb.mass, nullptr, I.empty.get());
    info.m_linearDamping = 0;
    info.m_angularDamping = 0;
    I.body = std::make_unique<btRigidBody>(info);
    I.body->setUserPointer(&I);
    I.body->setUserIndex(int(PhysicsOwner::Body));
    I.body->setLinearVelocity(ToBt(rb.pendingVelocity_));
    I.body->setAngularVelocity(ToBt(rb.pendingAngular_));
  }
  // Colliders on the body's subtree that joined the world before it become its children now.
  for (Collider* c : rb.gameObject().GetComponentsInChildren<Collider>()) {
    if (c->impl()->inWorld && !c->impl()->body && c->attachedRigidbody() == &rb) {
      RemoveCollider(*c);
      AddCollider(*c);
    }
  }
  I.body->setWorldTransform(BodyWorld(rb));
  I.body->setActivationState(DISABLE_DEACTIVATION);
  RebuildCompound(rb);
  world->addRigidBody(I.body.get());
  for (auto* a : I.actions) world->addAction(a);
  I.inWorld = true;
  I.revision = rb.transform().WorldRevision();
  bodies_.push_back(&rb);
}

void PhysicsWorld::RemoveBody(Rigidbody& rb) {
  auto& I = *rb.impl();
  if (!I.inWorld) return;
  I.inWorld = false;
  if (!I.leaving) {  // else out of the world already (BeforeSceneTeardown)
    for (auto* a : I.actions) world->removeAction(a);
    world->removeRigidBody(I.body.get());
    bodies_.erase(std::remove(bodies_.begin(), bodies_.end(), &rb), bodies_.end());
  }
  // Its colliders become static until the body returns (or leave with their own objects).
  std::vector<Collider*> cols = I.colliders;
  for (Collider* c : cols) {
    RemoveCollider(*c);
    if (c->gameObject().activeInHierarchy() && c->enabled() && !c->IsPendingDestroy() && !rb.IsPendingDestroy() &&
        rb.gameObject().activeInHierarchy())
      AddCollider(*c);
  }
}

void PhysicsWorld::CountLayer(const Collider& c, int delta) {
  int l = c.gameObject().layer();
  if (l < 0 || l >= 32) return;
  layerCount_[l] += delta;
  if (layerCount_[l] > 0)
    dynamicLayers_ |= LayerBit(l);
  else
    dynamicLayers_ &= ~LayerBit(l);
}

void PhysicsWorld::AttachAction(Rigidbody& rb, btActionInterface* action) {
  auto& I = *rb.impl();
  if (std::find(I.actions.begin(), I.actions.end(), action) != I.actions.end()) return;
  I.actions.push_back(action);
  if (I.inWorld) world->addAction(action);
}

void PhysicsWorld::DetachAction(Rigidbody& rb, btActionInterface* action) {
  auto& I = *rb.impl();
  auto it = std::find(I.actions.begin(), I.actions.end(), action);
  if (it == I.actions.end()) return;
  I.actions.erase(it);
  if (I.inWorld) world->removeAction(action);
}

void PhysicsWorld::EnsureBody(Rigidbody& rb) {
  Flush();
  if (rb.impl()->body && rb.impl()->shapeDirty) RebuildCompound(rb);
}

Collider* PhysicsWorld::ColliderOf(const btCollisionObject* obj, int childIndex) {
  if (!obj) return nullptr;
  switch (PhysicsOwner(obj->getUserIndex())) {
    case PhysicsOwner::Collider:
      return static_cast<Collider::Impl*>(obj->getUserPointer())->owner;
    case PhysicsOwner::Body: {
      auto* I = static_cast<Rigidbody::Impl*>(obj->getUserPointer());
      if (I->colliders.empty()) return nullptr;
      if (childIndex >= 0 && size_t(childIndex) < I->colliders.size()) return I->colliders[size_t(childIndex)];
      return I->colliders.front();
    }
    default:
      return nullptr;
  }
}

// ---- tearing a scene down ----

namespace {

// Takes every object out of a Bullet world at once by giving the world a new broadphase. Removed
// one by one, each object would have Bullet scan every pair of the world and walk its leaf's way
// up a tree that a layout added in one go leaves deep: a cost that grows with the square of the
// layout (85,512 objects once took over 250 s). The world keeps its objects' records; only their
// place in it goes.
void EmptyWorld(btCollisionWorld& w, std::unique_ptr<btBroadphaseInterface>& broadphase) {
  struct All final : btOverlapCallback {
    bool processOverlap(btBroadphasePair&) override { return true; }
  } all;
  // The pairs first, so that their collision algorithms and contacts are freed.
  broadphase->getOverlappingPairCache()->processAllOverlappingPairs(&all, w.getDispatcher());
  btCollisionObjectArray& objects = w.getCollisionObjectArray();
  std::vector<btBroadphaseProxy*> proxies;
  proxies.reserve(size_t(objects.size()));
  for (int i = 0; i < objects.size(); ++i) {
    proxies.push_back(objects[i]->getBroadphaseHandle());
    objects[i]->setBroadphaseHandle(nullptr);
    objects[i]->setWorldArrayIndex(-1);
  }
  objects.clear();
  auto fresh = NewBroadphase();
  w.setBroadphase(fresh.get());
  broadphase = std::move(fresh);  // the old tree goes whole
  // Its proxies are Bullet's aligned allocations, which the tree does not own.
  for (btBroadphaseProxy* p : proxies) btAlignedFree(p);
}

}  // namespace

void PhysicsWorld::BeforeSceneTeardown(bool everything) {
  auto goes = [&](const Component& c) { return everything || !c.gameObject().IsPersistent(); };
  for (Collider* c : statics_) c->impl()->leaving = goes(*c);
  // Bodies are few, and the dynamics world keeps a list of them apart: they leave the usual way
  // (those that stay come back below).
  for (Rigidbody* rb : bodies_) {
    auto& I = *rb->impl();
    I.leaving = goes(*rb);
    for (Collider* c : I.colliders) c->impl()->leaving = I.leaving;
    for (auto* a : I.actions) world->removeAction(a);
    world->removeRigidBody(I.body.get());
  }
  EmptyWorld(*world, broadphase);
  for (QueryLayer& q : queryLayers_)
    if (q.world) EmptyWorld(*q.world, q.broadphase);
  std::erase_if(statics_, [](Collider* c) { return c->impl()->leaving; });
  std::erase_if(bodies_, [](Rigidbody* rb) { return rb->impl()->leaving; });
  for (Collider* c : statics_) {
    if (c->impl()->inQueryWorld)
      QueryWorld(c->impl()->queryLayer).addCollisionObject(c->impl()->object.get());
    else
      world->addRigidBody(c->impl()->object.get());
  }
  for (Rigidbody* rb : bodies_) {
    ApplyBodySettings(*rb);
    world->addRigidBody(rb->impl()->body.get());
    for (auto* a : rb->impl()->actions) world->addAction(a);
  }
  auto unqueue = [&](auto& queue) {
    std::erase_if(queue, [&](auto* q) {
      if (!goes(*q)) return false;
      q->impl()->queued = false;
      return true;
    });
  };
  unqueue(queuedColliders_);
  unqueue(queuedBodies_);
}

void PhysicsWorld::AfterSceneTeardown() {
  // What is still listed stayed (a leaving body's collider that survived became static).
  for (Collider* c : statics_) c->impl()->leaving = false;
  for (Rigidbody* rb : bodies_) rb->impl()->leaving = false;
}

// ---- the step ----

void PhysicsWorld::SyncBeforeStep(double dt) {
  // Static colliders seldom move: a round of 64 a step looks at each of them every few steps,
  // so one that game code moves follows within a fraction of a second (Refresh moves it at once).
  const size_t n = statics_.size();
  for (size_t k = 0; k < std::min<size_t>(n, 24); ++k) {
    if (nextStatic_ >= n) nextStatic_ = 0;
    Collider* c = statics_[nextStatic_++];
    auto& I = *c->impl();
    uint64_t rev = c->transform().WorldRevision();
    if (rev == I.revision) continue;
    I.revision = rev;
    I.object->setWorldTransform(ColliderWorld(*c));
    (I.inQueryWorld ? &QueryWorld(I.queryLayer) : world.get())->updateSingleAabb(I.object.get());
  }
  for (Rigidbody* rb : bodies_) {  // nothing below adds or removes bodies
    auto& I = *rb->impl();
    if (rb->mass != I.massApplied || rb->isKinematic != I.kinematicApplied) I.shapeDirty = true;
    if (I.shapeDirty) RebuildCompound(*rb);
    if (rb->useGravity != I.gravityApplied || rb->isKinematic != I.kinematicApplied) ApplyBodySettings(*rb);
    uint64_t rev = rb->transform().WorldRevision();
    const bool moved = rev != I.revision;
    if (moved) {
      I.revision = rev;
      I.body->setWorldTransform(BodyWorld(*rb));
      I.body->setInterpolationWorldTransform(I.body->getWorldTransform());
    }
    if (rb->isKinematic) {
      // Kinematic bodies (the AI traffic) move a little every frame. Their bounds in the
      // broadphase are kept four metres larger than they are and renewed only once they no longer
      // hold the body, and Bullet is kept from renewing them each step itself (they sleep: it
      // never moves them anyway). Larger bounds only offer the broadphase a few more pairs, which
      // the narrow phase settles exactly as before.
      if (moved) FitKinematicBounds(*I.body);
      I.body->forceActivationState(ISLAND_SLEEPING);
    } else {
      if (I.body->getActivationState() != DISABLE_DEACTIVATION) I.body->forceActivationState(DISABLE_DEACTIVATION);
      if (moved) world->updateSingleAabb(I.body.get());
    }
    if (!rb->isKinematic) {
      if (rb->drag > 0) I.body->setLinearVelocity(I.body->getLinearVelocity() / btScalar(1 + rb->drag * dt));
      if (rb->angularDrag > 0)
        I.body->setAngularVelocity(I.body->getAngularVelocity() / btScalar(1 + rb->angularDrag * dt));
    }
  }
}

void PhysicsWorld::FitKinematicBounds(btRigidBody& body) {
  btBroadphaseProxy* proxy = body.getBroadphaseHandle();
  if (!proxy) return;
  btVector3 lo, hi;
  body.getCollisionShape()->getAabb(body.getWorldTransform(), lo, hi);
  const btScalar reach = gContactBreakingThreshold;  // as Bullet's own bounds
  lo -= btVector3(reach, reach, reach);
  hi += btVector3(reach, reach, reach);
  if (proxy->m_aabbMin.x() <= lo.x() && proxy->m_aabbMin.y() <= lo.y() && proxy->m_aabbMin.z() <= lo.z() &&
      proxy->m_aabbMax.x() >= hi.x() && proxy->m_aabbMax.y() >= hi.y() && proxy->m_aabbMax.z() >= hi.z())
    return;
  const btVector3 slack(4, 4, 4);
  world->getBroadphase()->setAabb(proxy, lo - slack, hi + slack, dispatcher.get());
}

void PhysicsWorld::SyncAfterStep() {
  for (Rigidbody* rb : bodies_) {
    if (rb->isKinematic) continue;
    auto& I = *rb->impl();
    const btTransform& t = I.body->getWorldTransform();
    Quat q = FromBt(t.getRotation());
    Vec3 p = FromBt(t.getOrigin()) - q * rb->centerOfMass;
    rb->transform().SetPositionAndRotation(p, q);
    I.revision = rb->transform().WorldRevision();
  }
}

void PhysicsWorld::Step(double dt) {
  if (stepping_) return;
  Flush();
  stepping_ = true;
  SyncBeforeStep(dt);
  world->stepSimulation(btScalar(dt), 0, btScalar(dt));
  SyncAfterStep();
  stepping_ = false;

  std::vector<Pair> now;
  CollectPairs(now);
  // Compare with the previous step: new pairs enter, lost trigger pairs exit.
  std::vector<Pair> enters, exits;
  size_t i = 0, j = 0;
  while (i < now.size() || j < pairs_.size()) {
    if (j == pairs_.size() || (i < now.size() && PairLess(now[i].a, now[i].b, pairs_[j].a, pairs_[j].b))) {
      enters.push_back(now[i++]);
    } else if (i == now.size() || PairLess(pairs_[j].a, pairs_[j].b, now[i].a, now[i].b)) {
      if (pairs_[j].trigger) exits.push_back(pairs_[j]);
      ++j;
    } else {
      ++i;
      ++j;
    }
  }
  pairs_ = std::move(now);
  for (auto& p : exits) {
    Deliver(p.ca, p.cb, 1, &p);
    Deliver(p.cb, p.ca, 1, &p);
  }
  for (auto& p : enters) {
    if (!p.ca || !p.cb || !p.ca->InWorld() || !p.cb->InWorld()) continue;
    Deliver(p.ca, p.cb, p.trigger ? 0 : 2, &p);
    if (!p.ca || !p.cb || !p.ca->InWorld() || !p.cb->InWorld()) continue;
    Pair q = p;
    q.normal = -p.normal;
    Deliver(p.cb, p.ca, p.trigger ? 0 : 2, &q);
  }
}

// ---- pairs ----

void PhysicsWorld::CollectPairs(std::vector<Pair>& out) const {
  const int n = dispatcher->getNumManifolds();
  for (int m = 0; m < n; ++m) {
    btPersistentManifold* man = dispatcher->getManifoldByIndexInternal(m);
    const int np = man->getNumContacts();
    int best = -1;
    for (int k = 0; k < np; ++k) {
      if (man->getContactPoint(k).getDistance() <= 0) {
        best = k;
        break;
      }
    }
    if (best < 0) continue;
    const btManifoldPoint& pt = man->getContactPoint(best);
    Collider* a = ColliderOf(man->getBody0(), pt.m_index0);
    Collider* b = ColliderOf(man->getBody1(), pt.m_index1);
    if (!a || !b || a == b) continue;
    Pair p;
    p.trigger = a->isTrigger || b->isTrigger;
    Vec3 normal = FromBt(pt.m_normalWorldOnB);
    if (PairLess(b->GetHandle(), a->GetHandle(), a->GetHandle(), b->GetHandle())) {
      std::swap(a, b);
      normal = -normal;
    }
    p.a = a->GetHandle();
    p.b = b->GetHandle();
    p.ca = a;
    p.cb = b;
    p.point = FromBt(pt.getPositionWorldOnB());
    p.normal = normal;
    const btRigidBody* ra = btRigidBody::upcast(man->getBody0());
    const btRigidBody* rb = btRigidBody::upcast(man->getBody1());
    btVector3 rel =
        (ra ? ra->getLinearVelocity() : btVector3(0, 0, 0)) - (rb ? rb->getLinearVelocity() : btVector3(0, 0, 0));
    p.speed = float(std::fabs(rel.dot(pt.m_normalWorldOnB)));
    out.push_back(std::move(p));
  }
  std::sort(out.begin(), out.end(), [](const Pair& x, const Pair& y) { return PairLess(x.a, x.b, y.a, y.b); });
  out.erase(std::unique(out.begin(), out.end(), [](const Pair& x, const Pair& y) { return x.a == y.a && x.b == y.b; }),
            out.end());
}

void PhysicsWorld::DropPairsOf(Collider& c) {
  Handle h = c.GetHandle();
  std::vector<Pair> gone;
  pairs_.erase(std::remove_if(pairs_.begin(), pairs_.end(),
                              [&](const Pair& p) {
                                if (p.a != h && p.b != h) return false;
                                if (p.trigger) gone.push_back(p);
                                return true;
                              }),
               pairs_.end());
  for (auto& p : gone) {
    Deliver(p.ca, p.cb, 1, &p);
    Deliver(p.cb, p.ca, 1, &p);
  }
}

void PhysicsWorld::Deliver(const Ref<Collider>& self, const Ref<Collider>& other, int kind, const Pair* p) {
  Collider* s = self.Get();
  if (!s || !other) return;
  std::vector<GameObject*> targets{&s->gameObject()};
  if (Rigidbody* rb = s->impl()->body; rb && &rb->gameObject() != targets[0]) targets.push_back(&rb->gameObject());
  for (GameObject* go : targets) {
    std::vector<Ref<Behaviour>> bs;
    for (auto* b : go->GetComponents<Behaviour>()) bs.emplace_back(b);
    for (auto& r : bs) {
      Behaviour* b = r.Get();
      if (!b || !b->isActiveAndEnabled() || !other) continue;
      Collider& o = *other.Get();
      switch (kind) {
        case 0:
          Engine::Guard("OnTriggerEnter", [&] { b->OnTriggerEnter(o); });
          break;
        case 1:
          Engine::Guard("OnTriggerExit", [&] { b->OnTriggerExit(o); });
          break;
        default: {
          Collision col{other, p->point, p->normal, p->speed};
          Engine::Guard("OnCollisionEnter", [&] { b->OnCollisionEnter(col); });
        }
      }
    }
  }
}

// ---- ray casts ----

namespace {

struct LayerRayCallback final : btCollisionWorld::RayResultCallback {
  LayerMask mask;
  const btCollisionObject* ignore;
  Collider* collider = nullptr;
  btVector3 normal{0, 1, 0};

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (obj == ignore) return false;
    if (PhysicsOwner(obj->getUserIndex()) == PhysicsOwner::Collider) {
      Collider* c = static_cast<Collider::Impl*>(obj->getUserPointer())->owner;
      return (mask & LayerBit(c->gameObject().layer())) != 0;
    }
    if (PhysicsOwner(obj->getUserIndex()) == PhysicsOwner::Body)
      return (static_cast<Rigidbody::Impl*>(obj->getUserPointer())->layers & mask) != 0;
    return false;
  }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    int child = -1;
    if (r.m_localShapeInfo && r.m_localShapeInfo->m_shapePart == -1) child = r.m_localShapeInfo->m_triangleIndex;
    Collider* c = PhysicsWorld::ColliderOf(r.m_collisionObject, child);
    if (!c || !(mask & LayerBit(c->gameObject().layer())) || !c->gameObject().activeInHierarchy())
      return m_closestHitFraction;
    if (r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
    m_closestHitFraction = r.m_hitFraction;
    m_collisionObject = r.m_collisionObject;
    collider = c;
    normal = normalInWorldSpace ? r.m_hitNormalLocal
                                : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    return r.m_hitFraction;
  }
};

}  // namespace

bool PhysicsWorld::Raycast(Vec3 origin, Vec3 dir, RaycastHit& hit, float maxDistance, LayerMask mask,
                           const Rigidbody* ignore) {
  Vec3 d = dir.Normalized();
  if (d.SqrLength() == 0 || !(maxDistance > 0)) return false;
  float len = std::isfinite(maxDistance) ? maxDistance : 10000.0f;
  Flush();
  LayerRayCallback cb;
  cb.mask = mask;
  cb.ignore = ignore && ignore->impl()->body ? ignore->impl()->body.get() : nullptr;
  btVector3 from = ToBt(origin), to = ToBt(origin + d * len);
  for (LayerMask layers = mask & queryLayerMask_; layers; layers &= layers - 1) {
    QueryLayer& q = queryLayers_[std::countr_zero(layers)];
    if (q.stale) {
      // Nothing steps a query world, so its tree is balanced here once the markers are in.
      static_cast<btDbvtBroadphase*>(q.broadphase.get())->m_sets[0].optimizeTopDown();
      q.stale = false;
    }
    RayTest(*q.world, from, to, cb);
  }
  // The nearer hit of the two worlds; the dynamics world only when it holds a layer asked for.
  if (mask & dynamicLayers_) RayTest(*world, from, to, cb);
  if (!cb.collider) return false;
  hit.collider = cb.collider;
  hit.distance = float(cb.m_closestHitFraction) * len;
  hit.point = origin + d * hit.distance;
  hit.normal = FromBt(cb.normal.normalized());
  return true;
}

GameObject* RaycastHit::gameObject() const {
  return collider ? &collider->gameObject() : nullptr;
}
Transform* RaycastHit::transform() const {
  return collider ? &collider->transform() : nullptr;
}
GameObject* Collision::gameObject() const {
  return collider ? &collider->gameObject() : nullptr;
}

}  // namespace eng
