// The renderer's geometry without a GL context: what the camera sees of our shapes (the faces
// toward it must survive back-face culling, the others must not), mirrors, normals under uneven
// scale, meshes built in either winding, and the UI's rectangles and rotations.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Math.h"
#include "render/GpuMesh.h"
#include "render/Mat4.h"
#include "render/Primitives.h"
#include "render/SceneItem.h"
#include "render/UiGeometry.h"

using eng::Mesh;
using eng::Quat;
using eng::Vec3;
using render::Mat4;

namespace {

// Signed area on screen of a triangle after the view-projection, y up: positive when it is
// counter-clockwise, which OpenGL keeps as the front.
float ScreenArea(const Mat4& vp, Vec3 a, Vec3 b, Vec3 c) {
  auto ndc = [&](Vec3 p) {
    auto q = vp.Project(p);
    return eng::Vec2{q[0] / q[3], q[1] / q[3]};
  };
  eng::Vec2 A = ndc(a), B = ndc(b), C = ndc(c);
  return (B.x - A.x) * (C.y - A.y) - (B.y - A.y) * (C.x - A.x);
}

Mat4 CameraAt(Vec3 eye, Vec3 target, bool mirror = false) {
  Quat rot = Quat::LookRotation((target - eye).Normalized(),
                                std::fabs((target - eye).Normalized().y) > 0.99f ? Vec3{0, 0, 1} : Vec3::Up());
  Mat4 proj = Mat4::Perspective(60, 16.0f / 9.0f, 0.1f, 100);
  if (mirror) proj = Mat4::Scale({-1, 1, 1}) * proj;
  return proj * Mat4::InverseRigid(eye, rot);
}

// Every triangle facing the eye is counter-clockwise on screen, every other clockwise.
void ExpectFrontFacesKept(const Mesh& m, Vec3 eye, const char* what, bool mirror = false) {
  const Mat4 vp = CameraAt(eye, {0, 0, 0}, mirror);
  int checked = 0;
  for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
    Vec3 a = m.positions[m.indices[t]], b = m.positions[m.indices[t + 1]], c = m.positions[m.indices[t + 2]];
    Vec3 n = (m.normals[m.indices[t]] + m.normals[m.indices[t + 1]] + m.normals[m.indices[t + 2]]).Normalized();
    float facing = Vec3::Dot(n, (eye - (a + b + c) / 3).Normalized());
    float area = ScreenArea(vp, a, b, c);
    if (std::fabs(facing) < 0.2f || std::fabs(area) < 1e-7f) continue;  // edge-on or degenerate
    ++checked;
    bool kept = mirror ? area < 0 : area > 0;
    EXPECT_EQ(kept, facing > 0) << what << " triangle " << t / 3 << " seen from " << eye.x << "," << eye.y << ","
                                << eye.z;
  }
  EXPECT_GT(checked, 0) << what;
}

TEST(RenderGeometry, ShapesShowTheFacesTurnedToTheCameraFromEverySide) {
  const struct {
    const char* name;
    Mesh mesh;
  } shapes[] = {{"box", render::MakeBox()},
                {"cylinder", render::MakeCylinder()},
                {"sphere", render::MakeSphere()},
                {"coarse cylinder", render::MakeCoarseCylinder()},
                {"coarse sphere", render::MakeCoarseSphere()}};
  const Vec3 eyes[] = {{0, 0, -4},      {0, 0, 4},        {4, 0.5f, 0}, {-4, 0.5f, 0},
                       {0.3f, 4, 0.2f}, {0.2f, -4, 0.3f}, {3, 2.5f, -3}};
  for (auto& s : shapes)
    for (Vec3 eye : eyes) ExpectFrontFacesKept(s.mesh, eye, s.name);
  // A mirror camera flips the picture, so the kept side flips with it (the renderer swaps the
  // front face for mirrors).
  ExpectFrontFacesKept(render::MakeBox(), {1, 1, -4}, "mirrored box", true);
  // The plane faces up only.
  ExpectFrontFacesKept(render::MakePlane(), {0.2f, 3, -1}, "plane");
}

