#include "course/LightUIController.h"

#include "course/Traffic_Light_After.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"

using namespace eng;

void LightUIController::Update() {
  if (transform().childCount() == 0) return;
  GameObject& lamp = transform().GetChild(0)->gameObject();
  Traffic_Light_After* light = m_trafficLight.Get();
  if (!light) {
    if (lamp.activeSelf()) lamp.SetActive(false);
    return;
  }
  if (!lamp.activeSelf()) lamp.SetActive(true);
  if (auto* img = lamp.GetComponent<Image>()) img->color = light->m_canMove ? Color::Green() : Color::Red();
}
