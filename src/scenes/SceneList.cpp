#include "scenes/SceneList.h"

#include "platform/core/Scene.h"
#include "scenes/MenuScene.h"
#include "scenes/TheoryScene.h"

namespace scenes {

void RegisterAll(eng::SceneRegistry& registry) {
  registry.Register(0, "Menu", BuildMenuScene);
  registry.Register(7, "Theory", BuildTheoryScene);
}

}  // namespace scenes