TEST(RenderGeometry, CoarseRoundShapesStrayUnderAPixelWhereTheyAreDrawn) {
  // A coarse shape is drawn where its bounding radius R looks kCoarseBelowPixels wide or less,
  // so a gap g between its faces and the round surface looks at most g / R * kCoarseBelowPixels
  // pixels wide. The gap is bounded by how far each face's plane comes inside the surface.
  const struct {
    const char* name;
    Mesh mesh;
    bool aroundAxis;  // the cylinder's side is round around the y axis only
  } shapes[] = {{"coarse cylinder", render::MakeCoarseCylinder(), true},
                {"coarse sphere", render::MakeCoarseSphere(), false}};
  for (auto& s : shapes) {
    // The renderer's bounding radius: half the diagonal of the bounding box.
    Vec3 lo, hi;
    for (const Vec3& p : s.mesh.positions) {
      lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
      hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    }
    const float bound = (hi - lo).Length() / 2;
    float gap = 0;
    for (size_t t = 0; t + 2 < s.mesh.indices.size(); t += 3) {
      const Vec3 a = s.mesh.positions[s.mesh.indices[t]], b = s.mesh.positions[s.mesh.indices[t + 1]],
                 c = s.mesh.positions[s.mesh.indices[t + 2]];
      Vec3 n = Vec3::Cross(b - a, c - a);
      if (n.Length() < 1e-6f) continue;  // a sliver at a pole
      n = n.Normalized();
      if (s.aroundAxis) {
        if (std::fabs(n.y) > 0.5f) continue;  // a flat cap
        n = Vec3{n.x, 0, n.z}.Normalized();
      }
      gap = std::max(gap, 0.5f - std::fabs(Vec3::Dot(n, a)));
    }
    EXPECT_LT(gap / bound * render::kCoarseBelowPixels, 1.0f) << s.name << " strays by " << gap;
  }
}

TEST(RenderGeometry, CameraLooksAlongItsForwardAxisWithRightOnTheRight) {
  // A camera at the origin turned 90 degrees to the right (positive yaw) looks along +x; a
  // point ahead and to its right lands in front (w > 0) and on the right half of the screen.
  Mat4 vp = Mat4::Perspective(60, 1, 0.1f, 100) * Mat4::InverseRigid({0, 0, 0}, Quat::Euler(0, 90, 0));
  auto q = vp.Project({10, 1, -2});  // ahead (x), above (y), to the right (-z when facing +x)
  ASSERT_GT(q[3], 0);
  EXPECT_GT(q[0] / q[3], 0);
  EXPECT_GT(q[1] / q[3], 0);
  EXPECT_GT(q[2] / q[3], -1);
  EXPECT_LT(q[2] / q[3], 1);
  auto behind = vp.Project({-10, 0, 0});
  EXPECT_LT(behind[3], 0);
}

TEST(RenderGeometry, NormalsStayPerpendicularUnderUnevenScale) {
  // A box squashed to a kerb (wide, flat, long) and turned: the normal matrix must keep each
  // face's normal perpendicular to its edges, or the light falls wrongly on it.
  Mat4 m = Mat4::TRS({2, 0, 5}, Quat::Euler(0, 35, 20), {4, 0.2f, 30});
  auto nm = m.NormalMatrix();
  auto applyN = [&](Vec3 n) {
    return Vec3{nm[0] * n.x + nm[3] * n.y + nm[6] * n.z, nm[1] * n.x + nm[4] * n.y + nm[7] * n.z,
                nm[2] * n.x + nm[5] * n.y + nm[8] * n.z};
  };
  const Mesh box = render::MakeBox();
  for (size_t t = 0; t + 2 < box.indices.size(); t += 3) {
    Vec3 a = m.TransformPoint(box.positions[box.indices[t]]), b = m.TransformPoint(box.positions[box.indices[t + 1]]);
    Vec3 c = m.TransformPoint(box.positions[box.indices[t + 2]]);
    Vec3 n = applyN(box.normals[box.indices[t]]).Normalized();
    EXPECT_NEAR(Vec3::Dot(n, (b - a).Normalized()), 0, 1e-4f);
    EXPECT_NEAR(Vec3::Dot(n, (c - a).Normalized()), 0, 1e-4f);
  }
  // And the general inverse undoes the matrix.
  Vec3 p{1, 2, 3};
  Vec3 back = m.Inverse().TransformPoint(m.TransformPoint(p));
  EXPECT_NEAR(back.x, p.x, 1e-4f);
  EXPECT_NEAR(back.y, p.y, 1e-4f);
  EXPECT_NEAR(back.z, p.z, 1e-4f);
}

