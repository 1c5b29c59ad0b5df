#include "platform/render/ViewportOnUi.h"

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"

namespace eng {

void ViewportOnUi::LateUpdate() {
  auto* camera = gameObject().GetComponent<Camera>();
  if (!camera) return;
  const RectTransform* rect = slot.Get();
  const bool shown = rect && rect->gameObject().activeInHierarchy() && Screen::width() > 0 && Screen::height() > 0;
  camera->SetEnabled(shown);
  if (!shown) return;
  const Rect r = rect->ScreenRect();
  const float w = float(Screen::width()), h = float(Screen::height());
  camera->viewport = {r.x / w, r.y / h, r.width / w, r.height / h};
}

}  // namespace eng
