// The theory and history screens at the shapes players have: wide phones (20:9, 19.5:9, a phone's
// browser in landscape) and 4:3. Each screen's main parts stay on the screen and apart, as they are
// at 16:9.
#include <gtest/gtest.h>

#include <algorithm>

#include "support/Sim.h"

using testing_support::SimResult;
using testing_support::SimSession;

namespace {

struct Box {
  float x, y, w, h;
};

Box BoxOf(const eng::EventLog::Line& inspected) {
  const auto& r = inspected["rect"];
  return {r[0], r[1], r[2], r[3]};
}

float SharedArea(const Box& a, const Box& b) {
  const float w = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
  const float h = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
  return w > 0 && h > 0 ? w * h : 0;
}

bool Inside(const Box& part, const Box& screen) {
  const float e = 4;  // the drawer's handle dips 2 units under the bottom edge, as drawn
  return part.x >= screen.x - e && part.y >= screen.y - e && part.x + part.w <= screen.x + screen.w + e &&
         part.y + part.h <= screen.y + screen.h + e;
}

struct ScreenParts {
  const char* name;
  std::string script;  // ends on the screen
  std::string root;    // the screen's full-size rectangle
  std::vector<std::string> parts;
};

std::vector<ScreenParts> Screens() {
  const std::string study =
      "load 7\nframes 3\nclick Canvas/Theory/Menu/BtnStart\nframes 2\n"
      "click Canvas/Theory/HocLyThuyet/Cates/List/Content/Cate1\nwait 1.5\n";
  return {
      {"the theory menu", "load 7\nframes 3\n", "Canvas/Theory/Menu", {"Header", "Hint", "Tabs", "Tools", "BtnStart"}},
      {"a study question",
       study,
       "Canvas/Theory/HocLyThuyet/Questions",
       {"Header", "Item/Question", "Item/Answers", "Item/PictureBox", "BtnPrev", "BtnNext", "Drawer/Handle"}},
      {"the run history, one exercise chosen",
       "wait 4.5\nclick MenuCanvas/IconBar/BtnHistory\nclick HistoryCanvas/Screen/Tabs/Tab_Exercise\nframes 2\n",
       "HistoryCanvas/Screen",
       {"Header", "Tabs", "Picker", "List", "ChartBox"}},
  };
}

TEST(ScreenShapes, TheMainPartsOfAScreenStayOnItAndApartAtWideAndSquareShapes) {
  struct Shape {
    int w, h;
  } shapes[] = {{1920, 1080}, {2400, 1080}, {2340, 1080}, {915, 412}, {1024, 768}};
  for (const ScreenParts& s : Screens()) {
    std::string script = s.script + "inspect " + s.root + "\n";
    for (const std::string& p : s.parts) script += "inspect " + s.root + "/" + p + "\n";
    for (const Shape& shape : shapes) {
      SCOPED_TRACE(std::string(s.name) + " at " + std::to_string(shape.w) + "x" + std::to_string(shape.h));
      SimSession sim;
      sim.screenWidth = shape.w;
      sim.screenHeight = shape.h;
      SimResult r = sim.Run(script);
      ASSERT_EQ(r.status, 0) << r.errors;
      const Box screen = BoxOf(r.Inspected(s.root));
      std::vector<Box> boxes;
      for (const std::string& p : s.parts) {
        auto part = r.Inspected(s.root + "/" + p);
        ASSERT_TRUE(part.contains("rect")) << p << "\n" << r.Dump();
        EXPECT_TRUE(part["active"].get<bool>()) << p;
        boxes.push_back(BoxOf(part));
        EXPECT_TRUE(Inside(boxes.back(), screen)) << p << " leaves the screen: " << part["rect"].dump();
      }
      for (size_t i = 0; i < boxes.size(); ++i)
        for (size_t j = i + 1; j < boxes.size(); ++j)
          EXPECT_EQ(SharedArea(boxes[i], boxes[j]), 0) << s.parts[i] << " and " << s.parts[j] << " overlap";
    }
  }
}

}  // namespace
