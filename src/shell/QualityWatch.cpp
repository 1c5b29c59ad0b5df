#include "shell/QualityWatch.h"

#include "platform/ads/AdNetwork.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Text.h"
#include "shell/GameManager.h"

using namespace eng;

namespace {
constexpr const char* kQualityKey = "Quality";
constexpr int kMenuScene = 0;
}  // namespace

std::string QualityWatch::NoteFor(int level) {
  const char* name = level >= 4 ? "Cao" : level >= 2 ? "Trung bình" : "Thấp";
  return std::string("Đã chọn chất lượng ") + name + " cho máy này";
}

int QualityWatch::StepDown(int level) {
  return level > 2 ? 2 : level > 0 ? 0 : -1;
}

void QualityWatch::Start() {
  phase_ = Prefs::HasKey(kQualityKey) ? Phase::Off : Phase::Watching;
  // The frames counted are the ones the machine draws: an idle screen, left alone, would come
  // slower than any machine draws it.
  Application::SetDrawEveryFrame(phase_ == Phase::Watching);
}

void QualityWatch::OnDestroy() {
  if (phase_ == Phase::Watching) EndWatch(Phase::Off);
}

void QualityWatch::EndWatch(Phase next) {
  phase_ = next;
  Application::SetDrawEveryFrame(false);
}

void QualityWatch::Update() {
  Engine& e = Engine::Get();
  const double dt = e.UnscaledDeltaTime();
  if (phase_ == Phase::Watching) {
    // Every Start of the first frame has run by now: GameManager has restored the default.
    if (revision_ < 0) revision_ = QualitySettings::Revision();
    if (Prefs::HasKey(kQualityKey) || QualitySettings::Revision() != revision_) {
      EndWatch(Phase::Off);  // the player chose
      return;
    }
    if (warm_ < warmUpSeconds) {
      warm_ += dt;
      return;
    }
    watched_ += dt;
    ++frames_;
    if (watched_ < watchSeconds) return;
    const double fps = frames_ / watched_;
    const int level = QualitySettings::GetQualityLevel();
    const int lower = StepDown(level);
    if (fps >= holdFps || lower < 0) {
      EndWatch(Phase::Off);
      return;
    }
    Log("Quality: " + std::to_string(int(fps + 0.5)) + " frames a second at level " + std::to_string(level) +
        "; level " + std::to_string(lower) + " is chosen for this machine");
    if (GameManager* gm = GameManager::Instance())
      gm->m_qualityOption = lower >= 4 ? QualityOption::high : lower >= 2 ? QualityOption::medium : QualityOption::low;
    Prefs::SetString(kQualityKey, lower >= 4 ? "high" : lower >= 2 ? "medium" : "low");
    QualitySettings::SetQualityLevel(lower);
    chosen_ = lower;
    EndWatch(Phase::Note);
  }
  if (phase_ == Phase::Note) {
    // Said in the menu, the next time it is up (and no advertisement covers it) if it is not now.
    if (e.ActiveScene().buildIndex != kMenuScene || ads::AdNetwork::InterstitialOnScreen()) return;
    GameObject* note = e.Find(kNotePath, true);
    if (!note) return;
    if (Transform* t = note->transform().Find("Text"))
      if (auto* text = t->gameObject().GetComponent<Text>()) text->SetText(NoteFor(chosen_));
    note->SetActive(true);
    shownFor_ = 0;
    phase_ = Phase::Showing;
    return;
  }
  if (phase_ == Phase::Showing) {
    if (!ads::AdNetwork::InterstitialOnScreen()) shownFor_ += dt;
    if (shownFor_ < noteSeconds) return;
    if (GameObject* note = e.Find(kNotePath, true)) note->SetActive(false);
    phase_ = Phase::Off;
  }
}
