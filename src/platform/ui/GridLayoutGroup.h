// Lays its active children out in a grid of equal cells, from the upper left corner, row by row
// (or in one column with a fixed column count of 1). Optionally grows its own rectangle to hold
// them all, so a scroll view can scroll over the whole grid.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

namespace eng {

class GridLayoutGroup final : public Behaviour {
 public:
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
  Vec2 cellSize{100, 100};
  Vec2 spacing{0, 0};
  float paddingLeft = 0, paddingRight = 0, paddingTop = 0, paddingBottom = 0;
  Constraint constraint = Constraint::Flexible;
  int constraintCount = 1;
  /// Horizontal placement of the cells when they do not fill the width: 0 left, 0.5 centre, 1 right.
  float alignX = 0;
  bool fitHeightToContent = false;
  bool fitWidthToContent = false;

  /// Places the children now (the layout also runs each frame after LateUpdate of game code).
  void ApplyLayout();
  void LateUpdate() override { ApplyLayout(); }
};

}  // namespace eng
