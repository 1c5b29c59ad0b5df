#include "road/KeyTest.h"

#include "platform/core/GameObject.h"

using namespace eng;

void KeyTest::Start() {
  if (!m_colCheck) m_colCheck = GetComponent<Collider>();
}

void KeyTest::Func_End_Key(bool isDone, int32_t& scoreSubtraction) {
  if (state_ == PointKeyTest::OutRoadTest) {
    scoreSubtraction = 100;
  } else if (isDone) {
    state_ = PointKeyTest::CompleteKeyTest;
  } else {
    scoreSubtraction = m_numberScoreSubtraction;
    state_ = PointKeyTest::FailKeyTest;
  }
  Event_Check_End();
}

void KeyTest::Func_Complete_Key() {
  state_ = PointKeyTest::CompleteKeyTest;
  Event_Check_End();
}

void KeyTest::Func_Fail_Key_Test() {
  state_ = PointKeyTest::FailKeyTest;
  Event_Check_End();
}

void KeyTest::Event_Check_End() {
  if (Collider* c = m_colCheck.Get()) c->SetEnabled(false);
}
