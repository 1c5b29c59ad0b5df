#include "course/PlayerCheck.h"

#include <algorithm>

#include "ads/RemoteController.h"
#include "course/CourseText.h"
#include "course/ScoreManager.h"
#include "course/Traffic_Light_After.h"
#include "history/TestRun.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "shell/GameManager.h"
#include "shell/GameScenes.h"
#include "shell/LoadData.h"
#include "shell/SceneManger.h"
#include "shell/SoundManager.h"

using namespace eng;

// ---------------------------------------------------------------------------------------------
// Index
//   start and helpers
//   fault operations
//   per-frame judging: stops, wheel track, parking, emergency stop, speeding
//   volumes: lights, wrong lane, completion, restart
//   success, failure, progress, the finish
// ---------------------------------------------------------------------------------------------

namespace {
constexpr int kExercises = 12;
}

// ---- start and helpers ----

void PlayerCheck::Start() {
  for (int i = 0; i < kExercises; ++i) m_listCaseComplete.push_back(false);
  GameManager* gm = GameManager::Instance();
  if (gm && gm->m_isTruck) m_listCaseComplete[9] = true;  // the truck course has no exercise 10
  for (AudioSource* s : Engine::Get().FindObjectsOfType<AudioSource>(true)) m_listAudioSources.emplace_back(s);
  if (SoundManager* sm = SoundManager::Instance(); sm && !sm->m_soundOn) {
    for (auto& r : m_listAudioSources) {
      r->SetVolume(0);
      r->SetMute(true);
    }
  }
}

void PlayerCheck::ShowFault(const std::string& message) {
  Text* t = m_ErrorText.Get();
  if (!t) return;
  if (Transform* panel = t->transform().parent()) panel->gameObject().SetActive(true);
  t->SetText(message);
}

void PlayerCheck::HideFault() {
  Text* t = m_ErrorText.Get();
  if (!t) return;
  if (Transform* panel = t->transform().parent()) panel->gameObject().SetActive(false);
  t->SetText("");
}

void PlayerCheck::Deduct(int points, std::string_view fault) {
  NoteFault(points, fault);
  if (ScoreManager* sm = ScoreManager::Instance()) sm->m_nowScore -= points;
}

void PlayerCheck::NoteFault(int points, std::string_view fault) {
  history::TestRun* run = history::TestRun::Instance();
  if (!run) return;
  GameManager* gm = GameManager::Instance();
  const int32_t n = RecordedExercise();
  run->NoteFault(ShownNumber(n), CourseText::ExerciseName(n, gm && gm->m_isTruck), std::string(fault), points);
}

void PlayerCheck::NoteFailure(std::string_view fault) {
  history::TestRun* run = history::TestRun::Instance();
  if (!run) return;
  GameManager* gm = GameManager::Instance();
  const int32_t n = RecordedExercise();
  run->NoteFailure(ShownNumber(n), CourseText::ExerciseName(n, gm && gm->m_isTruck), std::string(fault));
}

void PlayerCheck::EndRun(history::RunResult result, int32_t shownScore) {
  if (history::TestRun* run = history::TestRun::Instance()) run->End(result, shownScore);
}

AudioClip PlayerCheck::ClipOf(AudioClip StoreAudio::*clip) const {
  StoreAudio* s = m_StoreAudio.Get();
  return s ? s->*clip : nullptr;
}

void PlayerCheck::Play(const AudioClip& clip) {
  if (AudioSource* s = m_AudioSource.Get(); s && clip) s->PlayOneShot(clip);
}

void PlayerCheck::MarkDone() {
  // Before the first start line there is no exercise to mark.
  const int i = m_numberNowCaseTest - 1;
  if (i >= 0 && i < static_cast<int>(m_listCaseComplete.size())) m_listCaseComplete[size_t(i)] = true;
}

bool PlayerCheck::CurrentDone() const {
  const int i = m_numberNowCaseTest - 1;
  return i >= 0 && i < static_cast<int>(m_listCaseComplete.size()) && m_listCaseComplete[size_t(i)];
}

void PlayerCheck::StopBody() {
  VehicleController* v = m_carController.Get();
  Rigidbody* rb = v ? v->GetComponent<Rigidbody>() : GetComponent<Rigidbody>();
  if (!rb) return;
  rb->SetVelocity({});
  rb->SetAngularVelocity({});
  rb->drag = 10000;
}

