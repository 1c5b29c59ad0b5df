#include "app/window/KeysHelp.h"

#include <algorithm>

#include <imgui.h>

#include "platform/prefs/Prefs.h"
#include "render/Fonts.h"

namespace app {

namespace {

constexpr const char* kPref = "KeysHelpShown";

struct Row {
  const char* keys;
  const char* what;
};

constexpr Row kRows[] = {
    {"↑ / W", "Ga"},
    {"↓ / S", "Phanh"},
    {"← → / A D", "Đánh lái"},
    {"Space", "Phanh tay"},
    {"Q / E", "Xi nhan trái / phải"},
    {"H", "Đèn cảnh báo nguy hiểm"},
    {"G", "Chuyển số"},
    {"Enter", "Nổ máy"},
    {"B", "Thắt dây an toàn"},
    {"C", "Đổi góc nhìn"},
    {"Esc", "Tạm dừng"},
    {"F1", "Ẩn / hiện bảng phím"},
    {"F11", "Toàn màn hình"},
};

}  // namespace

void KeysHelp::Update(int buildIndex, float dt) {
  if (buildIndex != scene_) {
    scene_ = buildIndex;
    if (firstShow_) Hide();
    if (automatic_ && !checked_ && IsDrivingScene(buildIndex)) {
      checked_ = true;
      if (!eng::Prefs::HasKey(kPref)) {
        visible_ = firstShow_ = true;
        shownFor_ = 0;
      }
    }
  }
  if (visible_) {
    shownFor_ += dt;
    if (firstShow_ && shownFor_ >= kFirstShowSeconds) Hide();
  }
}

void KeysHelp::Toggle() {
  if (visible_) {
    Hide();
  } else {
    visible_ = true;
    firstShow_ = false;
    shownFor_ = 0;
  }
}

void KeysHelp::Hide() {
  if (firstShow_) eng::Prefs::SetInt(kPref, 1);
  visible_ = firstShow_ = false;
}

void KeysHelp::Draw(ImDrawList& dl, const render::Fonts& fonts, int width, int height) const {
  if (!visible_) return;
  const float u = std::min(float(width) / 1920.0f, float(height) / 1080.0f);
  const float px = 26 * u * render::Fonts::kPixelsPerEm;
  const float titlePx = 30 * u * render::Fonts::kPixelsPerEm;
  ImFont* font = fonts.Pick(false, px);
  ImFont* bold = fonts.Pick(true, titlePx);
  ImFont* keyFont = fonts.Pick(true, px);
  if (!font || !bold || !keyFont) return;
  float alpha = 1;
  if (firstShow_) alpha = std::clamp((kFirstShowSeconds - shownFor_) / 1.0f, 0.0f, 1.0f);
  const float pad = 22 * u, line = px * 1.25f, keyCol = 190 * u;
  float textW = 0;
  for (const Row& r : kRows) textW = std::max(textW, font->CalcTextSizeA(px, 1e9f, 0, r.what).x);
  const char* title = "Điều khiển bằng bàn phím";
  const float titleW = bold->CalcTextSizeA(titlePx, 1e9f, 0, title).x;
  const float w = std::max(keyCol + textW, titleW) + 2 * pad;
  const float h = pad * 2 + titlePx * 1.4f + line * float(std::size(kRows));
  const float x = 30 * u, y = (float(height) - h) * 0.5f;
  auto a = [&](int v) { return int(float(v) * alpha); };
  dl.AddRectFilled(ImVec2(x, y), ImVec2(x + w, y + h), IM_COL32(12, 18, 28, a(200)), 14 * u);
  dl.AddRect(ImVec2(x, y), ImVec2(x + w, y + h), IM_COL32(255, 255, 255, a(60)), 14 * u, 0, 2 * u);
  dl.AddText(bold, titlePx, ImVec2(x + pad, y + pad), IM_COL32(255, 214, 64, a(255)), title);
  float cy = y + pad + titlePx * 1.4f;
  for (const Row& r : kRows) {
    dl.AddText(keyFont, px, ImVec2(x + pad, cy), IM_COL32(140, 210, 255, a(255)), r.keys);
    dl.AddText(font, px, ImVec2(x + pad + keyCol, cy), IM_COL32(240, 240, 240, a(255)), r.what);
    cy += line;
  }
}

}  // namespace app
