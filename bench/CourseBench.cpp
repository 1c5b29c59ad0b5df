// The course test's cost: a whole-course autopilot run headless (game seconds per wall-clock
// second, and its peak memory), against a bare Bullet world that holds the same colliders and the
// same raycast vehicle, stepped at the same rate for the same number of frames with the same
// wheel commands, and no game code at all.
#include <BulletDynamics/Vehicle/btRaycastVehicle.h>
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "ProcessFolder.h"
#include "Ratios.h"
#include "app/Autopilot.h"
#include "app/Route.h"
#include "app/Runner.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/VehicleController.h"

namespace {

namespace fs = std::filesystem;

struct Step {
  std::array<eng::VehicleController::WheelCommand, 4> wheels{};
  eng::Vec3 position, velocity, spin;
  eng::Quat rotation;
};

struct Recording {
  long long frames = 0;
  double gameSeconds = 0;
  std::vector<Step> steps;  // the vehicle before each physics step
};

// One whole-course run of the car; with `rec`, also what the vehicle gave its wheels each step.
long long RunCourse(Recording* rec) {
  app::Runner runner({.dataDir = bench::ProcessFolder("course").string()});
  runner.Start();
  runner.engine().LoadScene(1);
  runner.Frame();
  runner.Frame();
  eng::Engine& e = runner.engine();
  int hook = -1;
  if (rec) {
    eng::VehicleController* v = e.FindObjectOfType<eng::VehicleController>();
    eng::Ref<eng::VehicleController> ref = v;
    eng::Ref<eng::Rigidbody> body = v->GetComponent<eng::Rigidbody>();
    // After each step: what the wheels were given in it, and where the body is for the next.
    Step next;
    next.position = v->transform().position() + v->transform().rotation() * body->centerOfMass;
    next.rotation = v->transform().rotation();
    rec->steps.push_back(next);
    hook = e.AddHook(eng::Engine::HookPhase::Physics, [rec, ref, body](double) {
      if (!ref || !body) return;
      for (int i = 0; i < 4; ++i) rec->steps.back().wheels[size_t(i)] = ref->AppliedCommand(i);
      Step n;
      n.rotation = ref->transform().rotation();
      n.position = ref->transform().position() + n.rotation * body->centerOfMass;
      n.velocity = body->velocity();
      n.spin = body->angularVelocity();
      rec->steps.push_back(n);
    });
  }
  app::Route route;
  app::LoadRoute("course", "car", route);
  const long long before = runner.frames();
  app::DriveRoute(runner, route, {});
  if (rec) {
    e.RemoveHook(hook);
    rec->frames = runner.frames() - before;
    rec->gameSeconds = e.Time();
  }
  return runner.frames() - before;
}

const Recording& Recorded() {
  static Recording rec = [] {
    Recording r;
    RunCourse(&r);
    return r;
  }();
  return rec;
}

double PeakRssMb() {
  std::ifstream in("/proc/self/status");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
  return 0;
}

void BM_CourseAutopilotRun(benchmark::State& state) {
  const Recording& rec = Recorded();
  double peak = 0, wall = 0;
  for (auto _ : state) {
    std::ofstream("/proc/self/clear_refs") << "5";  // the peak of this run alone
    const auto start = std::chrono::steady_clock::now();
    RunCourse(nullptr);
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    peak = std::max(peak, PeakRssMb());
  }
  state.counters["game_s_per_wall_s"] =
      benchmark::Counter(rec.gameSeconds * double(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["frames"] = double(rec.frames);
  state.counters["peak_rss_MB"] = peak;
  std::printf("memory course_run_peak_rss_mb %.1f (goal < 100)\n", peak);
  // Headless, a whole course must run at least a thousand times faster than it is driven.
  bench::ReportRatio("course_run_wall_vs_game_seconds", wall / (rec.gameSeconds * double(state.iterations())), 0.001);
}
BENCHMARK(BM_CourseAutopilotRun)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// The same colliders and vehicle in a world of their own.
struct BareWorld {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<std::unique_ptr<btTriangleMesh>> meshes;
  std::vector<std::unique_ptr<btRigidBody>> statics;
  std::unique_ptr<btCompoundShape> chassisShape;
  std::unique_ptr<btRigidBody> chassis;
  std::unique_ptr<btDefaultVehicleRaycaster> raycaster;
  std::unique_ptr<btRaycastVehicle> vehicle;
  eng::VehicleParams params;

  BareWorld() {
    world.setGravity({0, -9.81f, 0});
    world.setForceUpdateAllAabbs(false);
    // Read the colliders off a course scene once.
    app::Runner runner({.dataDir = bench::ProcessFolder("course").string()});
    runner.Start();
    runner.engine().LoadScene(1);
    runner.Frame();
    runner.Frame();
    eng::Engine& e = runner.engine();
    for (auto* c : e.FindObjectsOfType<eng::Collider>()) {
      if (c->attachedRigidbody()) continue;
      const eng::Transform& t = c->transform();
      eng::Vec3 s = t.lossyScale();
      btCollisionShape* shape = nullptr;
      if (auto* b = dynamic_cast<eng::BoxCollider*>(c)) {
        eng::Vec3 h{b->size.x * s.x * 0.5f, b->size.y * s.y * 0.5f, b->size.z * s.z * 0.5f};
        auto box = std::make_unique<btBoxShape>(btVector3(h.x, h.y, h.z));
        box->setMargin(std::min(0.04f, std::min({h.x, h.y, h.z}) * 0.5f));
        shape = box.get();
        shapes.push_back(std::move(box));
      } else if (auto* m = dynamic_cast<eng::MeshCollider*>(c)) {
        auto tris = std::make_unique<btTriangleMesh>();
        const auto& mesh = *m->mesh;
        for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
          auto v = [&](int k) {
            eng::Vec3 p = mesh.positions[mesh.indices[i + size_t(k)]];
            return btVector3(p.x * s.x, p.y * s.y, p.z * s.z);
          };
          tris->addTriangle(v(0), v(1), v(2), true);
        }
        auto bvh = std::make_unique<btBvhTriangleMeshShape>(tris.get(), true);
        shape = bvh.get();
        shapes.push_back(std::move(bvh));
        meshes.push_back(std::move(tris));
      }
      if (!shape) continue;
      eng::Vec3 p = t.position() + t.rotation() * eng::Vec3{c->center.x * s.x, c->center.y * s.y, c->center.z * s.z};
      eng::Quat q = t.rotation();
      auto body = std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(0, nullptr, shape));
      body->setWorldTransform(btTransform(btQuaternion(q.x, q.y, q.z, q.w), btVector3(p.x, p.y, p.z)));
      int flags = body->getCollisionFlags() | btCollisionObject::CF_STATIC_OBJECT;
      if (c->isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
      body->setCollisionFlags(flags);
      world.addRigidBody(body.get());
      statics.push_back(std::move(body));
    }
    // The car: the same box above its clearance and the same raycast vehicle.
    params = eng::VehicleParams::Load("car");
    const float clearance = 0.25f;
    auto box =
        std::make_unique<btBoxShape>(btVector3(params.width / 2, (params.height - clearance) / 2, params.length / 2));
    chassisShape = std::make_unique<btCompoundShape>(false);
    chassisShape->addChildShape(
        btTransform(btQuaternion::getIdentity(),
                    btVector3(0, (params.height + clearance) / 2 - params.centerOfMassHeight, 0)),
        box.get());
    shapes.push_back(std::move(box));
    btVector3 inertia;
    chassisShape->calculateLocalInertia(params.mass, inertia);
    chassis = std::make_unique<btRigidBody>(
        btRigidBody::btRigidBodyConstructionInfo(params.mass, nullptr, chassisShape.get(), inertia));
    chassis->setActivationState(DISABLE_DEACTIVATION);
    world.addRigidBody(chassis.get());
    raycaster = std::make_unique<btDefaultVehicleRaycaster>(&world);
    btRaycastVehicle::btVehicleTuning tuning;
    tuning.m_suspensionStiffness = params.suspensionStiffness;
    tuning.m_suspensionCompression = params.dampingCompression;
    tuning.m_suspensionDamping = params.dampingRelaxation;
    tuning.m_maxSuspensionTravelCm = params.suspensionTravel * 100;
    tuning.m_frictionSlip = params.frictionSlip;
    tuning.m_maxSuspensionForce = params.mass * 9.81f * 4;
    vehicle = std::make_unique<btRaycastVehicle>(tuning, chassis.get(), raycaster.get());
    vehicle->setCoordinateSystem(0, 1, 2);
    const float sag = 9.81f / (4 * params.suspensionStiffness);
    for (int i = 0; i < 4; ++i) {
      float x = (i % 2 == 0 ? -0.5f : 0.5f) * params.track;
      float z = i < 2 ? params.FrontAxleZ() : params.RearAxleZ();
      btWheelInfo& w = vehicle->addWheel(
          btVector3(x, params.wheelRadius + params.suspensionRest - sag - params.centerOfMassHeight, z),
          btVector3(0, -1, 0), btVector3(-1, 0, 0), params.suspensionRest, params.wheelRadius, tuning, i < 2);
      w.m_rollInfluence = params.rollInfluence;
    }
    world.addAction(vehicle.get());
  }

  // Puts the body where the game's vehicle was before a step, moving as it moved.
  void Place(const Step& s) {
    const eng::Quat& q = s.rotation;
    chassis->setWorldTransform(
        btTransform(btQuaternion(q.x, q.y, q.z, q.w), btVector3(s.position.x, s.position.y, s.position.z)));
    chassis->setLinearVelocity({s.velocity.x, s.velocity.y, s.velocity.z});
    chassis->setAngularVelocity({s.spin.x, s.spin.y, s.spin.z});
    for (int i = 0; i < 4; ++i) {
      const auto& c = s.wheels[size_t(i)];
      vehicle->applyEngineForce(c.engineForce, i);
      vehicle->setBrake(c.brake, i);
      vehicle->setSteeringValue(c.steering, i);
    }
  }
};

void BM_BareBulletSameRun(benchmark::State& state) {
  const Recording& rec = Recorded();
  static BareWorld* bare = new BareWorld();  // built once; kept for the whole benchmark run
  const double fixed = 0.01, frameDt = 1.0 / 60;
  for (auto _ : state) {
    bare->vehicle->resetSuspension();
    double acc = 0;
    size_t step = 0;
    for (long long f = 0; f < rec.frames; ++f) {
      acc += frameDt;
      while (acc + 1e-9 >= fixed) {
        if (step < rec.steps.size()) bare->Place(rec.steps[step]);
        bare->world.stepSimulation(btScalar(fixed), 0, btScalar(fixed));
        acc -= fixed;
        ++step;
      }
    }
    benchmark::DoNotOptimize(bare->chassis->getWorldTransform());
  }
  const btVector3 end = bare->chassis->getWorldTransform().getOrigin();
  state.counters["end_x"] = end.x();
  state.counters["end_z"] = end.z();
  state.counters["frames"] = double(rec.frames);
}
BENCHMARK(BM_BareBulletSameRun)->Unit(benchmark::kMillisecond)->MinTime(3.0);

DODARE_RATIO(course, "course_run_per_frame_vs_bare_bullet", "BM_CourseAutopilotRun/min_time:3.000",
             "BM_BareBulletSameRun/min_time:3.000", 0.85);

}  // namespace
