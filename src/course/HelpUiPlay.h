// Turns the pages of a help screen.
#pragma once

#include "platform/core/Behaviour.h"

class HelpUiPlay final : public eng::Behaviour {
 public:
  eng::Ref<eng::Transform> m_Helpanel;  ///< its children are the pages
  int32_t nowNumberHelp = 0;            ///< the page shown

  /// The next button: hides this page and shows the next; after the last page none is shown.
  void ClickButton();
};
