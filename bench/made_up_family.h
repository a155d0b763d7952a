#pragma once

// A word family of made-up words for the benchmarks: each word sum is a prefix, the working
// element and a suffix, with its own result, so that the family's words spread over many groups.

#include "src/Core/LexicalPiece.h"
#include "src/Core/WordFamily.h"
#include "src/Core/WordSum.h"

#include <cstddef>
#include <list>
#include <memory>
#include <string>

namespace lvbench {

inline std::shared_ptr<LVCore::LexicalPiece> piece(const std::string& spelling_A,
                                                   LVCore::ElementKind kind_A) {
  return LVCore::make_lexical_piece(LVCore::make_piece_of_kind(spelling_A, kind_A));
}

// A made-up spelling for each number.
inline std::string spelling(std::size_t number_A) {
  std::string text;
  do {
    text += static_cast<char>('a' + number_A % 26);
    number_A /= 26;
  } while (number_A > 0);
  return text + "ar";
}

inline void add_made_up_sums(LVCore::WordFamily& family_A,
                             const std::shared_ptr<LVCore::LexicalPiece>& pivot_A,
                             std::size_t count_A) {
  for (std::size_t number = 0; number < count_A; ++number) {
    std::list<LVCore::WordSumTerm> terms{
        LVCore::WordSumTerm(piece(spelling(number), LVCore::prefix_kind)),
        LVCore::WordSumTerm(pivot_A),
        LVCore::WordSumTerm(piece(spelling(number + 7), LVCore::suffix_kind))};
    family_A.insert_sorted(
        LVCore::WordSum(terms, piece(spelling(number) + pivot_A->spelling() + spelling(number + 7),
                                     LVCore::base_kind)));
  }
}

} // namespace lvbench
