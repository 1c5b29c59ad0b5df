#include "render/SceneItem.h"

#include <cmath>

namespace render {

Frustum FrustumOf(const Mat4& vp) {
  auto row = [&](int r) { return std::array<float, 4>{vp.at(r, 0), vp.at(r, 1), vp.at(r, 2), vp.at(r, 3)}; };
  auto r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
  auto make = [](std::array<float, 4> p, std::array<float, 4> q, float s) {
    Plane pl{p[0] + s * q[0], p[1] + s * q[1], p[2] + s * q[2], p[3] + s * q[3]};
    float len = std::sqrt(pl.a * pl.a + pl.b * pl.b + pl.c * pl.c);
    if (len > 0) pl = {pl.a / len, pl.b / len, pl.c / len, pl.d / len};
    return pl;
  };
  return {make(r3, r0, 1), make(r3, r0, -1), make(r3, r1, 1), make(r3, r1, -1), make(r3, r2, 1), make(r3, r2, -1)};
}

const GpuMesh* MeshSeenFrom(const SceneItem& it, eng::Vec3 eye, float focalPixels) {
  const float beyond = CoarseBeyond(it.radius, focalPixels, it.mesh->coarseBelowPixels);
  return it.mesh->coarse && (it.centre - eye).SqrLength() > beyond * beyond ? it.mesh->coarse : it.mesh;
}

bool Visible(const Frustum& fr, eng::Vec3 c, float r) {
  for (auto& p : fr)
    if (p.a * c.x + p.b * c.y + p.c * c.z + p.d < -r) return false;
  return true;
}

bool Visible(const Frustum& fr, eng::Vec3 lo, eng::Vec3 hi) {
  for (auto& p : fr) {
    // The box's corner farthest along the plane's normal.
    eng::Vec3 v{p.a >= 0 ? hi.x : lo.x, p.b >= 0 ? hi.y : lo.y, p.c >= 0 ? hi.z : lo.z};
    if (p.a * v.x + p.b * v.y + p.c * v.z + p.d < 0) return false;
  }
  return true;
}

std::array<eng::Vec3, 3> BoxExtent(const Mat4& m, eng::Vec3 half) {
  return {eng::Vec3{m.at(0, 0), m.at(1, 0), m.at(2, 0)} * half.x,
          eng::Vec3{m.at(0, 1), m.at(1, 1), m.at(2, 1)} * half.y,
          eng::Vec3{m.at(0, 2), m.at(1, 2), m.at(2, 2)} * half.z};
}

bool Visible(const Frustum& fr, eng::Vec3 c, const std::array<eng::Vec3, 3>& e) {
  for (auto& p : fr) {
    // How far the box reaches along the plane's normal.
    float reach = 0;
    for (const eng::Vec3& axis : e) reach += std::fabs(p.a * axis.x + p.b * axis.y + p.c * axis.z);
    if (p.a * c.x + p.b * c.y + p.c * c.z + p.d < -reach) return false;
  }
  return true;
}

}  // namespace render
