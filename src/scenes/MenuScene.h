// The main menu (build index 0), which also carries the application's persistent objects.
#pragma once

namespace eng {
class Engine;
}

namespace scenes {

void BuildMenuScene(eng::Engine& engine);

}  // namespace scenes
