#include "road/SingleLightSign.h"

using namespace eng;

LightSignNow NextLight(LightSignNow light) {
  switch (light) {
    case LightSignNow::Red:
      return LightSignNow::Green;
    case LightSignNow::Green:
      return LightSignNow::Yellow;
    case LightSignNow::Yellow:
      return LightSignNow::Red;
  }
  return light;
}

void SingleLightSign::Func_Enable_Or_Disable_Light(bool isEnable) {
  (void)isEnable;
}

void SingleLightSign::Func_ChangeLight(LightSignNow lightSignNow) {
  nowState_ = lightSignNow;
  const MeshRenderer* lit = nullptr;
  switch (lightSignNow) {
    case LightSignNow::Red:
      lit = m_Renderer_Red.Get();
      break;
    case LightSignNow::Green:
      lit = m_Renderer_Green.Get();
      break;
    case LightSignNow::Yellow:
      lit = m_Renderer_Yellow.Get();
      break;
    default:
      return;
  }
  for (const Ref<MeshRenderer>* r : {&m_Renderer_Red, &m_Renderer_Yellow, &m_Renderer_Green})
    if (MeshRenderer* m = r->Get()) m->SetEnabled(m == lit);
}
