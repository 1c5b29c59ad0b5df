#include "shell/SoundMark.h"

#include "platform/ui/Image.h"
#include "shell/SoundManager.h"

using namespace eng;

void SoundMark::Update() {
  SoundManager* sm = SoundManager::Instance();
  Image* mark = GetComponent<Image>();
  if (sm && mark && mark->enabled() == sm->m_soundOn) mark->SetEnabled(!sm->m_soundOn);
}
