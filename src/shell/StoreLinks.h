// The two store pages the menu opens: this game's own page (to rate it) and the companion theory
// app's page. They are settings of the build, read from content/settings.json; a missing or
// damaged file, or a key that is not a text, leaves the built-in address in force.
#pragma once

#include <string>

class StoreLinks {
 public:
  /// This game's store page.
  static std::string App();
  /// The companion theory app's store page.
  static std::string Theory();

  /// The built-in addresses, used when the settings do not give one.
  static constexpr const char* kDefaultApp = "https://play.google.com/store/apps/details?id=vn.dodare.sahinh";
  static constexpr const char* kDefaultTheory = "https://play.google.com/store/apps/details?id=vn.dodare.lythuyet";
};
