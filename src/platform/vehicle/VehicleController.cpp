#include "platform/vehicle/VehicleController.h"

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>

#include <cmath>

#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RayTest.h"
#include "platform/render/MeshRenderer.h"

namespace eng {

const char* ToString(IndicatorMode m) {
  switch (m) {
    case IndicatorMode::Left:
      return "left";
    case IndicatorMode::Right:
      return "right";
    case IndicatorMode::All:
      return "all";
    default:
      return "off";
  }
}

const char* ToString(GearSelect g) {
  switch (g) {
    case GearSelect::R:
      return "R";
    case GearSelect::N:
      return "N";
    default:
      return "D";
  }
}

namespace {

// Wheels stand only on solid colliders: markers and zones are triggers, and the vehicle's own
// body is skipped. The vehicle casts one ray per wheel in wheel order each step; the raycaster
// keeps what each of them hit (Bullet itself keeps only a placeholder body).
class WheelRaycaster final : public btVehicleRaycaster {
 public:
  WheelRaycaster(btDynamicsWorld* world, const btRigidBody* self, int wheels)
      : world_(world), self_(self), hits_(size_t(wheels)) {}
  void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override {
    struct Callback final : btCollisionWorld::ClosestRayResultCallback {
      const btCollisionObject* self;
      Callback(const btVector3& f, const btVector3& t, const btCollisionObject* s)
          : ClosestRayResultCallback(f, t), self(s) {}
      bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (obj == self || !obj->hasContactResponse()) return false;
        return ClosestRayResultCallback::needsCollision(proxy);
      }
    } cb(from, to, self_);
    Ref<Collider>& slot = hits_[next_++ % hits_.size()];
    slot = nullptr;
    RayTest(*world_, from, to, cb);
    if (!cb.hasHit()) return nullptr;
    const btRigidBody* body = btRigidBody::upcast(cb.m_collisionObject);
    if (!body || !body->hasContactResponse()) return nullptr;
    result.m_hitPointInWorld = cb.m_hitPointWorld;
    result.m_hitNormalInWorld = cb.m_hitNormalWorld.normalized();
    result.m_distFraction = cb.m_closestHitFraction;
    slot = PhysicsWorld::ColliderOf(cb.m_collisionObject, -1);
    return const_cast<btRigidBody*>(body);
  }
  Ref<Collider> Hit(int wheel) const {
    return wheel >= 0 && size_t(wheel) < hits_.size() ? hits_[size_t(wheel)] : Ref<Collider>();
  }

 private:
  btDynamicsWorld* world_;
  const btRigidBody* self_;
  std::vector<Ref<Collider>> hits_;
  size_t next_ = 0;
};

}  // namespace

struct VehicleController::Impl {
  // The lamps' renderers, gathered once per lamp group.
  struct Lamps {
    Ref<GameObject> group;
    std::vector<Ref<MeshRenderer>> renderers;
    int shown = -1;
  } lamps[4];
  void Set(int i, const Ref<GameObject>& group, bool on) {
    Lamps& l = lamps[i];
    if (!(l.group == group)) {
      l.group = group;
      l.renderers.clear();
      l.shown = -1;
      if (GameObject* go = group.Get())
        for (auto* r : go->GetComponentsInChildren<MeshRenderer>(true)) l.renderers.emplace_back(r);
    }
    if (l.shown == int(on)) return;
    l.shown = int(on);
    for (auto& r : l.renderers)
      if (MeshRenderer* m = r.Get()) m->SetEnabled(on);
  }
  Ref<Rigidbody> rb;
  std::unique_ptr<WheelRaycaster> raycaster;
  std::unique_ptr<btRaycastVehicle> vehicle;
  float brakeShown = 0;
};

VehicleController::VehicleController() : impl_(std::make_unique<Impl>()) {}

VehicleController::VehicleController(const VehicleController& o)
    : Behaviour(o),
      params(o.params),
      throttleInput(o.throttleInput),
      brakeInput(o.brakeInput),
      steerInput(o.steerInput),
      driverHandbrake(o.driverHandbrake),
      handbrakeInput(o.handbrakeInput),
      canControl(o.canControl),
      indicatorsOn(o.indicatorsOn),
      gear(o.gear),
      engineStarted(o.engineStarted),
      seatBelt(o.seatBelt),
      onEngineStart(o.onEngineStart),
      brakeLights(o.brakeLights),
      reverseLights(o.reverseLights),
      leftIndicatorLamps(o.leftIndicatorLamps),
      rightIndicatorLamps(o.rightIndicatorLamps),
      engineSound(o.engineSound),
      impl_(std::make_unique<Impl>()) {
  for (int i = 0; i < kWheels; ++i) wheelModels[i] = o.wheelModels[i];
}

