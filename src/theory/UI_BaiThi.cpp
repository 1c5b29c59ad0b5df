#include "theory/UI_BaiThi.h"

#include "platform/core/Log.h"
#include "theory/LyThuyetData.h"
#include "theory/UI_ListBaiThi.h"

void UI_BaiThi::Awake() {
  LyThuyetData* store = LyThuyetData::Instance();
  if (!store) return eng::Log("UI_BaiThi: no theory store in the scene");
  if (m_ListBaiThi) m_ListBaiThi->Func_Init(store->m_datas_TestExample);
}
