#include "scenes/Showroom.h"

#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "scenes/VehicleBuilder.h"

using namespace eng;

namespace scenes {

namespace {

Material Paint(const char* name, Color c, float smooth = 0.5f) {
  Material m;
  m.name = name;
  m.color = c;
  m.smoothness = smooth;
  return m;
}

MeshRenderer* Shape(Engine& e, const char* name, Transform* parent, MeshRenderer::Shape s, Vec3 pos, Vec3 size,
                    const Material& m, Vec3 euler = {}) {
  GameObject* go = e.CreateObject(name, parent);
  go->transform().SetLocalPosition(pos);
  go->transform().SetLocalEulerAngles(euler);
  auto* r = go->AddComponent<MeshRenderer>();
  r->shape = s;
  r->size = size;
  r->SetMaterial(m);
  return r;
}

void Wheels(Engine& e, Transform* parent, float halfTrack, const std::vector<float>& axles, float diameter) {
  Material tyre = Paint("Tyre", Color::FromBytes(24, 24, 26), 0.1f);
  Material rim = Paint("Rim", Color::FromBytes(190, 194, 200), 0.8f);
  int i = 0;
  for (float z : axles)
    for (float side : {-1.0f, 1.0f}) {
      std::string n = "Wheel" + std::to_string(i++);
      // Cylinders stand upright; a quarter turn about z lays them on their side.
      Shape(e, n.c_str(), parent, MeshRenderer::Shape::Cylinder, {side * halfTrack, diameter / 2, z},
            {diameter, 0.28f, diameter}, tyre, {0, 0, 90});
      Shape(e, (n + "Rim").c_str(), parent, MeshRenderer::Shape::Cylinder,
            {side * (halfTrack + 0.03f), diameter / 2, z}, {diameter * 0.55f, 0.24f, diameter * 0.55f}, rim,
            {0, 0, 90});
    }
}

Transform* BuildCar(Engine& e, Transform* parent, const Material& paint, Transform** body) {
  GameObject* car = e.CreateObject("Car", parent);
  Transform* t = &car->transform();
  Material glass = Paint("Glass", Color::FromBytes(88, 120, 150), 0.95f);
  Material trim = Paint("Trim", Color::FromBytes(40, 40, 44), 0.3f);
  Material lamp = Paint("Lamp", Color::FromBytes(255, 244, 214));
  lamp.emissive = true;
  Material rear = Paint("RearLamp", Color::FromBytes(210, 30, 30));
  rear.emissive = true;
  *body = &Shape(e, "Body", t, MeshRenderer::Shape::Box, {0, 0.62f, 0}, {1.8f, 0.62f, 4.4f}, paint)->transform();
  Shape(e, "Windows", t, MeshRenderer::Shape::Box, {0, 1.2f, -0.25f}, {1.58f, 0.52f, 2.3f}, glass);
  // A black roof over the painted body: the two-tone look keeps the roof out of the colour choice.
  Shape(e, "Roof", t, MeshRenderer::Shape::Box, {0, 1.5f, -0.3f}, {1.6f, 0.1f, 2.0f}, trim);
  for (float z : {0.86f, -1.36f})
    for (float side : {-0.78f, 0.78f})
      Shape(e, "Pillar", t, MeshRenderer::Shape::Box, {side, 1.2f, z}, {0.06f, 0.54f, 0.14f}, trim);
  Shape(e, "Bumper", t, MeshRenderer::Shape::Box, {0, 0.38f, 2.2f}, {1.82f, 0.22f, 0.12f}, trim);
  Shape(e, "RearBumper", t, MeshRenderer::Shape::Box, {0, 0.38f, -2.2f}, {1.82f, 0.22f, 0.12f}, trim);
  for (float side : {-0.65f, 0.65f}) {
    Shape(e, side < 0 ? "LampL" : "LampR", t, MeshRenderer::Shape::Box, {side, 0.72f, 2.21f}, {0.36f, 0.14f, 0.04f},
          lamp);
    Shape(e, side < 0 ? "RearLampL" : "RearLampR", t, MeshRenderer::Shape::Box, {side, 0.76f, -2.21f},
          {0.36f, 0.14f, 0.04f}, rear);
  }
  Wheels(e, t, 0.84f, {1.35f, -1.35f}, 0.66f);
  return t;
}

Transform* BuildTruck(Engine& e, Transform* parent) {
  GameObject* truck = e.CreateObject("Truck", parent);
  Transform* t = &truck->transform();
  Material cab = Paint("TruckCab", Color::FromBytes(230, 120, 30), 0.5f);
  Material cargo = Paint("Cargo", Color::FromBytes(210, 214, 220), 0.3f);
  Material chassis = Paint("Chassis", Color::FromBytes(36, 36, 40), 0.2f);
  Material glass = Paint("Glass", Color::FromBytes(88, 120, 150), 0.95f);
  Material lamp = Paint("Lamp", Color::FromBytes(255, 244, 214));
  lamp.emissive = true;
  Shape(e, "Chassis", t, MeshRenderer::Shape::Box, {0, 0.62f, -0.4f}, {2.0f, 0.3f, 6.6f}, chassis);
  Shape(e, "Cab", t, MeshRenderer::Shape::Box, {0, 1.55f, 2.2f}, {2.2f, 1.7f, 1.7f}, cab);
  Shape(e, "Windscreen", t, MeshRenderer::Shape::Box, {0, 1.95f, 3.06f}, {1.9f, 0.7f, 0.04f}, glass);
  Shape(e, "CargoBox", t, MeshRenderer::Shape::Box, {0, 1.85f, -1.5f}, {2.3f, 2.2f, 4.2f}, cargo);
  for (float side : {-0.75f, 0.75f})
    Shape(e, side < 0 ? "LampL" : "LampR", t, MeshRenderer::Shape::Box, {side, 0.95f, 3.07f}, {0.34f, 0.18f, 0.04f},
          lamp);
  Wheels(e, t, 0.96f, {2.2f, -1.6f, -2.8f}, 0.92f);
  t->SetLocalScale({0.76f, 0.76f, 0.76f});  // the truck fits on the turntable like the car
  return t;
}

}  // namespace

Showroom BuildShowroom(Engine& e) {
  Showroom s;
  Material floor = Paint("Floor", Color::FromBytes(46, 52, 62), 0.4f);
  Material wall = Paint("Wall", Color::FromBytes(26, 40, 62), 0.2f);
  Material plate = Paint("Turntable", Color::FromBytes(150, 158, 170), 0.7f);
  Material ring = Paint("Ring", Color::FromBytes(30, 190, 90));
  ring.emissive = true;

  GameObject* room = e.CreateObject("Showroom");
  Transform* r = &room->transform();
  Shape(e, "Floor", r, MeshRenderer::Shape::Plane, {0, 0, 0}, {120, 1, 80}, floor)->castShadows = false;
  Shape(e, "BackWall", r, MeshRenderer::Shape::Box, {0, 5, 9}, {120, 10, 0.4f}, wall);
  Shape(e, "Ring", r, MeshRenderer::Shape::Cylinder, {0, 0.05f, 0}, {7.0f, 0.1f, 7.0f}, ring)->castShadows = false;

  GameObject* table = e.CreateObject("Turntable", r);
  table->transform().SetLocalEulerAngles({0, 145, 0});  // the front towards the camera
  Shape(e, "Plate", &table->transform(), MeshRenderer::Shape::Cylinder, {0, 0.1f, 0}, {6.6f, 0.2f, 6.6f}, plate);
  GameObject* vehicles = e.CreateObject("ListCarCanvas", &table->transform());
  vehicles->transform().SetLocalPosition({0, 0.2f, 0});
  std::vector<Material> paints = CarPaints();
  BuildCar(e, &vehicles->transform(), paints[2], &s.carBody);
  BuildTruck(e, &vehicles->transform());
  s.turntable = &table->transform();
  s.vehicles = &vehicles->transform();

  GameObject* cam = e.CreateObject("GarageCamera");
  // Seen from the front left and a little above, the turntable in the right half of the screen,
  // where the menu leaves room for it.
  cam->transform().SetLocalPosition({-4.6f, 3.2f, -11.5f});
  cam->transform().SetLocalEulerAngles({9, 13, 0});
  auto* c = cam->AddComponent<Camera>();
  c->fieldOfView = 40;
  c->clearColor = Color::FromBytes(18, 28, 44);

  GameObject* sun = e.CreateObject("Sun");
  sun->transform().SetLocalEulerAngles({52, -30, 0});
  auto* l = sun->AddComponent<Light>();
  l->intensity = 1.1f;
  l->ambient = 0.45f;
  return s;
}

}  // namespace scenes
