// The game's UI kit: every screen is built with these functions and the colours and measures of
// ui/Theme.h, so that all screens share one look and one way of placing things.
//
// How to build a screen
//   - One calling convention: the parent first, then the object's name (scripts and tests reach
//     objects by the path of these names, so give each a stable, meaningful one), then its Place,
//     then what it shows. Only the roots (a canvas, the template shelf) take the engine instead.
//   - One placement: a Place, usually At(ax, ay, x, y, w, h) — a w x h rectangle at the point
//     (ax, ay) of the parent (0..1, y up), pinned by the same point of itself and moved by (x, y) —
//     or Fill(l, b, r, t) over the whole parent with insets. Canvas units of 1920 x 1080.
//   - Texts shrink to fit their rectangle down to theme::kMinTextShare of their size.
//   - A panel opened on demand is a template: build it on TemplateShelf(e) and Instantiate it.
//
//   GameObject* canvas = MakeCanvas(e, "HistoryCanvas", 20);
//   canvas->transform().SetParent(&TemplateShelf(e), false);
//   Modal m = MakeModal(*canvas, {1200, 800}, theme::kDialogModal, "Dialog");
//   Label(*m.box, "Title", At(0.5f, 1, 0, -30, 1000, 90), "LỊCH SỬ", {.size = 52, .bold = true});
//   ScrollList list = Scroll(*m.box, "List", Fill(40, 160, 40, 140), false);
//   std::vector<Button*> row = ButtonRow(*m.box, {{"Btn_Close", "ĐÓNG", theme::kBlue}});
//   row[0]->onClick.AddListener(...);
//
// Index: roots; rectangles, pictures and labels; buttons; scroll lists, modals and headers.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "scenes/ui/Place.h"
#include "scenes/ui/Theme.h"

namespace scenes::ui {

// ---- roots ----

/// A canvas at the scene root, scaled from the 1920 x 1080 reference screen so that the whole
/// reference fits (wider or squarer screens add room at the sides or at the top and bottom);
/// higher orders are drawn above lower ones.
eng::GameObject* MakeCanvas(eng::Engine& e, const std::string& name, int sortingOrder = 0);
/// The inactive root "Templates" that holds a scene's panel templates, so that a copy made at the
/// scene root is the only object found under its name (created on first use).
eng::Transform& TemplateShelf(eng::Engine& e);

// ---- rectangles, pictures and labels ----

/// An empty rectangle.
eng::GameObject* Node(eng::Transform& parent, const std::string& name, const Place& p);
/// A rectangle of one colour with rounded corners (radius 0: square).
eng::Image* Panel(eng::Transform& parent, const std::string& name, const Place& p, eng::Color colour, float radius = 0);
/// A picture of content/pictures by name; empty, with a log line, when there is none.
eng::Picture Art(std::string_view name);
/// A picture that keeps its aspect inside the rectangle, tinted, letting touches through; an empty
/// name leaves it without a picture until the game gives it one.
eng::Image* PictureBox(eng::Transform& parent, const std::string& name, const Place& p, std::string_view picture,
                       eng::Color tint = eng::Color::White());
/// A text in its own rectangle (colour mark-up allowed).
eng::Text* Label(eng::Transform& parent, const std::string& name, const Place& p, std::string text,
                 const TextStyle& style = {});

// ---- buttons ----

/// A panel that is a button, with nothing on it (cells, cards, swatches; radius < 0: the theme's
/// rounding by height).
eng::Button* PanelButton(eng::Transform& parent, const std::string& name, const Place& p, eng::Color face,
                         float radius = -1);
/// A button with a centred label (object "Label").
eng::Button* TextButton(eng::Transform& parent, const std::string& name, const Place& p, std::string label,
                        const ButtonLook& look = {});
/// A button with an icon (object "Icon", in the label's colour) left of its label (object "Label").
eng::Button* IconButton(eng::Transform& parent, const std::string& name, const Place& p, std::string_view icon,
                        std::string label, const ButtonLook& look = {});
/// A square icon button with a caption under it (objects "Icon" and "Caption").
eng::Button* RoundButton(eng::Transform& parent, const std::string& name, const Place& p, std::string_view icon,
                         std::string caption, eng::Color face);

// ---- scroll lists, modals and headers ----

struct ScrollList {
  eng::GameObject* view = nullptr;  ///< clips the content and takes the drags
  eng::ScrollRect* scroll = nullptr;
  eng::Transform* content = nullptr;  ///< along the view's top (or left edge), grown by its layout
};
/// A scroll view at `p` whose content object (named `contentName`) scrolls vertically, or
/// horizontally; give the content a GridLayoutGroup that fits it to its cells, or a size.
ScrollList Scroll(eng::Transform& parent, const std::string& name, const Place& p, bool horizontal,
                  const std::string& contentName = "Content");

struct Modal {
  eng::GameObject* panel = nullptr;
  eng::Transform* box = nullptr;
};
/// Makes `panel` (a canvas or a rectangle over the screen) a modal: a dim over everything ("Dim",
/// its first child, which takes every touch) and a centred box of `boxSize` named `boxName`.
Modal MakeModal(eng::GameObject& panel, eng::Vec2 boxSize, const ModalLook& look = {},
                const std::string& boxName = "Box");

struct RowButton {
  std::string name;
  std::string label;
  eng::Color face;
};
/// The row "Buttons" along the bottom of a modal's box, its buttons side by side in the middle.
std::vector<eng::Button*> ButtonRow(eng::Transform& box, const std::vector<RowButton>& buttons);

struct Header {
  eng::GameObject* bar = nullptr;
  eng::Button* back = nullptr;
  eng::Text* title = nullptr;
};
/// The bar "Header" along the top of a screen, with the back button "BtnBack" at its left and the
/// title "Title" in its middle.
Header MakeHeader(eng::Transform& screen, const std::string& title, const std::string& backLabel = "QUAY LẠI",
                  float titleSize = theme::kHeaderTitleSize);

}  // namespace scenes::ui
