// The two store pages the menu opens: this game's own page (to rate it), the same page the update
// prompt leads to, and the companion theory app's page. They are settings of the build
// (content/settings.json: "app_info.store_link" and "store_links.theory_app"); where the settings
// give no text, the built-in address holds.
#pragma once

#include <string>

class StoreLinks {
 public:
  /// This game's store page.
  static std::string App();
  /// The companion theory app's store page.
  static std::string Theory();

  /// The built-in addresses, used when the settings do not give one.
  static constexpr const char* kDefaultApp = "market://details?id=vn.dodare.game";
  static constexpr const char* kDefaultTheory = "market://details?id=vn.dodare.lythuyet";
};
