#include "scenes/CourseScene.h"

#include "course/CarState.h"
#include "course/ClockHold.h"
#include "course/CourseText.h"
#include "course/ErrorText.h"
#include "course/HelpEventWhenPlayFirst.h"
#include "course/HelpUiPlay.h"
#include "course/InfoText.h"
#include "course/InstructionPanel.h"
#include "course/LightUIController.h"
#include "course/PlayerCheck.h"
#include "course/ScoreManager.h"
#include "course/StartOnScenePlay.h"
#include "course/TimeController.h"
#include "history/TestRun.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Light.h"
#include "platform/resources/Resources.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/vehicle/MobileControls.h"
#include "scenes/CourseJudge.h"
#include "scenes/CourseLayout.h"
#include "scenes/DrivingButtons.h"
#include "scenes/DrivingControls.h"
#include "scenes/ExercisePage.h"
#include "scenes/ExerciseTexts.h"
#include "scenes/RunScreens.h"
#include "scenes/VehicleBuilder.h"
#include "scenes/ui/Kit.h"
#include "shell/GameConfig.h"
#include "shell/GameManager.h"
#include "shell/GameScenes.h"
#include "shell/SceneManger.h"

using namespace eng;

namespace scenes {

// ---------------------------------------------------------------------------------------------
// Index
//   the driver's display: score, countdown, light, speed, messages
//   panels: start help, help screens, result panels
//   the scene: course, vehicles, judges, wiring
// ---------------------------------------------------------------------------------------------

namespace {

using namespace ui;

struct Hud {
  GameObject* canvas = nullptr;
  DrivingButtons buttons;
  Text* score = nullptr;
  Text* scoreTime = nullptr;
  Text* countdown = nullptr;
  LightUIController* light = nullptr;
  Text* errorText = nullptr;
  GameObject* mirror = nullptr;
  GameObject* startHelp = nullptr;
  Text* startHelpText = nullptr;
  GameObject* helpTemplate = nullptr;
  GameObject* win = nullptr;
  GameObject* lose = nullptr;
  GameObject* missedStart = nullptr;
  Text* winScore = nullptr;
  Text* winNext = nullptr;
};

// ---- the driver's display ----

void BuildDisplay(Hud& h, std::initializer_list<const VehicleRig*> rigs) {
  Transform& c = h.canvas->transform();
  Transform& score = Panel(c, "ScorePanel", At(0, 1, 20, -15, 260, 110), theme::kHudPanel, 20)->transform();
  Label(score, "Caption", At(0.5f, 1, 0, -4, 240, 36), "ĐIỂM", {26, theme::kHudCaption});
  h.score =
      Label(score, "Score", At(0.5f, 0, 0, 6, 240, 64), "100", {52, Color::White(), TextAnchor::MiddleCenter, true});
  h.scoreTime = Label(score, "OwnTime", At(0.5f, 0, 0, -35, 240, 30), "", {22});
  h.scoreTime->gameObject().SetActive(false);

  Transform& time = Panel(c, "TimePanel", At(0, 1, 300, -15, 240, 110), theme::kHudPanel, 20)->transform();
  h.countdown = Label(time, "Countdown", Fill(), "", {50, Color::White(), TextAnchor::MiddleCenter, true});

  GameObject* lightBox = Node(c, "LightIndicator", At(1, 1, -40, -40, 140, 140));
  h.light = lightBox->AddComponent<LightUIController>();
  Image* lamp = Panel(lightBox->transform(), "Lamp", At(0.5f, 0.5f, 0, 0, 130, 130), Color::Red(), 65);
  Label(lamp->transform(), "Seconds", Fill(), "", {56, Color::White(), TextAnchor::MiddleCenter, true});
  lamp->gameObject().SetActive(false);

  Image* err = Panel(c, "ErrorPanel", At(0.5f, 1, 0, -135, 1100, 110), theme::kHudFault, 24);
  err->gameObject().AddComponent<ErrorText>();
  h.errorText = Label(err->transform(), "Text", Fill(), "", {44, Color::White(), TextAnchor::MiddleCenter, true});
  err->gameObject().SetActive(false);

  Image* info = Panel(c, "InfoPanel", At(0.5f, 1, 0, -265, 900, 90), theme::kHudPanel, 24);
  info->gameObject().AddComponent<InfoText>()->m_text = Label(info->transform(), "Text", Fill(), "", {36});
  info->gameObject().SetActive(false);

  h.mirror = BuildMirrorSlots(c, rigs);
}

// ---- panels ----

// A result panel over the HUD, hidden until the test ends: the dim and the box, whose texts come
// first (the judge finds the fail message by its place) and then the row of buttons.
Transform& ResultPanel(Hud& h, GameObject*& panel, const std::string& name, const ModalLook& look, Vec2 size) {
  panel = Node(h.canvas->transform(), name, Fill());
  Transform& box = *MakeModal(*panel, size, look).box;
  panel->SetActive(false);
  return box;
}

void ResultButtons(Transform& box, bool next) {
  std::vector<RowButton> row{{"Btn_Restart", "THI LẠI", theme::kHudBlue}};
  if (next) row.push_back({"Btn_Next", "TIẾP TỤC", theme::kHudGreen});
  row.push_back({"Btn_Review", "XEM LẠI", theme::kHudAmber});
  row.push_back({"Btn_Menu", "MENU", theme::kHudGrey});
  ButtonRow(box, row);
}

// The exercise whose help the first play of this scene shows: the chosen one in a single-exercise
// scene, page 12 (the whole course) otherwise.
int FirstPlayPage(bool single) {
  const GameManager* gm = GameManager::Instance();
  const int n = gm ? gm->m_PathSelect : 1;
  if (!single) return 12;
  return n >= 1 && n <= 11 ? n : 1;
}

// The result boxes hold the run's fault sheet between their texts and their buttons.
constexpr Vec2 kResultBox{1500, 960};

void SheetUnder(Transform& box, float top) {
  AddFaultSheet(box, At(0.5f, 0, 0, 150, 1380, kResultBox.y - 150 - top));
}

void BuildPanels(Hud& h, bool truck, bool single) {
  Transform& c = h.canvas->transform();
  // The instruction panel: exercise 1's at the start, the next ones' as the car reaches them.
  Image* help = Panel(c, "StartHelp", At(0, 0.5f, 30, 60, 600, 320), theme::kHudPanel, 24);
  // Clear of the close button at the top right.
  h.startHelpText = Label(help->transform(), "Text", At(0.5f, 0.5f, -26, 0, 510, 280), kExerciseInstructions[1], {30});
  Button* close = TextButton(help->transform(), "Btn_Close", At(1, 1, -8, -8, 56, 56), "X",
                             {theme::kHudRed, 30, Color::White(), theme::kHudRadius});
  Ref<GameObject> helpRef = &help->gameObject();
  close->onClick.AddListener([helpRef] {
    if (GameObject* g = helpRef.Get()) g->SetActive(false);
  });
  h.startHelp = &help->gameObject();

  // First-play help: the page of the exercise played, made from this template the first time.
  GameObject* tpl = Node(c, "HelpTemplate", Fill());
  auto* pager = tpl->AddComponent<HelpUiPlay>();
  GameObject* pages = Node(tpl->transform(), "Pages", Fill());
  pager->m_Helpanel = &pages->transform();
  GameObject* page = Node(pages->transform(), "Page0", Fill());
  Transform& box = *MakeModal(*page, {1500, 860}, theme::kHudModal).box;
  GameObject* area = Node(box, "Page", At(0.5f, 1, 0, -40, 1400, 640));
  BuildExercisePage(area->transform(), "Exercise", FirstPlayPage(single), truck);
  Button* next = TextButton(box, "Btn_Next", At(0.5f, 0, 0, 32, 300, 96), "BẮT ĐẦU",
                            {theme::kHudGreen, 34, Color::White(), theme::kHudRadius});
  next->onClick.AddListener(Ref<HelpUiPlay>(pager), &HelpUiPlay::ClickButton);
  tpl->SetActive(false);
  h.helpTemplate = tpl;

  // Results.
  Transform& wb = ResultPanel(h, h.win, "Win", theme::kWinModal, kResultBox);
  Label(wb, "Title", At(0.5f, 1, 0, -30, 1300, 100), "HOÀN THÀNH",
        {64, Color::White(), TextAnchor::MiddleCenter, true});
  h.winScore =
      Label(wb, "ScoreLine", At(0.5f, 1, 0, -120, 1300, 80), "", {50, Color::White(), TextAnchor::MiddleCenter, true});
  h.winNext = Label(wb, "NextLine", At(0.5f, 1, 0, -205, 1300, 60), "", {36});
  SheetUnder(wb, 280);
  ResultButtons(wb, true);

  Transform& lb = ResultPanel(h, h.lose, "Lose", theme::kLoseModal, kResultBox);
  Label(lb, "Title", At(0.5f, 1, 0, -30, 1300, 100), "CHƯA ĐẠT", {64, Color::White(), TextAnchor::MiddleCenter, true});
  Panel(lb, "Icon", At(0.5f, 1, 0, -131, 90, 8), Color::White());
  Panel(lb, "Line", At(0.5f, 1, 0, -298, 1300, 4), theme::kHudRule);
  Label(lb, "Message", At(0.5f, 1, 0, -150, 1300, 130), "", {40, Color::White(), TextAnchor::MiddleCenter, true});
  SheetUnder(lb, 320);
  ResultButtons(lb, false);

  Transform& mb = ResultPanel(h, h.missedStart, "MissedStart", theme::kLoseModal, kResultBox);
  Label(mb, "Title", At(0.5f, 1, 0, -30, 1300, 100), "QUÁ THỜI GIAN XUẤT PHÁT",
        {54, Color::White(), TextAnchor::MiddleCenter, true});
  Label(mb, "Message", At(0.5f, 1, 0, -125, 1300, 100), CourseText::KhongXuatPhat, {38});
  SheetUnder(mb, 240);
  ResultButtons(mb, false);
}

GameObject* Required(const CourseLayout& layout, const std::string& name) {
  GameObject* go = layout.Root(name);
  if (!go) Log("Course scene: the layout has no '" + name + "'; what needs it is left out");
  return go;
}

}  // namespace

// ---- the scene ----

void BuildCourseScene(Engine& e, bool truck, bool single, bool judged) {
  GameObject* sun = e.CreateObject("Sun");
  sun->transform().SetEulerAngles({52, 35, 0});
  sun->AddComponent<eng::Light>();

  SceneManger* scm = e.CreateObject("SceneManger")->AddComponent<SceneManger>();
  GameConfig* config = e.CreateObject("GameConfig")->AddComponent<GameConfig>();
  config->sceneManger = scm;

  CourseLayout layout = BuildCourseLayout(e, "course", truck);

  // Both vehicles are in every course scene; the game's choice shows one of them.
  VehicleRig car = BuildVehicle(e, "Car", VehicleParams::Load("car"), false);
  VehicleRig lorry = BuildVehicle(e, "Truck", VehicleParams::Load("truck"), true);

  // Both stand at the course's start with their fronts over its first announcement.
  if (GameObject* points = layout.Root("StartPoints"); points && points->transform().childCount() > 0) {
    Transform* first = points->transform().GetChild(0);
    const VehicleRig& own = truck ? lorry : car;
    const Vec3 front = first->position() + first->forward() * (own.controller->params.length * 0.5f);
    for (VehicleRig* rig : {&car, &lorry})
      rig->root->transform().SetPositionAndRotation(front - first->forward() * (rig->controller->params.length * 0.5f),
                                                    first->rotation());
  }

  // A test judges both; free driving carries no judge and no sensors.
  PlayerCheck* checks[2] = {};
  if (judged) {
    checks[0] = AddCourseJudge(car, car.controller->params);
    checks[1] = AddCourseJudge(lorry, lorry.controller->params);
  }

  Hud h;
  h.canvas = ui::MakeCanvas(e, "HUD");
  BuildDisplay(h, {&car, &lorry});
  h.buttons = BuildDrivingButtons(h.canvas);
  BuildPanels(h, truck, single);
  if (!judged)
    for (const char* shown : {"ScorePanel", "TimePanel", "StartHelp"})
      if (Transform* t = h.canvas->transform().Find(shown)) t->gameObject().SetActive(false);

  // Judges and state.
  CarState* state = nullptr;
  if (judged) {
    GameObject* stateObj = e.CreateObject("CarState");
    state = stateObj->AddComponent<CarState>();
    auto* loseSound = stateObj->AddComponent<AudioSource>();
    state->m_ObjectLose = h.missedStart;
    state->m_audioSource = loseSound;
    state->m_clipLose = Resources::LoadClip("banDaThiTruot");
    auto* score = e.CreateObject("ScoreManager")->AddComponent<ScoreManager>();
    score->m_nowScoreText = h.score;
    score->m_nowTimeText = h.scoreTime;
    score->m_ObjLose = h.lose;
    score->m_ObjWin = h.win;
    auto* timer = e.CreateObject("TimeController")->AddComponent<TimeController>();
    timer->m_textScore = h.countdown;
    timer->startTime = single ? 300.0f : 900.0f;
    h.countdown->SetText(TimeController::Format(timer->startTime));
  }

  // The run's record: its faults, its end and the recording of the drive; the result panels show
  // its faults and open its judged map.
  history::RunRecorder* recorder = nullptr;
  if (judged) {
    GameObject* runObj = e.CreateObject("TestRun");
    recorder = runObj->AddComponent<history::RunRecorder>();
    auto* run = runObj->AddComponent<history::TestRun>();
    TieResultsToRun(*run, *BuildJudgedMap(e), {h.win, h.lose, h.missedStart});
    run->recorder = recorder;
    run->clockHolds = &ClockHold::Holds;
    run->vehicle = truck ? "truck" : "car";
    if (single) {
      const GameManager* gm = GameManager::Instance();
      run->test = history::RunTest::Exercise;
      run->exercise = ShownExerciseNumber(gm ? gm->m_PathSelect : 0, truck);
    }
  }

  for (PlayerCheck* pc : checks) {
    if (!pc) continue;
    pc->m_trangThaiXe = state;
    pc->m_LightTransform = h.light;
    pc->inputs = h.buttons.dashboard;
    pc->m_textScore = h.winScore;
    pc->m_textInforNext = h.winNext;
    pc->m_ErrorText = h.errorText;
    pc->m_pointCheckFront->m_helpArrowTransform =
        layout.Root("CaseObjects") && layout.Root("CaseObjects")->transform().Find("HelpArrows")
            ? layout.Root("CaseObjects")->transform().Find("HelpArrows")
            : nullptr;
    pc->m_pointCheckFront->m_isHasArrow = true;
  }

  // The scene's start: paint, placement for a single exercise.
  auto* start = e.CreateObject("StartOnScenePlay")->AddComponent<StartOnScenePlay>();
  start->m_carbodyMater = CarPaints();
  start->m_isTruck = truck;
  start->carState = state;
  start->m_helpPanel = h.startHelp;
  if (GameObject* g = Required(layout, "StartPoints")) start->m_parentPoint = &g->transform();
  if (GameObject* g = Required(layout, "CaseObjects")) start->m_parentCase = &g->transform();
  if (GameObject* g = Required(layout, "CompleteZones")) start->m_parentCaseCompelte = &g->transform();

  if (judged) {
    auto* firstHelp = e.CreateObject("HelpFirstPlay")->AddComponent<HelpEventWhenPlayFirst>();
    firstHelp->m_helpCanvas = h.helpTemplate;
    auto* instructions = h.canvas->AddComponent<InstructionPanel>();  // runs while the panel is hidden
    instructions->m_panel = h.startHelp;
    instructions->m_text = h.startHelpText;
    for (int k = 2; k < int(kExerciseInstructions.size()); ++k)
      instructions->m_instructions[k] = kExerciseInstructions[size_t(k)];
  }

  // The scene controller and the vehicle set-up.
  scm->_mirrorObj = h.mirror;
  config->m_car = car.root;
  config->m_truck = lorry.root;
  config->m_button_StartEngine = h.buttons.engine;
  config->m_camera1_car = car.views[0];
  config->m_camera2_car = car.views[1];
  config->m_camera3_car = car.views[2];
  config->m_camera1_truck = lorry.views[0];
  config->m_camera2_truck = lorry.views[1];
  config->m_camera3_truck = lorry.views[2];
  config->m_camera4_car = car.views[3];
  config->m_camera5_car = car.views[4];
  config->m_camera4_truck = lorry.views[3];
  config->m_camera5_truck = lorry.views[4];
  Ref<MobileControls> controls = h.buttons.mobile;
  Ref<Dashboard> dash = h.buttons.dashboard;
  Ref<CarState> stateRef = state;
  Ref<StartOnScenePlay> startRef = start;
  Ref<Transform> carBody = car.body, truckBody = lorry.body;
  Ref<history::RunRecorder> recorderRef = recorder;
  config->onVehicleChosen.AddListener([=](GameObject* vehicle) {
    auto* v = vehicle->GetComponent<VehicleController>();
    if (controls) controls->vehicle = v;
    if (history::RunRecorder* r = recorderRef.Get()) r->vehicle = v;
    if (dash) dash->vehicle = v;
    if (CarState* cs = stateRef.Get()) cs->m_carController = v;
    if (StartOnScenePlay* s = startRef.Get()) {
      s->m_CarPlayer = vehicle->name() == "Truck" ? truckBody : carBody;
      s->playerCheck = vehicle->GetComponent<PlayerCheck>();
    }
  });

  // The engine button, bound to the vehicle state.
  Ref<Image> engineImage = h.buttons.engine->gameObject().GetComponent<Image>();
  h.buttons.engine->onClick.AddListener([stateRef, engineImage] {
    if (CarState* cs = stateRef.Get()) cs->SetStartEngine(engineImage.Get());
  });

  // The shell's part: steering wheel, pause panel, help and options, camera, seat belt, result buttons.
  DrivingHud shell;
  shell.canvas = h.canvas;
  shell.sceneManger = scm;
  shell.buttons = h.buttons;
  shell.win = h.win;
  shell.lose = h.lose;
  shell.missedStart = h.missedStart;
  shell.buildIndex = judged ? scene::Course(truck, single) : scene::kFreeDrive;
  shell.truck = truck;
  shell.judged = judged;
  if (!judged) shell.pauseLeft = 20;  // in the corner when driving freely
  AddDrivingControls(e, shell);
  if (layout.problems > 0)
    Log("Course scene: the layout had " + std::to_string(layout.problems) + " problem(s); see the lines above");
}

}  // namespace scenes
