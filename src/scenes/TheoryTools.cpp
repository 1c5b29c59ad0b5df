// The study tools' part of the theory scene. Paths, below Canvas/Theory:
//
//   Menu/Tools/BtnReview, BtnWrong, BtnCritical, BtnSaved, BtnSearch, BtnStats (each: Title, Count)
//   TimKiem/Field (the text field), TimKiem/BtnClear, TimKiem/Count, TimKiem/Results/Rows/Result1..,
//   TimKiem/SignCard (the sign card pop-up)
//   ThongKe/Critical, ThongKe/Chapters/Rows/Chapter1.., ThongKe/ChartBox/Chart/Exam1..,
//   ThongKe/History/Rows/Exam1..
//   SatHach/List/Header/BtnHang, SatHach/Hang/Classes/HangB/BtnStart
#include "scenes/TheoryTools.h"

#include "platform/ui/EventSystem.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/InputField.h"
#include "theory/UI_ListBaiThi.h"
#include "theory/UI_Search.h"
#include "theory/UI_StudyTools.h"
#include "theory/UI_ThiTheoHang.h"
#include "theory/UI_ThongKe.h"

using namespace eng;
using namespace scenes::ui;

namespace scenes {

namespace theory_parts {
// Makes a panel that fills its parent in the page colour and sets whether it starts shown. It sits
// in a named namespace, not the unnamed one below, so other source files can link to it. The three
// screens built in this file pass false and stay hidden until something activates them.
GameObject* Screen(const std::string& name, Transform& parent, bool active) {
  GameObject* s = &Panel(parent, name, Fill(), theme::kPage)->gameObject();
  s->SetActive(active);
  return s;
}
}  // namespace theory_parts

using theory_parts::Screen;

namespace {

constexpr float kHeader = theme::kHeaderHeight;

// A list of rows of one size, one above the other, that grows with its rows.
GridLayoutGroup* RowGrid(Transform& content, Vec2 cell, float gap) {
  auto* grid = content.gameObject().AddComponent<GridLayoutGroup>();
  grid->cellSize = cell;
  grid->spacing = {0, gap};
  // A single fixed column puts each new row under the last, and fitHeightToContent then makes the
  // content taller, which gives the scroll list its range.
  grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
  grid->constraintCount = 1;
  grid->fitHeightToContent = true;
  return grid;
}

// The header's back button hides the screen.
Header ScreenHeader(GameObject& screen, const std::string& title) {
  Header h = MakeHeader(screen.transform(), title);
  // The listener holds a Ref and tests it before use, so a click with an empty Ref does nothing.
  h.back->onClick.AddListener([s = Ref<GameObject>(&screen)] {
    if (s) s->SetActive(false);
  });
  // The header is returned so that a caller can hang further listeners on the same back button, as
  // BuildSearch does.
  return h;
}

// A row of counts with a bar: title, detail, and a track whose wrong bar lies under its right bar.
void TallyRow(GameObject& row, float width) {
  // The offsets are cut for a row 98 high. Measured from the top, the title takes 6 to 44, the
  // detail 44 to 74 and the track 74 to 88, so a lower row would make them overlap. With width
  // 1000 each is 960 wide, leaving 20 on both sides.
  Transform& r = row.transform();
  Label(r, "Title", At(0, 1, 20, -6, width - 40, 38), "", {27, theme::kInk, TextAnchor::MiddleLeft, true});
  Label(r, "Detail", At(0, 1, 20, -44, width - 40, 30), "", {23, theme::kMuted, TextAnchor::MiddleLeft});
  Image* track = Panel(r, "Track", At(0, 0, 20, 10, width - 40, 14), theme::kTrack, 7);
  track->raycastTarget = false;
  // The order matters: Right is created second and so is drawn over Wrong. Wrong shows just where
  // its fill reaches past Right's: with Right at 0.5 and Wrong at 0.7, a 0.2 stretch of the track
  // has the wrong colour.
  for (auto [name, colour] : {std::pair{"Wrong", theme::kStop}, std::pair{"Right", theme::kGo}}) {
    Image* bar = Panel(track->transform(), name, Fill(), colour, 7);
    bar->type = Image::Type::Filled;
    bar->fillAmount = 0;
    bar->raycastTarget = false;
  }
}

}  // namespace

UI_StudyTools* BuildToolRow(Transform& menu) {
  // The width is exactly what the six buttons need: 6 cells of 255 and 5 gaps of 18 make 1530 + 90
  // = 1620. Adding a tool or changing the cell size means changing this number too.
  GameObject* row = Node(menu, "Tools", At(0.5f, 0, 0, 230, 1620, 140));
  auto* tools = row->AddComponent<UI_StudyTools>();
  auto* grid = row->AddComponent<GridLayoutGroup>();
  grid->cellSize = {255, 140};
  grid->spacing = {18, 0};
  grid->constraint = GridLayoutGroup::Constraint::FixedRowCount;
  grid->constraintCount = 1;
  // One entry per button. count is the address of the field in tools that is to receive the
  // button's count label, or null when the button has no changing count, and open is the method
  // its click calls.
  struct Tool {
    const char *name, *title, *icon;
    Color colour;
    Ref<Text>* count;
    void (UI_StudyTools::*open)();
  } list[] = {
      {"BtnReview", "ÔN TẬP THÔNG MINH", "ui_tool_review", theme::kGo, &tools->m_Text_Review,
       &UI_StudyTools::Func_Click_Review},
      {"BtnWrong", "CÂU SAI", "ui_tool_wrong", theme::kStop, &tools->m_Text_Wrong, &UI_StudyTools::Func_Click_Wrong},
      {"BtnCritical", "CÂU ĐIỂM LIỆT", "ui_tool_critical", theme::kHudAmber, &tools->m_Text_Critical,
       &UI_StudyTools::Func_Click_Critical},
      {"BtnSaved", "ĐÃ LƯU", "ui_tool_saved", theme::kYellow, &tools->m_Text_Saved, &UI_StudyTools::Func_Click_Saved},
      {"BtnSearch", "TÌM KIẾM", "ui_tool_search", theme::kBar, nullptr, &UI_StudyTools::Func_Click_Search},
      {"BtnStats", "THỐNG KÊ", "ui_tool_stats", theme::kAccent, &tools->m_Text_Statistics,
       &UI_StudyTools::Func_Click_Statistics},
  };
  for (const Tool& t : list) {
    Button* b = PanelButton(row->transform(), t.name, At(0, 1, 0, 0, 255, 140), theme::kCard, 24);
    Transform& bt = b->transform();
    Image* disc = Panel(bt, "IconBack", At(0, 1, 14, -14, 56, 56), t.colour, 28);
    disc->raycastTarget = false;
    PictureBox(disc->transform(), "Icon", Fill(11, 11, 11, 11), t.icon);
    Label(bt, "Title", At(0, 1, 80, -8, 165, 66), t.title, {26, theme::kInk, TextAnchor::MiddleLeft, true});
    // A button with a count starts with an empty label for UI_StudyTools to fill. The search
    // button has none, so it gets a fixed caption here. The review count alone is green and styled
    // like a title.
    Text* count = Label(bt, "Count", At(0, 0, 14, 10, 230, 44), t.count ? "" : "Câu hỏi và biển báo",
                        {23, t.count == &tools->m_Text_Review ? theme::kGo : theme::kMuted, TextAnchor::MiddleLeft,
                         t.count == &tools->m_Text_Review});
    // Writes the new label through the pointer into the matching field of tools, for example
    // m_Text_Wrong for BtnWrong.
    if (t.count) *t.count = count;
    b->onClick.AddListener(Ref<UI_StudyTools>(tools), t.open);
  }
  return tools;
}

GameObject* BuildSearch(Transform& root) {
  GameObject* screen = Screen("TimKiem", root, false);
  Transform& s = screen->transform();
  auto* search = screen->AddComponent<UI_Search>();
  Header h = ScreenHeader(*screen, "TÌM KIẾM");
  // This is a second listener besides the one that hides the screen. It clears the selection so
  // that the text field does not keep the keyboard focus after the user goes back.
  h.back->onClick.AddListener([] { EventSystem::SetSelectedGameObject(nullptr); });

  // The field spans 40 to 1640 across. The clear button is 200 wide and ends 40 from the right
  // edge, so on a 1920 canvas it starts at 1680, leaving a gap of 40.
  Image* box = Panel(s, "Field", At(0, 1, 40, -kHeader - 30, 1600, 110), theme::kCard, 20);
  auto* field = box->gameObject().AddComponent<InputField>();
  field->targetGraphic = box;
  PictureBox(box->transform(), "Icon", At(0, 0.5f, 24, 0, 56, 56), "ui_tool_search", theme::kMuted);
  // The typed text and the placeholder share one rectangle, so they line up when one replaces the
  // other. The left inset of 100 clears the icon, which ends at 80.
  field->textComponent =
      Label(box->transform(), "Text", Fill(100, 10, 30, 10), "", {40, theme::kInk, TextAnchor::MiddleLeft});
  field->placeholder =
      &Label(box->transform(), "Placeholder", Fill(100, 10, 30, 10),
             "Tìm trong câu hỏi, đáp án, giải thích và biển báo", {36, theme::kMuted, TextAnchor::MiddleLeft})
           ->gameObject();
  search->m_Field = field;
  Button* clear = TextButton(s, "BtnClear", At(1, 1, -40, -kHeader - 30, 200, 110), "XÓA", {theme::kBar, 36});
  clear->onClick.AddListener(Ref<UI_Search>(search), &UI_Search::Func_Clear);
  search->m_Text_Count =
      Label(s, "Count", At(0, 1, 40, -kHeader - 155, 1840, 50), "", {28, theme::kMuted, TextAnchor::MiddleLeft});

  // The top inset follows from what lies above: below the header, the field ends at 140 and the
  // count line at 205, so the list starts at 220. Rows are 1840 wide, which is 1920 less 40 on
  // each side.
  ScrollList list = Scroll(s, "Results", Fill(40, 30, 40, kHeader + 220), false, "Rows");
  RowGrid(*list.content, {1840, 104}, 12);
  search->m_Content = list.content;
  search->m_Scroll = list.scroll;
  Button* row = PanelButton(*list.content, "Result1", At(0, 1, 0, 0, 1840, 104), theme::kCard, 18);
  Label(row->transform(), "Kind", At(0, 0.5f, 24, 0, 250, 80), "", {30, theme::kBar, TextAnchor::MiddleLeft, true});
  Label(row->transform(), "Text", At(0, 0.5f, 290, 0, 1520, 96), "", {30, theme::kInk, TextAnchor::MiddleLeft});

  // The sign card, laid out as the catalogue's cards are.
  GameObject* popup = Node(s, "SignCard", Fill());
  // The box is 1100 x 600, and the insets leave the card 1040 x 420. The bottom inset of 150 makes
  // room for the close button, which takes 30 to 130 from the bottom. Inside the card the picture
  // ends at 220 from the top and the description starts at 230.
  Modal m = MakeModal(*popup, {1100, 600}, theme::kPageModal);
  GameObject* card = Node(*m.box, "Card", Fill(30, 150, 30, 30));
  Transform& c = card->transform();
  Label(c, "Name", At(0, 1, 300, -10, 740, 200), "", {38, theme::kInk, TextAnchor::MiddleLeft, true});
  Label(c, "Desc", At(0, 0, 10, 0, 1020, 190), "", {30, theme::kMuted, TextAnchor::UpperLeft});
  PictureBox(c, "Picture", At(0, 1, 10, -10, 240, 210), "");
  Button* close = TextButton(*m.box, "BtnClose", At(0.5f, 0, 0, 30, 320, 100), "ĐÓNG", {theme::kBar, 38});
  close->onClick.AddListener([p = Ref<GameObject>(popup)] {
    if (p) p->SetActive(false);
  });
  popup->SetActive(false);
  // Two references are kept: the whole pop-up, which is what gets shown or hidden, and the card
  // inside it, which carries Name, Desc and Picture.
  search->m_SignCard = popup;
  search->m_SignCardFace = card;
  return screen;
}

GameObject* BuildStatistics(Transform& root) {
  GameObject* screen = Screen("ThongKe", root, false);
  Transform& s = screen->transform();
  auto* stats = screen->AddComponent<UI_ThongKe>();
  ScreenHeader(*screen, "THỐNG KÊ");

  // Left: the critical questions, then each chapter.
  const float leftW = 1000;
  const float rowH = 98;
  Image* critical = Panel(s, "Critical", At(0, 1, 40, -kHeader - 25, leftW, rowH), theme::kCard, 18);
  TallyRow(critical->gameObject(), leftW);
  stats->m_CriticalRow = &critical->gameObject();
  // The critical row's top offset and height plus a gap of 20, so the chapter list moves down by
  // itself if rowH changes.
  const float chaptersTop = kHeader + 25 + rowH + 20;
  // The rectangle is stretched to the height of the screen and hangs from its top. Its height is
  // the screen's less chaptersTop and 30, so a margin of 30 stays at the bottom.
  ScrollList chapters =
      Scroll(s, "Chapters", {{0, 0}, {0, 1}, {0, 1}, {40, -chaptersTop}, {leftW, -chaptersTop - 30}}, false, "Rows");
  RowGrid(*chapters.content, {leftW, rowH}, 10);
  Image* row = Panel(*chapters.content, "Chapter1", At(0, 1, 0, 0, leftW, rowH), theme::kCard, 18);
  TallyRow(row->gameObject(), leftW);
  stats->m_Chapters = chapters.content;

  // Right: the chart of the last exams and the list of every one.
  const float rightW = 800;
  // The left column ends at 1040. The right one is 800 wide and ends 40 from the right edge, so it
  // starts at 1080 on a 1920 canvas.
  stats->m_Text_Summary = Label(s, "Summary", At(1, 1, -40, -kHeader - 25, rightW, 44), "",
                                {30, theme::kInk, TextAnchor::MiddleLeft, true});
  Image* chartBox = Panel(s, "ChartBox", At(1, 1, -40, -kHeader - 80, rightW, 380), theme::kCard, 20);
  Transform& cb = chartBox->transform();
  stats->m_Text_Chart =
      Label(cb, "Caption", At(0, 1, 24, -10, rightW - 48, 36), "", {22, theme::kMuted, TextAnchor::MiddleLeft});
  // The width of 740 holds ten columns of 74. The chart starts 70 above the bottom of its box,
  // right on top of the baseline, which takes 68 to 70.
  GameObject* chart = Node(cb, "Chart", At(0, 0, 30, 70, 740, 230));
  auto* grid = chart->AddComponent<GridLayoutGroup>();
  grid->cellSize = {74, 230};
  grid->constraint = GridLayoutGroup::Constraint::FixedRowCount;
  grid->constraintCount = 1;
  Image* baseline = Panel(cb, "Baseline", At(0, 0, 30, 68, 740, 2), theme::kTrack);
  baseline->raycastTarget = false;
  GameObject* column = Node(chart->transform(), "Exam1", At(0, 1, 0, 0, 74, 230));
  Transform& col = column->transform();
  // The bar starts with no height and stands on the column's bottom edge, so giving it a height
  // makes it grow upwards. The pass mark comes after it, to be drawn over it, and at 62 against 40
  // it sticks out on both sides.
  Panel(col, "Bar", At(0.5f, 0, 0, 0, 40, 0), theme::kGo, 6)->raycastTarget = false;
  Panel(col, "Pass", At(0.5f, 0, 0, 0, 62, 4), theme::kInk)->raycastTarget = false;
  Label(col, "Score", At(0.5f, 0, 0, 0, 74, 28), "", {22, theme::kInk, TextAnchor::MiddleCenter, true});
  // The negative offset puts the date below the column, at 34 to 62 from the bottom of the box,
  // which is under the baseline.
  Label(col, "Date", At(0.5f, 0, 0, -36, 74, 28), "", {20, theme::kMuted});
  column->SetActive(false);
  stats->m_Chart = &chart->transform();

  Label(s, "HistoryTitle", At(1, 1, -40, -kHeader - 478, rightW, 44), "Các bài thi đã làm",
        {30, theme::kInk, TextAnchor::MiddleLeft, true});
  // Stretched like the chapter list, but hung from the right edge. The height takes off 558 where
  // the offset is 528, which again leaves 30 at the bottom.
  ScrollList history =
      Scroll(s, "History", {{1, 0}, {1, 1}, {1, 1}, {-40, -kHeader - 528}, {rightW, -kHeader - 558}}, false, "Rows");
  RowGrid(*history.content, {rightW, 100}, 10);
  Image* exam = Panel(*history.content, "Exam1", At(0, 1, 0, 0, rightW, 100), theme::kCard, 16);
  Transform& ex = exam->transform();
  Label(ex, "When", At(0, 1, 18, -8, 560, 36), "", {24, theme::kInk, TextAnchor::MiddleLeft, true});
  Label(ex, "Result", At(1, 1, -18, -8, 200, 36), "", {26, theme::kInk, TextAnchor::MiddleRight, true});
  Label(ex, "Rule", At(0, 0, 18, 10, 560, 32), "", {22, theme::kMuted, TextAnchor::MiddleLeft});
  Label(ex, "Time", At(1, 0, -18, 10, 200, 32), "", {22, theme::kMuted, TextAnchor::MiddleRight});
  exam->gameObject().SetActive(false);
  stats->m_History = history.content;
  return screen;
}

// Adds the class exam screen under examPanel and a button in the exam list's header that opens it.
// listHeader is used just during the call, while list is stored in the chooser.
void BuildClassExams(Transform& examPanel, UI_ListBaiThi* list, const Header& listHeader) {
  GameObject* screen = Screen("Hang", examPanel, false);
  Transform& s = screen->transform();
  auto* chooser = screen->AddComponent<UI_ThiTheoHang>();
  chooser->m_ListBaiThi = list;
  Header h = MakeHeader(s, "THI THỬ THEO HẠNG");
  // MakeHeader is used here instead of ScreenHeader because going back must run the chooser's
  // Func_Close, not merely hide the screen.
  h.back->onClick.AddListener(Ref<UI_ThiTheoHang>(chooser), &UI_ThiTheoHang::Func_Close);
  Label(s, "Intro", At(0.5f, 1, 0, -kHeader - 40, 1600, 60),
        "Đề ngẫu nhiên theo cấu trúc đề thi của hạng bằng: số câu, thời gian, điểm đạt và câu điểm liệt",
        {30, theme::kMuted});
  // Wide enough for two cards: 800 + 40 + 800 = 1640. A third card in the single row would need
  // narrower cells.
  GameObject* classes = Node(s, "Classes", At(0.5f, 0.5f, 0, -70, 1640, 560));
  auto* grid = classes->AddComponent<GridLayoutGroup>();
  grid->cellSize = {800, 540};
  grid->spacing = {40, 0};
  grid->constraint = GridLayoutGroup::Constraint::FixedRowCount;
  grid->constraintCount = 1;
  grid->alignX = 0.5f;
  Image* card = Panel(classes->transform(), "Hang1", At(0, 1, 0, 0, 800, 540), theme::kCard, 32);
  Transform& c = card->transform();
  Label(c, "Name", At(0.5f, 1, 0, -30, 740, 90), "", {64, theme::kBar, TextAnchor::MiddleCenter, true});
  Label(c, "Vehicles", At(0.5f, 1, 0, -128, 740, 60), "", {30, theme::kMuted});
  Label(c, "Format", At(0.5f, 1, 0, -210, 740, 60), "", {38, theme::kInk, TextAnchor::MiddleCenter, true});
  Label(c, "Rule", At(0.5f, 1, 0, -282, 740, 56), "", {30, theme::kStop});
  TextButton(c, "BtnStart", At(0.5f, 0, 0, 45, 460, 120), "TẠO ĐỀ VÀ THI", {theme::kGo, 40});
  chooser->m_Content = &classes->transform();
  // Centred on the same point as the cards, so the two would overlap if shown together. It starts
  // hidden, and the chooser gets its object to switch it on.
  Text* empty = Label(s, "Empty", At(0.5f, 0.5f, 0, -70, 1400, 200),
                      "Chưa có cấu trúc đề theo hạng nào trong nội dung của trò chơi", {38, theme::kMuted});
  empty->gameObject().SetActive(false);
  chooser->m_Text_Empty = &empty->gameObject();

  Button* open = TextButton(listHeader.bar->transform(), "BtnHang", At(1, 0.5f, -30, 0, 420, 96), "THI THỬ THEO HẠNG",
                            {theme::kOnBar, 32});
  // The captured s is a Ref to the screen and hides the outer s, which is the screen's transform.
  open->onClick.AddListener([s = Ref<GameObject>(screen)] {
    if (s) s->SetActive(true);
  });
}

}  // namespace scenes
