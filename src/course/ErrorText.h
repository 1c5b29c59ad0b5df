// The fault panel: it hides itself 3 seconds after it is shown. A message shown while the panel
// is already up goes away with the first one.
#pragma once

#include "platform/core/Behaviour.h"

class ErrorText final : public eng::Behaviour {
 public:
  /// When the panel becomes active: hide it again in 3 seconds.
  void OnEnable() override;
  /// A panel hidden early forgets its pending hide, so the next message gets its full time.
  void OnDisable() override;
  /// Kept for the panel's buttons; does nothing.
  void StopAllInvokeAndDisableWithTime() {}
  /// Hides the panel.
  void DisableText();
};
