#include "course/PointBackCheck.h"

#include "course/PlayerCheck.h"

using namespace eng;

void PointBackCheck::FixedUpdate() {
  PlayerCheck* pc = PlayerCheck::Instance();
  if (!pc) return;
  const int cur = pc->m_numberNowCaseTest;
  if ((cur == 7 || cur == 10) && !pc->CurrentDone()) KiemTraDungSai();
}

void PointBackCheck::KiemTraDungSai() {
  PlayerCheck* pc = PlayerCheck::Instance();
  if (!pc) return;
  RaycastHit hit;
  if (!Physics::Raycast(transform().position(), -transform().up(), hit, 0.5f, m_layerMask)) return;
  if (!hit.gameObject()->CompareTag("True")) return;
  GameObject& target = hit.transform()->root().gameObject();
  if (pc->m_numberNowCaseTest == 7) {
    pc->MarkDone();
    pc->Play(pc->ClipOf(&StoreAudio::m_Clip_CoiXe));
    m_isTrueCase = false;
    target.SetActive(false);
    pc->m_nowCheck = false;
    return;
  }
  m_isTrueCase = true;
  m_done = true;
  for (auto& left : m_pointLeft) {
    if (left && !left->ReturnCase()) {
      m_done = false;
      return;
    }
  }
  pc->m_nowCheck = false;
  pc->MarkDone();
  pc->Play(pc->ClipOf(&StoreAudio::m_Clip_CoiXe));
  target.SetActive(false);
  m_isTrueCase = false;
}
