#include "app/window/KeysHelp.h"

#include <imgui.h>

#include <algorithm>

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
    {"Shift + ↑ / ↓", "Ga / phanh nhẹ"},
    {"← → / A D", "Đánh lái"},
    {"Shift + ← / →", "Đánh lái chậm"},
    {"Space", "Phanh tay"},
    {"Q / E", "Xi nhan trái / phải"},
    {"H", "Đèn khẩn cấp"},
    {"G", "Chuyển số"},
    {"Enter", "Nổ máy"},
    {"B", "Dây an toàn"},
    {"C", "Đổi góc nhìn"},
    {"Esc", "Tạm dừng"},
    {"F11", "Toàn màn hình"},
    {"F12", "Chụp màn hình"},
    {"F1", "Ẩn bảng này"},
};

}  // namespace

void KeysHelp::Update(int buildIndex, float dt, bool covered) {
  covered_ = covered;
  if (buildIndex != scene_) {
    scene_ = buildIndex;
    if (firstShow_ && shownFor_ > 0) {
      Hide();
    } else if (firstShow_) {
      // Never uncovered in that scene: the first showing waits for the next drive.
      visible_ = firstShow_ = checked_ = false;
    }
    if (automatic_ && !checked_ && IsDrivingScene(buildIndex)) {
      checked_ = true;
      if (!eng::Prefs::HasKey(kPref)) {
        visible_ = firstShow_ = true;
        shownFor_ = 0;
      }
    }
  }
  if (visible()) {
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
  if (!visible()) return;
  // A compact table of two columns low in the middle, over the road, clear of the pedals on
  // the right and the indicator and engine buttons on the left.
  const float u = std::min(float(width) / 1920.0f, float(height) / 1080.0f);
  const float px = 19 * u * render::Fonts::kPixelsPerEm;
  const float titlePx = 22 * u * render::Fonts::kPixelsPerEm;
  ImFont* font = fonts.Pick(false, px);
  ImFont* keyFont = fonts.Pick(true, px);
  ImFont* bold = fonts.Pick(true, titlePx);
  if (!font || !bold || !keyFont) return;
  float alpha = 1;
  if (firstShow_) alpha = std::clamp((kFirstShowSeconds - shownFor_) / 1.0f, 0.0f, 1.0f);
  auto a = [&](int v) { return int(float(v) * alpha); };
  const int rows = int((std::size(kRows) + 1) / 2);
  float keyW = 0, textW = 0;
  for (const Row& r : kRows) {
    keyW = std::max(keyW, keyFont->CalcTextSizeA(px, 1e9f, 0, r.keys).x);
    textW = std::max(textW, font->CalcTextSizeA(px, 1e9f, 0, r.what).x);
  }
  const float pad = 14 * u, gap = 18 * u, colGap = 22 * u, line = px * 1.2f;
  const char* title = "Điều khiển bằng bàn phím";
  const float colW = keyW + gap + textW;
  const float w = 2 * colW + colGap + 2 * pad;
  const float h = pad * 2 + titlePx * 1.35f + line * float(rows);
  // Over the road ahead, under the examiner's messages, and drawn under the game's interface:
  // its buttons and dialogs stay in front of it.
  const float x = float(width) * 0.55f - w * 0.5f, y = float(height) * 0.35f;
  dl.AddRectFilled(ImVec2(x, y), ImVec2(x + w, y + h), IM_COL32(12, 18, 28, a(205)), 12 * u);
  dl.AddRect(ImVec2(x, y), ImVec2(x + w, y + h), IM_COL32(255, 255, 255, a(55)), 12 * u, 0, 1.5f * u);
  dl.AddText(bold, titlePx, ImVec2(x + pad, y + pad), IM_COL32(255, 214, 64, a(255)), title);
  for (size_t i = 0; i < std::size(kRows); ++i) {
    const float cx = x + pad + float(i / size_t(rows)) * (colW + colGap);
    const float cy = y + pad + titlePx * 1.35f + line * float(i % size_t(rows));
    dl.AddText(keyFont, px, ImVec2(cx, cy), IM_COL32(140, 210, 255, a(255)), kRows[i].keys);
    dl.AddText(font, px, ImVec2(cx + keyW + gap, cy), IM_COL32(240, 240, 240, a(255)), kRows[i].what);
  }
}

}  // namespace app
