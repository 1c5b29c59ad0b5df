#include "course/ErrorText.h"

#include "platform/core/GameObject.h"

void ErrorText::OnEnable() {
  Invoke(&ErrorText::DisableText, 3.0f);
}
void ErrorText::OnDisable() {
  CancelInvoke(&ErrorText::DisableText);
}
void ErrorText::DisableText() {
  gameObject().SetActive(false);
}
