// Routes of the autopilot, from content/routes/<name>.json: for each vehicle a list of steps
// (actions such as fastening the belt, and legs to drive). A leg is a path of the rear axle, in
// driving order, forward or reverse, with a speed and events along it: stops, course lights,
// indicator changes, new speeds, lateral offsets. A variant extends another route and sets, drops
// or adds events and steps by id.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace app {

struct RouteEvent {
  std::string kind;  ///< stop, light, indicator, hazard, speed, offset
  std::string id, habit, value, light, mode, sensor;
  eng::Vec2 at;        ///< x, z of where the sensor is when the event happens
  float hold = 0;      ///< stop: seconds standing
  float shift = 0;     ///< stop: metres past the point (a deliberate fault)
  float need = 0;      ///< light: seconds of green needed to go
  float number = 0;    ///< speed: km/h; offset: metres to the right of the path
  bool slope = false;  ///< stop: a hill start with the handbrake
};

struct RouteLeg {
  std::string id;
  bool reverse = false;
  float speed = 15;  ///< km/h
  std::vector<eng::Vec2> path;
  std::vector<RouteEvent> events;
};

struct RouteStep {
  std::string action;  ///< belt, engine, indicator, hazard, wait; empty for a leg
  std::string id, habit, value;
  float seconds = 0;
  RouteLeg leg;
  bool IsLeg() const { return action.empty(); }
};

/// How the driver answers the danger signal.
struct DangerHabit {
  bool stop = true;       ///< stops at once
  bool hazard = true;     ///< switches the hazard lights on once standing
  bool hazardOff = true;  ///< and off again before driving on
};

struct Route {
  std::string name;
  std::vector<RouteStep> steps;
  DangerHabit danger;
};

/// Loads the way of `vehicle` ("car" or "truck") through route `name`; false (with a log line
/// naming the route and what is wrong) when it is missing or malformed.
bool LoadRoute(const std::string& name, const std::string& vehicle, Route& out);

}  // namespace app
