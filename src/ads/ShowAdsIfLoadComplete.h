// The start-up cover of the menu: shows one interstitial per application run as soon as one is
// loaded, and goes after at most 4 s. A cover met again later in the run goes at once.
#pragma once

#include "platform/core/Behaviour.h"

class ShowAdsIfLoadComplete final : public eng::Behaviour {
 public:
  /// When the cover starts: hides the bottom banner, and schedules its own end 4 s later.
  void Start() override;
  /// Each frame: the first loaded interstitial of the run is shown over the cover.
  void Update() override;
  /// When the cover goes: no later cover in this run shows an ad.
  void OnDisable() override;
  /// Takes the cover away.
  void DisableObject();
};
