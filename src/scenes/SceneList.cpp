#include "scenes/SceneList.h"

#include "platform/core/Scene.h"
#include "scenes/MenuScene.h"

namespace scenes {

void RegisterAll(eng::SceneRegistry& registry) {
  registry.Register(0, "Menu", BuildMenuScene);
}

}  // namespace scenes
