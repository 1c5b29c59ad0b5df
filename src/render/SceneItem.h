// One mesh renderer as the frame draws it, and the view volumes it is tested against.
#pragma once

#include <array>

#include "platform/render/MeshRenderer.h"
#include "render/GpuMesh.h"
#include "render/Mat4.h"

namespace render {

struct SceneItem {
  const GpuMesh* mesh = nullptr;
  const eng::MeshRenderer* renderer = nullptr;
  Mat4 model;
  std::array<float, 9> normal{};
  eng::Vec3 centre;  ///< of the bounding sphere, in the world
  float radius = 0;
  /// The mesh's bounding box in the world, as its three half axes about `centre`: tighter than the
  /// sphere for a long or flat shape, such as a car's body round a camera inside it.
  std::array<eng::Vec3, 3> extent{};
  bool flat = false;  ///< lies flat on the ground (roads, paint, the ground itself): casts no shadow to speak of
  float bottom = 0;   ///< lowest point
  const eng::Transform* root = nullptr;
  float ground = 0;      ///< lowest point of everything under the same root: where its shadow falls
  bool batched = false;  ///< drawn this frame from the static batch
  /// Everything about it that its baked copy shows (its place, shape, ground and materials).
  uint64_t signature = 0;
};

struct Plane {
  float a, b, c, d;
};
using Frustum = std::array<Plane, 6>;

/// The version of the item's mesh to draw seen from `eye` (a camera of `focalPixels`, see
/// CoarseBeyond): the coarse one when it is far enough.
const GpuMesh* MeshSeenFrom(const SceneItem& item, eng::Vec3 eye, float focalPixels);

/// The six planes of a view-projection's volume, pointing inwards.
Frustum FrustumOf(const Mat4& viewProj);
/// A sphere at least partly inside.
bool Visible(const Frustum& f, eng::Vec3 centre, float radius);
/// A box at least partly inside.
bool Visible(const Frustum& f, eng::Vec3 lo, eng::Vec3 hi);
/// The three half axes in the world of a box of `half` extents about a model's origin.
std::array<eng::Vec3, 3> BoxExtent(const Mat4& model, eng::Vec3 half);
/// A turned box (its three half axes about `centre`) at least partly inside.
bool Visible(const Frustum& f, eng::Vec3 centre, const std::array<eng::Vec3, 3>& extent);

}  // namespace render
