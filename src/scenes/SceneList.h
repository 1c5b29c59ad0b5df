// Every scene of the game by build index and name.
#pragma once

namespace eng {
class SceneRegistry;
}

namespace scenes {

/// Registers the builders of all scenes that exist.
void RegisterAll(eng::SceneRegistry& registry);

}  // namespace scenes
