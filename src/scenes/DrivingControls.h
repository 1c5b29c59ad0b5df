// What the shell adds to a driving scene's interface: the on-screen steering wheel, the pause
// button with its pause panel (go on, start again, help, options, menu), the help and options
// templates of the scene controller, the camera and seat-belt buttons, and the buttons of the
// result panels.
#pragma once

#include "scenes/DrivingButtons.h"

namespace eng {
class Engine;
class GameObject;
}  // namespace eng
class SceneManger;

namespace scenes {

struct DrivingHud {
  eng::GameObject* canvas = nullptr;  ///< the scene's interface canvas
  SceneManger* sceneManger = nullptr;
  /// The wheel goes under their mobile controls; camera and seat belt serve the scene controller.
  DrivingButtons buttons;
  /// Result panels, each with "Box/Buttons/Btn_Restart", "Btn_Next" (win only) and "Btn_Menu".
  eng::GameObject* win = nullptr;
  eng::GameObject* lose = nullptr;
  eng::GameObject* missedStart = nullptr;
  int buildIndex = 0;  ///< this scene's, to start it again and to go on
  bool truck = false;
  bool judged = true;     ///< a test (starting again); false for free drive
  bool help = true;       ///< the help pages of the course's exercises, in a judged scene
  float pauseLeft = 565;  ///< left edge of the pause button, beside the score and the time
};

/// Adds the shell's controls to the scene's interface.
void AddDrivingControls(eng::Engine& e, const DrivingHud& hud);

}  // namespace scenes
