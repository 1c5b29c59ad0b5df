// One exam of the exam list: a fixed exam of the "test" file or one the user made.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct Data_ExampleTest {
  std::string m_Name;                 ///< the file's name, or "Đề thi sô " + position for a user-made exam
  std::vector<int32_t> m_QuestionId;  ///< the question numbers in exam order (35 in every exam the game makes)
};
