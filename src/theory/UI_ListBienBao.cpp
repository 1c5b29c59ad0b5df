#include "theory/UI_ListBienBao.h"

#include "ads/RemoteController.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/ui/RectTransform.h"
#include "theory/LyThuyetData.h"
#include "theory/TheoryUi.h"
#include "theory/UI_Control_BienBao.h"

using namespace eng;

void UI_ListBienBao::Func_Init(const BienBaoJson& bienBaoJson) {
  const int groups = static_cast<int>(bienBaoJson.sign.size());
  if (!m_Button_BienBao || groups == 0) return;
  if (gridLayout)
    if (auto* rt = gridLayout->GetComponent<RectTransform>())
      gridLayout->cellSize = {gridLayout->cellSize.x, rt->rect().height / float(groups)};
  GameObject& first = m_Button_BienBao->gameObject();
  Transform* parent = first.transform().parent();
  Ref<UI_ListBienBao> self(this);
  for (int i = 0; i < groups; ++i) {
    GameObject* b = &first;
    if (i > 0) {
      b = Engine::Get().Instantiate(first, parent);
      if (auto* btn = b->GetComponent<Button>()) btn->onClick.RemoveAllListeners();
    }
    b->SetName("Group" + std::to_string(i + 1));
    theory::SetFirstText(*b, bienBaoJson.sign[i].cate);
    theory::SetSprite(*b, i == 0 ? m_SpritePick : m_SpriteDefault);
    if (auto* btn = b->GetComponent<Button>())
      btn->onClick.AddListener([self, i] {
        ShowInterstitialThen([self, i] {
          if (auto* l = self.Get()) l->Func_Click_Number(i);
        });
      });
  }
}

void UI_ListBienBao::Func_Click_Number(int32_t number) {
  LyThuyetData* store = LyThuyetData::Instance();
  if (!store || number < 0 || number >= static_cast<int32_t>(store->m_datas_BienBao.size()))
    return Log("UI_ListBienBao: there is no sign group " + std::to_string(number));
  if (m_Control_BienBao) m_Control_BienBao->Func_Show_List_BienBao(store->m_datas_BienBao[number]);
  if (!m_Button_BienBao) return;
  Transform* column = m_Button_BienBao->transform().parent();
  for (int i = 0; column && i < column->childCount(); ++i)
    theory::SetSprite(column->GetChild(i)->gameObject(), i == number ? m_SpritePick : m_SpriteDefault);
}
