// Free drive (build index 5): the course without judging, with the vehicle chosen in the garage
// and the same controls; pause leads back to the menu.
#pragma once

namespace eng {
class Engine;
}

namespace scenes {

void BuildFreeDriveScene(eng::Engine& engine);

}  // namespace scenes
