// The garage: chooses car or truck and the car's colour, shown on the menu's vehicle display.
// Created from a template by the menu's garage button and destroyed by its exit button.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/ui/Image.h"

class ChooseCarCanvas final : public eng::Behaviour {
 public:
  eng::Ref<eng::Image> m_image_btn_car;
  eng::Ref<eng::Image> m_image_btn_truck;
  eng::Ref<eng::Transform> m_parentVehicle;             ///< "ListCarCanvas": child 0 car, child 1 truck
  eng::Ref<eng::GameObject> m_Color_Car;                ///< the colour buttons (car only)
  std::vector<eng::Ref<eng::GameObject>> m_listBorder;  ///< frames of the colour buttons

  /// The tint of the chosen vehicle type's button: (37, 255, 99).
  static constexpr eng::Color kSelected{0.14509805f, 1.0f, 0.3882353f, 1.0f};

  /// Each time the panel is shown: button tints, vehicle display, colour group and frame.
  void OnEnable() override;

  /// 0 chooses the car, any other value the truck.
  void Click_Button_SelectCar(int32_t number);
  /// Chooses a car colour and frames the colour button just pressed.
  void Click_Button_ColorCar(std::string str);
  /// Shows the menu again and removes the garage.
  void Click_Button_Exit();

 private:
  void TintTypeButtons(bool truck);
  void ShowVehicle(bool truck);
};
