#include "scenes/VehicleBuilder.h"

#include "course/CourseLayers.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ModelObject.h"
#include "platform/render/ViewportOnUi.h"
#include "platform/resources/Resources.h"
#include "platform/vehicle/VehicleCockpit.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleSounds.h"
#include "scenes/Props.h"
#include "scenes/ui/Kit.h"
#include "shell/StoreAudio.h"

using namespace eng;
using scenes::props::Empty;
using scenes::props::Mat;
using scenes::props::Shape;

namespace scenes {

namespace {

// Fireworks in front of a view: bright sparks that the scene shows when a test is passed.
void Fireworks(Transform& view) {
  GameObject* fw = Empty(view, "Fireworks", {0, 0, 0});
  const Color colours[] = {Color::FromBytes(255, 80, 60), Color::FromBytes(255, 220, 60),
                           Color::FromBytes(90, 200, 255), Color::FromBytes(140, 255, 120),
                           Color::FromBytes(255, 120, 230)};
  for (int i = 0; i < 15; ++i) {
    float a = float(i) * 2.4f;
    Vec3 p{std::cos(a) * (1.5f + float(i % 3)), 2.0f + std::sin(a * 1.3f) * 1.2f, 12.0f + float(i % 4)};
    Shape(fw->transform(), "Spark" + std::to_string(i), MeshRenderer::Shape::Sphere, p, {0.35f, 0.35f, 0.35f},
          Mat("spark", colours[i % 5], true));
  }
  fw->SetActive(false);
}

// Where a door mirror's glass is, in the vehicle's space: the middle of the back face of the
// model's mirror, or beside the front doors where the model has none.
Vec3 MirrorGlass(Transform& vehicle, Transform& looks, const char* part, float side, const VehicleParams& p) {
  if (Transform* m = FindPart(looks, part))
    if (auto* r = m->gameObject().GetComponent<MeshRenderer>(); r && r->mesh && !r->mesh->positions.empty()) {
      Vec3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
      for (Vec3 v : r->mesh->positions) {
        const Vec3 w = vehicle.InverseTransformPoint(m->TransformPoint(v));
        lo = {std::min(lo.x, w.x), std::min(lo.y, w.y), std::min(lo.z, w.z)};
        hi = {std::max(hi.x, w.x), std::max(hi.y, w.y), std::max(hi.z, w.z)};
      }
      return {(lo.x + hi.x) / 2, (lo.y + hi.y) / 2, lo.z};
    }
  return {side * (p.width / 2 + 0.15f), p.height * 0.7f, p.FrontAxleZ() - 0.6f};
}

// The mirrors of the driver's view, as cameras under it that draw into the HUD's mirror slots
// (BuildMirrorSlots): the inside mirror and the two door mirrors, each flipped as a mirror is.
// The door mirrors look back from their glass along the vehicle's side, turned a little outwards,
// so that the side of the body shows at the inner edge and the lane beside and behind fills the
// rest. The car's inside mirror looks through the rear window: it starts drawing past the car's
// own tail, so the cabin, seats and parcel shelf never fill it. The truck's cab has no rear window
// (the cargo box is behind it), so its inside mirror shows what a camera at the back of the box
// sees, a little above the road behind.
void BuildMirrors(VehicleRig& rig, Transform& looks, const VehicleParams& p, bool truck, Vec3 eye, Quat view) {
  Transform& driver = rig.views[0]->transform();
  Transform& vehicle = rig.root->transform();
  auto mirror = [&](const char* name, Vec3 at, Vec3 euler, float fov) {
    GameObject* m = Empty(driver, name, {});
    m->transform().SetLocalPosition(view.Inverse() * (at - eye));
    m->transform().SetLocalRotation(view.Inverse() * Quat::Euler(euler));
    auto* c = m->AddComponent<Camera>();
    c->mirror = true;
    c->depth = 1;  // over the driver's view, with a sky of its own
    c->fieldOfView = fov;
    c->SetEnabled(false);  // until its slot gives it a place on the screen
    m->AddComponent<ViewportOnUi>();
    return c;
  };
  const float rear = -p.length / 2;
  const Vec3 inside = truck ? Vec3{0, p.height * 0.8f, rear - 0.15f} : eye + view * Vec3{0.36f, 0.15f, 0.4f};
  rig.mirrors[0] = mirror("Mirror", inside, {truck ? 6.0f : 0.0f, 180, 0}, 40);
  if (!truck) rig.mirrors[0]->nearClip = inside.z - rear + 0.2f;
  // A door mirror's view is narrower than the eye's and tilted down a little, to the road.
  const float outwards = truck ? 10.0f : 18.0f;
  rig.mirrors[1] = mirror("MirrorLeft", MirrorGlass(vehicle, looks, "MirrorL", -1, p), {4, 180 + outwards, 0}, 28);
  rig.mirrors[2] = mirror("MirrorRight", MirrorGlass(vehicle, looks, "MirrorR", 1, p), {4, 180 - outwards, 0}, 28);
}

}  // namespace

std::vector<Material> CarPaints() {
  return {Mat("Car1", Color::FromBytes(236, 236, 232), false, 0.6f),
          Mat("Car2", Color::FromBytes(190, 32, 38), false, 0.6f),
          Mat("Car3", Color::FromBytes(36, 84, 170), false, 0.6f)};
}

VehicleRig BuildVehicle(Engine& e, const std::string& name, const VehicleParams& p, bool truck) {
  VehicleRig rig;
  GameObject* root = e.CreateObject(name);
  rig.root = root;
  root->SetLayer(CourseLayer::Vehicle);
  root->SetTag("Vehicle");
  Transform& t = root->transform();

  auto* rb = root->AddComponent<Rigidbody>();
  rb->mass = p.mass;
  rb->centerOfMass = {0, p.centerOfMassHeight, 0};
  auto* vc = root->AddComponent<VehicleController>();
  vc->params = p;
  // Parked as a learner finds it: the selector in N, so starting the engine moves nothing. The
  // driver selects D (or R), foot on the brake, when ready to move off.
  vc->gear = GearSelect::N;
  rig.controller = vc;

  // The body's collider: the vehicle's box above its ground clearance.
  const float clearance = truck ? 0.45f : 0.25f;
  GameObject* chassis = Empty(t, "Chassis", {0, (p.height + clearance) / 2, 0});
  auto* box = chassis->AddComponent<BoxCollider>();
  box->size = {p.width, p.height - clearance, p.length};

  // ---- looks ----
  // The model (content/models/car.glb or truck.glb): its body takes the garage's paint, its wheels
  // go on the holders the controller turns, its lamp groups light with the controls, its steering
  // wheel and speedometer needle follow the driving. Without it a plain box stands in.
  StandIn standIn;
  standIn.centre = {0, (p.height + clearance) / 2, 0};
  standIn.size = {p.width, p.height - clearance, p.length};
  standIn.color = CarPaints()[0].color;
  GameObject* model = SpawnModel(e, truck ? "truck" : "car", "Model", &t, {}, standIn);
  Transform& looks = model->transform();
  Transform* body = FindPart(looks, "Body");
  rig.body = body ? body : FindPart(looks, "StandIn");
  // Wheels: a holder that the controller moves and spins, the model's wheel on it, axle along x.
  const char* wheelNames[] = {"WheelFL", "WheelFR", "WheelRL", "WheelRR"};
  for (int i = 0; i < VehicleController::kWheels; ++i) {
    GameObject* holder = Empty(t, wheelNames[i], vc->WheelRestPosition(i));
    if (Transform* w = FindPart(looks, wheelNames[i])) {
      w->gameObject().SetName("Wheel");
      w->SetParent(&holder->transform(), false);
      w->SetLocalPosition({});
      w->SetLocalRotation({});
    } else {
      Shape(holder->transform(), "Wheel", MeshRenderer::Shape::Cylinder, {},
            {p.wheelRadius * 2, p.wheelWidth, p.wheelRadius * 2}, Mat("tyre", Color::FromBytes(25, 25, 25)),
            {0, 0, 90});
    }
    vc->wheelModels[i] = &holder->transform();
  }
  // Lamps: head lamps always glow a little; the groups light when they are in use.
  auto group = [&](const char* name) -> GameObject* {
    Transform* g = FindPart(looks, name);
    return g ? &g->gameObject() : nullptr;
  };
  vc->brakeLights = group("BrakeLights");
  vc->reverseLights = group("ReverseLights");
  vc->leftIndicatorLamps = group("IndicatorLeft");
  vc->rightIndicatorLamps = group("IndicatorRight");
  auto* cockpit = root->AddComponent<VehicleCockpit>();
  cockpit->vehicle = vc;
  cockpit->steeringWheel = FindPart(looks, "SteeringWheel");
  cockpit->speedNeedle = FindPart(looks, "SpeedNeedle");
  // The glass keeps its own shadow off the cabin; the cabin lies in the body's shadow and casts
  // none of its own, which on the sun's shadow map would only speckle the dashboard with itself.
  for (const char* part : {"Glass", "Interior", "SteeringWheel", "Dial", "SpeedNeedle"})
    if (Transform* t = FindPart(looks, part))
      if (auto* r = t->gameObject().GetComponent<MeshRenderer>()) r->castShadows = false;
  const float front = p.length / 2, rear = -p.length / 2;

  // ---- sound ----
  GameObject* sounds = Empty(t, "All Audio Sources", {0, 0.8f, front - 0.8f});
  GameObject* engineObj = Empty(sounds->transform(), "Engine", {0, 0.8f, front - 0.8f});
  auto* engineSound = engineObj->AddComponent<AudioSource>();
  engineSound->clip = Resources::LoadClip("Engine");
  engineSound->loop = true;
  engineSound->SetVolume(0.5f);
  vc->engineSound = engineSound;
  // The engine follows the revolutions; the starter and the indicator relay have their own sources.
  auto* vehicleSounds = sounds->AddComponent<VehicleSounds>();
  vehicleSounds->vehicle = vc;
  vehicleSounds->engine = engineSound;
  vehicleSounds->effects = Empty(sounds->transform(), "Effects", {0, 0.8f, front - 0.8f})->AddComponent<AudioSource>();
  vehicleSounds->indicator =
      Empty(sounds->transform(), "Indicator", {0, 1.0f, front - 1.5f})->AddComponent<AudioSource>();
  // The examiner speaks through the vehicle in both tests.
  rig.voice = root->AddComponent<AudioSource>();
  rig.clips = root->AddComponent<StoreAudio>();
  rig.clips->LoadClips();

  // The points the course's probes look from, and the autopilot measures by, at the bumpers.
  rig.front = &Empty(t, "FrontSensor", {0, truck ? 0.42f : 0.35f, front - 0.02f})->transform();
  rig.rear = &Empty(t, "RearSensor", {0, truck ? 0.5f : 0.4f, rear + 0.02f})->transform();

  // ---- views ----
  struct View {
    const char* name;
    Vec3 at;
    Vec3 euler;
    float fov;
  } views[] = {
      // The driver's eyes. The truck's driver sits high, behind a dashboard under the big windscreen,
      // and looks further down to the road: the dashboard and its dial at the foot of the picture.
      {"View1",
       truck ? Vec3{-0.5f, 2.35f, front - 1.15f} : Vec3{-0.36f, 1.2f, -0.1f},
       {truck ? 11.0f : 5.0f, 0, 0},
       62},
      {"View2", {0, truck ? 4.2f : 2.7f, rear - (truck ? 7.5f : 5.5f)}, {12, 0, 0}, 60},
      {"View3", {0, truck ? 10.0f : 8.0f, rear - (truck ? 11.0f : 9.0f)}, {32, 0, 0}, 55},
      // Straight down from above the roof, a little ahead of the middle: the vehicle and the lines
      // round it, the stop line in front of the bumper too.
      {"View4", {0, truck ? 13.0f : 9.0f, truck ? 1.2f : 0.8f}, {90, 0, 0}, 60},
      // Low outside the right door, behind the front wheel, looking ahead along the side, as a
      // practice car's wheel camera does: the tyre under the body and a line under or before it.
      // The truck's sits higher and further out, looking down past its step and dark chassis (which
      // from low down filled the picture) to the tyre and the ground before it.
      {"View5",
       truck ? Vec3{p.width / 2 + 0.5f, 1.45f, p.FrontAxleZ() - 1.5f}
             : Vec3{p.width / 2 + 0.35f, 0.55f, p.FrontAxleZ() - 0.9f},
       truck ? Vec3{26, -8, 0} : Vec3{16, -12, 0}, 75},
  };
  for (int i = 0; i < 5; ++i) {
    GameObject* v = Empty(t, views[i].name, views[i].at);
    v->transform().SetLocalEulerAngles(views[i].euler);
    auto* cam = v->AddComponent<Camera>();
    cam->fieldOfView = views[i].fov;
    Fireworks(v->transform());
    if (i > 0) v->SetActive(false);
    rig.views[i] = v;
  }
  BuildMirrors(rig, looks, p, truck, views[0].at, Quat::Euler(views[0].euler));
  root->SetActive(false);
  return rig;
}

GameObject* BuildMirrorSlots(Transform& canvas, std::initializer_list<const VehicleRig*> rigs) {
  using namespace ui;
  // Clear frames: the cameras draw the pictures; the overlay itself takes no touches.
  Image* overlay = Panel(canvas, "Mirror", Fill(), Color::Clear());
  overlay->raycastTarget = false;
  // The door mirrors sit where a driver glances for them, left and right of the road ahead: the
  // left one under the score, the right one under the camera button, both hanging from the top so
  // that on a wide screen (20:9), where the HUD has least height, they stay above the steering
  // wheel and the speed read-out.
  const Place places[] = {At(0.5f, 1, 0, -12, 480, 160), At(0, 1, 20, -200, 300, 165), At(1, 1, -20, -285, 300, 165)};
  const char* names[] = {"Inside", "Left", "Right"};
  for (int k = 0; k < 3; ++k) {
    Image* slot = Panel(overlay->transform(), names[k], places[k], Color::Clear(), 30);
    slot->raycastTarget = false;
    // The mirror's housing: a dark rim round the picture, so that it reads as glass in a frame.
    const float rim = 6;
    const Place bars[] = {{{0, 1}, {1, 1}, {0.5f, 0}, {0, 0}, {2 * rim, rim}},
                          {{0, 0}, {1, 0}, {0.5f, 1}, {0, 0}, {2 * rim, rim}},
                          {{0, 0}, {0, 1}, {1, 0.5f}, {0, 0}, {rim, 0}},
                          {{1, 0}, {1, 1}, {0, 0.5f}, {0, 0}, {rim, 0}}};
    for (const Place& bar : bars)
      Panel(slot->transform(), "Rim", bar, Color::FromBytes(24, 26, 30))->raycastTarget = false;
    for (const VehicleRig* rig : rigs)
      if (Camera* c = rig->mirrors[k])
        if (auto* follow = c->gameObject().GetComponent<ViewportOnUi>()) follow->slot = slot->rectTransform();
  }
  return &overlay->gameObject();
}

}  // namespace scenes
