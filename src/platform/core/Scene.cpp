#include "platform/core/Scene.h"

namespace eng {

void SceneRegistry::Register(int buildIndex, std::string name, Builder build) {
  for (auto& e : entries_) {
    if (e.buildIndex == buildIndex) {
      e.name = std::move(name);
      e.build = std::move(build);
      return;
    }
  }
  entries_.push_back({buildIndex, std::move(name), std::move(build)});
}

const SceneRegistry::Entry* SceneRegistry::Find(int buildIndex) const {
  for (auto& e : entries_)
    if (e.buildIndex == buildIndex) return &e;
  return nullptr;
}

const SceneRegistry::Entry* SceneRegistry::Find(const std::string& name) const {
  for (auto& e : entries_)
    if (e.name == name) return &e;
  return nullptr;
}

}  // namespace eng
