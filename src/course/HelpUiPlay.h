// Turns the pages of a help screen.
#pragma once

#include "platform/core/Behaviour.h"

class HelpUiPlay final : public eng::Behaviour {
 public:
  eng::Ref<eng::Transform> m_Helpanel;  ///< its children are the pages
  int32_t nowNumberHelp = 0;            ///< the page shown

  /// The next button: hides this page and shows the next; after the last page none is shown.
  void ClickButton();

  /// A page of this screen is on show.
  bool PageShown() const;
  /// The page on show, or null.
  eng::GameObject* ShownPage() const;
  /// The help screen of the scene that shows a page now, or null.
  static HelpUiPlay* Shown();
  /// Some help screen of the scene shows a page now.
  static bool AnyPageShown() { return Shown() != nullptr; }
  /// While active, the screen counts among the scene's help screens.
  void OnEnable() override;
  void OnDisable() override;
};
