// A view of the 3D scene. Active cameras draw in order of depth into their part of the screen
// (viewport in fractions of the screen); a mirror camera flips its picture left to right.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/SceneList.h"

namespace eng {

class Camera final : public Behaviour {
 public:
  /// Joins or leaves the engine's list of cameras (SceneList) with its object.
  void OnSceneActive(bool active) override { SceneList<Camera>::Note(*this, active); }
  float fieldOfView = 60;  ///< vertical, degrees
  float nearClip = 0.1f, farClip = 1000;
  Color clearColor = Color::FromBytes(135, 195, 235);  ///< the sky
  bool clearsScreen = true;  ///< draws its sky where no shape is (in its viewport); false lets the view under it show
  int depth = 0;
  Rect viewport{0, 0, 1, 1};
  bool mirror = false;
};

}  // namespace eng
