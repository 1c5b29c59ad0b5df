#include "history/JudgedMap.h"

#include <algorithm>
#include <cmath>

#include "history/ChildText.h"
#include "history/FaultSheet.h"
#include "history/LayoutMap.h"
#include "history/Recording.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace history {

namespace {

constexpr int kPictureWidth = 1400;

// Puts an object at a point of its parent's rectangle (0..1 from the left and the bottom).
void PlaceAt(eng::GameObject& go, eng::Vec2 at) {
  if (auto* rt = go.GetComponent<eng::RectTransform>()) {
    rt->anchorMin = rt->anchorMax = at;
    rt->anchoredPosition = {};
  }
}

// Faults made close together would hide each other's markers: a marker that would cover an
// earlier one goes up, a marker's height at a time, until it is free.
eng::Vec2 Apart(eng::Vec2 at, eng::Vec2 size, std::vector<eng::Vec2>& taken) {
  constexpr float kMarker = 60;  // canvas units, a little more than a marker
  eng::Vec2 p{at.x * size.x, at.y * size.y};
  for (bool moved = true; moved;) {
    moved = false;
    for (const eng::Vec2& q : taken)
      if (eng::Vec2::Distance(p, q) < kMarker) {
        p.y = q.y + kMarker;
        moved = true;
      }
  }
  taken.push_back(p);
  return {size.x > 0 ? p.x / size.x : at.x, size.y > 0 ? p.y / size.y : at.y};
}

}  // namespace

void JudgedMap::Show(const RunRecord& run) {
  run_ = run;
  eng::Engine& e = eng::Engine::Get();
  for (auto& r : placed_)
    if (eng::GameObject* g = r.Get()) e.Destroy(g);
  placed_.clear();
  markers_.clear();

  const bool road = run.test == RunTest::Road;
  LayoutMap layout = LayoutMap::Load(road ? "road" : "course", run.vehicle == "truck");
  const Recording drive = Recording::Decode(run.recording);
  float top = 20;
  for (const RunSample& s : drive.Samples()) top = std::max(top, s.speedKmh);
  top = std::ceil(top / 10) * 10;

  if (eng::RawImage* img = map.Get()) {
    img->texture = layout.Empty() ? nullptr : layout.Draw(kPictureWidth, &drive, top);
    auto* rt = img->gameObject().GetComponent<eng::RectTransform>();
    if (rt) {
      const float aspect = layout.Aspect();
      eng::Vec2 size = area;
      if (size.x / size.y > aspect)
        size.x = size.y * aspect;
      else
        size.y = size.x / aspect;
      rt->sizeDelta = size;
    }
    eng::Transform& under = img->transform();
    if (eng::GameObject* tpl = labelTemplate.Get())
      for (const LayoutMap::Mark& m : layout.Marks()) {
        eng::GameObject* label = e.Instantiate(*tpl, &under);
        label->SetName("Exercise" + m.text);
        label->SetActive(true);
        SetChildText(*label, "Number", m.text);
        PlaceAt(*label, layout.ToMap(m.x, m.z));
        placed_.emplace_back(label);
      }
    const eng::Vec2 shown = rt ? rt->sizeDelta : area;
    std::vector<eng::Vec2> taken;
    if (eng::GameObject* tpl = markerTemplate.Get())
      for (size_t i = 0; i < run.faults.size(); ++i) {
        eng::GameObject* marker = e.Instantiate(*tpl, &under);
        marker->SetName("Marker" + std::to_string(i + 1));
        marker->SetActive(true);
        SetChildText(*marker, "Number", std::to_string(i + 1));
        PlaceAt(*marker, Apart(layout.ToMap(run.faults[i].x, run.faults[i].z), shown, taken));
        auto* b = marker->GetComponent<eng::Button>();
        if (b)
          b->onClick.AddListener([self = eng::Ref<JudgedMap>(this), i] {
            if (JudgedMap* m = self.Get()) m->Select(i);
          });
        markers_.emplace_back(b);
        placed_.emplace_back(marker);
      }
  }
  if (eng::Text* t = legendTop.Get()) t->SetText(std::to_string(int(top)) + " km/h");
  if (eng::Text* t = title.Get())
    t->SetText(run.TestLabel() + " · " + run.startedAt + " · " + std::to_string(run.score) + "/" +
               std::to_string(run.maxScore));
  if (eng::GameObject* s = screen.Get()) s->SetActive(true);
  // The fault that failed the test is chosen first, else the first one.
  const RunFault* ending = run_.EndingFault();
  if (!run_.faults.empty())
    Select(ending ? size_t(ending - run_.faults.data()) : 0);
  else {
    if (eng::Text* t = detailExercise.Get()) t->SetText("");
    if (eng::Text* t = detailMessage.Get()) t->SetText("Không có lỗi nào: bài thi không bị trừ điểm.");
    if (eng::Text* t = detailPoints.Get()) t->SetText("");
  }
}

void JudgedMap::Select(size_t index) {
  if (index >= run_.faults.size()) return;
  for (size_t i = 0; i < markers_.size(); ++i)
    if (eng::Button* b = markers_[i].Get())
      if (auto* img = b->GetComponent<eng::Image>()) img->color = i == index ? chosenColour : markerColour;
  const RunFault& f = run_.faults[index];
  if (eng::Text* t = detailExercise.Get()) t->SetText(f.exerciseName.empty() ? run_.TestLabel() : f.exerciseName);
  if (eng::Text* t = detailMessage.Get()) t->SetText(f.message);
  if (eng::Text* t = detailPoints.Get()) t->SetText(FaultSheet::PointsDetail(f) + " · " + ClockText(f.time));
}

void JudgedMap::Click_Btn_Close() {
  if (eng::GameObject* s = screen.Get()) s->SetActive(false);
}

void JudgedMap::Click_Btn_Replay() {
  onReplay.Invoke();
}

}  // namespace history
