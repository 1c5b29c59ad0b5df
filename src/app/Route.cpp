#include "app/Route.h"

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/resources/JsonValue.h"
#include "platform/resources/Resources.h"

namespace app {

using json = nlohmann::json;
using eng::ValueOr;

namespace {

bool ReadFileJson(const std::string& name, json& out) {
  auto path = eng::Resources::Find("routes", name + ".json");
  if (path.empty()) {
    eng::Log("autopilot: there is no route '" + name + "'");
    return false;
  }
  auto text = eng::Resources::ReadFile(path);
  out = text ? json::parse(*text, nullptr, false) : json();
  if (out.is_discarded() || !out.is_object()) {
    eng::Log("autopilot: route '" + name + "' is not a JSON object");
    return false;
  }
  return true;
}

// Applies a variant's changes to the steps (by id) of one vehicle's way.
void Apply(const json& variant, json& way) {
  auto forEachWithId = [&](const std::function<void(json&)>& fn) {
    for (auto& step : way["steps"]) {
      fn(step);
      if (step.contains("leg")) {
        fn(step["leg"]);
        for (auto& ev : step["leg"]["events"]) fn(ev);
      }
    }
  };
  if (auto s = variant.find("set"); s != variant.end() && s->is_object()) {
    forEachWithId([&](json& item) {
      if (!item.is_object() || !item.contains("id") || !item["id"].is_string()) return;
      auto change = s->find(item["id"].get<std::string>());
      if (change != s->end() && change->is_object())
        for (auto& [k, v] : change->items()) item[k] = v;
    });
  }
  if (auto d = variant.find("drop"); d != variant.end() && d->is_array()) {
    auto dropped = [&](const json& item) {
      if (!item.is_object() || !item.contains("id")) return false;
      for (auto& id : *d)
        if (id == item["id"]) return true;
      return false;
    };
    json steps = json::array();
    for (auto& step : way["steps"]) {
      if (dropped(step)) continue;
      if (step.contains("leg") && step["leg"].contains("events")) {
        json evs = json::array();
        for (auto& ev : step["leg"]["events"])
          if (!dropped(ev)) evs.push_back(ev);
        step["leg"]["events"] = evs;
      }
      steps.push_back(step);
    }
    way["steps"] = steps;
  }
  if (auto a = variant.find("add"); a != variant.end() && a->is_array()) {
    for (auto& add : *a) {
      for (auto& step : way["steps"])
        if (step.contains("leg") && ValueOr(step["leg"], "id", std::string()) == ValueOr(add, "leg", std::string()))
          step["leg"]["events"].push_back(ValueOr(add, "event", json::object()));
    }
  }
}

bool ResolveWay(const std::string& name, const std::string& vehicle, json& way, json& danger, int depth) {
  if (depth > 4) {
    eng::Log("autopilot: route '" + name + "' extends routes too deeply");
    return false;
  }
  json doc;
  if (!ReadFileJson(name, doc)) return false;
  if (auto base = doc.find("extends"); base != doc.end()) {
    if (!base->is_string() || !ResolveWay(base->get<std::string>(), vehicle, way, danger, depth + 1)) {
      eng::Log("autopilot: route '" + name + "' extends a route that cannot be used");
      return false;
    }
    Apply(doc, way);
  } else {
    auto w = doc.find(vehicle);
    if (w == doc.end() || !w->is_object() || !w->contains("steps") || !(*w)["steps"].is_array()) {
      eng::Log("autopilot: route '" + name + "' has no way for the " + vehicle);
      return false;
    }
    way = *w;
  }
  if (auto d = doc.find("danger"); d != doc.end() && d->is_object())
    for (auto& [k, v] : d->items()) danger[k] = v;
  return true;
}

bool ReadPoint(const json& j, eng::Vec2& out) {
  if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) return false;
  out = {j[0].get<float>(), j[1].get<float>()};
  return true;
}

}  // namespace

bool LoadRoute(const std::string& name, const std::string& vehicle, Route& out) {
  json way, danger = json::object();
  if (!ResolveWay(name, vehicle, way, danger, 0)) return false;
  out = Route{};
  out.name = name;
  out.danger.stop = ValueOr(danger, "stop", true);
  out.danger.hazard = ValueOr(danger, "hazard", true);
  out.danger.hazardOff = ValueOr(danger, "hazardOff", true);
  int index = 0;
  for (auto& s : way["steps"]) {
    ++index;
    if (!s.is_object()) continue;
    RouteStep step;
    step.id = ValueOr(s, "id", std::string());
    step.habit = ValueOr(s, "habit", std::string());
    if (s.contains("leg")) {
      const json& l = s["leg"];
      RouteLeg& leg = step.leg;
      leg.id = ValueOr(l, "id", "leg" + std::to_string(index));
      leg.reverse = ValueOr(l, "reverse", false);
      leg.speed = ValueOr(l, "speed", 15.0f);
      if (auto p = l.find("path"); p != l.end() && p->is_array())
        for (auto& q : *p) {
          eng::Vec2 v;
          if (ReadPoint(q, v)) leg.path.push_back(v);
        }
      if (leg.path.size() < 2) {
        eng::Log("autopilot: route '" + name + "' leg '" + leg.id + "' has no path of two points");
        return false;
      }
      if (auto evs = l.find("events"); evs != l.end() && evs->is_array()) {
        for (auto& e : *evs) {
          RouteEvent ev;
          ev.kind = ValueOr(e, "do", std::string());
          ev.id = ValueOr(e, "id", std::string());
          ev.habit = ValueOr(e, "habit", std::string());
          ev.light = ValueOr(e, "light", std::string());
          ev.mode = ValueOr(e, "mode", std::string());
          ev.sensor = ValueOr(e, "sensor", std::string());
          ev.hold = ValueOr(e, "hold", 0.0f);
          ev.shift = ValueOr(e, "shift", 0.0f);
          ev.need = ValueOr(e, "need", 0.0f);
          ev.slope = ValueOr(e, "slope", false);
          if (auto v = e.find("value"); v != e.end()) {
            if (v->is_string())
              ev.value = v->get<std::string>();
            else if (v->is_number())
              ev.number = v->get<float>();
          }
          if (!ReadPoint(ValueOr(e, "at", json()), ev.at)) {
            eng::Log("autopilot: route '" + name + "' leg '" + leg.id + "' has an event without a place");
            continue;
          }
          leg.events.push_back(ev);
        }
      }
    } else {
      step.action = ValueOr(s, "do", std::string());
      step.value = ValueOr(s, "value", std::string());
      step.seconds = ValueOr(s, "seconds", 0.0f);
      if (step.action.empty()) {
        eng::Log("autopilot: route '" + name + "' step " + std::to_string(index) + " is neither a leg nor an action");
        continue;
      }
    }
    out.steps.push_back(std::move(step));
  }
  return true;
}

}  // namespace app
