#pragma once

#include "src/Core/WordSumTerm.h"

#include <cstddef>
#include <list>
#include <memory>
#include <string>
#include <utility>

namespace LVCore {

// A word written as its terms (the expression) with the word that results, never null. Written
// "un:P + kind:B + ness:S -> unkindness:B". A value: copies copy the terms, which share their
// elements, and share the result.
class WordSum {
public:
  // No terms and a new blank result.
  WordSum();
  // A null result raises "result_A is null!".
  WordSum(std::list<WordSumTerm> expression_A, std::shared_ptr<LexicalPiece> result_A);
  WordSum(const WordSum&) = default;
  // A moved-from word sum keeps its result (it is never without one) and loses its terms.
  WordSum(WordSum&& other_A) noexcept;
  // Copy and swap: a failed copy leaves the target as it was.
  WordSum& operator=(WordSum other_A) noexcept;
  void swap(WordSum& other_A) noexcept;

  const std::list<WordSumTerm>& expression() const noexcept { return expression_M; }
  const std::shared_ptr<LexicalPiece>& result() const noexcept { return result_M; }

  // Positions count from 0 in written order. An index that addresses no term (or, to insert,
  // is past the end) raises "Word sum index out of range." and changes nothing.
  WordSumTerm& term(std::size_t index_A);
  const WordSumTerm& term(std::size_t index_A) const;
  void remove_term(std::size_t index_A);
  void insert_term(std::size_t index_A, const WordSumTerm& term_A);
  void insert_blank_term(std::size_t index_A);
  // The term there takes the given term's element (the same object) and a copy of its ending.
  void replace_term(std::size_t index_A, const WordSumTerm& term_A);

  // A null result raises "result_A is null!" and changes nothing.
  void set_result(std::shared_ptr<LexicalPiece> result_A);
  void set_expression(std::list<WordSumTerm> expression_A) noexcept;
  void remove_blank_terms() noexcept;
  // Every term that holds the very object old_element_A takes new_element_A and loses its
  // ending; the result is left alone.
  void replace_element(const std::shared_ptr<LexicalPiece>& old_element_A,
                       const std::shared_ptr<LexicalPiece>& new_element_A);

  // Equal results and equal elements term by term, by value; markers and endings play no part.
  bool operator==(const WordSum& other_A) const noexcept;
  // Every term blank (no terms counts) and a blank result.
  bool is_blank() const noexcept;
  std::size_t count_kind(ElementKind kind_A) const noexcept;
  bool has_several_bases() const noexcept;
  // The terms' spellings run together.
  std::string concatenated_spelling() const;
  // The elements before and after the first term that holds the very object pivot_A; all
  // elements come first when no term holds it.
  std::pair<std::list<std::shared_ptr<LexicalPiece>>, std::list<std::shared_ptr<LexicalPiece>>>
  split(const std::shared_ptr<LexicalPiece>& pivot_A) const;
  // The terms' texts joined by " + ".
  std::string expression_text() const;
  // The expression text, " -> " and the result in quick-piece notation.
  std::string text() const;

private:
  std::list<WordSumTerm> expression_M;
  std::shared_ptr<LexicalPiece> result_M;
};

// The most terms a word sum may have, read from a session file or built cell by cell. Real words
// are built of a dozen elements at most, so this leaves room for any of them. Each term is a cell
// with windows of its own in the active word sum's row, where a sum of thousands took minutes to
// show, and a posted sum puts its terms into the word matrix in boxes nested one in another,
// which a session file holds only so deep.
inline constexpr std::size_t max_word_sum_terms = 128;

bool is_nonblank_term(const WordSumTerm& term_A) noexcept;

// Sorts by expression text (bytes, stable) and keeps only the first of each run of equal
// expression texts, whatever their results.
void sort_unique_word_sums(std::list<WordSum>& word_sums_A);

// Reads "a:P + b:B -> ab:B": terms and result in quick-piece notation, separated by blanks; the
// plus signs are optional. Undecided markers are decided from the spellings. Raises
// "Bad format for quick_word_sum() - no result" when "->" or the result is missing,
// "Bad format for quick_word_sum() - extra text" when anything follows the result, and the
// quick-piece errors for a bad term or result.
WordSum quick_word_sum(const std::string& text_A);
// The same with the markers exactly as written.
WordSum quick_word_sum_as_written(const std::string& text_A);

} // namespace LVCore
