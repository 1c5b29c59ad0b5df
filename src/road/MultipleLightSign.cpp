#include "road/MultipleLightSign.h"

#include "platform/core/Engine.h"

using namespace eng;

void DirectionSignLight::Func_Init(int32_t numberDirection) {
  for (const Ref<SingleLightSign>* h : {&m_LightSign_Back, &m_LightSign_Forward})
    if (SingleLightSign* s = h->Get()) s->Set_Number_Direction(numberDirection);
  Func_SetUp();
}

void DirectionSignLight::Func_SetUp() {
  for (const Ref<SingleLightSign>* h : {&m_LightSign_Back, &m_LightSign_Forward})
    if (SingleLightSign* s = h->Get()) s->Func_ChangeLight(m_nowLightSign);
}

void DirectionSignLight::Func_SignLightChange(bool isYellowCheck) {
  if (isYellowCheck) {
    if (m_nowLightSign != LightSignNow::Green) return;
    m_nowLightSign = LightSignNow::Yellow;
  } else {
    m_nowLightSign = NextLight(m_nowLightSign);
  }
  Func_SetUp();
}

void MultipleLightSign::Func_Setup_SignLight() {
  m_DirectionLight_1.Func_Init(0);
  m_DirectionLight_2.Func_Init(1);
}

void MultipleLightSign::Start() {
  m_timeNow = Number_Light_Red;
  Func_Setup_SignLight();
}

void MultipleLightSign::Update() {
  Engine& e = Engine::Get();
  if (e.TimeScale() < 0.1f) return;
  if (m_timeNow <= 0) {
    m_timeNow = Number_Light_Red;
    m_DirectionLight_1.Func_SignLightChange(false);
    m_DirectionLight_2.Func_SignLightChange(false);
    return;
  }
  m_timeNow -= e.DeltaTime();
  if (m_timeNow <= Number_Light_Yellow) {
    m_DirectionLight_1.Func_SignLightChange(true);
    m_DirectionLight_2.Func_SignLightChange(true);
  }
}
