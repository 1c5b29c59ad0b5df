#include "platform/traffic/WaypointNetwork.h"

#include <algorithm>

namespace eng {

int WaypointNetwork::AddLane(TrafficLane lane) {
  lane.stations.assign(lane.points.size(), 0);
  for (size_t i = 1; i < lane.points.size(); ++i)
    lane.stations[i] = lane.stations[i - 1] + Vec3::Distance(lane.points[i - 1], lane.points[i]);
  lanes_.push_back(std::move(lane));
  return int(lanes_.size()) - 1;
}

void WaypointNetwork::Connect(int from, int to) {
  if (from >= 0 && size_t(from) < lanes_.size()) lanes_[size_t(from)].next.push_back(to);
}

int WaypointNetwork::AddCrossing(TrafficCrossing crossing) {
  crossings_.push_back(std::move(crossing));
  return int(crossings_.size()) - 1;
}

int WaypointNetwork::FindLane(const std::string& name) const {
  for (size_t i = 0; i < lanes_.size(); ++i)
    if (lanes_[i].name == name) return int(i);
  return -1;
}

Vec3 WaypointNetwork::PointAt(int lane, float station, Vec3* direction) const {
  if (lane < 0 || size_t(lane) >= lanes_.size() || lanes_[size_t(lane)].points.empty()) {
    if (direction) *direction = Vec3::Forward();
    return {};
  }
  const TrafficLane& l = lanes_[size_t(lane)];
  if (l.points.size() == 1) {
    if (direction) *direction = Vec3::Forward();
    return l.points[0];
  }
  station = Clamp(station, 0, l.length());
  size_t i = size_t(std::upper_bound(l.stations.begin(), l.stations.end(), station) - l.stations.begin());
  i = std::clamp<size_t>(i, 1, l.points.size() - 1);
  const float seg = l.stations[i] - l.stations[i - 1];
  const float t = seg > 1e-6f ? (station - l.stations[i - 1]) / seg : 0;
  if (direction) *direction = (l.points[i] - l.points[i - 1]).Normalized();
  return Vec3::Lerp(l.points[i - 1], l.points[i], t);
}

std::vector<std::string> WaypointNetwork::DeadEnds() const {
  std::vector<std::string> out;
  for (auto& l : lanes_) {
    bool ok = !l.next.empty();
    for (int n : l.next) ok = ok && n >= 0 && size_t(n) < lanes_.size();
    if (!ok) out.push_back(l.name);
  }
  return out;
}

}  // namespace eng
