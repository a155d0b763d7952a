/*
 * Holds a word sum as an ordered list of terms with a shared result element, and edits, compares,
 * sorts, writes and reads such sums. The result is never null: the constructors and set_result see
 * to that, and the comparison and the blank test follow the pointer without checking it. Edits by
 * index go through one lookup that checks the index before the list changes. Reading splits a text
 * at blanks and hands the tokens to maker functions that decide how terms and result are built.
 */
#include "src/Core/WordSum.h"

#include "src/Exception/BaseException.h"
#include "src/Exception/LocatedError.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace LVCore {

namespace {
constexpr const char* word_sum_unit = "src/Core/WordSum";

std::shared_ptr<LexicalPiece> checked_result(std::shared_ptr<LexicalPiece> result_A) {
  LV_REQUIRE_NOT_NULL(word_sum_unit, result_A);
  return result_A;
}

// The place of a term (must_be_term_A) or an insertion point, which may be one past the end.
template <class Terms>
auto position(Terms& terms_A, std::size_t index_A, bool must_be_term_A) {
  // With three terms, index 3 is refused for a term but accepted as the place to append. The check
  // must come before std::next, which may not step beyond end().
  const std::size_t size = terms_A.size();
  if (must_be_term_A ? index_A >= size : index_A > size)
    throw LVException::LogicError("Word sum index out of range.");
  return std::next(terms_A.begin(), static_cast<std::ptrdiff_t>(index_A));
}

} // namespace

WordSum::WordSum() : result_M(std::make_shared<LexicalPiece>()) {}

WordSum::WordSum(std::list<WordSumTerm> expression_A, std::shared_ptr<LexicalPiece> result_A)
    : expression_M(std::move(expression_A)), result_M(checked_result(std::move(result_A))) {}

// The result pointer is copied, not moved, so that the source keeps a non-null result and can
// still be compared or written; only its terms are given away.
WordSum::WordSum(WordSum&& other_A) noexcept
    : expression_M(std::move(other_A.expression_M)), result_M(other_A.result_M) {}

WordSum& WordSum::operator=(WordSum other_A) noexcept {
  swap(other_A);
  return *this;
}

void WordSum::swap(WordSum& other_A) noexcept {
  expression_M.swap(other_A.expression_M);
  result_M.swap(other_A.result_M);
}

// The terms stand in a list, so the reference stays valid while other terms are inserted or
// removed.
WordSumTerm& WordSum::term(std::size_t index_A) {
  return *position(expression_M, index_A, true);
}

const WordSumTerm& WordSum::term(std::size_t index_A) const {
  return *position(expression_M, index_A, true);
}

void WordSum::remove_term(std::size_t index_A) {
  expression_M.erase(position(expression_M, index_A, true));
}

void WordSum::insert_term(std::size_t index_A, const WordSumTerm& term_A) {
  expression_M.insert(position(expression_M, index_A, false), term_A);
}

void WordSum::insert_blank_term(std::size_t index_A) {
  const auto at = position(expression_M, index_A, false);
  expression_M.insert(at, WordSumTerm());
}

void WordSum::replace_term(std::size_t index_A, const WordSumTerm& term_A) {
  *position(expression_M, index_A, true) = term_A;
}

void WordSum::set_result(std::shared_ptr<LexicalPiece> result_A) {
  LV_REQUIRE_NOT_NULL(word_sum_unit, result_A);
  result_M = std::move(result_A);
}

// The old terms end up in the parameter and are destroyed with it on return.
void WordSum::set_expression(std::list<WordSumTerm> expression_A) noexcept {
  expression_M.swap(expression_A);
}

void WordSum::remove_blank_terms() noexcept {
  expression_M.remove_if([](const WordSumTerm& term_A) { return term_A.is_blank(); });
}

void WordSum::replace_element(const std::shared_ptr<LexicalPiece>& old_element_A,
                              const std::shared_ptr<LexicalPiece>& new_element_A) {
  // Only the first match can fail (a null new element), and it fails before anything changes.
  for (WordSumTerm& term : expression_M)
    if (term.element() == old_element_A)
      term.set_element(new_element_A);
}

// Results and terms are compared by what they hold, not by identity as in replace_element and
// split. The order of the terms counts, and sums of different length are unequal because both ends
// are passed to std::equal.
bool WordSum::operator==(const WordSum& other_A) const noexcept {
  return *result_M == *other_A.result_M &&
         std::equal(expression_M.begin(), expression_M.end(), other_A.expression_M.begin(),
                    other_A.expression_M.end(),
                    [](const WordSumTerm& first_A, const WordSumTerm& second_A) {
                      return first_A.has_equal_element(second_A);
                    });
}

// Without terms the result alone decides.
bool WordSum::is_blank() const noexcept {
  return result_M->is_blank() &&
         std::none_of(expression_M.begin(), expression_M.end(), is_nonblank_term);
}

std::size_t WordSum::count_kind(ElementKind kind_A) const noexcept {
  return static_cast<std::size_t>(
      std::count_if(expression_M.begin(), expression_M.end(),
                    [kind_A](const WordSumTerm& term_A) { return term_A.kind() == kind_A; }));
}

bool WordSum::has_several_bases() const noexcept {
  return count_kind(base_kind) >= 2;
}

