// Reads the five theory content files (text resources) into their records. The files ship with
// the game, but a broken one must not take the theory scene down: a missing or empty file, bad
// JSON, a missing key, a value of the wrong kind or a number that is not an integer gives a log
// line naming the file and what is wrong, and the record keeps everything else the file holds.
// Elements that cannot be read stay in place as empty records, because positions are numbers
// (question k is element k - 1, exam n is element n - 1) that stored progress refers to.
#pragma once

#include <string_view>

#include "theory/BienBaoJson.h"
#include "theory/ParalysisJson.h"
#include "theory/TestJson.h"
#include "theory/TheoryCateJson.h"
#include "theory/TheoryItemJson.h"

class TheoryContentReader {
 public:
  /// The sign catalogue ("sign").
  static BienBaoJson ReadSign(std::string_view name = "sign");
  /// The fixed exams ("test").
  static TestJson ReadTest(std::string_view name = "test");
  /// The study categories ("theory_cate").
  static TheoryCateJson ReadTheoryCate(std::string_view name = "theory_cate");
  /// The question bank ("theory_item").
  static TheoryItemJson ReadTheoryItem(std::string_view name = "theory_item");
  /// The critical questions ("paralysis").
  static ParalysisJson ReadParalysis(std::string_view name = "paralysis");
};