VehicleController::~VehicleController() {
  Teardown();
}

Vec3 VehicleController::WheelRestPosition(int wheel) const {
  const bool front = wheel < 2;
  const bool left = wheel % 2 == 0;
  float x = (left ? -0.5f : 0.5f) * params.track;
  float z = front ? params.FrontAxleZ() : params.RearAxleZ();
  return {x, params.wheelRadius, z};
}

bool VehicleController::Build() {
  Rigidbody* rb = GetComponent<Rigidbody>();
  if (!rb || !rb->InWorld()) return false;
  PhysicsWorld* w = PhysicsWorld::Get();
  if (!w) return false;
  w->EnsureBody(*rb);
  if (!rb->impl()->inWorld || !rb->impl()->body) return false;
  btRigidBody* chassis = rb->impl()->body.get();
  impl_->rb = rb;
  impl_->raycaster = std::make_unique<WheelRaycaster>(w->world.get(), chassis, kWheels);
  btRaycastVehicle::btVehicleTuning tuning;
  tuning.m_suspensionStiffness = params.suspensionStiffness;
  tuning.m_suspensionCompression = params.dampingCompression;
  tuning.m_suspensionDamping = params.dampingRelaxation;
  tuning.m_maxSuspensionTravelCm = params.suspensionTravel * 100;
  tuning.m_frictionSlip = params.frictionSlip;
  tuning.m_maxSuspensionForce = params.mass * 9.81f * 4;
  impl_->vehicle = std::make_unique<btRaycastVehicle>(tuning, chassis, impl_->raycaster.get());
  impl_->vehicle->setCoordinateSystem(0, 1, 2);
  // The wheels hang so that, loaded with a quarter of the weight, they carry the body with its
  // origin on the ground.
  const float sag = 9.81f / (4 * params.suspensionStiffness);
  for (int i = 0; i < kWheels; ++i) {
    Vec3 rest = WheelRestPosition(i);
    Vec3 conn = Vec3{rest.x, params.wheelRadius + params.suspensionRest - sag, rest.z} - rb->centerOfMass;
    btWheelInfo& wi = impl_->vehicle->addWheel(ToBt(conn), btVector3(0, -1, 0), btVector3(-1, 0, 0),
                                               params.suspensionRest, params.wheelRadius, tuning, i < 2);
    wi.m_suspensionStiffness = params.suspensionStiffness;
    wi.m_wheelsDampingCompression = params.dampingCompression;
    wi.m_wheelsDampingRelaxation = params.dampingRelaxation;
    wi.m_frictionSlip = params.frictionSlip;
    wi.m_rollInfluence = params.rollInfluence;
  }
  chassis->setActivationState(DISABLE_DEACTIVATION);
  w->AttachAction(*rb, impl_->vehicle.get());
  return true;
}

void VehicleController::Teardown() {
  if (!impl_->vehicle) return;
  if (Rigidbody* rb = impl_->rb.Get())
    if (PhysicsWorld* w = PhysicsWorld::Find()) w->DetachAction(*rb, impl_->vehicle.get());
  impl_->vehicle.reset();
  impl_->raycaster.reset();
}

void VehicleController::Start() {
  if (!GetComponent<Rigidbody>())
    Log("VehicleController on '" + gameObject().Path() + "' needs a Rigidbody on its object");
  Build();
}

void VehicleController::OnDisable() {
  if (Rigidbody* rb = impl_->rb.Get(); !rb || !rb->gameObject().activeInHierarchy() || rb->IsPendingDestroy())
    Teardown();
  impl_->Set(0, brakeLights, false);
  impl_->Set(1, reverseLights, false);
  impl_->Set(2, leftIndicatorLamps, false);
  impl_->Set(3, rightIndicatorLamps, false);
}

float VehicleController::forwardSpeed() const {
  Rigidbody* rb = impl_->rb.Get();
  if (!rb) rb = GetComponent<Rigidbody>();
  if (!rb) return 0;
  return Vec3::Dot(rb->velocity(), transform().forward());
}

float VehicleController::speed() const {
  return std::fabs(forwardSpeed()) * 3.6f;
}

int VehicleController::currentGear() const {
  if (gear == GearSelect::R) return -1;
  if (gear == GearSelect::N) return 0;
  return autoGear_;
}

void VehicleController::StartEngine() {
  engineRunning_ = true;
  engineStarted = true;
  if (AudioSource* s = engineSound.Get(); s && !s->isPlaying()) {
    s->loop = true;
    s->Play();
  }
  onEngineStart.Invoke();
}

