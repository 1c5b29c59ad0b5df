#include "ads/AdsMng.h"

// Until the ad network arrives no ad is ever shown: every callback runs at once.
AdsMng::AdsMng(bool) {}
void AdsMng::Func_Show_Banner() {}
void AdsMng::Func_Hide_Banner() {}
void AdsMng::Func_Show_Interstitial(std::function<void()> actionCallBack) {
  if (actionCallBack) actionCallBack();
}
bool AdsMng::Return_Inter_Ready() { return false; }
void* AdsMng::Return_Native() { return nullptr; }
void AdsMng::Func_Show_Banner_Medium(eng::Vec2) {}
void AdsMng::Func_Show_Banner_Medium() {}
void AdsMng::Func_Hide_Banner_Medium() {}