TEST(RenderGeometry, SceneMeshesAreCulledByTheirOwnWinding) {
  Mesh ours = render::MakeBox();
  EXPECT_FALSE(render::IsClockwiseFront(ours));
  Mesh theirs = ours;  // the same box built clockwise from the front
  for (size_t t = 0; t + 2 < theirs.indices.size(); t += 3) std::swap(theirs.indices[t + 1], theirs.indices[t + 2]);
  EXPECT_TRUE(render::IsClockwiseFront(theirs));
  // A mesh without normals gets them from its triangles, pointing out of the box.
  Mesh bare = ours;
  bare.normals.clear();
  bare.uvs.clear();
  bare.submeshes.clear();
  render::CompleteMesh(bare);
  ASSERT_EQ(bare.normals.size(), bare.positions.size());
  for (size_t i = 0; i < bare.positions.size(); ++i) EXPECT_GT(Vec3::Dot(bare.normals[i], bare.positions[i]), 0) << i;
  EXPECT_EQ(bare.uvs.size(), bare.positions.size());
  ASSERT_EQ(bare.submeshes.size(), 1u);
  EXPECT_EQ(bare.submeshes[0].count, bare.indices.size());
}

TEST(RenderGeometry, AMeshNamingCornersItDoesNotHaveIsMadeSafeToDraw) {
  Mesh m = render::MakeBox();
  const size_t corners = m.positions.size();
  m.indices.insert(m.indices.end(), {0, 1, 999, 3, 4, 5});  // one bad triangle, one good
  m.indices.push_back(7);                                   // and a stray index
  m.submeshes = {{0, 36}, {36, 600}};                       // the second range runs past the end
  render::CompleteMesh(m);
  ASSERT_EQ(m.indices.size(), 42u);
  for (uint32_t i : m.indices) EXPECT_LT(i, corners);
  EXPECT_EQ(m.indices[36] + m.indices[37] + m.indices[38], 0u) << "the bad triangle is a point";
  ASSERT_EQ(m.submeshes.size(), 2u);
  EXPECT_EQ(m.submeshes[1].first + m.submeshes[1].count, m.indices.size());
  Mesh none;
  none.indices = {0, 1, 2};
  none.submeshes = {{0, 3}};
  render::CompleteMesh(none);
  EXPECT_TRUE(none.indices.empty());
  EXPECT_EQ(none.submeshes[0].count, 0u);
}

TEST(UiGeometry, PicturesKeepTheirAspectAtThePivotAndFillFromTheLeft) {
  const eng::Rect r{100, 200, 400, 100};  // screen pixels, y up, on a screen 1000 high
  struct Case {
    const char* what;
    eng::Vec2 pivot;
    bool keep, fill;
    float amount;
    render::ImageQuad want;
  } cases[] = {
      {"stretched", {0.5f, 0.5f}, false, false, 1, {100, 700, 500, 800, 0, 0, 1, 1}},
      {"square picture, centred", {0.5f, 0.5f}, true, false, 1, {250, 700, 350, 800, 0, 0, 1, 1}},
      {"square picture, left pivot", {0, 0.5f}, true, false, 1, {100, 700, 200, 800, 0, 0, 1, 1}},
      {"filled to 30 %", {0.5f, 0.5f}, false, true, 0.3f, {100, 700, 220, 800, 0, 0, 0.3f, 1}},
      {"fill beyond 1 is full", {0.5f, 0.5f}, false, true, 7, {100, 700, 500, 800, 0, 0, 1, 1}},
  };
  for (auto& c : cases) {
    auto q = render::ImageQuadFor(r, 1000, c.pivot, 64, 64, c.keep, c.fill, c.amount);
    EXPECT_NEAR(q.x0, c.want.x0, 1e-3f) << c.what;
    EXPECT_NEAR(q.y0, c.want.y0, 1e-3f) << c.what;
    EXPECT_NEAR(q.x1, c.want.x1, 1e-3f) << c.what;
    EXPECT_NEAR(q.y1, c.want.y1, 1e-3f) << c.what;
    EXPECT_NEAR(q.u1, c.want.u1, 1e-3f) << c.what;
  }
  EXPECT_TRUE(render::Intersect({0, 0, 10, 10}, {20, 20, 30, 30}).Empty());
}

