#pragma once

#include "src/Core/WordSum.h"

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace LVCore {

// The word sums of one word family, in ascending byte order of their results' lemma forms; sums
// with equal forms stand in the order they were inserted. Only insert_sorted places a member:
// a member changed in place keeps its place.
class WordFamily {
public:
  using WordSums = std::vector<WordSum>;
  // The members from first to one past last, for a range-for.
  template <class Iterator>
  struct Range {
    Iterator first;
    Iterator last;
    Iterator begin() const noexcept { return first; }
    Iterator end() const noexcept { return last; }
  };
  using ConstRange = Range<WordSums::const_iterator>;
  using MutableRange = Range<WordSums::iterator>;

  WordFamily() = default;
  // The members in the order given, as a family read back from a file keeps the file's order.
  explicit WordFamily(WordSums word_sums_A) noexcept : word_sums_M(std::move(word_sums_A)) {}
  WordFamily(const WordFamily&) = default;
  WordFamily(WordFamily&&) noexcept = default;
  // Copy and swap.
  WordFamily& operator=(WordFamily other_A) noexcept;
  void swap(WordFamily& other_A) noexcept { word_sums_M.swap(other_A.word_sums_M); }

  bool empty() const noexcept { return word_sums_M.empty(); }
  std::size_t size() const noexcept { return word_sums_M.size(); }
  // An index that addresses no member raises "Container index out of range.".
  const WordSum& at(std::size_t index_A) const;
  WordSum& at(std::size_t index_A);
  void erase(std::size_t index_A);

  ConstRange word_sums() const noexcept { return {word_sums_M.begin(), word_sums_M.end()}; }
  MutableRange mutable_word_sums() noexcept { return {word_sums_M.begin(), word_sums_M.end()}; }

  // The first member whose result equals the piece (kind and lemma form), or size() when none
  // does.
  std::size_t index_of_result(const Piece& piece_A) const;
  bool has_result(const Piece& piece_A) const { return index_of_result(piece_A) < size(); }

  // Inserts a copy after every member whose result's lemma form is not greater, and answers its
  // position.
  std::size_t insert_sorted(const WordSum& word_sum_A);

  // Every term of every member that holds the very object old_element_A takes new_element_A and
  // loses its ending. Results, and so the order, are untouched.
  void replace_element(const std::shared_ptr<LexicalPiece>& old_element_A,
                       const std::shared_ptr<LexicalPiece>& new_element_A);

  // The session file writes the members as they stand and reads them back in the file's order.
  template <class Archive>
  friend void serialize(Archive& archive_A, WordFamily& family_A, unsigned version_A);

private:
  WordSums word_sums_M;
};

} // namespace LVCore
