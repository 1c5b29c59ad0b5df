#include "scenes/ui/Kit.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectMask.h"

using namespace eng;

namespace scenes::ui {

// ---- roots ----

GameObject* MakeCanvas(Engine& e, const std::string& name, int sortingOrder) {
  GameObject* go = e.CreateObject(name);
  go->AddComponent<RectTransform>();
  auto* canvas = go->AddComponent<Canvas>();
  canvas->sortingOrder = sortingOrder;
  canvas->expand = true;  // every screen is laid out on 1920 x 1080 and must keep all of it
  return go;
}

Transform& TemplateShelf(Engine& e) {
  for (GameObject* root : e.RootObjects())
    if (root->name() == "Templates") return root->transform();
  GameObject* shelf = e.CreateObject("Templates");
  shelf->SetActive(false);
  return shelf->transform();
}

// ---- rectangles, pictures and labels ----

GameObject* Node(Transform& parent, const std::string& name, const Place& p) {
  GameObject* go = Engine::Get().CreateObject(name, &parent);
  p.ApplyTo(*go->AddComponent<RectTransform>());
  return go;
}

Image* Panel(Transform& parent, const std::string& name, const Place& p, Color colour, float radius) {
  auto* img = Node(parent, name, p)->AddComponent<Image>();
  img->color = colour;
  img->cornerRadius = radius;
  return img;
}

Picture Art(std::string_view name) {
  Picture p = Resources::LoadPicture(name);
  if (!p) Log("UI: no picture '" + std::string(name) + "'");
  return p;
}

Image* PictureBox(Transform& parent, const std::string& name, const Place& p, std::string_view picture, Color tint) {
  Image* img = Panel(parent, name, p, tint);
  if (!picture.empty()) img->sprite = Art(picture);
  img->preserveAspect = true;
  img->raycastTarget = false;
  return img;
}

Text* Label(Transform& parent, const std::string& name, const Place& p, std::string text, const TextStyle& style) {
  auto* t = Node(parent, name, p)->AddComponent<Text>();
  t->SetText(std::move(text));
  t->fontSize = style.size;
  t->minFontSize = style.size * theme::kMinTextShare;
  t->color = style.colour;
  t->alignment = style.align;
  t->bold = style.bold;
  t->lineSpacing = style.lineSpacing;
  return t;
}

// ---- buttons ----

Button* PanelButton(Transform& parent, const std::string& name, const Place& p, Color face, float radius) {
  if (radius < 0) radius = std::min(p.size.y * theme::kButtonRadiusShare, theme::kButtonRadiusMax);
  Image* img = Panel(parent, name, p, face, radius);
  auto* b = img->gameObject().AddComponent<Button>();
  b->targetGraphic = img;
  return b;
}

Button* TextButton(Transform& parent, const std::string& name, const Place& p, std::string label,
                   const ButtonLook& look) {
  Button* b = PanelButton(parent, name, p, look.face, look.radius);
  const float x = theme::kButtonInsetX, y = theme::kButtonInsetY;
  Label(b->transform(), "Label", Fill(x, y, x, y), std::move(label),
        {look.textSize, look.ink, TextAnchor::MiddleCenter, true});
  return b;
}

Button* IconButton(Transform& parent, const std::string& name, const Place& p, std::string_view icon, std::string label,
                   const ButtonLook& look) {
  Button* b = PanelButton(parent, name, p, look.face, look.radius);
  const float iconSize = p.size.y * 0.62f;
  const float left = (p.size.y - iconSize) / 2 + 8;
  PictureBox(b->transform(), "Icon", At(0, 0.5f, left, 0, iconSize, iconSize), icon, look.ink);
  const float textLeft = left + iconSize + 22;
  Label(b->transform(), "Label", At(0, 0.5f, textLeft, 0, p.size.x - textLeft - 16, p.size.y), std::move(label),
        {look.textSize, look.ink, TextAnchor::MiddleLeft, true});
  return b;
}

Button* RoundButton(Transform& parent, const std::string& name, const Place& p, std::string_view icon,
                    std::string caption, Color face) {
  Button* b = PanelButton(parent, name, p, face, p.size.y * 0.3f);
  const float iconSize = p.size.y * 0.6f;
  PictureBox(b->transform(), "Icon", At(0.5f, 0.5f, 0, 0, iconSize, iconSize), icon);
  // The caption's own bottom sits 48 units under the button's.
  Label(b->transform(), "Caption", At(0.5f, 0, 0, -48, p.size.x + 100, 40), std::move(caption),
        {26, theme::kText, TextAnchor::MiddleCenter, true});
  return b;
}

// ---- scroll lists, modals and headers ----

ScrollList Scroll(Transform& parent, const std::string& name, const Place& p, bool horizontal,
                  const std::string& contentName) {
  ScrollList out;
  // The clear panel makes the whole view take drags, between the content's cells too.
  out.view = &Panel(parent, name, p, Color::Clear())->gameObject();
  out.view->AddComponent<RectMask>();
  out.scroll = out.view->AddComponent<ScrollRect>();
  out.scroll->horizontal = horizontal;
  out.scroll->vertical = !horizontal;
  const Place content =
      horizontal ? Place{{0, 0}, {0, 1}, {0, 1}, {}, {0, 0}} : Place{{0, 1}, {1, 1}, {0.5f, 1}, {}, {0, 0}};
  out.content = &Node(out.view->transform(), contentName, content)->transform();
  out.scroll->content = out.content->gameObject().GetComponent<RectTransform>();
  return out;
}

Modal MakeModal(GameObject& panel, Vec2 boxSize, const ModalLook& look, const std::string& boxName) {
  Panel(panel.transform(), "Dim", Fill(), look.dim);
  Image* box = Panel(panel.transform(), boxName, At(0.5f, 0.5f, 0, 0, boxSize.x, boxSize.y), look.box, look.radius);
  return {&panel, &box->transform()};
}

std::vector<Button*> ButtonRow(Transform& box, const std::vector<RowButton>& buttons) {
  const float n = float(buttons.size());
  const float step = theme::kRowButton.x + theme::kRowGap;
  const float width = n * step - theme::kRowGap;
  GameObject* row = Node(box, "Buttons", At(0.5f, 0, 0, theme::kRowBottom, std::max(width, 0.0f), 110));
  std::vector<Button*> out;
  float x = -(n - 1) * step / 2;
  for (const RowButton& rb : buttons) {
    out.push_back(TextButton(row->transform(), rb.name, At(0.5f, 0.5f, x, 0, theme::kRowButton.x, theme::kRowButton.y),
                             rb.label, {rb.face, theme::kRowTextSize}));
    x += step;
  }
  return out;
}

Header MakeHeader(Transform& screen, const std::string& title, const std::string& backLabel, float titleSize) {
  Header h;
  h.bar =
      &Panel(screen, "Header", {{0, 1}, {1, 1}, {0.5f, 1}, {}, {0, theme::kHeaderHeight}}, theme::kBar)->gameObject();
  Transform& bar = h.bar->transform();
  h.back = TextButton(bar, "BtnBack", At(0, 0.5f, 30, 0, theme::kHeaderBack.x, theme::kHeaderBack.y), backLabel,
                      {theme::kOnBar, theme::kHeaderBackSize});
  h.title =
      Label(bar, "Title", Fill(360, 10, 360, 10), title, {titleSize, theme::kText, TextAnchor::MiddleCenter, true});
  return h;
}

}  // namespace scenes::ui
