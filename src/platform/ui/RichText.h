// Colour mark-up in texts: <color=red>…</color>, <color=#RRGGBB> or #RRGGBBAA, <b>, <i>,
// <size=N>; tag names are case-insensitive. Unknown or broken tags stay as plain text.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace eng {

struct TextRun {
  std::string text;
  bool hasColor = false;
  Color color;
  bool bold = false, italic = false;
  float size = 0;  // 0: the text's own size
};

class RichText {
 public:
  /// Splits a marked-up text into runs of the same style.
  static std::vector<TextRun> Parse(std::string_view markup);
  /// The text without its tags.
  static std::string Strip(std::string_view markup);
  /// Named colours and #RRGGBB(AA); false when the name is unknown.
  static bool ParseColor(std::string_view s, Color& out);
};

}  // namespace eng
