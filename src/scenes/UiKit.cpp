#include "scenes/UiKit.h"

#include "platform/ui/Canvas.h"

using namespace eng;

namespace scenes::ui {

GameObject* Canvas(Engine& e, const std::string& name, int sortingOrder) {
  GameObject* go = e.CreateObject(name);
  go->AddComponent<RectTransform>();
  go->AddComponent<eng::Canvas>()->sortingOrder = sortingOrder;
  return go;
}

GameObject* Rect(Engine& e, const std::string& name, GameObject* parent, Vec2 anchor, Vec2 pos, Vec2 size) {
  GameObject* go = e.CreateObject(name, &parent->transform());
  auto* rt = go->AddComponent<RectTransform>();
  rt->SetAnchors(anchor, anchor, {0.5f, 0.5f});
  rt->anchoredPosition = pos;
  rt->sizeDelta = size;
  return go;
}

GameObject* Fill(Engine& e, const std::string& name, GameObject* parent) {
  GameObject* go = e.CreateObject(name, &parent->transform());
  go->AddComponent<RectTransform>()->Stretch();
  return go;
}

Image* Panel(GameObject* go, Color color, float corner) {
  auto* img = go->AddComponent<Image>();
  img->color = color;
  img->cornerRadius = corner;
  return img;
}

Text* Label(GameObject* go, const std::string& text, float size, Color color, TextAnchor align, bool bold) {
  auto* t = go->AddComponent<eng::Text>();
  t->fontSize = size;
  t->color = color;
  t->alignment = align;
  t->bold = bold;
  t->minFontSize = size * 0.5f;
  t->SetText(text);
  return t;
}

Text* TextChild(Engine& e, const std::string& name, GameObject* parent, const std::string& text, float size,
                Color color, bool bold) {
  return Label(Fill(e, name, parent), text, size, color, TextAnchor::MiddleCenter, bold);
}

eng::Button* Button(Engine& e, const std::string& name, GameObject* parent, Vec2 anchor, Vec2 pos, Vec2 size,
                    const std::string& label, Color color, float textSize) {
  GameObject* go = Rect(e, name, parent, anchor, pos, size);
  Image* img = Panel(go, color, 18);
  auto* b = go->AddComponent<eng::Button>();
  b->targetGraphic = img;
  if (!label.empty()) TextChild(e, "Label", go, label, textSize, Color::White(), true);
  return b;
}

}  // namespace scenes::ui
