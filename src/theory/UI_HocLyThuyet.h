// The study panel's entry point: fills the category list from the store when it first starts.
#pragma once

#include "platform/core/Behaviour.h"
#include "theory/TheoryCateJson.h"

class Ui_TheoryCates;

class UI_HocLyThuyet final : public eng::Behaviour {
 public:
  eng::Ref<Ui_TheoryCates> m_UI_TheoryCate;  ///< the category list

  /// The first time the panel is shown: the list of the store's categories.
  void Start() override;
  /// Fills the category list with `theoryCateJson`.
  void Func_Init(const TheoryCateJson& theoryCateJson);
};