int32_t PlayerCheck::ShownNumber(int32_t exercise) const {
  GameManager* gm = GameManager::Instance();
  return gm && gm->m_isTruck && exercise == 11 ? 10 : exercise;
}

int32_t PlayerCheck::ShownExercise() const {
  return ShownNumber(m_numberNowCaseTest);
}

int32_t PlayerCheck::RecordedExercise() const {
  return std::max(m_numberNowCaseTest, playedExercise);
}

void PlayerCheck::ShowBanner() {
  if (AdsMng* ads = Ads()) ads->Func_Show_Banner();
}

// ---- fault operations ----

void PlayerCheck::Event_Lose(std::string_view fault) {
  TurnOffAllAudio();
  Play(ClipOf(&StoreAudio::m_Clip_banDaThiTruot));
  if (ScoreManager* sm = ScoreManager::Instance()) {
    // The sheet counts what the fault took: all that was left.
    NoteFault(std::max(sm->m_nowScore, 0), fault);
    sm->m_nowScore = 0;
  }
  MarkDone();
  m_nowCheck = false;
  StopBody();
  ShowBanner();
}

void PlayerCheck::BanhXeDeVach() {
  Play(ClipOf(&StoreAudio::m_Clip_BanhXeDeVach));
  Deduct(5, CourseText::BanhXeDeVach);
  MarkDone();
  m_nowCheck = false;
}

void PlayerCheck::Event_VuotDenDo() {
  Play(ClipOf(&StoreAudio::m_Clip_XeVuotDenDo));
  Deduct(10, CourseText::VuotDenDo);
  MarkDone();
  m_nowCheck = false;
}

void PlayerCheck::TurnOffAllAudio() {
  for (auto& r : m_listAudioSources)
    if (AudioSource* s = r.Get()) s->Stop();
  if (Dashboard* d = inputs.Get()) {
    if (auto* controls = d->gameObject().GetComponent<MobileControls>()) {
      if (Pedal* gas = controls->gasPedal.Get()) {
        gas->SetEnabled(false);
        gas->input = 0;
      }
    }
  }
  if (VehicleController* v = m_carController.Get()) {
    if (Transform* sounds = v->transform().Find("All Audio Sources")) sounds->gameObject().SetActive(false);
  }
}

// ---- per-frame judging ----

void PlayerCheck::Update() {
  CheckCase();
  TruDiemQuaTocDo();
}

void PlayerCheck::JudgeStop(bool markDone) {
  PointFrontCheck* front = m_pointCheckFront.Get();
  const bool reached = front && front->m_dungXeChuan;
  if (reached && front->KiemTraXeDung()) {
    Play(ClipOf(&StoreAudio::m_Clip_CoiXe));
  } else {
    Play(ClipOf(reached ? &StoreAudio::m_Clip_BanhXeDeVach : &StoreAudio::m_Clip_DungXeChuaDenViTri));
    const char* fault = reached ? CourseText::XeDungQuaViTri : CourseText::XeChuaToiViTri;
    Deduct(5, fault);
    ShowFault(fault);
  }
  if (markDone) MarkDone();
  m_nowCheck = false;
}

