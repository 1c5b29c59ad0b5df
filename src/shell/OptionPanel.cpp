#include "shell/OptionPanel.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "shell/GameManager.h"
#include "shell/SoundManager.h"
#include "shell/UiTint.h"

using namespace eng;

namespace {

template <size_t N>
void TintGroup(const std::array<Ref<Image>, N>& group, size_t white) {
  for (size_t i = 0; i < N; ++i) TintButton(group[i].Get(), i == white ? Color::White() : Color::Black());
}

// The image of the control the event system reports as selected, when it is one of `group`.
template <size_t N>
int SelectedIn(const std::array<Ref<Image>, N>& group) {
  GameObject* sel = EventSystem::currentSelectedGameObject();
  if (!sel) return -1;
  for (size_t i = 0; i < N; ++i)
    if (Image* img = group[i].Get(); img && (&img->gameObject() == sel || img->transform().IsChildOf(sel->transform())))
      return static_cast<int>(i);
  return -1;
}

}  // namespace

void OptionPanel::Start() {
  GameManager& gm = *GameManager::Instance();
  TintGroup(m_image_btn_ChatLuongDoHoa, static_cast<size_t>(gm.m_qualityOption));
  TintGroup(m_image_btn_control, gm.m_TypeControl == ControlCar::acc ? 1 : 0);
  if (Image* sound = m_image_SoundButton.Get()) {
    SoundManager* sm = SoundManager::Instance();
    sound->sprite = (!sm || sm->m_soundOn) ? m_sprite_soundOn : m_sprite_soundOff;
  }
  if (Slider* s = slider.Get()) s->SetValueWithoutNotify(gm.m_sensitiveWheel - 0.5f);
  SetSliderInteractable(gm.m_TypeControl != ControlCar::acc);
  ShowTiltNote();
}

void OptionPanel::Click_Button_ChangeQuality(int32_t number) {
  // Every button black, then the one just pressed white (when the call did not come from a
  // press, the button of that level).
  int pressed = SelectedIn(m_image_btn_ChatLuongDoHoa);
  if (pressed < 0) pressed = number == 0 ? 0 : number == 2 ? 1 : number == 4 ? 2 : -1;
  for (auto& b : m_image_btn_ChatLuongDoHoa) TintButton(b.Get(), Color::Black());
  if (pressed >= 0) TintButton(m_image_btn_ChatLuongDoHoa[size_t(pressed)].Get(), Color::White());
  GameManager& gm = *GameManager::Instance();
  if (number == 4) {
    gm.m_qualityOption = QualityOption::high;
    Prefs::SetString("Quality", "high");
  } else if (number == 2) {
    gm.m_qualityOption = QualityOption::medium;
    Prefs::SetString("Quality", "medium");
  } else if (number == 0) {
    gm.m_qualityOption = QualityOption::low;
    Prefs::SetString("Quality", "low");
  }
  QualitySettings::SetQualityLevel(number);
}

void OptionPanel::Click_Button_Sound() {
  SoundManager& sm = *SoundManager::Instance();
  sm.m_soundOn = !sm.m_soundOn;
  AudioListener::SetVolume(sm.m_soundOn ? 1.0f : 0.0f);
  if (Image* sound = m_image_SoundButton.Get()) sound->sprite = sm.m_soundOn ? m_sprite_soundOn : m_sprite_soundOff;
}

void OptionPanel::Click_Button_Control(int32_t number) {
  GameManager& gm = *GameManager::Instance();
  bool wheel = number == 0;
  gm.m_TypeControl = wheel ? ControlCar::wheel : ControlCar::acc;
  SetSliderInteractable(wheel);
  int pressed = SelectedIn(m_image_btn_control);
  TintGroup(m_image_btn_control, pressed >= 0 ? size_t(pressed) : (wheel ? 0 : 1));
  ShowTiltNote();
}

void OptionPanel::Click_Slider_ChangeSensitivity() {
  if (Slider* s = slider.Get()) GameManager::Instance()->m_sensitiveWheel = s->value() + 0.5f;
}

void OptionPanel::Click_Button_Exit() {
  Engine::Get().Destroy(&gameObject());
}

void OptionPanel::SetSliderInteractable(bool on) {
  Slider* s = slider.Get();
  if (!s) return;
  s->SetInteractable(on);
  // The whole slider row fades (the nearest canvas group above the slider), not only its
  // handle, so the player sees it is switched off.
  if (auto* group = s->gameObject().GetComponentInParent<CanvasGroup>()) group->alpha = on ? 1.0f : 0.4f;
}

void OptionPanel::ShowTiltNote() {
  Text* note = m_textTiltNote.Get();
  if (!note) return;
  bool show = GameManager::Instance()->m_TypeControl == ControlCar::acc && !Input::accelerometerPresent();
  note->gameObject().SetActive(show);
  if (show) note->SetText(kTiltNote);
}
