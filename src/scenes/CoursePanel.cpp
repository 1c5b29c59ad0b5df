#include "scenes/CoursePanel.h"

#include "course/SetSliderCase.h"
#include "platform/ui/RectMask.h"
#include "scenes/ExerciseTexts.h"
#include "scenes/ShellUi.h"
#include "shell/StartSceneScript.h"

using namespace eng;
using namespace scenes::shellui;

namespace scenes {

namespace {

constexpr float kItemWidth = 330, kItemHeight = 440, kItemStep = 358, kRowLeft = 35;
// The picker scrolls its row to 870 - 358 n for exercise n; where that is past the row's end the
// scroll view holds the row at its end, with the last cards still in view.
constexpr float kRowWidth = kRowLeft + kItemStep * 11 + kItemWidth + kRowLeft;

}  // namespace

CoursePanel BuildCoursePanel(Engine& e, Transform& canvas, StartSceneScript& menu, bool truck, GameObject& loading) {
  CoursePanel out;
  Ref<StartSceneScript> m(&menu);
  GameObject* panel = Fill(e, truck ? "SelectPathTruck" : "SelectPathCar", canvas);
  // A screen of its own over the menu, which also takes the touches meant for the menu under it.
  Image* bg = panel->AddComponent<Image>();
  bg->color = Color::FromBytes(12, 24, 40);
  Transform& p = panel->transform();

  Button* back = IconButton(e, "BtnBack", p, At(0, 1, 40, -40, 300, 96), "ui_back", "Quay lại", colour::kNavyLight, 32);
  Ref<GameObject> self(panel);
  back->onClick.AddListener([self] {
    GameObject* o = self.Get();
    if (!o) return;
    o->SetActive(false);
    // The next showing marks only what the picker selects then, not a card tapped now.
    if (Transform* row = o->transform().Find("ScrollCase/ListCase"))
      for (Transform* item : row->children()) {
        if (Transform* frame = item->Find("BorDer")) frame->gameObject().SetActive(false);
        if (Transform* name = item->Find("NameText"))
          if (auto* t = name->gameObject().GetComponent<Text>()) t->color = Color::White();
      }
  });
  back->onClick.AddListener(m, &StartSceneScript::HideBanner);
  Label(e, "Title", p, At(0.5f, 1, 0, -36, 1000, 80), "CHỌN BÀI THI", 60, colour::kText, TextAnchor::MiddleCenter,
        true);
  Label(e, "Subtitle", p, At(0.5f, 1, 0, -116, 1000, 50),
        truck ? "Xe tải · hạng C · sa hình 10 bài" : "Xe con · hạng B · sa hình 11 bài", 34, colour::kYellow,
        TextAnchor::MiddleCenter, true);

  // The strip spans the screen's width (less room for the arrows), whatever its shape.
  GameObject* view = Node(e, "ScrollCase", p, At(0.5f, 0.5f, 0, 20, 0, kItemHeight + 20));
  view->GetComponent<RectTransform>()->SetAnchors({0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f});
  view->GetComponent<RectTransform>()->sizeDelta = {-200, kItemHeight + 20};
  view->AddComponent<Image>()->color = Color::Clear();  // the whole strip can be dragged
  view->AddComponent<RectMask>();
  GameObject* row = Node(e, "ListCase", view->transform(), At(0, 0.5f, 0, 0, kRowWidth, kItemHeight + 20));
  auto* scroll = view->AddComponent<ScrollRect>();
  scroll->content = row->GetComponent<RectTransform>();
  scroll->horizontal = true;
  scroll->vertical = false;

  const std::string wholeScene = truck ? "DoDare_Truck" : "DoDare 2";
  const std::string singleScene = truck ? "DoDare PathSelect Truck" : "DoDare PathSelect";
  for (int n = 0; n <= 11; ++n) {
    // The truck has no exercise 10: its item stays in the row (the picker counts items by
    // position) but is never shown, and the finish takes its place.
    int slot = truck && n == 11 ? 10 : n;
    Image* card = Panel(e, "Case" + std::to_string(n), row->transform(),
                        At(0, 0.5f, kRowLeft + kItemStep * slot, 0, kItemWidth, kItemHeight), colour::kNavyLight, 28);
    auto* b = card->gameObject().AddComponent<Button>();
    b->targetGraphic = card;
    b->SetInteractable(false);  // unlocked by the picker as progress allows
    Transform& c = card->transform();
    // Child 0: the selection frame; child 1: the name; child 2: the picture; child 3: the lock.
    Image* border = Panel(e, "BorDer", c, At(0.5f, 0.5f, 0, 0, kItemWidth, kItemHeight), colour::kYellow, 28);
    border->raycastTarget = false;
    border->gameObject().SetActive(false);
    std::string name =
        n == 0 ? std::string(kExerciseCardNames[0]) : ExerciseTitle(n, truck) + "\n" + kExerciseCardNames[size_t(n)];
    Text* text = Label(e, "NameText", c, At(0.5f, 0, 0, 16, kItemWidth - 24, 190), name, 27, Color::White(),
                       TextAnchor::MiddleCenter, true);
    text->lineSpacing = 1.05f;
    PictureBox(e, "Picture", c, At(0.5f, 1, 0, -20, kItemWidth - 40, 210), "ex_" + std::to_string(n));
    Image* lock =
        Panel(e, "Lock", c, At(0.5f, 0.5f, 0, 0, kItemWidth, kItemHeight), Color::FromBytes(6, 12, 22, 170), 28);
    lock->raycastTarget = false;
    PictureBox(e, "LockIcon", lock->transform(), At(0.5f, 1, 0, -70, 100, 100), "ui_lock", colour::kTextDim);

    b->onClick.AddListener(m, &StartSceneScript::Click_Button_Select_Path_DiaHinh, Ref<Transform>(&c));
    b->onClick.AddListener(m, &StartSceneScript::Click_Button_SelectDiaHinh, n == 0 ? wholeScene : singleScene);
    b->onClick.AddListener(m, &StartSceneScript::Click_Button_Select_Number_Path, n);
    if (truck && n == 10) card->gameObject().SetActive(false);
  }

  // Arrows at the ends of the strip move it by two cards, for a mouse as well as a finger.
  for (int side : {-1, 1}) {
    Button* arrow = TextButton(e, side < 0 ? "BtnLeft" : "BtnRight", p,
                               At(side < 0 ? 0.0f : 1.0f, 0.5f, -side * 20.0f, 20, 70, 140), "", colour::kNavyLight);
    PictureBox(e, "Icon", arrow->transform(), At(0.5f, 0.5f, 0, 0, 50, 50), side < 0 ? "ui_back" : "ui_next");
    Ref<RectTransform> content = row->GetComponent<RectTransform>();
    Ref<ScrollRect> sr(scroll);
    arrow->onClick.AddListener([content, sr, side] {
      if (!content || !sr) return;
      content->anchoredPosition.x -= side * 2 * kItemStep;
      sr->StopMovement();
      sr->Clamp();
    });
  }

  Label(e, "Hint", p, At(0.5f, 0, 0, 235, 1500, 50),
        "Hoàn thành một bài để mở bài tiếp theo. Hoàn thành tất cả để thi toàn bộ sa hình.", 28, colour::kTextDim);
  // Above the bottom banner, which shows while the panel is open.
  Button* start = IconButton(e, "BtnStart", p, At(0.5f, 0, 0, 95, 460, 120), "ui_play", "BẮT ĐẦU", colour::kGreen, 48);
  start->onClick.AddListener(m, &StartSceneScript::Click_Button_LoadScene, Ref<GameObject>(&loading));

  // The picker unlocks and selects from the stored progress each time the panel shows.
  auto* picker = panel->AddComponent<SetSliderCase>();
  picker->m_sliderCase = &row->transform();
  picker->m_scrollSellectPath = scroll;

  panel->SetActive(false);
  out.panel = panel;
  out.row = &row->transform();
  out.scroll = scroll;
  return out;
}

}  // namespace scenes
