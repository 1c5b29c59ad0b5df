// The registry of scene builders by build index and name. A builder creates the objects,
// components, UI and wiring of a scene; the engine runs their Awake and OnEnable once it returns.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace eng {

class Engine;

struct SceneInfo {
  int buildIndex = -1;
  std::string name;
};

class SceneRegistry {
 public:
  using Builder = std::function<void(Engine&)>;
  struct Entry {
    int buildIndex;
    std::string name;
    Builder build;
  };
  /// Registers (or replaces) the builder of a build index.
  void Register(int buildIndex, std::string name, Builder build);
  const Entry* Find(int buildIndex) const;
  const Entry* Find(const std::string& name) const;
  const std::vector<Entry>& Entries() const { return entries_; }

 private:
  std::vector<Entry> entries_;
};

}  // namespace eng
