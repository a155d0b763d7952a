/*
 * Keeps a family's word sums in one vector and finds, inserts, removes and edits them by position.
 * Insertion searches by the spelling of the result and relies on the members already being in that
 * order, which nothing here restores.
 */
#include "src/Core/WordFamily.h"

#include "src/Exception/LocatedError.h"

#include <algorithm>

namespace LVCore {

namespace {
constexpr const char* word_family_unit = "src/Core/WordFamily";
} // namespace

WordFamily& WordFamily::operator=(WordFamily other_A) noexcept {
  swap(other_A);
  return *this;
}

const WordSum& WordFamily::at(std::size_t index_A) const {
  LV_CHECK_INDEX(word_family_unit, index_A, word_sums_M.size(), true);
  return word_sums_M[index_A];
}

WordSum& WordFamily::at(std::size_t index_A) {
  LV_CHECK_INDEX(word_family_unit, index_A, word_sums_M.size(), true);
  return word_sums_M[index_A];
}

// Members behind the erased one move down, so indices past index_A drop by one.
void WordFamily::erase(std::size_t index_A) {
  LV_CHECK_INDEX(word_family_unit, index_A, word_sums_M.size(), true);
  word_sums_M.erase(word_sums_M.begin() + static_cast<std::ptrdiff_t>(index_A));
}

std::size_t WordFamily::index_of_result(const Piece& piece_A) const {
  const auto found =
      std::find_if(word_sums_M.begin(), word_sums_M.end(), [&](const WordSum& word_sum_A) {
        return word_sum_A.result()->piece() == piece_A;
      });
  // When nothing matches, found is end() and the distance equals size(), which has_result relies
  // on.
  return static_cast<std::size_t>(found - word_sums_M.begin());
}

std::size_t WordFamily::insert_sorted(const WordSum& word_sum_A) {
  const std::string form = word_sum_A.result()->spelling();
  // upper_bound goes past equal forms: adding "act" to "act", "act", "port" gives position 2.
  const auto place = std::upper_bound(word_sums_M.begin(), word_sums_M.end(), form,
                                      [](const std::string& form_A, const WordSum& member_A) {
                                        return form_A < member_A.result()->spelling();
                                      });
  // Insertion may move the vector's storage, so the position comes from the returned iterator, and
  // references obtained earlier from at() may no longer hold.
  const auto inserted = word_sums_M.insert(place, word_sum_A);
  return static_cast<std::size_t>(inserted - word_sums_M.begin());
}

void WordFamily::replace_element(const std::shared_ptr<LexicalPiece>& old_element_A,
                                 const std::shared_ptr<LexicalPiece>& new_element_A) {
  for (WordSum& word_sum : word_sums_M)
    word_sum.replace_element(old_element_A, new_element_A);
}

} // namespace LVCore
