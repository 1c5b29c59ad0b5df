// The search of the theory scene over the question bank (question texts, answer options,
// explanations) and the sign catalogue (codes, names, descriptions), insensitive to case and to
// Vietnamese marks: "toc do" finds "tốc độ", "p.102" and "P102" find the sign P.102. The texts
// are folded once when the index is built, so a query costs one fold of the query and a substring
// scan.
//
// A hit holds every word of the query. Hits come best first: a sign whose code is the query, then
// the whole query in a question's text or a sign's name, then the whole query anywhere, then the
// words apart; within each rank, questions in bank order before signs in catalogue order.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "theory/BienBaoJson.h"
#include "theory/TheoryItemJson.h"

struct SearchHit {
  enum class Kind { question, sign };
  Kind kind = Kind::question;
  int32_t question = 0;  ///< question number (1-based), for a question
  int32_t group = -1;    ///< sign group index in the catalogue, for a sign
  int32_t sign = -1;     ///< sign index within its group, for a sign

  bool operator==(const SearchHit&) const = default;
};

class QuestionSearch {
 public:
  /// Folds and keeps the texts of the bank and the catalogue.
  void Build(const TheoryItemJson& bank, const BienBaoJson& signs);
  /// Every entry holding every word of `query`, best first; nothing for a query without words.
  std::vector<SearchHit> Find(std::string_view query) const;
  /// Entries in the index.
  size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    SearchHit hit;
    std::string code;   ///< a sign's code, folded
    std::string title;  ///< question text or sign name, folded
    std::string all;    ///< every text of the entry, folded, one line each
  };
  std::vector<Entry> entries_;
};
