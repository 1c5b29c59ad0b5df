// The update prompt: title, message and a button that opens the update link. It offers no other
// action and does not close itself.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

class UpdatePanel final : public eng::Behaviour {
 public:
  eng::Ref<eng::Button> btn_Update;
  eng::Ref<eng::Text> txt_tile, txt_infor, txt_btnUpdate;

  /// When the prompt is first shown: fills the texts and binds the button to the link.
  void Start() override;
};
