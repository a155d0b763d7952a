/*
 * Builds, changes and reads the terms of a word sum. Elements handed in as pointers are checked
 * for null, since the reading methods dereference element_M without a test. set_piece and clear go
 * through set_element, which drops the ending along with the old element, while add_modifier only
 * extends the ending. spelling runs the ending's modifiers over the stub; text writes them out as
 * ids.
 */
#include "src/Core/WordSumTerm.h"

#include "src/Exception/LocatedError.h"

namespace LVCore {

namespace {
constexpr const char* word_sum_term_unit = "src/Core/WordSumTerm";

// Runs inside the member initialisers, so a null pointer raises before a term exists. The report
// quotes the parameter's name, so renaming it changes the message.
std::shared_ptr<LexicalPiece> checked_element(std::shared_ptr<LexicalPiece> element_A) {
  LV_REQUIRE_NOT_NULL(word_sum_term_unit, element_A);
  return element_A;
}

} // namespace

WordSumTerm::WordSumTerm() : element_M(std::make_shared<LexicalPiece>()) {}

WordSumTerm::WordSumTerm(std::shared_ptr<LexicalPiece> element_A)
    : element_M(checked_element(std::move(element_A))) {}

WordSumTerm::WordSumTerm(std::shared_ptr<LexicalPiece> element_A,
                         std::list<LetterModifier> ending_A)
    : element_M(checked_element(std::move(element_A))), ending_M(std::move(ending_A)) {}

// The pointer is copied, not moved: a moved-from shared_ptr is null, and other_A's methods would
// then dereference null.
WordSumTerm::WordSumTerm(WordSumTerm&& other_A) noexcept
    : element_M(other_A.element_M), ending_M(std::move(other_A.ending_M)) {}

WordSumTerm& WordSumTerm::operator=(WordSumTerm other_A) noexcept {
  swap(other_A);
  return *this;
}

WordSumTerm::WordSumTerm(const Piece& piece_A) : element_M(make_lexical_piece(piece_A)) {}

WordSumTerm WordSumTerm::clone() const {
  return WordSumTerm(LexicalPiece::separate_copy(*element_M), ending_M);
}

std::string WordSumTerm::stub() const {
  return element_M->piece().spelling_without_final_e();
}

std::string WordSumTerm::spelling() const {
  std::string spelling = stub();
  // Each modifier works on the result of the one before, so the order of the ending matters.
  for (const LetterModifier& modifier : ending_M)
    spelling = apply_letter_modifier(modifier, spelling);
  return spelling;
}

std::string WordSumTerm::text() const {
  std::string text = lexical_piece_text(element_M);
  for (const LetterModifier& modifier : ending_M) {
    text += '/';
    text += letter_modifier_id(modifier);
  }
  return text;
}

bool WordSumTerm::has_equal_element(const WordSumTerm& other_A) const noexcept {
  return *element_M == *other_A.element_M;
}

bool WordSumTerm::is_default() const {
  // Built once, on the first call. The comparison is by text, so an element that reads like a new
  // blank one passes.
  static const std::string default_text = WordSumTerm().text();
  return ending_M.empty() && text() == default_text;
}

void WordSumTerm::set_element(std::shared_ptr<LexicalPiece> element_A) {
  LV_REQUIRE_NOT_NULL(word_sum_term_unit, element_A);
  element_M = std::move(element_A);
  ending_M.clear();
}

void WordSumTerm::set_piece(const Piece& piece_A) {
  set_element(make_lexical_piece(piece_A));
}

void WordSumTerm::clear() {
  set_element(std::make_shared<LexicalPiece>());
}

void WordSumTerm::add_modifier(const LetterModifier& modifier_A) {
  ending_M.push_back(modifier_A);
}

void WordSumTerm::swap(WordSumTerm& other_A) noexcept {
  element_M.swap(other_A.element_M);
  ending_M.swap(other_A.ending_M);
}

WordSumTerm quick_term(const std::string& text_A) {
  return WordSumTerm(quick_lexical_piece(text_A));
}

WordSumTerm quick_term_as_written(const std::string& text_A) {
  return WordSumTerm(quick_lexical_piece_as_written(text_A));
}

WordSumTerm make_term(const std::string& spelling_A, ElementKind kind_A) {
  return WordSumTerm(Piece(spelling_A, make_piece_character(kind_A)));
}

} // namespace LVCore
