// What the last study answer to a question was.
#pragma once

#include <cstdint>

enum class State_Question : int32_t {
  wrong = 0,  ///< the last study answer was wrong
  done = 1,   ///< the last study answer was right
  none = 2,   ///< never answered
};
