#include "scenes/DrivingControls.h"

#include <functional>
#include <vector>

#include "course/EventSeatBelt.h"
#include "course/HelpUiPlay.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/ui/Image.h"
#include "platform/vehicle/MobileControls.h"
#include "scenes/HelpPanel.h"
#include "scenes/OptionPanelUi.h"
#include "scenes/ui/Kit.h"
#include "shell/GameManager.h"
#include "shell/SceneManger.h"
#include "shell/SteeringWheelControl.h"

using namespace eng;
using namespace scenes::ui;

namespace scenes {

namespace {

Button* ButtonIn(GameObject* panel, const char* name) {
  if (!panel) return nullptr;
  Transform* t = panel->transform().Find(std::string("Box/Buttons/") + name);
  return t ? t->gameObject().GetComponent<Button>() : nullptr;
}

// The wheel at the lower left, under the mobile controls that take its steering.
void BuildWheel(MobileControls& controls) {
  controls.useSteeringWheel = true;
  Image* wheel = PictureBox(controls.transform(), "SteeringWheel", At(0, 0, 260, 260, 400, 400), "wheel");
  wheel->rectTransform()->pivot = {0.5f, 0.5f};  // turns about its centre
  wheel->raycastTarget = true;
  auto* control = controls.gameObject().AddComponent<SteeringWheelControl>();
  control->wheelImage = wheel;
}

// Starting this scene again replays the exercise being played now: a win has already moved the
// selection on to the next one.
std::function<void()> StartAgain(const DrivingHud& hud) {
  Ref<SceneManger> scm(hud.sceneManger);
  const int index = hud.buildIndex;
  GameManager* gm = GameManager::Instance();
  const int played = gm ? gm->m_PathSelect : 0;
  return [scm, index, played] {
    if (GameManager* g = GameManager::Instance()) g->m_PathSelect = played;
    if (SceneManger* s = scm.Get()) s->Func_Restart_Scene(index);
  };
}

// The result panels: start again, go on (after a win), back to the menu.
void WireResults(const DrivingHud& hud) {
  Ref<SceneManger> scm(hud.sceneManger);
  const int index = hud.buildIndex;
  for (GameObject* panel : {hud.win, hud.lose, hud.missedStart}) {
    if (!panel) continue;
    if (Button* again = ButtonIn(panel, "Btn_Restart")) again->onClick.AddListener(StartAgain(hud));
    if (Button* next = ButtonIn(panel, "Btn_Next")) next->onClick.AddListener(scm, &SceneManger::LoadScene, index);
    if (Button* menu = ButtonIn(panel, "Btn_Menu")) menu->onClick.AddListener(scm, &SceneManger::ChangeToMainScene);
  }
}

// The pause button next to the time display, and the panel it opens.
void BuildPause(const DrivingHud& hud) {
  Transform& c = hud.canvas->transform();
  Ref<SceneManger> scm(hud.sceneManger);
  GameObject* panel = Node(c, "PausePanel", Fill());
  const bool withHelp = hud.judged && hud.help;
  const int rows = 3 + (hud.judged ? 1 : 0) + (withHelp ? 1 : 0);
  Transform& b = *MakeModal(*panel, {700, 260.0f + 100.0f * float(rows)}, theme::kDialogModal).box;
  Label(b, "Title", At(0.5f, 1, 0, -30, 600, 90), "TẠM DỪNG", {56, theme::kText, TextAnchor::MiddleCenter, true});
  Ref<GameObject> self(panel);
  float y = -150;
  auto add = [&](const char* name, const char* icon, const char* label, Color face) {
    Button* btn = IconButton(b, name, At(0.5f, 1, 0, y, 520, 100), icon, label, {face, 36});
    y -= 118;
    return btn;
  };
  Button* resume = add("Btn_Resume", "ui_play", "TIẾP TỤC", theme::kGreen);
  resume->onClick.AddListener(scm, &SceneManger::PauseOrPlay, 1);
  resume->onClick.AddListener([self] {
    if (GameObject* p = self.Get()) p->SetActive(false);
  });
  if (hud.judged) add("Btn_Restart", "ui_restart", "THI LẠI", theme::kBlue)->onClick.AddListener(StartAgain(hud));
  if (withHelp) {
    // The help is read with the game still paused; closing it lets time run again.
    Button* help = add("Btn_Help", "ui_help", "HƯỚNG DẪN", theme::kBlue);
    help->onClick.AddListener([self] {
      if (GameObject* p = self.Get()) p->SetActive(false);
    });
    help->onClick.AddListener(scm, &SceneManger::Click_Button_Help);
  }
  add("Btn_Option", "ui_gear", "CÀI ĐẶT", theme::kNavyLight)
      ->onClick.AddListener(scm, &SceneManger::Click_Button_Option);
  add("Btn_Menu", "ui_home", "VỀ MENU", theme::kNavyLight)->onClick.AddListener(scm, &SceneManger::ChangeToMainScene);
  panel->SetActive(false);

  Button* pause = PanelButton(c, "Pause", At(0, 1, hud.pauseLeft, -15, 110, 110), theme::kNavyLight);
  PictureBox(pause->transform(), "Icon", At(0.5f, 0.5f, 0, 0, 60, 60), "ui_pause");
  // The same button (or Esc) goes on again when the game stands paused. Once a result panel is
  // up the test is over and time stays frozen under it.
  std::vector<Ref<GameObject>> results{hud.win, hud.lose, hud.missedStart};
  pause->onClick.AddListener([scm, self, results] {
    SceneManger* s = scm.Get();
    GameObject* p = self.Get();
    if (!s || !p) return;
    for (const Ref<GameObject>& r : results)
      if (GameObject* g = r.Get(); g && g->activeInHierarchy()) return;
    bool paused = p->activeSelf();
    // A game frozen by something else (the road test's start panel) is not paused, so that
    // going on from the pause panel cannot let its time run.
    if (!paused && Engine::Get().TimeScale() == 0) return;
    s->PauseOrPlay(paused ? 1 : 0);
    p->SetActive(!paused);
  });
  if (hud.buttons.mobile) {
    hud.buttons.mobile->pause = pause;
    hud.buttons.mobile->pauseKeyBlocked = &HelpUiPlay::AnyPageShown;
  }
  // Under the result panels, whose dim then covers them.
  for (GameObject* under : {hud.win, hud.lose, hud.missedStart})
    if (under && under->transform().parent() == &c) {
      int at = under->transform().GetSiblingIndex();
      if (at < panel->transform().GetSiblingIndex()) {
        pause->transform().SetSiblingIndex(at);
        panel->transform().SetSiblingIndex(at + 1);
      }
    }
}

// The seat belt: fastened through the scene controller, which marks the button; the display
// says so for two seconds.
void WireSeatBelt(const DrivingHud& hud) {
  Button* belt = hud.buttons.belt;
  if (!belt) return;
  Image* face = belt->gameObject().GetComponent<Image>();
  if (face) {
    face->sprite = Resources::LoadPicture("ui_plate_blue");
    face->color = Color::White();
    belt->colors.disabled = Color::White();  // fastened: the green plate in full colour
  }
  hud.sceneManger->m_spriteSeatBelt = Resources::LoadPicture("ui_plate_green");
  Ref<SceneManger> scm(hud.sceneManger);
  Ref<Image> image(face);
  Ref<GameObject> shown(hud.buttons.beltDisplay);
  belt->onClick.AddListener([scm, image, shown] {
    if (SceneManger* s = scm.Get()) s->Click_Button_SeatBelt(image);
    if (GameObject* d = shown.Get())
      if (auto* eb = d->GetComponent<EventSeatBelt>()) eb->Invoke(&EventSeatBelt::TurnOffBelt, 2.0f);
  });
}

// The engine button: a green plate whose lamp lights, with the words "MÁY ĐANG NỔ", once the engine
// runs; the scene may then disable it, and it keeps its full colour rather than look switched off.
void WireEngine(const DrivingHud& hud) {
  Button* engine = hud.buttons.engine;
  Image* face = engine ? engine->gameObject().GetComponent<Image>() : nullptr;
  if (!face) return;
  face->sprite = Resources::LoadPicture("ui_plate_engine");
  face->color = Color::White();
  engine->colors.disabled = Color::White();
  Ref<Image> image(face);
  Ref<Text> label(engine->GetComponentInChildren<Text>());
  Picture running = Resources::LoadPicture("ui_plate_engine_on");
  engine->onClick.AddListener([image, label, running] {
    if (Image* i = image.Get()) i->sprite = running;
    if (Text* t = label.Get()) t->SetText("MÁY ĐANG NỔ");
  });
}

}  // namespace

void AddDrivingControls(Engine& e, const DrivingHud& hud) {
  if (!hud.canvas || !hud.sceneManger) {
    Log("Driving scene: no interface or scene controller for the shell's controls");
    return;
  }
  SceneManger& scm = *hud.sceneManger;
  scm.m_optionCanvas = BuildOptionPanelTemplate(e);
  if (hud.judged && hud.help) scm.m_helpCanvas = BuildHelpTemplate(e, hud.truck);
  if (hud.buttons.mobile) BuildWheel(*hud.buttons.mobile);
  scm.m_seatBelt = hud.buttons.beltDisplay;
  if (Button* camera = hud.buttons.camera)
    camera->onClick.AddListener(Ref<SceneManger>(&scm), &SceneManger::ChangeCamera);
  BuildPause(hud);
  WireSeatBelt(hud);
  WireEngine(hud);
  WireResults(hud);
}

}  // namespace scenes
