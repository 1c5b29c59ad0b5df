// The road test's display: the score, the counted distance, the start information panel (made
// from its template at the start; its button lets time run and removes it) and the result panels.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

class UI_View_RoadTest final : public eng::Behaviour {
 public:
  eng::Ref<eng::GameObject> m_Obj_Infor_Start;  ///< template of the start panel (one button inside)
  eng::Ref<eng::GameObject> _Infor_Start;       ///< the panel made from it at the start
  eng::Ref<eng::Text> m_Text_Score;
  eng::Ref<eng::Text> m_Text_Distance;
  eng::Ref<eng::GameObject> m_Lose_Panel;  ///< its child "Title" carries the fail title
  eng::Ref<eng::GameObject> m_Win_Panel;   ///< its children "Title" and "Score" carry the pass title and score

  /// The display of the current scene (registered at creation), or null.
  static UI_View_RoadTest* Instance() { return instance_.Get(); }

  /// Shows the score in decimal.
  void Func_Change_Score_View(int numberScore);
  /// Shows the distance in kilometres with two decimals ("1.25 km").
  void Func_Change_Distance_Move(float numberDistance);
  /// Shows the fail panel, or the pass panel with "score/total".
  void Func_Show_Dialog_Complete(bool isFail, int numberScore, int totalScore);
  /// Closes the start panel: time runs, the vehicle's own sound plays, the panel goes.
  void Click_Button_Start();

  void Awake() override;
  /// Makes the start panel from its template and binds its button.
  void Start() override;

 private:
  long shownTens_ = -1;
  static inline eng::Ref<UI_View_RoadTest> instance_;
};
