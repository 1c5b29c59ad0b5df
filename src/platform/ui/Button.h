// A button: a click (press and release over it) raises onClick when it is interactable.
#pragma once

#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace eng {

class Button final : public Selectable, public IPointerClickHandler {
 public:
  UiEvent<> onClick;
  void OnPointerClick(PointerEventData& e) override;
  /// Clicks it as a finger would: selects it and raises onClick, if it can be pressed.
  bool Press();
};

}  // namespace eng
