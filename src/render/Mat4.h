// 4 x 4 matrices for the renderer, column-major as OpenGL takes them.
//
// The game's space is y up, z forward, x right (left-handed), and so is OpenGL's clip space
// once the projection below has put the camera's forward axis on +z: no axis needs flipping, and
// a triangle that is counter-clockwise seen from its front stays counter-clockwise on screen.
#pragma once

#include <array>

#include "platform/core/Math.h"

namespace render {

struct Mat4 {
  std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};  ///< column-major

  float& at(int row, int col) { return m[size_t(col * 4 + row)]; }
  float at(int row, int col) const { return m[size_t(col * 4 + row)]; }
  const float* data() const { return m.data(); }

  static Mat4 Identity() { return {}; }
  static Mat4 Translate(eng::Vec3 t);
  static Mat4 Scale(eng::Vec3 s);
  static Mat4 Rotate(const eng::Quat& q);
  /// Translation, then rotation, then scale applied to a point (T * R * S).
  static Mat4 TRS(eng::Vec3 t, const eng::Quat& q, eng::Vec3 s);
  /// Perspective looking along +z; vertical field of view in degrees.
  static Mat4 Perspective(float fovYDeg, float aspect, float nearZ, float farZ);
  /// Orthographic box looking along +z.
  static Mat4 Ortho(float left, float right, float bottom, float top, float nearZ, float farZ);
  /// The inverse of a rigid pose (rotation and translation only): a camera's view matrix.
  static Mat4 InverseRigid(eng::Vec3 position, const eng::Quat& rotation);
  /// General inverse (identity when the matrix is singular).
  Mat4 Inverse() const;

  Mat4 operator*(const Mat4& o) const;
  eng::Vec3 TransformPoint(eng::Vec3 p) const;
  /// Clip coordinates of a point (x, y, z, w).
  std::array<float, 4> Project(eng::Vec3 p) const;
  eng::Vec3 TransformDirection(eng::Vec3 d) const;
  /// The upper 3 x 3 block inverted and transposed, for normals (columns, in 9 floats).
  std::array<float, 9> NormalMatrix() const;
};

}  // namespace render
