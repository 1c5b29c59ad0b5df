#include "course/InfoText.h"

#include "platform/core/GameObject.h"

void InfoText::SetText(std::string str) {
  if (eng::Text* t = m_text.Get()) t->SetText(std::move(str));
}
void InfoText::OnEnable() {
  Invoke(&InfoText::DisableText, 2.0f);
}
void InfoText::OnDisable() {
  CancelInvoke(&InfoText::DisableText);
}
void InfoText::DisableText() {
  gameObject().SetActive(false);
}
