// The help panel of the test scenes: one page per exercise under its fourth child (page k-1
// explains exercise k, page 11 the whole course once everything is done). It opens on the page
// of the highest exercise unlocked; the arrows turn the pages.
#pragma once

#include "platform/core/Behaviour.h"

class HelpCanvas final : public eng::Behaviour {
 public:
  /// Once, when the panel first shows: the page of GameManager's m_nowCase.
  void Start() override;

  /// Hides the banner, lets time run again and removes the panel.
  void Click_Btn_Exit();
  /// The next page, if there is one.
  void Click_Btn_Next();
  /// The previous page, if there is one.
  void Click_Btn_Previous();

  /// The page shown now (-1 before the panel starts).
  int CurrentPage() const { return page_; }

 private:
  void ShowPage(int page);
  int page_ = -1;
};
