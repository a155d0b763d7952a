#pragma once

// Generated investigations of any size, for the benchmarks of whole commands and for opening
// large session files. Two kinds around the working element "act":
//   d-N: N word family sums, each with a prefix and a suffix of its own, so that the gallery and
//        the word matrix hold about 2N cells;
//   s-N: N word family sums made of the program's known prefixes and suffixes (data/), each pair
//        once, so that the same few hundred affixes recur;
//   b-N: no family sums, and a word matrix of N boxes on its left side, each a tree of its own
//        holding one prefix of its own, so that the matrix shows N boxes one under another;
//   o-N: N word family sums of one term, the working element, each with a result of its own, so
//        that the word matrix is the working element alone and the Findings page is all lines.
// The word matrix is the family's, as the automatic word matrix builds it, and the active word sum
// is the next sum of the same kind, which is not in the family yet: posting it adds a sum.

#include "bench/made_up_family.h"
#include "src/Core/LexicalPiece.h"
#include "src/Core/WordFamily.h"
#include "src/Core/WordMatrix.h"
#include "src/Core/WordSum.h"
#include "src/Session/SessionState.h"

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <list>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace lvbench {

enum class SessionKind { distinct_affixes, known_affixes, many_boxes, one_term };

namespace generated {

// The spellings of one of the known lists ("able:S" a line).
inline std::vector<std::string> known_spellings(const std::filesystem::path& file_A) {
  std::ifstream in(file_A);
  if (!in)
    throw std::runtime_error("cannot read " + file_A.string());
  std::vector<std::string> spellings;
  for (std::string line; std::getline(in, line);)
    if (const auto colon = line.find(':'); colon != std::string::npos && colon > 0)
      spellings.push_back(line.substr(0, colon));
  return spellings;
}

// Sum number_A of the kind: its terms' spellings and kinds, working element in the middle.
class SumMaker {
public:
  SumMaker(SessionKind kind_A, const std::filesystem::path& data_A,
           std::shared_ptr<LVCore::LexicalPiece> pivot_A)
      : kind_M(kind_A), pivot_M(std::move(pivot_A)) {
    if (kind_M == SessionKind::known_affixes) {
      prefixes_M = known_spellings(data_A / "known_prefixes_BR.txt");
      suffixes_M = known_spellings(data_A / "known_suffixes_BR.txt");
    }
  }

  LVCore::WordSum sum(std::size_t number_A) const {
    std::list<LVCore::WordSumTerm> terms;
    std::string word;
    const auto add = [&](const std::string& spelling_A, LVCore::ElementKind kind_A) {
      terms.emplace_back(kind_A == LVCore::base_kind ? pivot_M : piece(spelling_A, kind_A));
      word += spelling_A;
    };
    if (kind_M == SessionKind::one_term) {
      terms.emplace_back(pivot_M);
      return LVCore::WordSum(terms,
                             piece(pivot_M->spelling() + spelling(number_A), LVCore::base_kind));
    }
    if (kind_M != SessionKind::known_affixes) {
      add(spelling(number_A), LVCore::prefix_kind);
      add(pivot_M->spelling(), LVCore::base_kind);
      add(spelling(number_A + 7), LVCore::suffix_kind);
    } else {
      // Every pair of a known prefix and a known suffix, then the pairs again with a second
      // suffix.
      const std::size_t pairs = prefixes_M.size() * suffixes_M.size();
      const std::size_t pair = number_A % pairs;
      add(prefixes_M[pair % prefixes_M.size()], LVCore::prefix_kind);
      add(pivot_M->spelling(), LVCore::base_kind);
      add(suffixes_M[pair / prefixes_M.size()], LVCore::suffix_kind);
      if (number_A >= pairs)
        add(suffixes_M[(number_A / pairs - 1) % suffixes_M.size()], LVCore::suffix_kind);
    }
    return LVCore::WordSum(terms, piece(word, LVCore::base_kind));
  }

private:
  SessionKind kind_M;
  std::shared_ptr<LVCore::LexicalPiece> pivot_M;
  std::vector<std::string> prefixes_M;
  std::vector<std::string> suffixes_M;
};

} // namespace generated

// An investigation of sums_A word family sums of the kind; data_A is the program's data/ folder
// (read for the known affixes).
inline LVSession::SessionState generated_session(SessionKind kind_A, std::size_t sums_A,
                                                 const std::filesystem::path& data_A) {
  auto state = LVSession::make_new_session_state();
  state.set_user("Ada Learner");
  const auto pivot = piece("act", LVCore::base_kind);
  state.set_pivot_element(pivot);
  state.set_anchor_word(piece("reactivation", LVCore::base_kind));
  const generated::SumMaker maker(kind_A, data_A, pivot);

  auto family = std::make_shared<LVCore::WordFamily>();
  if (kind_A == SessionKind::many_boxes) {
    LVCore::WordMatrix::Body body;
    body.pivot = pivot;
    for (std::size_t number = 0; number < sums_A; ++number)
      body.left_sub_matrix.push_back({piece(spelling(number), LVCore::prefix_kind)});
    state.set_word_family(family);
    state.set_word_matrix(std::make_shared<LVCore::WordMatrix>(std::move(body)));
    state.set_current_word_sum(std::make_shared<LVCore::WordSum>(maker.sum(sums_A)));
    return state;
  }
  for (std::size_t number = 0; number < sums_A; ++number)
    family->insert_sorted(maker.sum(number));
  state.set_word_family(family);
  auto matrix = std::make_shared<LVCore::WordMatrix>(pivot);
  matrix->add_word_family(*family);
  state.set_word_matrix(matrix);
  state.set_current_word_sum(std::make_shared<LVCore::WordSum>(maker.sum(sums_A)));
  return state;
}

// "d400", "s3200", "b55000" or "o40000": the kind's letter and the number of sums (of boxes for
// b); anything else throws.
inline std::pair<SessionKind, std::size_t> session_name(const std::string& name_A) {
  const std::string letters = "dsbo";
  if (name_A.size() < 2 || letters.find(name_A[0]) == std::string::npos)
    throw std::invalid_argument("a session name is d, s, b or o and a number: " + name_A);
  const SessionKind kind = name_A[0] == 'd'   ? SessionKind::distinct_affixes
                           : name_A[0] == 's' ? SessionKind::known_affixes
                           : name_A[0] == 'b' ? SessionKind::many_boxes
                                              : SessionKind::one_term;
  return {kind, static_cast<std::size_t>(std::stoul(name_A.substr(1)))};
}

} // namespace lvbench
