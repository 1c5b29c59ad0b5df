#include "scenes/RunScreens.h"

#include "ads/RemoteController.h"
#include "history/FaultSheet.h"
#include "history/HistoryScreen.h"
#include "history/JudgedMap.h"
#include "history/LayoutMap.h"
#include "history/ReplayRequest.h"
#include "history/RunHistory.h"
#include "history/TestRun.h"
#include "platform/core/Log.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/RawImage.h"
#include "scenes/ui/Kit.h"
#include "shell/GameScenes.h"

using namespace eng;
using namespace scenes::ui;

namespace scenes {

// ---------------------------------------------------------------------------------------------
// Index
//   the fault sheet and the result panels
//   the judged map
//   the history screen
// ---------------------------------------------------------------------------------------------

namespace {

// A scroll list whose content lays its rows out in one column of `rowHeight`.
ScrollList RowList(Transform& parent, const std::string& name, const Place& p, float rowWidth, float rowHeight) {
  ScrollList list = Scroll(parent, name, p, false, "Rows");
  auto* grid = list.content->gameObject().AddComponent<GridLayoutGroup>();
  grid->cellSize = {rowWidth, rowHeight};
  grid->spacing = {0, 8};
  grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
  grid->constraintCount = 1;
  grid->fitHeightToContent = true;
  return list;
}

// Plays the map's run in the replay scene, after an interstitial as every change of scene.
void ReplayOf(history::JudgedMap& map) {
  history::ReplayRequest::Set(map.Run());
  Engine::Get().SetTimeScale(1);  // a result panel may have frozen the game; the ads' clock runs on it
  ShowInterstitialThen([] { Engine::Get().LoadScene(scene::kReplay); });
}

}  // namespace

// ---- the fault sheet and the result panels ----

history::FaultSheet* AddFaultSheet(Transform& box, const Place& place) {
  GameObject* root = Node(box, "FaultSheet", place);
  auto* sheet = root->AddComponent<history::FaultSheet>();
  sheet->rowColour = Color(1, 1, 1, 0.1f);
  sheet->endingColour = theme::kHudRed;
  Transform& s = root->transform();
  const float w = place.size.x;
  Label(s, "Heading", At(0, 1, 10, 0, w - 20, 44), "CÁC LỖI BỊ TRỪ ĐIỂM",
        {28, theme::kHudCaption, TextAnchor::MiddleLeft, true});
  ScrollList list = RowList(s, "List", Fill(0, 56, 0, 50), w, 92);
  sheet->content = list.content;

  Image* row = Panel(s, "RowTemplate", At(0, 1, 0, 0, w, 92), sheet->rowColour, 14);
  Transform& r = row->transform();
  Label(r, "Points", At(0, 0.5f, 14, 0, 150, 70), "", {42, theme::kHudScore, TextAnchor::MiddleLeft, true});
  Label(r, "Exercise", At(0, 1, 170, -4, w - 340, 34), "", {24, theme::kHudCaption, TextAnchor::MiddleLeft});
  Label(r, "Message", At(0, 0, 170, 6, w - 340, 50), "", {32, theme::kText, TextAnchor::MiddleLeft, true});
  Label(r, "Time", At(1, 0.5f, -16, 0, 150, 60), "", {30, theme::kHudCaption, TextAnchor::MiddleRight});
  row->gameObject().SetActive(false);
  sheet->rowTemplate = &row->gameObject();

  Text* none = Label(s, "NoFault", Fill(0, 56, 0, 50), "Không có lỗi nào: bài thi không bị trừ điểm.",
                     {34, theme::kGreen, TextAnchor::MiddleCenter, true});
  none->gameObject().SetActive(false);
  sheet->noFault = &none->gameObject();
  sheet->total = Label(s, "Total", At(0, 0, 10, 0, w - 20, 46), "", {32, theme::kText, TextAnchor::MiddleRight, true});
  return sheet;
}

void TieResultsToRun(history::TestRun& run, history::JudgedMap& map, const std::vector<GameObject*>& panels) {
  Ref<history::TestRun> runRef(&run);
  Ref<history::JudgedMap> mapRef(&map);
  for (GameObject* panel : panels) {
    if (!panel) continue;
    if (auto* sheet = panel->GetComponentInChildren<history::FaultSheet>(true))
      run.onEnded.AddListener([runRef, sheetRef = Ref<history::FaultSheet>(sheet)] {
        if (history::TestRun* r = runRef.Get())
          if (history::FaultSheet* s = sheetRef.Get()) s->Show(r->Record());
      });
    Transform* review = panel->transform().Find("Box/Buttons/Btn_Review");
    if (auto* b = review ? review->gameObject().GetComponent<Button>() : nullptr)
      b->onClick.AddListener([runRef, mapRef] {
        if (history::TestRun* r = runRef.Get())
          if (history::JudgedMap* m = mapRef.Get()) m->Show(r->Record());
      });
    else
      Log("Result panel '" + panel->Path() + "' has no Btn_Review");
  }
}

// ---- the judged map ----

history::JudgedMap* BuildJudgedMap(Engine& e) {
  GameObject* canvas = MakeCanvas(e, "MapCanvas", 40);
  auto* map = canvas->AddComponent<history::JudgedMap>();
  GameObject* screen = &Panel(canvas->transform(), "Screen", Fill(), theme::kScreen)->gameObject();
  Transform& s = screen->transform();
  map->screen = screen;
  Header h = MakeHeader(s, "XEM LẠI");
  h.back->onClick.AddListener(Ref<history::JudgedMap>(map), &history::JudgedMap::Click_Btn_Close);
  map->title = Label(s, "RunTitle", At(0, 1, 40, -theme::kHeaderHeight - 10, 1240, 56), "",
                     {34, theme::kTextDim, TextAnchor::MiddleLeft, true});

  // The picture, fitted into the area left of the side column. Both hang under the title, so a
  // taller canvas leaves its room below them, not between the title and the map.
  GameObject* area = Node(s, "MapArea", At(0, 1, 40, -220, 1240, 830));
  map->area = {1240, 830};
  auto* picture = Node(area->transform(), "Map", At(0.5f, 0.5f, 0, 0, 1240, 830))->AddComponent<RawImage>();
  map->map = picture;
  Button* marker = PanelButton(s, "MarkerTemplate", At(0.5f, 0.5f, 0, 0, 58, 58), map->markerColour, 29);
  Label(marker->transform(), "Number", Fill(), "", {30, theme::kText, TextAnchor::MiddleCenter, true});
  marker->gameObject().SetActive(false);
  map->markerTemplate = &marker->gameObject();
  // An exercise's number where it starts, quieter than the fault markers.
  Image* mark = Panel(s, "LabelTemplate", At(0.5f, 0.5f, 0, 0, 44, 34), Color(0.05f, 0.1f, 0.18f, 0.75f), 10);
  mark->raycastTarget = false;
  Label(mark->transform(), "Number", Fill(), "", {24, theme::kText, TextAnchor::MiddleCenter, true})->raycastTarget =
      false;
  mark->gameObject().SetActive(false);
  map->labelTemplate = &mark->gameObject();

  // The side column: the chosen fault, the speed scale, the replay.
  Image* side = Panel(s, "Side", At(1, 1, -40, -theme::kHeaderHeight - 20, 560, 890), theme::kPanel, 28);
  Transform& d = side->transform();
  Label(d, "Heading", At(0.5f, 1, 0, -20, 500, 44), "LỖI ĐÃ CHỌN", {28, theme::kTextDim, TextAnchor::MiddleLeft, true});
  map->detailExercise =
      Label(d, "Exercise", At(0.5f, 1, 0, -80, 500, 70), "", {28, theme::kTextDim, TextAnchor::MiddleLeft});
  map->detailMessage =
      Label(d, "Message", At(0.5f, 1, 0, -150, 500, 150), "", {36, theme::kText, TextAnchor::UpperLeft, true});
  map->detailPoints =
      Label(d, "Points", At(0.5f, 1, 0, -310, 500, 56), "", {36, theme::kYellow, TextAnchor::MiddleLeft, true});
  Label(d, "Hint", At(0.5f, 1, 0, -380, 500, 80), "Chạm vào một điểm đánh số trên bản đồ để xem lỗi.",
        {26, theme::kTextDim, TextAnchor::UpperLeft});
  Label(d, "LegendCaption", At(0.5f, 0, 0, 250, 500, 40), "Tốc độ trên đường đã đi",
        {26, theme::kTextDim, TextAnchor::MiddleLeft});
  GameObject* legend = Node(d, "Legend", At(0.5f, 0, 0, 205, 500, 26));
  for (int i = 0; i < 20; ++i)
    Panel(legend->transform(), "Step" + std::to_string(i), At(0, 0.5f, float(i) * 25, 0, 25, 26),
          history::LayoutMap::SpeedColour(float(i) / 19, 1));
  Label(d, "LegendLow", At(0, 0, 30, 160, 200, 36), "0", {26, theme::kTextDim, TextAnchor::MiddleLeft});
  map->legendTop =
      Label(d, "LegendTop", At(1, 0, -30, 160, 200, 36), "", {26, theme::kTextDim, TextAnchor::MiddleRight});
  Button* replay = IconButton(d, "Btn_Replay", At(0.5f, 0, 0, 30, 500, 110), "ui_play", "PHÁT LẠI", {theme::kGreen});
  Ref<history::JudgedMap> ref(map);
  replay->onClick.AddListener([ref] {
    if (history::JudgedMap* m = ref.Get()) m->Click_Btn_Replay();
  });
  map->onReplay.AddListener([ref] {
    if (history::JudgedMap* m = ref.Get()) ReplayOf(*m);
  });
  screen->SetActive(false);
  return map;
}

// ---- the history screen ----

history::HistoryScreen* BuildHistoryScreen(Engine& e, history::JudgedMap& map) {
  GameObject* canvas = MakeCanvas(e, "HistoryCanvas", 30);
  auto* hist = canvas->AddComponent<history::HistoryScreen>();
  GameObject* screen = &Panel(canvas->transform(), "Screen", Fill(), theme::kScreen)->gameObject();
  Transform& s = screen->transform();
  hist->screen = screen;
  Ref<history::HistoryScreen> ref(hist);
  Header h = MakeHeader(s, "LỊCH SỬ");
  h.back->onClick.AddListener(ref, &history::HistoryScreen::Click_Btn_Close);

  // The filter: four tabs, and for single exercises which one.
  const float top = -theme::kHeaderHeight - 24;
  GameObject* tabs = Node(s, "Tabs", At(0, 1, 40, top, 1200, 90));
  struct Tab {
    const char *name, *label;
  } names[] = {
      {"Tab_All", "TẤT CẢ"}, {"Tab_Course", "SA HÌNH"}, {"Tab_Exercise", "TỪNG BÀI"}, {"Tab_Road", "ĐƯỜNG TRƯỜNG"}};
  float x = 0;
  for (int i = 0; i < 4; ++i) {
    const float w = i == 3 ? 330.0f : 270.0f;
    Button* b =
        TextButton(tabs->transform(), names[i].name, At(0, 0.5f, x, 0, w, 84), names[i].label, {hist->tabOff, 32});
    b->onClick.AddListener(ref, &history::HistoryScreen::Func_Click_Tab, i);
    hist->tabs.emplace_back(b->gameObject().GetComponent<Image>());
    x += w + 20;
  }
  GameObject* picker = Node(s, "Picker", At(1, 1, -40, top, 560, 90));
  Transform& p = picker->transform();
  TextButton(p, "Btn_PrevExercise", At(0, 0.5f, 0, 0, 100, 84), "<", {theme::kNavyLight, 40})
      ->onClick.AddListener(ref, &history::HistoryScreen::Func_Step_Exercise, -1);
  hist->exerciseLabel =
      Label(p, "Exercise", At(0.5f, 0.5f, 0, 0, 320, 84), "", {36, theme::kText, TextAnchor::MiddleCenter, true});
  TextButton(p, "Btn_NextExercise", At(1, 0.5f, 0, 0, 100, 84), ">", {theme::kNavyLight, 40})
      ->onClick.AddListener(ref, &history::HistoryScreen::Func_Step_Exercise, 1);
  hist->exercisePicker = picker;

  // The runs, newest first.
  const float listTop = theme::kHeaderHeight + 24 + 90 + 20;
  const float listW = 1060, rowH = 100;
  // The list and the chart run from under the tabs to the bottom, however tall the canvas.
  ScrollList list = RowList(s, "List", {{0, 0}, {0, 1}, {0, 0}, {40, 30}, {listW, -listTop - 30}}, listW, rowH);
  hist->content = list.content;
  Image* row = Panel(s, "RowTemplate", At(0, 1, 0, 0, listW, rowH), theme::kNavyLight, 18);
  Transform& r = row->transform();
  Label(r, "Test", At(0, 1, 24, -6, 500, 48), "", {34, theme::kText, TextAnchor::MiddleLeft, true});
  Label(r, "Date", At(0, 0, 24, 6, 330, 40), "", {26, theme::kTextDim, TextAnchor::MiddleLeft});
  Label(r, "Duration", At(0, 0, 360, 6, 160, 40), "", {26, theme::kTextDim, TextAnchor::MiddleLeft});
  Label(r, "Score", At(0, 0.5f, 540, 0, 160, 70), "", {40, theme::kText, TextAnchor::MiddleCenter, true});
  Label(r, "Result", At(0, 1, 710, -8, 140, 46), "", {30, theme::kText, TextAnchor::MiddleCenter, true});
  Label(r, "Faults", At(0, 0, 710, 8, 140, 40), "", {26, theme::kTextDim, TextAnchor::MiddleCenter});
  TextButton(r, "Btn_Review", At(1, 0.5f, -16, 0, 180, 76), "XEM LẠI", {theme::kBlue, 30});
  row->gameObject().SetActive(false);
  hist->rowTemplate = &row->gameObject();
  Text* none = Label(s, "Empty", At(0, 0, 40, 30, listW, 500),
                     "Chưa có lượt thi nào.\nCác bài thi bạn lái sẽ được lưu ở đây, kèm lỗi và đường đi.",
                     {36, theme::kTextDim, TextAnchor::MiddleCenter});
  none->gameObject().SetActive(false);
  hist->empty = &none->gameObject();

  // The chart of the last 20 scores of the chosen test.
  const float chartW = 1920 - 40 - listW - 40 - 40;
  Image* chartBox =
      Panel(s, "ChartBox", {{1, 0}, {1, 1}, {1, 0}, {-40, 30}, {chartW, -listTop - 30}}, theme::kPanel, 28);
  Transform& c = chartBox->transform();
  GameObject* chart = Node(c, "Chart", Fill());
  Transform& ch = chart->transform();
  Label(ch, "Title", At(0.5f, 1, 0, -20, chartW - 60, 50), "ĐIỂM CÁC LƯỢT GẦN NHẤT",
        {32, theme::kText, TextAnchor::MiddleLeft, true});
  hist->chartCaption =
      Label(ch, "Caption", At(0.5f, 1, 0, -70, chartW - 60, 40), "", {26, theme::kTextDim, TextAnchor::MiddleLeft});
  GameObject* bars = Node(ch, "Bars", Fill(60, 60, 30, 140));
  Panel(bars->transform(), "Axis", {{0, 0}, {1, 0}, {0.5f, 0}, {}, {0, 3}}, theme::kTextDim);
  Image* pass = Panel(bars->transform(), "PassLine", {{0, 0.8f}, {1, 0.8f}, {0.5f, 0.5f}, {}, {0, 4}}, theme::kYellow);
  pass->raycastTarget = false;
  hist->passLine = pass;
  hist->passLabel = Label(pass->transform(), "Label", At(1, 0.5f, 0, 22, 160, 36), "",
                          {24, theme::kYellow, TextAnchor::MiddleRight, true});
  Image* bar =
      Panel(bars->transform(), "BarTemplate", {{0, 0}, {0.05f, 0.5f}, {0.5f, 0}, {}, {0, 0}}, theme::kGreen, 4);
  Label(bar->transform(), "Value", {{0, 1}, {1, 1}, {0.5f, 0}, {0, 4}, {20, 30}}, "",
        {22, theme::kText, TextAnchor::MiddleCenter, true});
  bar->gameObject().SetActive(false);
  hist->barTemplate = &bar->gameObject();
  hist->bars = &bars->transform();
  Label(ch, "Oldest", At(0, 0, 60, 16, 300, 36), "cũ hơn", {24, theme::kTextDim, TextAnchor::MiddleLeft});
  Label(ch, "Newest", At(1, 0, -30, 16, 300, 36), "mới nhất", {24, theme::kTextDim, TextAnchor::MiddleRight});
  hist->chart = chart;
  Text* hint = Label(c, "Hint", Fill(40, 40, 40, 40), "Chọn Sa hình, Từng bài hoặc Đường trường để xem biểu đồ điểm.",
                     {32, theme::kTextDim, TextAnchor::MiddleCenter});
  hist->chartHint = &hint->gameObject();

  Ref<history::JudgedMap> mapRef(&map);
  hist->onReview.AddListener([mapRef](int64_t id) {
    history::JudgedMap* m = mapRef.Get();
    if (!m) return;
    if (auto run = history::RunHistory::Load(id))
      m->Show(*run);
    else
      Log("History: run " + std::to_string(id) + " is no longer stored");
  });
  screen->SetActive(false);
  return hist;
}

}  // namespace scenes
