#include "scenes/MenuScene.h"

#include "ads/RemoteController.h"
#include "platform/core/Engine.h"
#include "scenes/AdsMenu.h"
#include "shell/GameManager.h"
#include "shell/SoundManager.h"

namespace scenes {

void BuildMenuScene(eng::Engine& engine) {
  engine.CreateObject("GameManager")->AddComponent<GameManager>();
  engine.CreateObject("SoundManager")->AddComponent<SoundManager>();
  engine.CreateObject("RemoteController")->AddComponent<RemoteController>();
  AddAdsToMenu(engine, nullptr);
}

}  // namespace scenes
