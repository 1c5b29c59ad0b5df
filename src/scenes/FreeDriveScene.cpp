#include "scenes/FreeDriveScene.h"

#include "scenes/CourseScene.h"
#include "shell/GameManager.h"

namespace scenes {

void BuildFreeDriveScene(eng::Engine& engine) {
  GameManager* gm = GameManager::Instance();
  BuildCourseScene(engine, gm && gm->m_isTruck, false, false);
}

}  // namespace scenes