void PlayerCheck::CheckCase() {
  VehicleController* v = m_carController.Get();
  m_carIsStop = (v ? v->speed() : 0.0f) <= 0.1f;
  const int n = m_numberNowCaseTest;
  if (m_nowCheck) {
    // Stops in exercises 2 and 8.
    if ((n == 2 || n == 8) && m_carIsStop) JudgeStop(true);
    // The slope: a stop beyond the zone loses the test.
    if (n == 3 && m_carIsStop && m_nowCheck) {
      PointFrontCheck* front = m_pointCheckFront.Get();
      const bool reached = front && front->m_dungXeChuan;
      if (reached && front->KiemTraXeDung()) {
        Play(ClipOf(&StoreAudio::m_Clip_CoiXe));
        MarkDone();
        m_nowCheck = false;
      } else if (reached) {
        ShowFault(CourseText::DocDungQua);
        Event_Lose(CourseText::DocDungQua);
      } else {
        Play(ClipOf(&StoreAudio::m_Clip_DungXeChuaDenViTri));
        Deduct(5, CourseText::XeChuaToiViTri);
        MarkDone();
        ShowFault(CourseText::XeChuaToiViTri);
        m_nowCheck = false;
      }
    }
    // The wheel track: a wheel on its edge line, at most once per 5 s of contact.
    if (m_listCaseComplete.size() > 3 && !m_listCaseComplete[3]) {
      auto onEdge = [](const std::vector<Ref<PointCheckWheel>>& list) {
        return list.size() > 1 && list[1] && list[1]->m_TruDiemChamVach;
      };
      if (onEdge(m_pointWheelCheckBack) || onEdge(m_pointWheelCheckFront)) {
        if (m_ThoiGianDelayTruDiem <= 0) {
          Play(ClipOf(&StoreAudio::m_Clip_BanhXeDeVach));
          m_ThoiGianDelayTruDiem = 5;
          ShowFault(CourseText::BanhXeDeVach);
          Deduct(5, CourseText::BanhXeDeVach);
        } else {
          m_ThoiGianDelayTruDiem -= Engine::Get().DeltaTime();
        }
      }
    }
    // The signalled crossroads: only the first stop is judged; the end line completes it.
    if (n == 5 && m_carIsStop && m_nowCheck) JudgeStop(false);
    // Parking.
    if (n == 7) {
      if (PointBackCheck* back = m_pointBackCheck.Get(); back && back->m_isTrueCase) {
        Play(ClipOf(&StoreAudio::m_Clip_CoiXe));
        back->m_isTrueCase = false;
        MarkDone();
      }
    }
  }
  // Emergency stop: the vehicle must stand within 3 s of driving after the signal.
  if (m_isDangerCheck && !m_carIsStop) {
    m_timeDangerCheck -= Engine::Get().DeltaTime();
    if (m_timeDangerCheck < 0) {
      m_isDangerCheck = false;
      Deduct(10, CourseText::KhongDungNguyHiem);
      ShowFault(CourseText::KhongDungNguyHiem);
    }
  }
}

void PlayerCheck::TruDiemQuaTocDo() {
  if (m_numberNowCaseTest != 9) return;
  if (!m_DuocTruQuaTocDo) {
    m_timeDelayTruQuaTocDo = 0;
    return;
  }
  if (VehicleSettings::speedUnit != SpeedUnit::Kmh) return;
  Dashboard* d = inputs.Get();
  if (!d || d->KMH() <= 20.0f) return;
  if (m_timeDelayTruQuaTocDo <= 0) {
    Deduct(1, CourseText::QuaTocDo);
    m_timeDelayTruQuaTocDo = 3;
    ShowFault(CourseText::QuaTocDo);
  } else {
    m_timeDelayTruQuaTocDo -= Engine::Get().DeltaTime();
  }
}

// ---- volumes ----

void PlayerCheck::OnTriggerEnter(Collider& other) {
  GameObject& zone = other.gameObject();
  if (zone.CompareTag("TrafficLight")) {
    Transform* parent = zone.transform().parent();
    auto* light = parent ? parent->gameObject().GetComponent<Traffic_Light_After>() : nullptr;
    LightUIController* ui = m_LightTransform.Get();
    if (light && ui) {
      ui->m_trafficLight = light;
      Transform& t = ui->transform();
      if (t.childCount() > 0 && t.GetChild(0)->childCount() > 0)
        light->m_textTransform = t.GetChild(0)->GetChild(0)->gameObject().GetComponent<Text>();
    }
  } else if (zone.CompareTag("SaiLan")) {
    ShowFault(CourseText::SaiLan);
    Event_Lose(CourseText::SaiLan);
  } else if (zone.CompareTag("Complete")) {
    TurnOffAllAudio();
    if (CurrentDone())
      ExerciseSuccess();
    else
      ExerciseFailure();
    ShowBanner();
  } else if (zone.CompareTag("Restart")) {
    TurnOffAllAudio();
    ExerciseFailure();
    ShowBanner();
  }
}

void PlayerCheck::OnTriggerExit(Collider& other) {
  GameObject& zone = other.gameObject();
  if (!zone.CompareTag("TrafficLight")) return;
  Transform* parent = zone.transform().parent();
  if (!parent || !parent->gameObject().GetComponent<Traffic_Light_After>()) return;
  LightUIController* ui = m_LightTransform.Get();
  if (!ui) return;
  if (Traffic_Light_After* light = ui->m_trafficLight.Get()) light->m_textTransform = nullptr;
  ui->m_trafficLight = nullptr;
}

// ---- success, failure, progress, the finish ----

