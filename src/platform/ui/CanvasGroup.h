// Alpha and input switches for a whole subtree of the UI.
#pragma once

#include "platform/core/Component.h"

namespace eng {

class CanvasGroup final : public Component {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
};

}  // namespace eng
