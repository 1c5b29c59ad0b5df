// A small scene of the window's own for trying the renderer without the game's scenes: ground,
// a road with its painted lines and kerbs, a lamp, a box car with wheels, a camera behind it,
// the sun, and a canvas with a score, a fault message and a button. Registered only when the
// window is started with --test-scene (and by the window's tests and benchmark).
#pragma once

namespace eng {
class Engine;
class SceneRegistry;
}  // namespace eng

namespace app {

constexpr int kTestSceneIndex = 99;

/// Registers the scene under kTestSceneIndex as "WindowTest".
void RegisterTestScene(eng::SceneRegistry& registry);
void BuildTestScene(eng::Engine& engine);

}  // namespace app
