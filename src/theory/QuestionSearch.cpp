#include "theory/QuestionSearch.h"

#include <algorithm>

#include "theory/TextFold.h"

namespace {

bool IsLetter(char c) {
  return c >= 'a' && c <= 'z';
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// A sign's code typed without its point ("p102", "dp133", "s505c") in the catalogue's form
// ("p.102"): a point goes where a word's leading letters meet a digit. A folded text without such
// a word comes back as it is.
std::string CodeForm(std::string_view folded) {
  std::string out;
  out.reserve(folded.size() + 2);
  for (size_t i = 0; i < folded.size(); ++i) {
    const char c = folded[i];
    if (IsDigit(c) && i > 0 && IsLetter(folded[i - 1])) {
      size_t start = i;
      while (start > 0 && IsLetter(folded[start - 1])) --start;
      if (start == 0 || folded[start - 1] == ' ') out += '.';
    }
    out += c;
  }
  return out;
}

}  // namespace

void QuestionSearch::Build(const TheoryItemJson& bank, const BienBaoJson& signs) {
  entries_.clear();
  entries_.reserve(bank.questions.size() + 200);
  for (size_t k = 0; k < bank.questions.size(); ++k) {
    const QuestionJson& q = bank.questions[k];
    Entry e;
    e.hit.kind = SearchHit::Kind::question;
    e.hit.question = static_cast<int32_t>(k + 1);
    e.title = theory::FoldForSearch(q.q);
    // Lines end in a newline, which no folded query holds, so a phrase never runs from one text into the next.
    e.all = e.title + "\n";
    for (const std::string& option : q.a) e.all += theory::FoldForSearch(option) + "\n";
    e.all += theory::FoldForSearch(q.explain);
    entries_.push_back(std::move(e));
  }
  for (size_t g = 0; g < signs.sign.size(); ++g)
    for (size_t i = 0; i < signs.sign[g].items.size(); ++i) {
      const BienBao_Json& s = signs.sign[g].items[i];
      Entry e;
      e.hit.kind = SearchHit::Kind::sign;
      e.hit.group = static_cast<int32_t>(g);
      e.hit.sign = static_cast<int32_t>(i);
      e.code = theory::FoldForSearch(s.sId);
      e.title = theory::FoldForSearch(s.sName);
      e.all = e.code + "\n" + e.title + "\n" + theory::FoldForSearch(s.sDesc);
      entries_.push_back(std::move(e));
    }
}

std::vector<SearchHit> QuestionSearch::Find(std::string_view query) const {
  const std::string phrase = theory::FoldForSearch(query);
  if (phrase.empty()) return {};
  // A code typed without its point is looked for in both forms, so it finds all the plain form
  // found and what the catalogue's form finds.
  const std::string coded = CodeForm(phrase);
  const auto words = [](std::string_view text) {
    std::vector<std::string_view> out;
    for (size_t from = 0; from < text.size();) {
      size_t at = std::min(text.find(' ', from), text.size());
      out.push_back(text.substr(from, at - from));
      from = at + 1;
    }
    return out;
  };
  const std::vector<std::string_view> plainWords = words(phrase), codedWords = words(coded);
  const auto has = [](const std::string& text, std::string_view a, std::string_view b) {
    return text.find(a) != std::string::npos || (b != a && text.find(b) != std::string::npos);
  };
  struct Ranked {
    int rank;
    size_t order;
  };
  std::vector<Ranked> ranked;
  for (size_t i = 0; i < entries_.size(); ++i) {
    const Entry& e = entries_[i];
    int rank;
    if (!e.code.empty() && (e.code == phrase || e.code == coded))
      rank = 0;
    else if (has(e.title, phrase, coded))
      rank = 1;
    else if (has(e.all, phrase, coded))
      rank = 2;
    else if (plainWords.size() > 1 && [&] {
               for (size_t w = 0; w < plainWords.size(); ++w)
                 if (!has(e.all, plainWords[w], codedWords[w])) return false;
               return true;
             }())
      rank = 3;
    else
      continue;
    ranked.push_back({rank, i});
  }
  std::stable_sort(ranked.begin(), ranked.end(), [](const Ranked& a, const Ranked& b) { return a.rank < b.rank; });
  std::vector<SearchHit> hits;
  hits.reserve(ranked.size());
  for (const Ranked& r : ranked) hits.push_back(entries_[r.order].hit);
  return hits;
}
