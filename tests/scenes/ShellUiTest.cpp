// Breaking the game's longer texts into lines that fit their boxes.
#include <gtest/gtest.h>

#include "scenes/ShellUi.h"

namespace {

TEST(UiWrap, LinesBreakAtSpacesToFitAndBulletsKeepTheirIndent) {
  struct Case {
    const char* text;
    float size, width;
    const char* wrapped;
  } cases[] = {
      {"một hai ba bốn năm", 10, 50, "một hai\nba bốn\nnăm"},  // 8 letters a line
      {"ngắn", 40, 1000, "ngắn"},
      {"• Dừng xe trong khu vực dừng", 10, 90, "• Dừng xe trong\n   khu vực dừng"},
      {"dòng một\ndòng hai", 10, 600, "dòng một\ndòng hai"},
      {"quá-dài-không-có-chỗ-ngắt", 10, 60, "quá-dài-không-có-chỗ-ngắt"},
  };
  for (auto& c : cases) EXPECT_EQ(scenes::shellui::Wrap(c.text, c.size, c.width), c.wrapped) << c.text;
}

}  // namespace
