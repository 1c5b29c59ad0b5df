// The scene controller of a driving scene: serves the buttons of the in-test interface. For now
// it starts the scene, shows the fireworks and cycles the camera views.
#pragma once

#include "platform/resources/Resources.h"
#include "shell/Singleton.h"

class SceneManger final : public Singleton<SceneManger> {
 public:
  eng::Ref<eng::GameObject> m_camera1;  ///< the driver's view (the one with the mirror)
  eng::Ref<eng::GameObject> m_camera2;
  eng::Ref<eng::GameObject> m_camera3;
  eng::Ref<eng::GameObject> m_seatBelt;      ///< the seat-belt display, shown once the belt is fastened
  eng::Ref<eng::GameObject> _mirrorObj;      ///< the rear-view mirror overlay (may be absent)
  eng::Ref<eng::GameObject> m_optionCanvas;  ///< template of the options panel
  eng::Ref<eng::GameObject> m_helpCanvas;    ///< template of the help panel
  eng::Picture m_spriteSeatBelt;             ///< the seat-belt button once fastened

  /// Once at the start of the scene: time runs again and the bottom banner goes.
  void Start() override;
  /// Shows the fireworks (each view's first child) under the camera views that are active.
  void EnableFirework();
  /// Switches to the next of the three views; the mirror shows only with the first.
  void ChangeCamera();
};
