// Marked test points on the road and the outcome each records: a point is still outside the
// test, being checked, completed or failed; once ended its collider is switched off so it fires
// no more.
#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/physics/Collider.h"

/// The state of a key test point (stored as a 32-bit integer).
enum class PointKeyTest : int32_t { OutRoadTest = 0, CompleteKeyTest = 1, FailKeyTest = 2, IsChecking = 3 };

/// Ends a key test and reports what it costs.
class IKeyTestAction {
 public:
  virtual ~IKeyTestAction() = default;
  /// Ends the test: 100 points when it never began, its own deduction when failed, and the
  /// caller's value left as it is when done.
  virtual void Func_End_Key(bool isDone, int32_t& scoreSubtraction) = 0;
};

/// A condition a key test may be completed by; none holds by itself.
class BaseConditionTest {
 public:
  virtual ~BaseConditionTest() = default;
  virtual bool Func_Check_Complete_Test() { return false; }
};

/// The condition of the first key test (the start); it does not hold either.
class Key_1_Start final : public BaseConditionTest {
 public:
  bool Func_Check_Complete_Test() override { return false; }
};

class KeyTest final : public eng::Behaviour, public IKeyTestAction {
 public:
  int32_t m_numberScoreSubtraction = 0;  ///< points deducted when the key test is failed
  eng::Ref<eng::Collider> m_colCheck;    ///< the point's collider; from the same object at start if unset
  std::vector<eng::Ref<KeyTest>> m_list_keyTest_Enable;
  std::vector<eng::Ref<KeyTest>> m_list_keyTest_Disable;

  PointKeyTest m_State_KeyTest() const { return state_; }
  void Set_State_KeyTest(PointKeyTest s) { state_ = s; }

  void Func_End_Key(bool isDone, int32_t& scoreSubtraction) override;
  /// Completed, then ended.
  void Func_Complete_Key();
  /// Failed, then ended.
  void Func_Fail_Key_Test();
  /// Switches the point's collider off.
  void Event_Check_End();

  void Start() override;

 private:
  PointKeyTest state_ = PointKeyTest::OutRoadTest;
};
