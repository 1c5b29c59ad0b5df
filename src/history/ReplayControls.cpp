#include "history/ReplayControls.h"

#include "platform/core/GameObject.h"

namespace history {

namespace {

const char* Lamps(eng::IndicatorMode m) {
  switch (m) {
    case eng::IndicatorMode::Left:
      return " · xi nhan trái";
    case eng::IndicatorMode::Right:
      return " · xi nhan phải";
    case eng::IndicatorMode::All:
      return " · đèn khẩn cấp";
    default:
      return "";
  }
}

}  // namespace

void ReplayControls::Start() {
  for (size_t i = 0; i < views.size(); ++i)
    if (eng::GameObject* v = views[i].Get(); v && v->activeSelf()) view_ = int(i);
  if (eng::GameObject* m = mirrors.Get()) m->SetActive(view_ == 0);
  if (ReplayPlayer* p = player.Get())
    p->onChanged.AddListener(eng::Ref<ReplayControls>(this), &ReplayControls::Refresh);
  if (eng::Slider* s = scrubber.Get())
    s->onValueChanged.AddListener([self = eng::Ref<ReplayControls>(this)](float v) {
      if (ReplayControls* c = self.Get())
        if (ReplayPlayer* p = c->player.Get()) p->Seek(v);
    });
  Refresh();
}

void ReplayControls::Click_Btn_Play() {
  ReplayPlayer* p = player.Get();
  if (!p) return;
  if (p->Playing())
    p->Pause();
  else
    p->Play();
}

void ReplayControls::Func_Click_Speed(int32_t times) {
  if (ReplayPlayer* p = player.Get()) p->SetSpeed(times);
}

void ReplayControls::Click_Btn_Camera() {
  if (views.empty()) return;
  view_ = (view_ + 1) % int(views.size());
  for (size_t i = 0; i < views.size(); ++i)
    if (eng::GameObject* v = views[i].Get()) v->SetActive(int(i) == view_);
  if (eng::GameObject* m = mirrors.Get()) m->SetActive(view_ == 0);
}

void ReplayControls::Refresh() {
  ReplayPlayer* p = player.Get();
  if (!p) return;
  if (eng::Image* icon = playIcon.Get()) icon->sprite = p->Playing() ? pausePicture : playPicture;
  if (eng::Slider* s = scrubber.Get()) {
    s->maxValue = float(p->Duration());
    s->SetValueWithoutNotify(float(p->Time()));
  }
  if (eng::Text* t = clock.Get()) t->SetText(ClockText(p->Time()) + " / " + ClockText(p->Duration()));
  const RunSample& now = p->Current();
  if (eng::Text* t = speed.Get()) t->SetText(std::to_string(int(now.speedKmh + 0.5f)) + " km/h");
  if (eng::Text* t = state.Get()) {
    const std::string gear = now.gear < 0 ? "R" : now.gear == 0 ? "N" : "D" + std::to_string(now.gear);
    t->SetText("Số " + gear + Lamps(now.indicators));
  }
  const int chosen = p->Speed() == 4 ? 2 : p->Speed() == 2 ? 1 : 0;
  for (size_t i = 0; i < speedFaces.size(); ++i)
    if (eng::Image* img = speedFaces[i].Get()) img->color = int(i) == chosen ? on : off;
}

}  // namespace history
