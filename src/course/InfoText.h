// The information panel: it hides itself 2 seconds after it is shown.
#pragma once

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/ui/Text.h"

class InfoText final : public eng::Behaviour {
 public:
  eng::Ref<eng::Text> m_text;  ///< the panel's text

  /// Sets the panel's text.
  void SetText(std::string str);
  /// When the panel becomes active: hide it again in 2 seconds.
  void OnEnable() override;
  void OnDisable() override;
  /// Kept for the panel's buttons; does nothing.
  void StopAllInvokeAndDisableWithTime() {}
  /// Hides the panel.
  void DisableText();
};
