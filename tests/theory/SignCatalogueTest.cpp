// The sign catalogue over a small sign file: the first group on show, reusing cards between
// groups of different sizes, a sign without a picture, and leaving.
#include <gtest/gtest.h>

#include "theory/TheorySceneFixture.h"
#include "theory/UI_Control_BienBao.h"

using namespace eng;

namespace {

std::string Signs(int firstGroup, int secondGroup) {
  auto group = [](const std::string& name, int n, const std::string& prefix) {
    std::string s = R"({"cate":")" + name + R"(","items":[)";
    for (int i = 1; i <= n; ++i)
      s += std::string(i > 1 ? "," : "") + R"({"sId":")" + (i == 2 ? "none" : "P.102") + R"(","sName":")" + prefix +
           std::to_string(i) + R"(","sDesc":"Mô tả )" + std::to_string(i) + R"("})";
    return s + "]}";
  };
  return R"({"app":"t","sign":[)" + group("Cấm", firstGroup, "A") + "," + group("Nguy hiểm", secondGroup, "B") + "," +
         group("Cấm", 1, "C") + "]}";
}

class SignCatalogue : public theory_test::TheorySceneFixture {
 protected:
  const std::string B = "BienBao/";
  void OpenSigns() {
    UseContent({{"sign", Signs(40, 12)}});
    Open();
    Click("Menu/Tabs/TabBienBao");
    Click("Menu/BtnStart");
    Frames(1);
  }
  std::string Card(int j) { return B + "Cards/Content/Card" + std::to_string(j); }
  int ShownCards() {
    int n = 0;
    for (Transform* t : At(B + "Cards/Content").transform().children()) n += t->gameObject().activeSelf();
    return n;
  }
};

TEST_F(SignCatalogue, OpensOnTheFirstGroupAndReusesCardsBetweenGroups) {
  OpenSigns();
  EXPECT_EQ(Sprite(B + "Groups/Group1"), "ui_group_pick");
  EXPECT_EQ(Sprite(B + "Groups/Group2"), "ui_group_default");
  EXPECT_EQ(TextAt(B + "Groups/Group2"), "Nguy hiểm");
  EXPECT_EQ(ShownCards(), 40);
  EXPECT_EQ(TextAt(Card(1) + "/Name"), "A1");
  EXPECT_EQ(TextAt(Card(1) + "/Desc"), "Mô tả 1");
  EXPECT_TRUE(At(Card(1) + "/Picture").activeSelf());
  EXPECT_FALSE(At(Card(2) + "/Picture").activeSelf()) << "a sign without a picture shows no empty frame";

  Click(B + "Groups/Group2");
  EXPECT_EQ(ShownCards(), 12);
  EXPECT_EQ(At(B + "Cards/Content").transform().childCount(), 40) << "cards are kept for reuse";
  EXPECT_EQ(TextAt(Card(12) + "/Name"), "B12");
  EXPECT_EQ(Sprite(B + "Groups/Group2"), "ui_group_pick");
  EXPECT_EQ(Sprite(B + "Groups/Group1"), "ui_group_default");

  Click(B + "Groups/Group1");
  EXPECT_EQ(ShownCards(), 40);
  EXPECT_EQ(TextAt(Card(40) + "/Name"), "A40");
}

TEST_F(SignCatalogue, TheGroupOnShowOrOneOfTheSameNameChangesNothingButTheHighlight) {
  OpenSigns();
  Click(B + "Groups/Group3");  // also called "Cấm": the list stays as it is
  EXPECT_EQ(ShownCards(), 40);
  EXPECT_EQ(TextAt(Card(1) + "/Name"), "A1");
  EXPECT_EQ(Sprite(B + "Groups/Group3"), "ui_group_pick");
  EXPECT_EQ(Sprite(B + "Groups/Group1"), "ui_group_default");
}

TEST_F(SignCatalogue, BackReturnsToTheMenu) {
  OpenSigns();
  Click(B + "Header/BtnBack");
  EXPECT_FALSE(Shown("BienBao"));
  EXPECT_TRUE(Shown("Menu"));
}

}  // namespace