void VehicleController::KillEngine() {
  engineRunning_ = false;
  if (AudioSource* s = engineSound.Get()) s->Stop();
}

void VehicleController::SetSpeed(float kmh) {
  Rigidbody* rb = GetComponent<Rigidbody>();
  if (!rb) return;
  rb->SetVelocity(transform().forward() * (kmh / 3.6f));
  if (kmh == 0) rb->SetAngularVelocity({});
}

VehicleController::GroundHit VehicleController::GetGroundHit(int wheel) const {
  GroundHit h;
  if (!impl_->vehicle || wheel < 0 || wheel >= impl_->vehicle->getNumWheels()) return h;
  const auto& info = impl_->vehicle->getWheelInfo(wheel).m_raycastInfo;
  h.grounded = info.m_isInContact;
  h.point = FromBt(info.m_contactPointWS);
  if (info.m_isInContact) h.collider = impl_->raycaster->Hit(wheel);
  return h;
}

VehicleController::WheelCommand VehicleController::AppliedCommand(int wheel) const {
  WheelCommand c;
  if (!impl_->vehicle || wheel < 0 || wheel >= impl_->vehicle->getNumWheels()) return c;
  const btWheelInfo& w = impl_->vehicle->getWheelInfo(wheel);
  c.engineForce = float(w.m_engineForce);
  c.brake = float(w.m_brake);
  c.steering = float(w.m_steering);
  return c;
}

namespace {
// The engine's drag with the gas released grows over this many revolutions a minute above the
// creep point, then stays: a firm pull down to walking pace, without a kick at the creep speed.
constexpr float kEngineBrakeRpm = 1000;
// How fast a free engine (in N) follows the gas, revolutions a minute per second.
constexpr float kFreeRevRpmPerSecond = 4000;
}  // namespace

float VehicleController::ClosedThrottleDrive(float ratio, float v) const {
  if (!engineRunning_ || ratio == 0 || params.creepSpeedKmh <= 0) return 0;
  const float sign = ratio < 0 ? -1.0f : 1.0f;
  const float along = v * sign;  // m/s the way the gear drives
  const float creepSpeed = params.creepSpeedKmh / 3.6f;
  const float toWheels = std::fabs(ratio) * params.finalDrive / params.wheelRadius;
  float drive;
  if (along <= creepSpeed) {
    // Rolling against the gear makes the converter slip more and pull harder, up to twice.
    drive = params.creepTorque * toWheels * std::min(2.0f, 1 - along / creepSpeed);
  } else {
    const float rpmPerMs = 60 / (2 * kPi * params.wheelRadius) * std::fabs(ratio) * params.finalDrive;
    const float over = (along - creepSpeed) * rpmPerMs;
    drive = -params.engineBrakeTorque * toWheels * std::min(1.0f, over / kEngineBrakeRpm);
  }
  return drive * sign;
}

