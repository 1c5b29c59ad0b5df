#include "scenes/DrivingButtons.h"

#include <string>

#include "course/EventSeatBelt.h"
#include "course/IndicatorButton.h"
#include "platform/vehicle/MobileControls.h"
#include "platform/vehicle/Pedal.h"
#include "scenes/ui/Kit.h"

using namespace eng;
using namespace scenes::ui;

namespace scenes {

namespace {

// The HUD's buttons: squarer than the menu's, with white labels.
ButtonLook Hud(Color face, float textSize) {
  return {face, textSize, Color::White(), theme::kHudRadius};
}

Pedal* AddPedal(Transform& ctl, const std::string& name, const Place& p, const std::string& label, Color colour) {
  Image* face = Panel(ctl, name, p, colour, 22);
  Label(face->transform(), "Label", Fill(), label, {34, Color::White(), TextAnchor::MiddleCenter, true});
  return face->gameObject().AddComponent<Pedal>();
}

// A narrow bar along the pedal's inner edge that fills from the bottom as far as the pedal is
// pressed; it takes no touches, so the pedal under it still does.
RectTransform* AddPedalLevel(Pedal& pedal) {
  Image* track =
      Panel(pedal.transform(), "Level", Place{{0, 0}, {0, 1}, {0, 0.5f}, {10, 0}, {14, -24}}, theme::kHudPedalTrack, 6);
  track->raycastTarget = false;
  Image* level =
      Panel(track->transform(), "Fill", Place{{0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 0}}, theme::kHudPedalLevel, 6);
  level->raycastTarget = false;
  return level->rectTransform();
}

void BuildReadouts(Transform& ctl, Dashboard& dashboard) {
  Image* speed = Panel(ctl, "Speed", At(1, 0, -195, 375, 250, 70), theme::kHudPanel, 18);
  dashboard.speedText =
      Label(speed->transform(), "Text", Fill(), "0 km/h", {40, Color::White(), TextAnchor::MiddleCenter, true});
  Image* gear = Panel(ctl, "Gear", At(1, 0, -55, 375, 110, 70), theme::kHudPanel, 18);
  // A driven vehicle stands parked in N until the driver selects D or R.
  dashboard.gearText =
      Label(gear->transform(), "Text", Fill(), "N", {44, theme::kHudGear, TextAnchor::MiddleCenter, true});
}

void BuildGears(Transform& ctl, MobileControls& mobile) {
  Ref<MobileControls> mc(&mobile);
  const GearSelect gears[] = {GearSelect::R, GearSelect::N, GearSelect::D};
  const char* names[] = {"GearR", "GearN", "GearD"};
  const char* labels[] = {"R", "N", "D"};
  Ref<Button>* slots[] = {&mobile.gearR, &mobile.gearN, &mobile.gearD};
  for (int i = 0; i < 3; ++i) {
    Button* b =
        TextButton(ctl, names[i], At(1, 0, -515 + 100.0f * float(i), 255, 90, 90), labels[i], Hud(theme::kHudBlue, 40));
    b->onClick.AddListener(mc, &MobileControls::SelectGear, gears[i]);
    *slots[i] = b;
  }
}

void BuildIndicators(Transform& ctl, MobileControls& mobile) {
  struct Ind {
    const char* name;
    const char* label;
    IndicatorButton::Kind kind;
    float x;
    Color colour;
    Ref<Button>* slot;
  } inds[] = {{"IndicatorLeft", "<", IndicatorButton::Kind::Left, 510, theme::kHudAmber, &mobile.leftIndicator},
              {"Hazard", "!", IndicatorButton::Kind::Hazard, 630, theme::kHudRed, &mobile.hazard},
              {"IndicatorRight", ">", IndicatorButton::Kind::Right, 750, theme::kHudAmber, &mobile.rightIndicator}};
  for (auto& d : inds) {
    Button* b = TextButton(ctl, d.name, At(0, 0, d.x, 220, 100, 100), d.label, Hud(d.colour, 56));
    auto* ib = b->gameObject().AddComponent<IndicatorButton>();
    ib->kind = d.kind;
    ib->controls = &mobile;
    b->onClick.AddListener(Ref<IndicatorButton>(ib), &IndicatorButton::Click);
    *d.slot = b;
  }
}

GameObject* BuildBeltDisplay(Transform& canvas) {
  Image* belt = Panel(canvas, "SeatBeltDisplay", At(0.5f, 0.5f, 0, 120, 620, 110), theme::kHudBelt, 24);
  Label(belt->transform(), "Text", Fill(), "Đã thắt dây an toàn", {40, Color::White(), TextAnchor::MiddleCenter, true});
  belt->gameObject().AddComponent<EventSeatBelt>();
  belt->gameObject().SetActive(false);
  return &belt->gameObject();
}

}  // namespace

DrivingButtons BuildDrivingButtons(GameObject* canvas) {
  DrivingButtons out;
  Transform& c = canvas->transform();
  out.beltDisplay = BuildBeltDisplay(c);
  GameObject* ctl = Node(c, "Controls", Fill());
  Transform& t = ctl->transform();
  out.mobile = ctl->AddComponent<MobileControls>();
  out.dashboard = ctl->AddComponent<Dashboard>();
  MobileControls& m = *out.mobile;

  m.gasPedal = AddPedal(t, "Gas", At(1, 0, -25, 50, 170, 300), "GA", theme::kHudGreen);
  m.brakePedal = AddPedal(t, "Brake", At(1, 0, -215, 50, 190, 200), "PHANH", theme::kHudRed);
  out.dashboard->gasLevel = AddPedalLevel(*m.gasPedal);
  out.dashboard->brakeLevel = AddPedalLevel(*m.brakePedal);
  Pedal* hand = AddPedal(t, "Handbrake", At(1, 0, -425, 50, 170, 120), "PHANH TAY", theme::kHudGrey);
  hand->riseTime = 0;  // a lever: on or off at once
  m.handbrake = hand;
  BuildReadouts(t, *out.dashboard);
  BuildGears(t, m);
  BuildIndicators(t, m);

  out.engine = TextButton(t, "Engine", At(0, 0, 480, 50, 200, 120), "NỔ MÁY", Hud(theme::kHudGreen, 34));
  out.belt = TextButton(t, "SeatBelt", At(0, 0, 700, 50, 200, 120), "DÂY AN TOÀN", Hud(theme::kHudBlue, 28));
  out.camera = TextButton(c, "Camera", At(1, 1, -35, -190, 150, 80), "CAMERA", Hud(theme::kHudGrey, 26));
  m.engine = out.engine;
  m.seatBelt = out.belt;
  m.camera = out.camera;
  return out;
}

}  // namespace scenes
