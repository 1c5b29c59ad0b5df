// The remote settings holder: lives for the whole run and owns the ad facade `adsMng`, which
// exists from its start on (before that it is null, and callers skip their ad step).
#pragma once

#include <memory>

#include "ads/AdsMng.h"
#include "shell/PersistentSingleton.h"

class RemoteController final : public PersistentSingleton<RemoteController> {
 public:
  std::unique_ptr<AdsMng> adsMng;

  RemoteController() = default;
  RemoteController(const RemoteController& o) : PersistentSingleton<RemoteController>(o) {}

  void Start() override;
};

/// The ad facade when it exists, else null.
AdsMng* Ads();

/// Asks the facade for an interstitial and runs `next` in its callback; without a facade `next`
/// runs at once, so every flow works whether or not ads are up.
void ShowInterstitialThen(std::function<void()> next);
