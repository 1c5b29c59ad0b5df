#include "shell/UiTint.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

using namespace eng;

void TintButton(Image* image, Color tint) {
  if (!image) return;
  image->color = tint;
  float luminance = 0.299f * tint.r + 0.587f * tint.g + 0.114f * tint.b;
  Color label = luminance > 0.55f ? Color::FromBytes(22, 34, 52) : Color::White();
  for (Text* t : image->gameObject().GetComponentsInChildren<Text>(true)) t->color = label;
  for (Image* icon : image->gameObject().GetComponentsInChildren<Image>(true))
    if (icon != image) icon->color = label;
}
