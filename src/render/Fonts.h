// The UI font: DejaVu Sans, regular and bold, baked at a few pixel sizes with every Vietnamese
// letter (and the arrows, dashes and check marks texts use). A text is drawn from the baked
// size nearest above its own, scaled down, so that it stays sharp at any window size.
#pragma once

#include <string>
#include <vector>

struct ImFont;
struct ImFontAtlas;

namespace render {

class Fonts {
 public:
  /// Pixel height of a font's ascent plus descent per unit of its em size, for DejaVu Sans:
  /// texts give their size in em (as designers do), the atlas bakes by pixel height.
  static constexpr float kPixelsPerEm = 1.164f;

  /// Adds the fonts to `atlas` and builds it; false with a reason when no font file was found
  /// (the atlas then holds the built-in font, without Vietnamese letters). Without the bold face
  /// it builds with the regular one in its place and says so in `error`.
  bool Build(ImFontAtlas& atlas, std::string& error);
  /// The baked font to draw `pixels`-high text with.
  ImFont* Pick(bool bold, float pixels) const;
  /// Where the font files are looked for (the build's folder first).
  static std::vector<std::string> SearchPaths();

 private:
  struct Baked {
    float pixels;
    ImFont* regular;
    ImFont* bold;
  };
  std::vector<Baked> baked_;
};

}  // namespace render
