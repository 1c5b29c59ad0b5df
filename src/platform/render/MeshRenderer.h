// Draws a shape at its object's transform: a primitive (box, plane, cylinder, sphere) sized in
// local units and centred on the object, or a mesh. Headless runs keep it as data; the window
// draws every enabled renderer of an active object. Disabling the renderer hides the shape (a
// lamp that is off).
#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/SceneList.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace eng {

class MeshRenderer final : public Behaviour {
 public:
  /// Joins or leaves the engine's list of mesh renderers (SceneList) with its object.
  void OnSceneActive(bool active) override { SceneList<MeshRenderer>::Note(*this, active); }
  enum class Shape { Box, Plane, Cylinder, Sphere, Mesh };
  Shape shape = Shape::Box;
  /// Size of a primitive in local units: a box's edges; a plane's x and z (y ignored); a
  /// cylinder's diameter (x) and height (y), upright; a sphere's diameter (x).
  Vec3 size{1, 1, 1};
  MeshPtr mesh;  ///< for Shape::Mesh
  std::vector<Material> materials{Material{}};
  bool castShadows = true;

  Material& material() { return materials.front(); }
  const Material& material() const { return materials.front(); }
  void SetMaterial(const Material& m) { materials.front() = m; }
};

}  // namespace eng
