// Starts the exam list with the store's exams when the exam section is created.
#pragma once

#include "platform/core/Behaviour.h"

class UI_ListBaiThi;

class UI_BaiThi final : public eng::Behaviour {
 public:
  eng::Ref<UI_ListBaiThi> m_ListBaiThi;  ///< the exam list to start

  /// At creation: builds the exam list from the store.
  void Awake() override;
};
