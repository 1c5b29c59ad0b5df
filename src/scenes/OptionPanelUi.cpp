#include "scenes/OptionPanelUi.h"

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Slider.h"
#include "scenes/ShellUi.h"
#include "shell/OptionPanel.h"

using namespace eng;
using namespace scenes::shellui;

namespace scenes {

namespace {

Text* RowTitle(Engine& e, Transform& dialog, const char* name, const char* text, float y) {
  return Label(e, name, dialog, At(0, 1, 70, y, 420, 90), text, 36, colour::kTextDim, TextAnchor::MiddleLeft, true);
}

}  // namespace

GameObject* BuildOptionPanelTemplate(Engine& e) {
  GameObject* root = MakeCanvas(e, "OptionCanvas", 20);
  root->transform().SetParent(&TemplateShelf(e), false);
  auto* panel = root->AddComponent<OptionPanel>();

  // The dim covers the screen and takes every touch, so nothing under the panel is pressed.
  Image* dim = Fill(e, "Dim", root->transform())->AddComponent<Image>();
  dim->color = colour::kDim;
  Image* dialog = Panel(e, "Dialog", root->transform(), At(0.5f, 0.5f, 0, 0, 1240, 860), colour::kPanel, 36);
  Transform& d = dialog->transform();
  Panel(e, "Header", d, At(0.5f, 1, 0, 0, 1240, 120), colour::kNavyLight, 36);
  Label(e, "Title", d, At(0.5f, 1, 0, -10, 800, 100), "CÀI ĐẶT", 52, colour::kText, TextAnchor::MiddleCenter, true);
  Button* close = TextButton(e, "BtnClose", d, At(1, 1, -24, -18, 84, 84), "", colour::kRed);
  PictureBox(e, "Icon", close->transform(), At(0.5f, 0.5f, 0, 0, 48, 48), "ui_close");
  close->onClick.AddListener(Ref<OptionPanel>(panel), &OptionPanel::Click_Button_Exit);

  // Graphics quality: low, medium, high are engine levels 0, 2 and 4.
  RowTitle(e, d, "QualityTitle", "Chất lượng đồ họa", -160);
  const char* qualities[3] = {"Thấp", "Trung bình", "Cao"};
  const int levels[3] = {0, 2, 4};
  for (int i = 0; i < 3; ++i) {
    Button* b = TextButton(e, std::string("BtnQuality") + std::to_string(levels[i]), d,
                           At(0, 1, 500 + 245.0f * i, -160, 230, 90), qualities[i], Color::Black(), 30);
    b->onClick.AddListener(Ref<OptionPanel>(panel), &OptionPanel::Click_Button_ChangeQuality, levels[i]);
    panel->m_image_btn_ChatLuongDoHoa[size_t(i)] = b->gameObject().GetComponent<Image>();
  }

  RowTitle(e, d, "SoundTitle", "Âm thanh", -290);
  Button* sound = TextButton(e, "BtnSound", d, At(0, 1, 500, -290, 210, 90), "", colour::kBlue);
  Image* soundIcon = PictureBox(e, "Icon", sound->transform(), At(0.5f, 0.5f, 0, 0, 64, 64), "ui_sound_on");
  panel->m_image_SoundButton = soundIcon;
  panel->m_sprite_soundOn = Resources::LoadPicture("ui_sound_on");
  panel->m_sprite_soundOff = Resources::LoadPicture("ui_sound_off");
  sound->onClick.AddListener(Ref<OptionPanel>(panel), &OptionPanel::Click_Button_Sound);

  RowTitle(e, d, "ControlTitle", "Điều khiển", -420);
  const char* modes[2] = {"Vô lăng", "Nghiêng máy"};
  const char* icons[2] = {"ui_wheel_icon", "ui_tilt"};
  for (int i = 0; i < 2; ++i) {
    Button* b = IconButton(e, std::string("BtnControl") + std::to_string(i), d,
                           At(0, 1, 500 + 365.0f * i, -420, 350, 90), icons[i], modes[i], Color::Black(), 30);
    b->onClick.AddListener(Ref<OptionPanel>(panel), &OptionPanel::Click_Button_Control, i);
    panel->m_image_btn_control[size_t(i)] = b->gameObject().GetComponent<Image>();
  }
  Text* note = Label(e, "TiltNote", d, At(0, 1, 70, -520, 1100, 80), OptionPanel::kTiltNote, 26, colour::kYellow,
                     TextAnchor::MiddleCenter);
  note->gameObject().SetActive(false);
  panel->m_textTiltNote = note;

  RowTitle(e, d, "SensitivityTitle", "Độ nhạy vô lăng", -640);
  GameObject* row = Node(e, "Sensitivity", d, At(0, 1, 500, -640, 680, 90));
  row->AddComponent<CanvasGroup>();
  Label(e, "Slow", row->transform(), At(0, 0.5f, 0, 0, 110, 60), "Chậm", 28, colour::kTextDim, TextAnchor::MiddleLeft);
  Label(e, "Fast", row->transform(), At(1, 0.5f, 0, 0, 110, 60), "Nhanh", 28, colour::kTextDim,
        TextAnchor::MiddleRight);
  Image* track = Panel(e, "Slider", row->transform(), At(0.5f, 0.5f, 0, 0, 420, 24), colour::kNavyLight, 12);
  auto* slider = track->gameObject().AddComponent<Slider>();
  slider->minValue = 0;
  slider->maxValue = 1;
  // The slider keeps the fill's right edge and the handle at the value along the track.
  Image* fill = Panel(e, "Fill", track->transform(), At(0, 0.5f, 0, 0, 0, 24), colour::kGreen, 12);
  fill->raycastTarget = false;
  fill->rectTransform()->pivot = {0, 0.5f};
  Image* handle = Panel(e, "Handle", track->transform(), At(0.5f, 0.5f, 0, 0, 56, 56), Color::White(), 28);
  handle->raycastTarget = false;
  slider->fillRect = fill->gameObject().GetComponent<RectTransform>();
  slider->handleRect = handle->gameObject().GetComponent<RectTransform>();
  slider->targetGraphic = handle;
  Ref<OptionPanel> ref(panel);
  slider->onValueChanged.AddListener([ref](float) {
    if (OptionPanel* p = ref.Get()) p->Click_Slider_ChangeSensitivity();
  });
  panel->slider = slider;

  Label(e, "Hint", d, At(0.5f, 0, 0, 30, 1100, 50), "Chế độ điều khiển và độ nhạy có hiệu lực ngay, cả khi đang thi",
        26, colour::kTextDim);
  return root;
}

}  // namespace scenes