void PlayerCheck::ExerciseSuccess() {
  Play(ClipOf(&StoreAudio::m_Clip_HoanThanhBaiThi));
  if (ScoreManager* sm = ScoreManager::Instance())
    if (GameObject* win = sm->m_ObjWin.Get()) win->SetActive(true);
  if (VehicleController* v = m_carController.Get()) {
    v->handbrakeInput = 1;
    v->SetSpeed(0);
  }
  StopBody();
  if (SceneManger* scm = SceneManger::Instance()) scm->EnableFirework();
  if (ScoreManager* sm = ScoreManager::Instance()) EndRun(history::RunResult::Passed, sm->m_nowScore);
  AdvanceSelection();
  if (Text* t = m_textInforNext.Get()) {
    GameManager* gm = GameManager::Instance();
    if (gm) {
      std::string line = CourseText::NextExercise(gm->m_PathSelect, gm->m_isTruck);
      if (!line.empty()) t->SetText(line);
    }
  }
}

void PlayerCheck::ExerciseFailure() {
  Play(ClipOf(&StoreAudio::m_Clip_RaNgoaiBaiThi));
  NoteFailure(CourseText::RaNgoaiBaiThi);
  if (ScoreManager* sm = ScoreManager::Instance()) {
    EndRun(history::RunResult::Failed, sm->m_nowScore);
    if (GameObject* lose = sm->m_ObjLose.Get()) lose->SetActive(true);
    sm->SetFailMessage(CourseText::FailMessage(ShownExercise()));
  }
  if (VehicleController* v = m_carController.Get()) {
    v->handbrakeInput = 1;
    v->SetSpeed(0);
  }
  StopBody();
}

void PlayerCheck::AdvanceSelection() {
  GameManager* gm = GameManager::Instance();
  if (!gm) return;
  const char* key = gm->m_isTruck ? "case truck" : "case car";
  const int step = gm->m_isTruck && gm->m_PathSelect == 9 ? 2 : 1;
  if (gm->m_nowCase == m_numberNowCaseTest) {
    gm->m_nowCase += step;
    LoadData::SetKet(key, gm->m_nowCase);
  }
  gm->m_PathSelect += step;
  if (gm->m_PathSelect >= 12) {
    gm->m_nowCase = 12;
    LoadData::SetKet(key, 12);
    gm->m_PathSelect = 0;
    gm->m_SceneSelect = scene::NameOf(scene::Course(gm->m_isTruck, false));
  }
}

void PlayerCheck::Func_KetThucBaiThi() {
  MarkDone();
  TurnOffAllAudio();
  GameManager* gm = GameManager::Instance();
  if (gm) {
    const char* key = gm->m_isTruck ? "case truck" : "case car";
    if (LoadData::GetKey(key) <= 11 && gm->m_nowCase == m_numberNowCaseTest) {
      gm->m_nowCase += 1;
      LoadData::SetKet(key, gm->m_nowCase);
    }
    gm->m_PathSelect += 1;
    if (gm->m_PathSelect >= 12) {
      gm->m_nowCase = 12;
      LoadData::SetKet(key, 12);
      gm->m_PathSelect = 0;
      gm->m_SceneSelect = scene::NameOf(scene::Course(gm->m_isTruck, false));
    }
    if (Text* t = m_textInforNext.Get()) {
      std::string line = CourseText::NextExercise(gm->m_PathSelect, gm->m_isTruck);
      if (!line.empty()) t->SetText(line);
    }
  }
  ScoreManager* sm = ScoreManager::Instance();
  const int score = sm ? sm->m_nowScore : 0;
  // Below the pass mark the score keeper shows 0 from the next frame on.
  EndRun(score >= 80 ? history::RunResult::Passed : history::RunResult::Failed, score >= 80 ? score : 0);
  if (score >= 80) {
    if (SceneManger* scm = SceneManger::Instance()) scm->EnableFirework();
    if (Text* t = m_textScore.Get()) t->SetText(CourseText::ScoreLine(score));
    Play(ClipOf(&StoreAudio::m_Clip_HoanThanhBaiDoDare));
    Engine::Get().SetTimeScale(0);
    if (sm && sm->m_ObjWin) sm->m_ObjWin->SetActive(true);
    if (SceneManger* scm = SceneManger::Instance()) scm->EnableFirework();
  } else {
    Play(ClipOf(&StoreAudio::m_Clip_banDaThiTruot));
    Engine::Get().SetTimeScale(0);
    if (sm && sm->m_ObjLose) sm->m_ObjLose->SetActive(true);
  }
  ShowBanner();
}
