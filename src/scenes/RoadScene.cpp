#include "scenes/RoadScene.h"

#include <algorithm>
#include <cmath>

#include "course/ClockHold.h"
#include "course/CourseLayers.h"
#include "history/TestRun.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ModelObject.h"
#include "platform/traffic/TrafficManager.h"
#include "platform/vehicle/MobileControls.h"
#include "road/CarInformation.h"
#include "road/CarTriggerEvent.h"
#include "road/DialogPopUp.h"
#include "road/DirectionPoint.h"
#include "road/MultipleLightSign.h"
#include "road/TrafficPlayerHook.h"
#include "road/TurnArrow.h"
#include "road/UI_View_RoadTest.h"
#include "scenes/CourseLayout.h"
#include "scenes/DrivingButtons.h"
#include "scenes/DrivingControls.h"
#include "scenes/Props.h"
#include "scenes/RoadLayout.h"
#include "scenes/RunScreens.h"
#include "scenes/VehicleBuilder.h"
#include "scenes/ui/Kit.h"
#include "shell/GameManager.h"
#include "shell/GameScenes.h"
#include "shell/SceneManger.h"

using namespace eng;

namespace scenes {

// ---------------------------------------------------------------------------------------------
// Index
//   signal heads and crossroads
//   the AI traffic: network, cars and pedestrians
//   the car's judge and probes
//   the HUD: score, distance, message box, start and result panels, controls
//   the scene
// ---------------------------------------------------------------------------------------------

namespace {

using namespace ui;
using scenes::props::Mat;
using scenes::props::Shape;

// ---- signal heads and crossroads ----

struct ArmInfo {
  const char* name;
  Vec3 out;  // from the middle of the crossroads along the arm
};
const ArmInfo kArms[] = {{"N", {0, 0, 1}}, {"E", {1, 0, 0}}, {"S", {0, 0, -1}}, {"W", {-1, 0, 0}}};

LightSignNow LightOf(const std::string& s) {
  if (s == "green") return LightSignNow::Green;
  if (s == "yellow") return LightSignNow::Yellow;
  return LightSignNow::Red;
}

// A head on a pole at the near right corner of the approach from `arm`, facing the traffic,
// with the approach's stop line below it and its repeater across the junction.
SingleLightSign* BuildHead(Engine& e, Transform& junction, const ArmInfo& arm, const RoadLayout::Signals& sig) {
  const float stopD = sig.stopLine;
  const float laneHalf = sig.laneHalf;
  const float side = sig.headSide;
  const float back = sig.headBack;
  const Vec3 toward = -arm.out;              // how the approaching traffic drives
  const Vec3 right{toward.z, 0, -toward.x};  // its right
  const Vec3 centre = junction.position();
  GameObject* head = e.CreateObject(std::string("Light") + arm.name, &junction);
  head->transform().SetPosition(centre + arm.out * back + right * side);
  head->transform().SetRotation(Quat::LookRotation(-toward));
  auto* sign = head->AddComponent<SingleLightSign>();
  Transform& t = head->transform();
  // The head of content/models/town.glb: lamps 300 mm across on a back board, lit ones glowing so
  // that they read from afar; without it a post stands in, and the lamps are not shown.
  StandIn post;
  post.centre = {0, 2.0f, 0};
  post.size = {0.3f, 4.0f, 0.3f};
  post.color = Color::FromBytes(60, 63, 68);
  auto lamp = [](GameObject& model, const char* name) -> MeshRenderer* {
    Transform* l = FindPart(model.transform(), name);
    MeshRenderer* r = l ? l->gameObject().GetComponent<MeshRenderer>() : nullptr;
    if (r) r->castShadows = false;
    return r;
  };
  GameObject* model = SpawnModel(e, "town", "Model", &t, "TrafficLight", post);
  sign->m_Renderer_Red = lamp(*model, "Red");
  sign->m_Renderer_Yellow = lamp(*model, "Yellow");
  sign->m_Renderer_Green = lamp(*model, "Green");
  // The head stands at the stop line, so a driver waiting there has it above the roof. A repeater
  // on the far side of the junction, on the same hand, shows the same light through the
  // windscreen, as at the town's real junctions.
  GameObject* far = e.CreateObject("Repeater", &t);
  far->transform().SetPosition(centre - arm.out * back + right * side);
  far->transform().SetRotation(t.rotation());
  GameObject* farModel = SpawnModel(e, "town", "Model", &far->transform(), "TrafficLight", post);
  sign->repeaters.push_back({lamp(*farModel, "Red"), lamp(*farModel, "Yellow"), lamp(*farModel, "Green")});
  // The stop line: a volume across the approach lane that the car's body enters.
  GameObject* line = e.CreateObject("StopLine", &t);
  line->SetTag("YellowLine");
  line->SetLayer(CourseLayer::Zone);
  line->transform().SetPosition(centre + arm.out * stopD + right * laneHalf + Vec3{0, 1.0f, 0});
  line->transform().SetRotation(Quat::LookRotation(toward));
  auto* box = line->AddComponent<BoxCollider>();
  box->isTrigger = true;
  box->size = {laneHalf * 2, 2.0f, 0.4f};
  MeshRenderer* paint = Shape(line->transform(), "Paint", MeshRenderer::Shape::Box, {0, -0.987f, 0},
                              {laneHalf * 2, 0.01f, 0.4f}, Mat("white", Color::FromBytes(242, 242, 242)));
  paint->castShadows = false;
  return sign;
}

struct Junction {
  Ref<MultipleLightSign> lights;
  Ref<SingleLightSign> heads[4];  // by kArms order
};

std::map<std::string, Junction> BuildJunctions(Engine& e, const RoadLayout& town, bool judged) {
  std::map<std::string, Junction> out;
  GameObject* root = e.CreateObject("Junctions");
  if (!town.hasJunctions) {
    Log("Road scene: the layout has no junctions");
    return out;
  }
  for (const RoadLayout::Junction& j : town.junctions) {
    GameObject* go = e.CreateObject(j.name, &root->transform());
    go->transform().SetPosition(j.pos);
    auto* multi = go->AddComponent<MultipleLightSign>();
    Junction& jn = out[j.name];
    jn.lights = multi;
    // A head and its stop line for every arm the junction has.
    for (int i = 0; i < 4; ++i)
      if (std::find(j.arms.begin(), j.arms.end(), kArms[i].name) != j.arms.end())
        jn.heads[i] = BuildHead(e, go->transform(), kArms[i], town.signals);
    // The first direction is north-south (the heads facing traffic from the south, then the
    // north), the second east-west.
    multi->m_DirectionLight_1.m_nowLightSign = LightOf(j.northSouth);
    multi->m_DirectionLight_1.m_LightSign_Back = jn.heads[2];
    multi->m_DirectionLight_1.m_LightSign_Forward = jn.heads[0];
    multi->m_DirectionLight_2.m_nowLightSign = LightOf(j.eastWest);
    multi->m_DirectionLight_2.m_LightSign_Back = jn.heads[3];
    multi->m_DirectionLight_2.m_LightSign_Forward = jn.heads[1];
    if (!judged) multi->SetEnabled(false);
  }
  return out;
}

// Each change-direction point learns the way the examiner names there.
void MarkDirections(const CourseLayout& layout, const RoadLayout& town) {
  GameObject* points = layout.Root("DirectionPoints");
  if (!points) return;
  for (const RoadLayout::Direction& d : town.directions) {
    Transform* point = points->transform().Find(d.point + "/Point");
    if (!point || (d.turn != "left" && d.turn != "right")) {
      Log("Road scene: the direction '" + d.point + "' (" + d.turn + ") names no point and way of the layout");
      continue;
    }
    point->gameObject().AddComponent<DirectionPoint>()->m_turn = d.turn == "left" ? TurnSide::Left : TurnSide::Right;
  }
}

int ArmIndex(const std::string& arm) {
  for (int i = 0; i < 4; ++i)
    if (arm == kArms[i].name) return i;
  return -1;
}

// ---- the AI traffic ----

// The kinds of road user in content/models/traffic.glb with their footprint (length, width) and
// their height, for the collider and the stand-in.
struct TrafficKind {
  const char* node;
  float length, width, height;
};
constexpr TrafficKind kSedan{"Sedan", 4.42f, 1.73f, 1.48f}, kHatchback{"Hatchback", 3.85f, 1.68f, 1.5f},
    kSuv{"Suv", 4.62f, 1.85f, 1.72f}, kMotorbike{"Motorbike", 1.9f, 0.7f, 1.8f};

// A model of the traffic with its materials `recolour` (by name) painted in the colours given.
void Recolour(GameObject& model, std::initializer_list<std::pair<const char*, Color>> recolour) {
  for (MeshRenderer* r : model.GetComponentsInChildren<MeshRenderer>(true))
    for (Material& m : r->materials)
      for (auto& [name, c] : recolour)
        if (m.name == name) m.color = c;
}

GameObject* VehicleTemplate(Engine& e, int k, const TrafficKind& kind, Color paint, Color shirt) {
  GameObject* go = e.CreateObject("AICarTemplate" + std::to_string(k));
  go->SetTag("Vehicle");
  go->SetLayer(CourseLayer::Vehicle);
  auto* rb = go->AddComponent<Rigidbody>();
  rb->isKinematic = true;
  rb->useGravity = false;
  rb->mass = kind.length > 3 ? 1200 : 200;
  auto* box = go->AddComponent<BoxCollider>();
  box->size = {kind.width, kind.height - 0.3f, kind.length};
  box->center = {0, 0.3f + (kind.height - 0.3f) / 2, 0};
  auto* ai = go->AddComponent<AIVehicle>();
  ai->length = kind.length;
  ai->width = kind.width;
  StandIn standIn;
  standIn.centre = {0, kind.height / 2, 0};
  standIn.size = {kind.width, kind.height, kind.length};
  standIn.color = paint;
  GameObject* model = SpawnModel(e, "traffic", "Model", &go->transform(), kind.node, standIn);
  Recolour(*model, {{"Paint", paint}, {"Shirt", shirt}});
  go->SetActive(false);
  return go;
}

GameObject* PedestrianTemplate(Engine& e, int k, Color shirt, Color trousers) {
  GameObject* go = e.CreateObject("PedestrianTemplate" + std::to_string(k));
  // A road user: a car that touches one has caused an accident.
  go->SetTag("Vehicle");
  go->SetLayer(CourseLayer::Vehicle);
  auto* box = go->AddComponent<BoxCollider>();  // a static trigger that follows the walker
  box->isTrigger = true;
  box->size = {0.6f, 1.8f, 0.5f};
  box->center = {0, 0.9f, 0};
  go->AddComponent<AIPedestrian>();
  StandIn standIn;
  standIn.centre = {0, 0.85f, 0};
  standIn.size = {0.45f, 1.7f, 0.3f};
  standIn.color = shirt;
  const std::string node = "Pedestrian" + std::to_string(k % 3 + 1);
  GameObject* model = SpawnModel(e, "traffic", "Model", &go->transform(), node, standIn);
  Recolour(*model, {{"Shirt", shirt}, {"Trousers", trousers}});
  go->SetActive(false);
  return go;
}

SignalMode ModeOf(const Ref<SingleLightSign>& head) {
  const SingleLightSign* h = head.Get();
  if (!h) return SignalMode::Go;
  switch (h->m_NowState_Sign()) {
    case LightSignNow::Green:
      return SignalMode::Go;
    case LightSignNow::Yellow:
      return SignalMode::Wait;
    default:
      return SignalMode::Stop;
  }
}

// How many AI cars or pedestrians the town holds: a setting of the build (`--set traffic.vehicles=32`).
int TrafficCount(const char* setting, int fallback) {
  constexpr int kMost = 128;  // more would not find room on the town's lanes
  const int n = Settings::GetInt(setting, fallback);
  if (n < 0 || n > kMost) {
    Log(std::string("Road scene: ") + setting + " " + std::to_string(n) + " is outside 0.." + std::to_string(kMost) +
        "; " + std::to_string(std::clamp(n, 0, kMost)) + " are used");
    return std::clamp(n, 0, kMost);
  }
  return n;
}

void BuildTraffic(Engine& e, const RoadLayout& town, const std::map<std::string, Junction>& junctions) {
  GameObject* go = e.CreateObject("Traffic");
  auto* m = go->AddComponent<TrafficManager>();
  go->AddComponent<TrafficPlayerHook>();
  m->maxVehicles = TrafficCount("traffic.vehicles", m->maxVehicles);
  m->maxPedestrians = TrafficCount("traffic.pedestrians", m->maxPedestrians);
  std::map<std::string, int> index;
  std::vector<std::pair<int, const RoadLayout::Lane*>> added;
  for (const RoadLayout::Lane& l : town.lanes) {
    if (l.points.size() < 2) {
      Log("Road scene: traffic lane '" + l.name + "' has fewer than two points");
      continue;
    }
    TrafficLane lane;
    lane.name = l.name;
    lane.points = l.points;
    lane.speedKmh = l.speed;
    lane.spawn = l.spawn;
    const int at = m->network.AddLane(std::move(lane));
    TrafficLane& made = m->network.lanes()[size_t(at)];
    if (!l.stopJunction.empty()) {
      auto j = junctions.find(l.stopJunction);
      const int arm = ArmIndex(l.stopApproach);
      if (j == junctions.end() || arm < 0) {
        Log("Road scene: traffic lane '" + made.name + "' stops at an unknown signal " + l.stopJunction +
            l.stopApproach);
      } else {
        made.stopStation = std::max(0.0f, made.length() - l.stopFromEnd);
        Ref<SingleLightSign> head = j->second.heads[arm];
        made.signal = [head] { return ModeOf(head); };
      }
    }
    index[made.name] = at;
    added.emplace_back(at, &l);
  }
  for (auto& [from, l] : added)
    for (const std::string& n : l->next) {
      auto it = index.find(n);
      if (it == index.end())
        Log("Road scene: traffic lane '" + l->name + "' goes on into the unknown '" + n + "'");
      else
        m->network.Connect(from, it->second);
    }
  for (const RoadLayout::Crossing& c : town.crossings) {
    TrafficCrossing crossing;
    crossing.name = c.name;
    crossing.a = c.a;
    crossing.b = c.b;
    auto j = junctions.find(c.junction);
    const int arm = ArmIndex(c.arm);
    if (j != junctions.end() && arm >= 0) {
      // Pedestrians start over an arm while its traffic has red and enough of the phase is left.
      Ref<SingleLightSign> head = j->second.heads[arm];
      Ref<MultipleLightSign> clock = j->second.lights;
      crossing.signal = [head, clock] {
        const SingleLightSign* h = head.Get();
        const MultipleLightSign* c = clock.Get();
        if (!h || h->m_NowState_Sign() != LightSignNow::Red) return SignalMode::Stop;
        return !c || c->m_timeNow > 8 ? SignalMode::Go : SignalMode::Stop;
      };
    }
    m->network.AddCrossing(std::move(crossing));
  }
  // Motorbikes with their riders are most of a Vietnamese street's traffic; the cars are of three
  // kinds. The manager takes the templates in turn.
  struct Kind {
    const TrafficKind& kind;
    Color paint, shirt;
  } kinds[] = {
      {kMotorbike, Color::FromBytes(190, 30, 36), Color::FromBytes(60, 110, 180)},
      {kSedan, Color::FromBytes(236, 236, 232), Color::White()},
      {kMotorbike, Color::FromBytes(30, 60, 150), Color::FromBytes(230, 230, 225)},
      {kHatchback, Color::FromBytes(175, 35, 40), Color::White()},
      {kMotorbike, Color::FromBytes(28, 28, 30), Color::FromBytes(200, 90, 40)},
      {kSuv, Color::FromBytes(160, 162, 166), Color::White()},
      {kMotorbike, Color::FromBytes(235, 235, 230), Color::FromBytes(40, 130, 90)},
      {kMotorbike, Color::FromBytes(40, 90, 170), Color::FromBytes(210, 60, 120)},
  };
  int k = 0;
  for (const Kind& v : kinds) m->vehicleTemplates.emplace_back(VehicleTemplate(e, k++, v.kind, v.paint, v.shirt));
  m->pedestrianTemplates.emplace_back(
      PedestrianTemplate(e, 0, Color::FromBytes(220, 70, 60), Color::FromBytes(40, 45, 70)));
  m->pedestrianTemplates.emplace_back(
      PedestrianTemplate(e, 1, Color::FromBytes(240, 240, 235), Color::FromBytes(30, 30, 35)));
  m->pedestrianTemplates.emplace_back(
      PedestrianTemplate(e, 2, Color::FromBytes(60, 140, 200), Color::FromBytes(90, 70, 50)));
}

// ---- the car's judge and probes ----

Transform* Point(Engine& e, const std::string& name, Transform& parent, Vec3 local) {
  GameObject* go = e.CreateObject(name, &parent);
  go->SetLayer(CourseLayer::Vehicle);
  go->transform().SetLocalPosition(local);
  return &go->transform();
}

// ---- the HUD ----

struct Hud {
  GameObject* canvas = nullptr;
  DrivingButtons buttons;
  UI_View_RoadTest* view = nullptr;
  GameObject* mirror = nullptr;
};

// The result boxes hold the run's fault sheet between their texts and their buttons.
constexpr Vec2 kResultBox{1500, 960};

// A result panel over the HUD, hidden until the test ends: the dim, the box and its buttons.
Transform& ResultPanel(Hud& h, GameObject*& panel, const std::string& name, const ModalLook& look) {
  panel = Node(h.canvas->transform(), name, Fill());
  Transform& box = *MakeModal(*panel, kResultBox, look).box;
  panel->SetActive(false);
  return box;
}

void ResultButtons(Transform& box) {
  ButtonRow(box, {{"Btn_Restart", "THI LẠI", theme::kHudBlue},
                  {"Btn_Review", "XEM LẠI", theme::kHudAmber},
                  {"Btn_Menu", "MENU", theme::kHudGrey}});
}

void SheetUnder(Transform& box, float top) {
  AddFaultSheet(box, At(0.5f, 0, 0, 150, 1380, kResultBox.y - 150 - top));
}

void BuildDisplay(Hud& h, std::initializer_list<const VehicleRig*> rigs) {
  Transform& c = h.canvas->transform();
  h.view = h.canvas->AddComponent<UI_View_RoadTest>();
  auto* dialog = h.canvas->AddComponent<DialogPopUp>();

  Transform& score = Panel(c, "ScorePanel", At(0, 1, 20, -15, 260, 110), theme::kHudPanel, 20)->transform();
  Label(score, "Caption", At(0.5f, 1, 0, -4, 240, 36), "ĐIỂM", {26, theme::kHudCaption});
  h.view->m_Text_Score =
      Label(score, "Score", At(0.5f, 0, 0, 6, 240, 64), "20", {52, Color::White(), TextAnchor::MiddleCenter, true});
  Transform& dist = Panel(c, "DistancePanel", At(0, 1, 290, -15, 300, 110), theme::kHudPanel, 20)->transform();
  Label(dist, "Caption", At(0.5f, 1, 0, -4, 280, 36), "QUÃNG ĐƯỜNG THI / 2 km", {24, theme::kHudCaption});
  h.view->m_Text_Distance = Label(dist, "Distance", At(0.5f, 0, 0, 6, 280, 64), "0.00 km",
                                  {46, Color::White(), TextAnchor::MiddleCenter, true});
  // The exam counts each metre driven twice; the panel says so rather than show a distance the
  // driver cannot have covered.
  Transform& note = Panel(dist, "Note", At(0.5f, 0, 0, -42, 300, 36), theme::kHudPanel, 12)->transform();
  Label(note, "Text", Fill(), "1 km lái = 2 km thi", {24, theme::kHudScore});

  // Between the mirror and the road ahead, so the lights stay in sight.
  Image* box = Panel(c, "MessageBox", At(0.5f, 1, 0, -172, 1180, 100), theme::kHudMessage, 24);
  Panel(box->transform(), "Accent", At(0, 0.5f, 4, 0, 12, 76), theme::kHudAmber, 6);
  Label(box->transform(), "Text", Fill(), "", {40, Color::White(), TextAnchor::MiddleCenter, true});
  box->gameObject().SetActive(false);
  dialog->m_Obj_Dialog = &box->gameObject();

  // The turn the examiner asked for, at the right clear of the road ahead and its lights, until the
  // junction where it is made; beside the right door mirror rather than over it.
  auto* turn = h.canvas->AddComponent<TurnArrow>();
  Image* arrow = Panel(c, "TurnArrow", At(1, 1, -340, -305, 420, 130), theme::kHudMessage, 24);
  turn->m_arrow = Panel(arrow->transform(), "Arrow", At(0, 0.5f, 30, 0, 100, 100), theme::kHudAmber);
  turn->m_text = Label(arrow->transform(), "Text", At(0, 0.5f, 140, 0, 260, 100), "",
                       {48, Color::White(), TextAnchor::MiddleCenter, true});
  turn->m_spriteLeft = Art("ui_turn_left");
  turn->m_spriteRight = Art("ui_turn_right");
  turn->m_panel = &arrow->gameObject();
  arrow->gameObject().SetActive(false);

  h.mirror = BuildMirrorSlots(c, rigs);
  h.mirror->SetActive(false);
}

void BuildPanels(Hud& h) {
  // The start information, made from this template when the test starts.
  GameObject* tpl = Node(h.canvas->transform(), "InforStartTemplate", Fill());
  Transform& tb = *MakeModal(*tpl, {1200, 720}, theme::kHudModal).box;
  Label(tb, "Title", At(0.5f, 1, 0, -25, 1100, 90), "THI ĐƯỜNG TRƯỜNG",
        {60, Color::White(), TextAnchor::MiddleCenter, true});
  Label(tb, "Text", At(0.5f, 0.5f, 0, 30, 1080, 400),
        "Bạn có 20 điểm, đạt từ 15 điểm trở lên là đỗ.\n"
        "Xe đang ở số N: nổ máy, thắt dây an toàn, chuyển số D, bật xi nhan trái rồi xuất phát. Đi đúng làn, không đè "
        "vạch, "
        "không quá 60 km/h, dừng trước vạch khi đèn đỏ và bật xi nhan khi rẽ.\n"
        "Khi giám khảo yêu cầu chuyển hướng, rẽ theo mũi tên ở ngã tư tiếp theo. Đủ 2 km thi (mỗi km lái "
        "tính 2 km), bật xi nhan phải, tấp sát lề, dừng xe và về số 0 (N).",
        {34});
  TextButton(tb, "Btn_Start", At(0.5f, 0, 0, 30, 320, 100), "BẮT ĐẦU",
             {theme::kHudGreen, 40, Color::White(), theme::kHudRadius});
  tpl->SetActive(false);
  h.view->m_Obj_Infor_Start = tpl;

  GameObject* win = nullptr;
  Transform& wb = ResultPanel(h, win, "Win", theme::kWinModal);
  Label(wb, "Title", At(0.5f, 1, 0, -30, 1300, 150), "", {56, Color::White(), TextAnchor::MiddleCenter, true});
  Label(wb, "Score", At(0.5f, 1, 0, -190, 1000, 110), "", {84, theme::kHudScore, TextAnchor::MiddleCenter, true});
  SheetUnder(wb, 320);
  ResultButtons(wb);
  h.view->m_Win_Panel = win;

  GameObject* lose = nullptr;
  Transform& lb = ResultPanel(h, lose, "Lose", theme::kLoseModal);
  Label(lb, "Title", At(0.5f, 1, 0, -30, 1300, 150), "", {56, Color::White(), TextAnchor::MiddleCenter, true});
  // The sheet leads with the fault that failed the test, so its message is read on the panel.
  SheetUnder(lb, 210);
  ResultButtons(lb);
  h.view->m_Lose_Panel = lose;
}

}  // namespace

// ---- the scene ----

void BuildRoadTown(Engine& e) {
  BuildCourseLayout(e, "road", false);
  BuildJunctions(e, ReadRoadLayout("road"), false);
}

void BuildRoadScene(Engine& e, const RoadSceneOptions& options) {
  GameObject* sun = e.CreateObject("Sun");
  sun->transform().SetEulerAngles({50, 140, 0});
  sun->AddComponent<eng::Light>();

  SceneManger* scm = e.CreateObject("SceneManger")->AddComponent<SceneManger>();

  CourseLayout layout = BuildCourseLayout(e, "road", false);
  const RoadLayout town = ReadRoadLayout("road");
  const auto junctions = BuildJunctions(e, town, options.judged);
  MarkDirections(layout, town);

  // The vehicle chosen in the garage: the truck's licence has its road test too.
  const GameManager* gm = GameManager::Instance();
  const bool truck = gm && gm->m_isTruck;
  const VehicleParams params = VehicleParams::Load(truck ? "truck" : "car");
  VehicleRig car = BuildVehicle(e, truck ? "Truck" : "Car", params, truck);
  if (GameObject* start = layout.Root("StartPoint"))
    car.root->transform().SetPositionAndRotation(start->transform().position(), start->transform().rotation());
  else
    Log("Road scene: the layout has no StartPoint; the car starts at the origin");
  VehicleController* vc = car.controller;
  scm->m_carController = vc;

  Hud h;
  h.canvas = MakeCanvas(e, "HUD");
  BuildDisplay(h, {&car});
  h.buttons = BuildDrivingButtons(h.canvas);
  BuildPanels(h);
  h.buttons.mobile->vehicle = vc;
  h.buttons.dashboard->vehicle = vc;

  if (options.judged) {
    Transform& t = car.root->transform();
    auto* info = car.root->AddComponent<CarInformation>();
    info->_carController = vc;
    info->_layerCheck = LayerBit(CourseLayer::Lane);
    const float range = 2.9f;
    info->_rangeCheck = range;
    // Probes from the car's middle to its right: straight across, a little back, a little ahead
    // (a lane anywhere within reach), and the pull-over probe 2 m ahead, whose sideways reach ends
    // 0.43 m beyond the vehicle's right side, so that only a vehicle close to the kerb finds it.
    const float kerbReach = params.width / 2 + 0.43f;
    const float kerbAcross = 2.0f * kerbReach / std::sqrt(range * range - kerbReach * kerbReach);
    info->_pointOriginCheck = Point(e, "ProbeOrigin", t, {0, 0.6f, 0});
    info->_pointDirectionCheck = Point(e, "ProbeSide", t, {1, 0.6f, 0});
    info->_pointDirectionCheck_back = Point(e, "ProbeSideBack", t, {1, 0.6f, -0.5f});
    info->_pointDirectionCheck_Forward = Point(e, "ProbeSideForward", t, {1, 0.6f, 0.5f});
    info->_pointDirectionRight = Point(e, "ProbeKerb", t, {kerbAcross, 0.6f, 2.0f});
    auto* events = car.root->AddComponent<CarTriggerEvent>();
    events->_carInfor = info;
    WheelColliderRef* wheels[] = {&events->_carWheel._wheel_Col_1, &events->_carWheel._wheel_Col_2,
                                  &events->_carWheel._wheel_Col_3, &events->_carWheel._wheel_Col_4};
    for (int i = 0; i < 4; ++i) *wheels[i] = {vc, i};

    GameObject* runObj = e.CreateObject("TestRun");
    auto* recorder = runObj->AddComponent<history::RunRecorder>();
    recorder->vehicle = vc;
    auto* run = runObj->AddComponent<history::TestRun>();
    run->recorder = recorder;
    run->clockHolds = &ClockHold::Holds;  // an ad over the road test
    run->test = history::RunTest::Road;
    run->vehicle = truck ? "truck" : "car";
    run->maxScore = CarInformation::Score_Total_Road_Test;
    run->passScore = CarInformation::Score_Success_Road_Test;
    TieResultsToRun(*run, *BuildJudgedMap(e), {h.view->m_Win_Panel.Get(), h.view->m_Lose_Panel.Get()});
  }
  if (options.traffic) BuildTraffic(e, town, junctions);

  // The chase view at the start; the camera button goes on to the high view, the top view, the
  // wheel view and the driver's.
  car.views[0]->SetActive(false);
  car.views[1]->SetActive(true);
  scm->m_camera1 = car.views[0];
  scm->m_camera2 = car.views[1];
  scm->m_camera3 = car.views[2];
  scm->m_camera4 = car.views[3];
  scm->m_camera5 = car.views[4];
  scm->_mirrorObj = h.mirror;
  if (Transform* m = car.views[0]->transform().Find("Mirror")) scm->m_mirrorCamera = &m->gameObject();

  // The engine button starts the engine once.
  Ref<VehicleController> vcRef = vc;
  Ref<Button> engineButton = h.buttons.engine;
  h.buttons.engine->onClick.AddListener([vcRef, engineButton] {
    if (VehicleController* v = vcRef.Get()) v->StartEngine();
    if (Button* b = engineButton.Get()) b->SetEnabled(false);
  });

  // The shell's part: steering wheel, pause panel, options, camera, seat belt, result buttons. The start
  // panel tells the road test's rules, so there is no help of the course's exercises here.
  DrivingHud shell;
  shell.canvas = h.canvas;
  shell.sceneManger = scm;
  shell.buttons = h.buttons;
  shell.win = h.view->m_Win_Panel.Get();
  shell.lose = h.view->m_Lose_Panel.Get();
  shell.buildIndex = scene::kRoadTest;
  shell.help = false;
  shell.pauseLeft = 605;  // beside the distance
  AddDrivingControls(e, shell);
  car.root->SetActive(true);
  if (layout.problems > 0)
    Log("Road scene: the layout had " + std::to_string(layout.problems) + " problem(s); see the lines above");
}

}  // namespace scenes
