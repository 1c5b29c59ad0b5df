// The layers of the course scenes. Probes cast their rays against marker layers only, so the
// vehicle's own colliders (on the vehicle layer) are never found.
#pragma once

#include "platform/physics/Physics.h"

namespace CourseLayer {
constexpr int Default = 0;   ///< ground, slope and anything solid
constexpr int Vehicle = 8;   ///< the player's vehicle
constexpr int Marker = 9;    ///< what the front sensor reads: lines, boxes, stop zones, signals
constexpr int Wheel = 10;    ///< what the wheel sensors read: kerb lines, pavement, the wheel track
constexpr int Parking = 11;  ///< parking targets for the rear sensor
constexpr int Zone = 12;     ///< volumes the vehicle drives into: lights, wrong lane, completion, restart
constexpr int Lane = 13;     ///< the road test: bands along the kerbs that mark correctly directed lanes
}  // namespace CourseLayer
