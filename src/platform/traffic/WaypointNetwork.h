// The AI traffic's map: one-way lanes of waypoints that vehicles follow (each lane's end leads
// into one of its next lanes), stop points where a lane's signal may hold vehicles, and crossings
// that pedestrians walk over when their signal lets them.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace eng {

/// What a signal at a node of the network tells traffic: drive on, wait (stop if you can), stop.
enum class SignalMode : int32_t { Go = 0, Wait = 1, Stop = 2 };

struct TrafficLane {
  std::string name;
  std::vector<Vec3> points;  ///< the lane's middle line, in driving order
  std::vector<int> next;     ///< lanes that go on from its end
  float speedKmh = 40;
  bool spawn = true;                   ///< vehicles may be placed on it at the start
  float stopStation = -1;              ///< metres along the lane of its stop point; negative: none
  std::function<SignalMode()> signal;  ///< the stop point's signal (none: always go)
  std::vector<float> stations;         ///< metres along the lane of each point (filled by the network)
  float length() const { return stations.empty() ? 0 : stations.back(); }
};

struct TrafficCrossing {
  std::string name;
  Vec3 a, b;                           ///< the two kerb ends
  std::function<SignalMode()> signal;  ///< Go lets pedestrians start across
};

class WaypointNetwork {
 public:
  /// Adds a lane (its stations are measured here); returns its index.
  int AddLane(TrafficLane lane);
  /// Vehicles at the end of `from` may go on into `to`.
  void Connect(int from, int to);
  int AddCrossing(TrafficCrossing crossing);

  const std::vector<TrafficLane>& lanes() const { return lanes_; }
  std::vector<TrafficLane>& lanes() { return lanes_; }
  const std::vector<TrafficCrossing>& crossings() const { return crossings_; }
  int FindLane(const std::string& name) const;

  /// The point at `station` metres along a lane (clamped to its ends) and the direction there.
  Vec3 PointAt(int lane, float station, Vec3* direction = nullptr) const;
  /// Lanes that lead nowhere or to a lane that does not exist, as a list of names (empty: sound).
  std::vector<std::string> DeadEnds() const;

 private:
  std::vector<TrafficLane> lanes_;
  std::vector<TrafficCrossing> crossings_;
};

}  // namespace eng
