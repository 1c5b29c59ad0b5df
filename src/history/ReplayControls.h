// The replay's controls: play and pause, the scrubber along the drive, 1x / 2x / 4x, the camera,
// and the readouts of the clock, the speed, the gear and the lamps as they were.
#pragma once

#include <vector>

#include "history/ReplayPlayer.h"
#include "platform/core/Behaviour.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace history {

class ReplayControls final : public eng::Behaviour {
 public:
  eng::Ref<ReplayPlayer> player;
  /// The play button's icon: `playPicture` while paused, `pausePicture` while playing.
  eng::Ref<eng::Image> playIcon;
  eng::Picture playPicture, pausePicture;
  /// Seconds along the drive; dragging it seeks.
  eng::Ref<eng::Slider> scrubber;
  /// "1:05 / 5:24", "35 km/h", "Số D · xi nhan trái".
  eng::Ref<eng::Text> clock, speed, state;
  /// The faces of the 1x, 2x and 4x buttons; the chosen one gets `on`.
  std::vector<eng::Ref<eng::Image>> speedFaces;
  eng::Color on = eng::Color::FromBytes(32, 110, 200), off = eng::Color::FromBytes(80, 88, 100);
  /// The vehicle's camera views; one is active at a time.
  std::vector<eng::Ref<eng::GameObject>> views;
  /// The mirrors over the first view (the driver's), shown only with it; may be absent.
  eng::Ref<eng::GameObject> mirrors;

  void Click_Btn_Play();
  /// 1, 2 or 4 times game speed.
  void Func_Click_Speed(int32_t times);
  /// The next camera view.
  void Click_Btn_Camera();

  /// Follows the player: the scrubber seeks it, its changes show here.
  void Start() override;

 private:
  void Refresh();
  int view_ = 0;
};

}  // namespace history
