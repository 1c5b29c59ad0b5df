// The single place through which course progress is stored: integer preferences with default 1.
#pragma once

#include <cstdint>
#include <string_view>

class LoadData {
 public:
  /// Stores `number` as an integer preference under `str` (the name is spelled so).
  static void SetKet(std::string_view str, int32_t number);
  /// The integer stored under `str`, or 1 when there is none.
  static int32_t GetKey(std::string_view str);
};
