#include "platform/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace eng {

void GridLayoutGroup::ApplyLayout() {
  auto* self = gameObject().GetComponent<RectTransform>();
  if (!self) return;
  std::vector<RectTransform*> cells;
  for (Transform* ch : transform().children()) {
    GameObject& g = ch->gameObject();
    if (!g.activeSelf() || g.IsPendingDestroy()) continue;
    if (auto* rt = g.GetComponent<RectTransform>()) cells.push_back(rt);
  }
  const int n = static_cast<int>(cells.size());
  Rect r = self->CanvasRect();
  int cols = 1, rows = 1;
  if (constraint == Constraint::FixedColumnCount) {
    cols = std::max(1, constraintCount);
    rows = std::max(1, (n + cols - 1) / cols);
  } else if (constraint == Constraint::FixedRowCount) {
    rows = std::max(1, constraintCount);
    cols = std::max(1, (n + rows - 1) / rows);
  } else {
    float avail = r.width - paddingLeft - paddingRight + spacing.x;
    cols = std::max(1, static_cast<int>(std::floor((avail + 0.001f) / (cellSize.x + spacing.x))));
    rows = std::max(1, (n + cols - 1) / cols);
  }
  if (fitHeightToContent) {
    float h = paddingTop + paddingBottom + rows * cellSize.y + std::max(0, rows - 1) * spacing.y;
    self->SetSize({r.width, h});
  }
  if (fitWidthToContent) {
    float w = paddingLeft + paddingRight + cols * cellSize.x + std::max(0, cols - 1) * spacing.x;
    self->SetSize({w, self->CanvasRect().height});
  }
  r = self->CanvasRect();
  const int usedCols = std::min(cols, std::max(1, n));
  float used = usedCols * cellSize.x + std::max(0, usedCols - 1) * spacing.x;
  float offsetX = paddingLeft + std::max(0.0f, r.width - paddingLeft - paddingRight - used) * alignX;
  for (int i = 0; i < n; ++i) {
    int col = constraint == Constraint::FixedRowCount ? i / rows : i % cols;
    int row = constraint == Constraint::FixedRowCount ? i % rows : i / cols;
    RectTransform* c = cells[static_cast<size_t>(i)];
    c->anchorMin = c->anchorMax = {0, 1};
    c->sizeDelta = cellSize;
    float x = offsetX + col * (cellSize.x + spacing.x);
    float y = paddingTop + row * (cellSize.y + spacing.y);
    c->anchoredPosition = {x + cellSize.x * c->pivot.x, -(y + cellSize.y * (1 - c->pivot.y))};
  }
}

}  // namespace eng
