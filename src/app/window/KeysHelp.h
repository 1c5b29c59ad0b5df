// The keyboard's controls, shown over a driving scene the first time a player drives (until
// they have been up for a while or the player hides them with F1, remembered under the
// preference "KeysHelpShown"), and again whenever F1 is pressed. While the game's own interface
// covers the road (help pages, a pause or result panel, an ad) the list is not drawn, and the
// first showing's time does not run, so a new player sees it once they can drive.
#pragma once

#include "shell/GameScenes.h"

struct ImDrawList;

namespace render {
class Fonts;
}

namespace app {

class KeysHelp {
 public:
  /// How long the first showing lasts, in seconds of real time.
  static constexpr float kFirstShowSeconds = 25;

  /// `automatic` false keeps it hidden until F1 (scripted runs).
  explicit KeysHelp(bool automatic) : automatic_(automatic) {}
  /// Advances by `dt` real seconds in the scene of `buildIndex`; `covered` while something of the
  /// game's interface lies over the road.
  void Update(int buildIndex, float dt, bool covered = false);
  /// F1: shows it, or hides it when it is up.
  void Toggle();
  /// On the screen now: asked for (by the first drive or F1) and not covered.
  bool visible() const { return visible_ && !covered_; }
  void Draw(ImDrawList& dl, const render::Fonts& fonts, int width, int height) const;

  /// True for the scenes in which a vehicle is driven.
  static bool IsDrivingScene(int buildIndex) { return scene::IsDriving(buildIndex); }

 private:
  void Hide();
  bool automatic_;
  bool visible_ = false, firstShow_ = false, checked_ = false, covered_ = false;
  float shownFor_ = 0;
  int scene_ = -1;
};

}  // namespace app
