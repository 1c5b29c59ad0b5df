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
  if (lightSignNow != LightSignNow::Red && lightSignNow != LightSignNow::Green && lightSignNow != LightSignNow::Yellow)
    return;
  // Each head's lamps in the order red, yellow, green: the one of the light lit, the others dark.
  const int lit = lightSignNow == LightSignNow::Red ? 0 : lightSignNow == LightSignNow::Yellow ? 1 : 2;
  auto show = [lit](const Ref<MeshRenderer>& red, const Ref<MeshRenderer>& yellow, const Ref<MeshRenderer>& green) {
    const Ref<MeshRenderer>* lamps[] = {&red, &yellow, &green};
    for (int k = 0; k < 3; ++k)
      if (MeshRenderer* m = lamps[k]->Get()) m->SetEnabled(k == lit);
  };
  show(m_Renderer_Red, m_Renderer_Yellow, m_Renderer_Green);
  for (const Lamps& head : repeaters) show(head.red, head.yellow, head.green);
}
