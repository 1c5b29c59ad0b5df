#include "render/Fonts.h"

#include <imgui.h>

#include <filesystem>

#ifndef DODARE_FONT_DIR
#define DODARE_FONT_DIR "/usr/share/fonts/truetype/dejavu"
#endif

namespace render {

namespace {

constexpr float kSizes[] = {18, 30, 48, 80};

const ImWchar* Ranges() {
  static ImVector<ImWchar> ranges;
  if (ranges.empty()) {
    ImFontGlyphRangesBuilder b;
    ImFontAtlas scratch;
    b.AddRanges(scratch.GetGlyphRangesVietnamese());
    // Beyond the letters, only the signs texts use: dashes, quotes, bullet and ellipsis, the
    // dong, arrows, triangles and a disc, the warning sign, ticks and crosses. Each range costs
    // atlas space eight times over (four sizes, two weights).
    static const ImWchar extra[] = {
        0x2013, 0x2014, 0x2018, 0x201D, 0x2022, 0x2022, 0x2026, 0x2026, 0x20AB, 0x20AB, 0x2190, 0x2193, 0x25B2, 0x25B2,
        0x25B6, 0x25B6, 0x25BC, 0x25BC, 0x25C0, 0x25C0, 0x25CF, 0x25CF, 0x26A0, 0x26A0, 0x2713, 0x2718, 0,
    };
    b.AddRanges(extra);
    b.BuildRanges(&ranges);
  }
  return ranges.Data;
}

std::string FindFile(const char* name) {
  for (const auto& dir : Fonts::SearchPaths()) {
    auto p = std::filesystem::path(dir) / name;
    std::error_code ec;
    if (std::filesystem::is_regular_file(p, ec)) return p.string();
  }
  return {};
}

}  // namespace

std::vector<std::string> Fonts::SearchPaths() {
  return {DODARE_FONT_DIR, "/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/dejavu", "/usr/share/fonts/TTF"};
}

bool Fonts::Build(ImFontAtlas& atlas, std::string& error) {
  baked_.clear();
  const std::string regular = FindFile("DejaVuSans.ttf");
  std::string bold = FindFile("DejaVuSans-Bold.ttf");
  if (bold.empty() && !regular.empty()) {
    error = "DejaVuSans-Bold.ttf was not found; bold texts are drawn in the regular face";
    bold = regular;
  }
  if (regular.empty()) {
    error =
        "DejaVuSans.ttf was not found (install fonts-dejavu-core); texts use the built-in font without Vietnamese "
        "letters";
    ImFont* f = atlas.AddFontDefault();
    baked_.push_back({13, f, f});
    atlas.Build();
    return false;
  }
  atlas.Flags |= ImFontAtlasFlags_NoPowerOfTwoHeight;
  for (float px : kSizes) {
    ImFontConfig cfg;
    cfg.OversampleH = px < 40 ? 2 : 1;
    cfg.OversampleV = 1;
    cfg.PixelSnapH = false;
    ImFont* r = atlas.AddFontFromFileTTF(regular.c_str(), px, &cfg, Ranges());
    ImFont* b = atlas.AddFontFromFileTTF(bold.c_str(), px, &cfg, Ranges());
    if (!r || !b) {
      error = "the font files could not be read";
      return false;
    }
    baked_.push_back({px, r, b});
  }
  if (!atlas.Build()) {
    error = "the font atlas could not be built";
    return false;
  }
  return true;
}

ImFont* Fonts::Pick(bool bold, float pixels) const {
  if (baked_.empty()) return nullptr;
  for (const auto& b : baked_)
    if (b.pixels * 1.15f >= pixels) return bold ? b.bold : b.regular;
  return bold ? baked_.back().bold : baked_.back().regular;
}

}  // namespace render
