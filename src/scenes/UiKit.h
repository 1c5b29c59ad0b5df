// Small helpers for the scene builders' interface: rectangles placed on a 1920 x 1080 canvas,
// panels, texts and buttons.
#pragma once

#include <string>

#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace scenes::ui {

/// The driving scenes' colours.
namespace palette {
inline const eng::Color kPanel = eng::Color::FromBytes(16, 24, 36, 210);
inline const eng::Color kBlue = eng::Color::FromBytes(32, 110, 200);
inline const eng::Color kGreen = eng::Color::FromBytes(36, 150, 70);
inline const eng::Color kRed = eng::Color::FromBytes(200, 45, 40);
inline const eng::Color kAmber = eng::Color::FromBytes(230, 150, 20);
inline const eng::Color kGrey = eng::Color::FromBytes(80, 88, 100);
}  // namespace palette

/// A canvas at the scene root.
eng::GameObject* Canvas(eng::Engine& e, const std::string& name, int sortingOrder = 0);
/// A rectangle of `size` whose centre is `pos` canvas units from `anchor` (a point of the parent
/// in fractions of it: {0, 0} its lower left corner, {1, 1} its upper right).
eng::GameObject* Rect(eng::Engine& e, const std::string& name, eng::GameObject* parent, eng::Vec2 anchor, eng::Vec2 pos,
                      eng::Vec2 size);
/// A rectangle over the whole parent.
eng::GameObject* Fill(eng::Engine& e, const std::string& name, eng::GameObject* parent);
eng::Image* Panel(eng::GameObject* go, eng::Color color, float corner = 0);
eng::Text* Label(eng::GameObject* go, const std::string& text, float size, eng::Color color = eng::Color::White(),
                 eng::TextAnchor align = eng::TextAnchor::MiddleCenter, bool bold = false);
/// A text object over the whole parent.
eng::Text* TextChild(eng::Engine& e, const std::string& name, eng::GameObject* parent, const std::string& text,
                     float size, eng::Color color = eng::Color::White(), bool bold = false);
/// A button with a background and a label child "Label".
eng::Button* Button(eng::Engine& e, const std::string& name, eng::GameObject* parent, eng::Vec2 anchor, eng::Vec2 pos,
                    eng::Vec2 size, const std::string& label, eng::Color color, float textSize = 34);

}  // namespace scenes::ui