std::string WordSum::concatenated_spelling() const {
  std::string spelling;
  for (const WordSumTerm& term : expression_M)
    spelling += term.spelling();
  return spelling;
}

std::pair<std::list<std::shared_ptr<LexicalPiece>>, std::list<std::shared_ptr<LexicalPiece>>>
WordSum::split(const std::shared_ptr<LexicalPiece>& pivot_A) const {
  std::pair<std::list<std::shared_ptr<LexicalPiece>>, std::list<std::shared_ptr<LexicalPiece>>>
      sides;
  // Points at the list being filled and switches once, at the first term holding the very object
  // pivot_A, which goes into neither list. Later terms with that object are kept: splitting a + p
  // + b + p at p gives (a) and (b, p). When no term holds it, every element lands in the first
  // list.
  auto* side = &sides.first;
  for (const WordSumTerm& term : expression_M) {
    if (side == &sides.first && term.element() == pivot_A)
      side = &sides.second;
    else
      side->push_back(term.element());
  }
  return sides;
}

std::string WordSum::expression_text() const {
  std::string text;
  bool first = true;
  for (const WordSumTerm& term : expression_M) {
    if (!first)
      text += " + ";
    text += term.text();
    first = false;
  }
  return text;
}

std::string WordSum::text() const {
  return expression_text() + " -> " + lexical_piece_text(result_M);
}

bool is_nonblank_term(const WordSumTerm& term_A) noexcept {
  return !term_A.is_blank();
}

// Only the expression text is compared, so two sums that differ in nothing but their results count
// as duplicates, and the earlier one stays.
void sort_unique_word_sums(std::list<WordSum>& word_sums_A) {
  // Each expression text is written once; the word sums are then relinked, never copied.
  struct Entry {
    std::string text;
    std::list<WordSum>::iterator word_sum;
  };
  std::vector<Entry> entries;
  entries.reserve(word_sums_A.size());
  for (auto at = word_sums_A.begin(); at != word_sums_A.end(); ++at)
    entries.push_back({at->expression_text(), at});
  // Stability keeps equal texts in list order, which makes the first of them the one kept below.
  std::stable_sort(entries.begin(), entries.end(), [](const Entry& first_A, const Entry& second_A) {
    return first_A.text < second_A.text;
  });

  std::list<WordSum> kept;
  const std::string* last_text = nullptr;
  for (const Entry& entry : entries) {
    if (last_text && *last_text == entry.text)
      continue;
    // Splicing moves the list node itself, so the iterators still waiting in entries remain valid.
    kept.splice(kept.end(), word_sums_A, entry.word_sum);
    last_text = &entry.text;
  }
  // The duplicates were left behind in word_sums_A; the swap puts them into kept, which destroys
  // them on return.
  word_sums_A.swap(kept);
}

namespace {

using TermMaker = WordSumTerm (*)(const std::string&);
using PieceMaker = std::shared_ptr<LexicalPiece> (*)(const std::string&);

// The next token of text_A from at_A on: a run of characters other than the blank (code 32).
// Empty when none is left.
std::string_view next_token(std::string_view text_A, std::size_t& at_A) {
  // Both searches give npos when they find nothing, and std::min turns that into the text's size,
  // so substr stays in range. For "ab + c" from 0 the token is "ab" and at_A becomes 2; the next
  // call skips the blank and returns "+".
  at_A = std::min(text_A.find_first_not_of(' ', at_A), text_A.size());
  const std::size_t end = std::min(text_A.find(' ', at_A), text_A.size());
  const std::string_view token = text_A.substr(at_A, end - at_A);
  at_A = end;
  return token;
}

// Reads terms up to "->", then exactly one result token. Plus signs are skipped wherever they
// stand among the terms, so "a b -> c" reads like "a + b -> c", but "a+b" without blanks is a
// single token.
WordSum read_quick_word_sum(const std::string& text_A, TermMaker make_term_A,
                            PieceMaker make_piece_A) {
  const std::string_view text(text_A);
  std::size_t at = 0;
  std::list<WordSumTerm> expression;
  // Terms are made as their tokens are reached, so a bad term fails before any later check.
  std::string_view token;
  while (!(token = next_token(text, at)).empty() && token != "->") {
    if (token != "+")
      expression.push_back(make_term_A(std::string(token)));
  }
  // An empty token means that the text ended before any "->", so there is no result to look for; a
  // text ending in "->" comes out empty as well.
  const std::string_view result_token = token.empty() ? token : next_token(text, at);
  if (result_token.empty())
    throw LVException::LogicError("Bad format for quick_word_sum() - no result");
  auto result = make_piece_A(std::string(result_token));
  // The result is already made by now, so a result token that the maker refuses is reported before
  // any extra text.
  if (!next_token(text, at).empty())
    throw LVException::LogicError("Bad format for quick_word_sum() - extra text");
  return WordSum(std::move(expression), std::move(result));
}

} // namespace

WordSum quick_word_sum(const std::string& text_A) {
  return read_quick_word_sum(text_A, quick_term, quick_lexical_piece);
}

WordSum quick_word_sum_as_written(const std::string& text_A) {
  return read_quick_word_sum(text_A, quick_term_as_written, quick_lexical_piece_as_written);
}

} // namespace LVCore
