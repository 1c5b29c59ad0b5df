#include "course/PointLeftCheck.h"

#include "platform/core/GameObject.h"

bool PointLeftCheck::ReturnCase() const {
  eng::RaycastHit hit;
  return !eng::Physics::Raycast(transform().position(), -transform().up(), hit, 2.0f, m_layerMask);
}
