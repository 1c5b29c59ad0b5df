#include "course/StartOnScenePlay.h"

#include "course/CarState.h"
#include "course/PlayerCheck.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/Rigidbody.h"
#include "shell/GameManager.h"
#include "shell/GameScenes.h"

using namespace eng;

void StartOnScenePlay::SetUpMaterial(MeshRenderer* renderMesh, int32_t number, int32_t count) {
  if (!renderMesh || number < 0 || count < 0 || size_t(count) >= m_carbodyMater.size()) return;
  if (size_t(number) >= renderMesh->materials.size()) renderMesh->materials.resize(size_t(number) + 1);
  renderMesh->materials[size_t(number)] = m_carbodyMater[size_t(count)];
}

void StartOnScenePlay::Start() {
  GameManager* gm = GameManager::Instance();
  Transform* body = m_CarPlayer.Get();
  // Colour: with none chosen yet the one the menu shows then, so the car driven is the car seen.
  if (!m_isTruck && gm && body)
    SetUpMaterial(body->gameObject().GetComponent<MeshRenderer>(), 0, gm->BodyColourIndex());

  // Only the single-exercise scenes, whose names both hold the car's.
  if (Engine::Get().ActiveScene().name.find(scene::NameOf(scene::kCarExercise)) == std::string::npos) return;
  int n = gm ? gm->m_PathSelect : 1;
  Transform* points = m_parentPoint.Get();
  if (n < 1 || (points && n > points->childCount())) {
    Log("Single exercise " + std::to_string(n) + " has no start point; exercise 1 is started instead");
    n = 1;
  }
  if (body && points && n <= points->childCount()) {
    Transform& root = body->root();
    Transform* at = points->GetChild(n - 1);
    root.SetPositionAndRotation(at->position(), at->rotation());
    if (auto* rb = root.gameObject().GetComponent<Rigidbody>()) {
      rb->SetVelocity({});
      rb->SetAngularVelocity({});
    }
  }
  PlayerCheck* pc = playerCheck.Get();
  if (!pc) {
    Log("Null player check");
    return;
  }
  pc->m_numberNowCaseTest = n - 1;
  pc->playedExercise = n;
  if (n > 1) {
    if (VehicleController* v = pc->m_carController.Get()) v->engineStarted = true;
    if (CarState* cs = carState.Get()) cs->m_xeDaQuaVach = true;
    if (GameObject* help = m_helpPanel.Get()) help->SetActive(false);
  } else if (GameObject* help = m_helpPanel.Get()) {
    help->SetActive(true);
  }
  if (Transform* group = m_parentCase.Get())
    for (Transform* ch : group->children()) ch->gameObject().SetActive(false);
  if (Transform* zones = m_parentCaseCompelte.Get()) {
    for (Transform* ch : zones->children()) ch->gameObject().SetActive(false);
    if (n - 1 < zones->childCount()) zones->GetChild(n - 1)->gameObject().SetActive(true);
  }
}
