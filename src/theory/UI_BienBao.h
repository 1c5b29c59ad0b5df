// The traffic-sign catalogue: a column of group buttons and, for the chosen group, a scrolling
// list of sign cards. It opens on the first group; changing group and leaving go through an
// interstitial.
#pragma once

#include "platform/core/Behaviour.h"
#include "theory/BienBaoJson.h"

class UI_ListBienBao;
class UI_Control_BienBao;

class UI_BienBao final : public eng::Behaviour {
 public:
  eng::Ref<UI_ListBienBao> m_List_BienBao;
  eng::Ref<UI_Control_BienBao> m_Control_BienBao;
  eng::Ref<eng::GameObject> bienBaoObj;  ///< the catalogue's root object
  eng::Ref<eng::GameObject> allObject;   ///< the theory menu, shown when the catalogue is left

  /// The first time the catalogue is shown: built from the store's sign file.
  void Start() override;
  /// Builds the group buttons and shows the first group.
  void Func_Init(const BienBaoJson& bienBaoJson);
  /// The back control: after an interstitial, hides the catalogue and shows the menu.
  void Func_Back();
};
