// The theory scene (build index 7): the theory menu with its three tabs, study by category, the
// traffic-sign catalogue and the exams, all on one canvas of 1920 x 1080 units.
#pragma once

namespace eng {
class Engine;
}

namespace scenes {

void BuildTheoryScene(eng::Engine& engine);

}  // namespace scenes
