#include "app/ShellCommands.h"

#include <cmath>
#include <cstdio>

#include "app/CoreCommands.h"
#include "app/Runner.h"
#include "app/Script.h"
#include "platform/core/EventLog.h"
#include "platform/input/Input.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/MobileControls.h"

using namespace eng;

namespace app {

namespace {

using Args = std::vector<std::string>;

std::string Hex(Color c) {
  auto b = [](float v) { return static_cast<int>(std::lround(Clamp01(v) * 255)); };
  char buf[16];
  std::snprintf(buf, sizeof buf, "#%02X%02X%02X%02X", b(c.r), b(c.g), b(c.b), b(c.a));
  return buf;
}

// What a player could see of one object: shown or not, its pictures, texts and controls.
bool Inspect(ScriptContext&, const Args& a, std::string& err) {
  if (!ExpectArgs(a, 1, 1, err)) return false;
  GameObject* go = FindNamedObject(a[1], err);
  if (!go) return false;
  EventLog::Line f;
  f["path"] = go->Path();
  f["active"] = go->activeInHierarchy();
  if (auto* rt = go->GetComponent<RectTransform>()) {
    Rect r = rt->CanvasRect();
    f["rect"] = {r.x, r.y, r.width, r.height};
    f["anchoredPosition"] = {rt->anchoredPosition.x, rt->anchoredPosition.y};
  } else {
    Vec3 p = go->transform().position();
    f["position"] = {p.x, p.y, p.z};
  }
  Vec3 e = go->transform().localEulerAngles();
  f["euler"] = {e.x, e.y, e.z};
  if (auto* img = go->GetComponent<Image>())
    f["image"] = {
        {"enabled", img->enabled()}, {"color", Hex(img->color)}, {"sprite", img->sprite ? img->sprite->name : ""}};
  if (auto* t = go->GetComponent<Text>()) f["text"] = {{"text", t->text()}, {"color", Hex(t->color)}};
  if (auto* b = go->GetComponent<Button>())
    f["button"] = {{"interactable", b->IsInteractable()}, {"enabled", b->enabled()}, {"tint", Hex(b->CurrentTint())}};
  if (auto* s = go->GetComponent<Slider>())
    f["slider"] = {{"value", s->value()}, {"interactable", s->IsInteractable()}};
  if (auto* in = go->GetComponent<InputField>()) f["field"] = {{"text", in->text()}, {"focused", in->IsFocused()}};
  if (auto* g = go->GetComponent<CanvasGroup>()) f["alpha"] = g->alpha;
  if (auto* m = go->GetComponent<MeshRenderer>()) f["material"] = m->material().name;
  if (auto* c = go->GetComponent<MobileControls>())
    f["controls"] = {{"steerInput", c->steerInput}, {"useSteeringWheel", c->useSteeringWheel}};
  if (auto* v = go->GetComponent<VehicleController>())
    f["vehicle"] = {{"speed", v->speed()},       {"forwardSpeed", v->forwardSpeed()},
                    {"gear", ToString(v->gear)}, {"engine", v->engineRunning()},
                    {"gas", v->throttleInput},   {"brake", v->brakeInput},
                    {"steer", v->steerInput},    {"handbrake", std::max(v->driverHandbrake, v->handbrakeInput)}};
  EventLog::Emit("inspect", std::move(f));
  return true;
}

// The device tilted so that its tilt sensor reads x (and optionally y, z) in g.
bool Tilt(ScriptContext&, const Args& a, std::string& err) {
  if (a.size() != 2 && a.size() != 4) return err = "usage: tilt <x> [<y> <z>]", false;
  double v[3] = {0, 0, -1};
  for (size_t i = 1; i < a.size(); ++i)
    if (!ParseDouble(a[i], v[i - 1])) return err = "'" + a[i] + "' is not a number", false;
  Input::SetAcceleration({float(v[0]), float(v[1]), float(v[2])}, true);
  return true;
}

}  // namespace

void RegisterShellCommands() {
  ScriptCommands::Add("inspect", "inspect <object path>", Inspect);
  ScriptCommands::Add("tilt", "tilt <x> [<y> <z>]", Tilt);
}

}  // namespace app
