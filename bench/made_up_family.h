#pragma once

// Made-up investigations for the benchmarks. In the word family each word sum is a prefix, the
// working element and a suffix, with its own result, so that the family's words spread over many
// groups.

#include "src/Core/LexicalPiece.h"
#include "src/Core/WordFamily.h"
#include "src/Core/WordMatrix.h"
#include "src/Core/WordSum.h"
#include "src/Session/SessionState.h"

#include <cstddef>
#include <list>
#include <memory>
#include <string>
#include <vector>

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

// Sums that share their affixes: affixes_A prefixes and as many suffixes, each sum one pairing of
// them, so that the word matrix stays small however large the family grows.
inline void add_shared_affix_sums(LVCore::WordFamily& family_A,
                                  const std::shared_ptr<LVCore::LexicalPiece>& pivot_A,
                                  std::size_t count_A, std::size_t affixes_A) {
  std::vector<std::shared_ptr<LVCore::LexicalPiece>> prefixes;
  std::vector<std::shared_ptr<LVCore::LexicalPiece>> suffixes;
  for (std::size_t number = 0; number < affixes_A; ++number) {
    prefixes.push_back(piece(spelling(number), LVCore::prefix_kind));
    suffixes.push_back(piece(spelling(number + 7), LVCore::suffix_kind));
  }
  for (std::size_t number = 0; number < count_A; ++number) {
    const auto& prefix = prefixes[number % affixes_A];
    const auto& suffix = suffixes[number / affixes_A % affixes_A];
    std::list<LVCore::WordSumTerm> terms{LVCore::WordSumTerm(prefix), LVCore::WordSumTerm(pivot_A),
                                         LVCore::WordSumTerm(suffix)};
    family_A.insert_sorted(
        LVCore::WordSum(terms, piece(prefix->spelling() + pivot_A->spelling() + suffix->spelling(),
                                     LVCore::base_kind)));
  }
}

// One side of a word matrix: 50 cells next to the pivot, each with four cells beyond it.
inline LVCore::MatrixForest made_up_matrix_side(LVCore::ElementKind near_kind_A,
                                                LVCore::ElementKind far_kind_A) {
  constexpr std::size_t side_roots = 50;
  constexpr std::size_t leaves_per_root = 4;
  LVCore::MatrixForest side;
  for (std::size_t root = 0; root < side_roots; ++root) {
    LVCore::MatrixForest leaves;
    for (std::size_t leaf = 0; leaf < leaves_per_root; ++leaf)
      leaves.push_back({piece(spelling(root * leaves_per_root + leaf), far_kind_A)});
    side.push_back({piece(spelling(root), near_kind_A)}, leaves);
  }
  return side;
}

// A well-filled investigation: 200 word sums in the family on the working element "act" and a
// word matrix of 500 cells around it.
inline LVSession::SessionState made_up_investigation() {
  auto state = LVSession::make_new_session_state();
  state.set_user("Ada Learner");
  const auto pivot = piece("act", LVCore::base_kind);
  state.set_pivot_element(pivot);
  state.set_anchor_word(piece("reactivation", LVCore::base_kind));

  auto family = std::make_shared<LVCore::WordFamily>();
  add_made_up_sums(*family, pivot, 200);
  state.set_word_family(family);

  LVCore::WordMatrix::Body body;
  body.pivot = pivot;
  body.left_sub_matrix = made_up_matrix_side(LVCore::prefix_kind, LVCore::prefix_kind);
  body.right_sub_matrix = made_up_matrix_side(LVCore::suffix_kind, LVCore::suffix_kind);
  state.set_word_matrix(std::make_shared<LVCore::WordMatrix>(body));
  return state;
}

} // namespace lvbench
