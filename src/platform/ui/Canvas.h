// The root of a UI tree. It scales its reference resolution (1920 x 1080) to the screen,
// matching width and height half and half (or, expanding, keeping the whole reference on
// screen), and sorts above canvases of lower order.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/SceneList.h"

namespace eng {

class Canvas final : public Behaviour {
 public:
  /// Joins or leaves the engine's list of canvases (SceneList) with its object.
  void OnSceneActive(bool active) override { SceneList<Canvas>::Note(*this, active); }
  Vec2 referenceResolution{1920, 1080};
  float matchWidthOrHeight = 0.5f;
  /// Scale by the tighter side instead, so the canvas is never shorter nor narrower than the
  /// reference: a screen wider than it (a phone's 20:9) adds width, a squarer one (4:3) adds
  /// height, and a layout made for the reference never has its parts pushed into each other.
  bool expand = false;
  int sortingOrder = 0;

  /// Screen pixels per canvas unit.
  float ScaleFactor() const;
  /// Size of the canvas in canvas units (the screen divided by the scale factor).
  Vec2 Size() const;
};

}  // namespace eng
