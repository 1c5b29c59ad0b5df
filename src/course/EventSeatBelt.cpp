#include "course/EventSeatBelt.h"

#include "platform/core/GameObject.h"

void EventSeatBelt::TurnOffBelt() {
  gameObject().SetActive(false);
}
