#include "course/Traffic_Light_After.h"

#include <algorithm>

#include "platform/core/Engine.h"

using namespace eng;

void Traffic_Light_After::Start() {
  StartCoroutine(m_isRed ? RedFirst() : GreenFirst());
}

void Traffic_Light_After::Light(const Ref<GameObject>& lamp) {
  for (const Ref<GameObject>* l : {&m_lightRed, &m_lightYellow, &m_lightGreen})
    if (GameObject* go = l->Get()) go->SetActive(l->Get() == lamp.Get());
}

Routine Traffic_Light_After::GreenFirst() {
  for (;;) {
    Light(m_lightGreen);
    m_canMove = true;
    m_time = m_greenTime;
    co_await WaitForSeconds(m_greenTime);
    Light(m_lightYellow);
    m_canMove = false;
    m_time = m_redTime + m_yellowTime;
    co_await WaitForSeconds(m_yellowTime);
    Light(m_lightRed);
    co_await WaitForSeconds(m_redTime);
  }
}

Routine Traffic_Light_After::RedFirst() {
  for (;;) {
    Light(m_lightRed);
    m_canMove = false;
    m_time = m_redTime;
    co_await WaitForSeconds(m_redTime);
    Light(m_lightGreen);
    m_canMove = true;
    m_time = m_greenTime;
    co_await WaitForSeconds(m_greenTime);
    Light(m_lightYellow);
    m_canMove = false;
    m_time = m_redTime + m_yellowTime;
    co_await WaitForSeconds(m_yellowTime);
  }
}

void Traffic_Light_After::Update() {
  if (Text* t = m_textTransform.Get()) t->SetText(std::to_string(static_cast<int>(m_time)));
  m_time = std::max(0.0f, m_time - Engine::Get().DeltaTime());
}
