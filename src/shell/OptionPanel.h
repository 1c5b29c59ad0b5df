// The options panel: graphics quality, sound, steering control mode and steering sensitivity.
// Created from a template by the menu and by the test scenes' controller, destroyed when closed.
#pragma once

#include <array>

#include "platform/core/Behaviour.h"
#include "platform/resources/Resources.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

class OptionPanel final : public eng::Behaviour {
 public:
  std::array<eng::Ref<eng::Image>, 3> m_image_btn_ChatLuongDoHoa;  ///< quality: 0 low, 1 medium, 2 high
  std::array<eng::Ref<eng::Image>, 2> m_image_btn_control;         ///< control: 0 wheel, 1 tilt
  eng::Picture m_sprite_soundOff;
  eng::Picture m_sprite_soundOn;
  eng::Ref<eng::Image> m_image_SoundButton;
  eng::Ref<eng::Slider> slider;  ///< steering sensitivity, shown as m_sensitiveWheel - 0.5
  /// Says how tilt steering works on a machine without a tilt sensor; shown only then.
  eng::Ref<eng::Text> m_textTiltNote;

  /// Once, when the panel first shows: marks the settings in force.
  void Start() override;

  /// `number` is the engine quality level: 0 low, 2 medium, 4 high.
  void Click_Button_ChangeQuality(int32_t number);
  void Click_Button_Sound();
  /// 0 steers with the on-screen wheel, any other value by tilting the device.
  void Click_Button_Control(int32_t number);
  /// Reads the slider: m_sensitiveWheel = value + 0.5.
  void Click_Slider_ChangeSensitivity();
  void Click_Button_Exit();

  /// The text shown under the control buttons in tilt mode when the machine has no tilt sensor.
  static constexpr const char* kTiltNote =
      "Máy này không có cảm biến nghiêng.\nHãy lái bằng tay cầm chơi game hoặc phím trái, phải (A, D).";

 private:
  void SetSliderInteractable(bool on);
  void ShowTiltNote();
};