void VehicleController::FixedUpdate() {
  if (!impl_->vehicle && !Build()) return;
  const float dt = Engine::Get().FixedDeltaTime();
  const float v = forwardSpeed();
  const bool ctl = canControl;
  const float thr = ctl && engineRunning_ ? Clamp01(throttleInput) : 0.0f;
  const float brk = ctl ? Clamp01(brakeInput) : 1.0f;
  const float hb = std::max(Clamp01(handbrakeInput), ctl ? Clamp01(driverHandbrake) : 0.0f);

  const float target = (ctl ? Clamp(steerInput, -1, 1) : 0.0f) * params.maxSteerDeg;
  steerAngle_ = MoveTowards(steerAngle_, target, params.steerSpeedDeg * dt);

  // Automatic gearbox: up and down by engine speed in D.
  const float wheelRpm = std::fabs(v) / (2 * kPi * params.wheelRadius) * 60;
  const int n = static_cast<int>(params.gears.size());
  autoGear_ = std::clamp(autoGear_, 1, std::max(1, n));
  float ratio = 0;
  if (gear == GearSelect::D && n > 0) {
    float r = wheelRpm * params.gears[size_t(autoGear_ - 1)] * params.finalDrive;
    if (r > params.shiftUpRpm && autoGear_ < n)
      ++autoGear_;
    else if (r < params.shiftDownRpm && autoGear_ > 1)
      --autoGear_;
    ratio = params.gears[size_t(autoGear_ - 1)];
  } else if (gear == GearSelect::R) {
    ratio = -params.reverseRatio;
  }
  if (!engineRunning_) {
    rpm_ = 0;
  } else if (ratio == 0) {
    // In N nothing holds the engine back: the gas revs it freely, so a driver who forgot to select
    // D hears the engine answer while the vehicle stays put.
    const float free = params.idleRpm + thr * (params.shiftUpRpm - params.idleRpm);
    rpm_ = MoveTowards(std::max(rpm_, params.idleRpm), free, kFreeRevRpmPerSecond * dt);
  } else {
    rpm_ = std::max(params.idleRpm, wheelRpm * std::fabs(ratio) * params.finalDrive);
  }
  float torque = rpm_ < params.maxRpm ? params.maxTorque * thr : 0;
  float force = torque * ratio * params.finalDrive / params.wheelRadius;
  if (speed() > params.maxSpeedKmh || brk > 0.05f) force = 0;
  // The released part of the gas pedal leaves the torque converter's own drive: creep or engine
  // braking. It pushes the body, not the wheels, so that it goes on against the brakes (the
  // raycast vehicle drops a wheel's brake while that wheel is driven).
  closedDrive_ = ClosedThrottleDrive(ratio, v);
  const float push = (1 - thr) * closedDrive_;

  auto& veh = *impl_->vehicle;
  const float brakeEach = brk * params.brakeForce * 0.25f * dt;
  const float handEach = hb * params.handbrakeForce * 0.5f * dt;
  const float rollEach = params.rollingResistance * 0.25f * dt;
  for (int i = 0; i < kWheels; ++i) {
    const bool front = i < 2;
    const bool driven = front == params.frontWheelDrive;
    float f = driven ? force * 0.5f : 0.0f;
    float b = brakeEach + (front ? 0 : handEach);
    if (f == 0 && b == 0) b = rollEach;
    veh.applyEngineForce(f, i);
    veh.setBrake(b, i);
  }
  // Standing with the brakes on, the wheels hold the vehicle against the slope and the creep as
  // long as the brakes are stronger than both; the raycast vehicle alone would let it slide.
  Rigidbody* rb = impl_->rb.Get();
  int grounded = 0;
  for (int i = 0; i < veh.getNumWheels(); ++i) grounded += veh.getWheelInfo(i).m_raycastInfo.m_isInContact ? 1 : 0;
  const Vec3 fwd = transform().forward();
  bool held = false;
  if (rb && grounded >= 3 && thr == 0 && std::fabs(v) < 0.3f) {
    const float hold = brk * params.brakeForce + hb * params.handbrakeForce;
    const float pull = Vec3::Dot(Physics::gravity() * params.mass, fwd);
    if (hold > std::fabs(pull + push)) {
      rb->AddForce(fwd * -pull);
      held = true;
    }
  }
  if (rb && !held && push != 0 && grounded > 0) rb->AddForce(fwd * push);
  // With the axle along -x, a positive Bullet angle turns the wheels to the right, as the game's.
  const float rad = steerAngle_ * kDeg2Rad;
  veh.setSteeringValue(rad, 0);
  veh.setSteeringValue(rad, 1);
  impl_->brakeShown = brk;
}

void VehicleController::LateUpdate() {
  if (auto* veh = impl_->vehicle.get()) {
    for (int i = 0; i < kWheels && i < veh->getNumWheels(); ++i) {
      Transform* t = wheelModels[i].Get();
      if (!t) continue;
      // Bullet forgets the wheel's ground contact when it places the wheel for drawing; the next
      // fixed step reads it (standing holds, ground hits) before its own ray finds it again.
      btWheelInfo& info = veh->getWheelInfo(i);
      const bool contact = info.m_raycastInfo.m_isInContact;
      veh->updateWheelTransform(i, true);
      info.m_raycastInfo.m_isInContact = contact;
      const btTransform& wt = info.m_worldTransform;
      t->SetPositionAndRotation(FromBt(wt.getOrigin()), FromBt(wt.getRotation()));
    }
  }
  impl_->Set(0, brakeLights, impl_->brakeShown > 0.05f || handbrakeInput > 0);
  impl_->Set(1, reverseLights, gear == GearSelect::R);
  const bool blinkOn = std::fmod(Engine::Get().Time(), 0.8) < 0.45;
  const bool left = indicatorsOn == IndicatorMode::Left || indicatorsOn == IndicatorMode::All;
  const bool right = indicatorsOn == IndicatorMode::Right || indicatorsOn == IndicatorMode::All;
  impl_->Set(2, leftIndicatorLamps, left && blinkOn);
  impl_->Set(3, rightIndicatorLamps, right && blinkOn);
}

}  // namespace eng