TEST(UiGeometry, PositiveZRotationTurnsCounterClockwiseOnScreen) {
  // A steering wheel turned right shows a rotation of -angle: its top marker must move right.
  const eng::Vec2 centre{500, 500};
  auto turned = render::Affine2::About(centre, -90, {1, 1}).Apply({500, 400});  // top (y down)
  EXPECT_NEAR(turned.x, 600, 1e-3f);
  EXPECT_NEAR(turned.y, 500, 1e-3f);
  auto ccw = render::Affine2::About(centre, 90, {1, 1}).Apply({500, 400});
  EXPECT_NEAR(ccw.x, 400, 1e-3f);
  auto scaled =
      (render::Affine2::About(centre, 0, {2, 2}) * render::Affine2::About(centre, 90, {1, 1})).Apply({500, 400});
  EXPECT_NEAR(scaled.x, 300, 1e-3f);
  EXPECT_NEAR(scaled.y, 500, 1e-3f);
}

}  // namespace

// Shapes are culled by their turned bounding box, which the sphere round it would keep: a car's
// body round its own inside mirror, whose picture starts past the tail, and a pole lying along
// the edge of the view; a box reaching into the view, or seen from inside, stays.
TEST(RenderGeometry, AShapeIsCulledByItsTurnedBoxWhereItsSphereWouldBeDrawn) {
  struct Case {
    const char* what;
    Vec3 eye;
    float yaw, nearClip;
    Vec3 centre;
    float boxYaw;
    Vec3 half;
    bool sphereKeeps, boxKeeps;
  };
  const Vec3 body{0.9f, 0.75f, 2.25f}, pole{0.05f, 0.05f, 5};
  const Case cases[] = {
      {"the body behind the inside mirror's near clip",
       {0.36f, 1.2f, 0.4f},
       180,
       2.85f,
       {0, 0.9f, 0},
       0,
       body,
       true,
       false},
      {"the body round a driver's eye", {0.36f, 1.2f, 0.4f}, 180, 0.1f, {0, 0.9f, 0}, 0, body, true, true},
      {"a pole along the right edge of the view", {0, 0, 0}, 0, 0.1f, {14, 0, 10}, 45, pole, true, false},
      {"a pole across the right edge of the view", {0, 0, 0}, 0, 0.1f, {14, 0, 10}, -45, pole, true, true},
      {"a box ahead", {0, 0, 0}, 0, 0.1f, {0, 0, 20}, 30, body, true, true},
      {"a box behind", {0, 0, 0}, 0, 0.1f, {0, 0, -20}, 30, body, false, false},
  };
  for (const Case& c : cases) {
    const Mat4 vp =
        Mat4::Perspective(60, 16.0f / 9.0f, c.nearClip, 90) * Mat4::InverseRigid(c.eye, Quat::Euler(0, c.yaw, 0));
    const render::Frustum f = render::FrustumOf(vp);
    const Mat4 model = Mat4::TRS(c.centre, Quat::Euler(0, c.boxYaw, 0), {1, 1, 1});
    EXPECT_EQ(render::Visible(f, c.centre, c.half.Length()), c.sphereKeeps) << c.what;
    EXPECT_EQ(render::Visible(f, c.centre, render::BoxExtent(model, c.half)), c.boxKeeps) << c.what;
  }
}
