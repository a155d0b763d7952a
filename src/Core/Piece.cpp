#include "src/Core/Piece.h"

#include "kiv/text.h"
#include "src/Core/LetterModifier.h"
#include "src/Exception/BaseException.h"

#include <string_view>

namespace LVCore {

Piece::Piece(ElementKind kind_A) : role_M(make_piece_character(kind_A)) {}

Piece::Piece(std::string lemma_form_A, PieceCharacter role_A)
    : lemma_form_M(std::move(lemma_form_A)), role_M(std::move(role_A)) {}

void Piece::clear() {
  lemma_form_M.clear();
  role_M = PieceCharacter();
}

void Piece::swap(Piece& other_A) noexcept {
  lemma_form_M.swap(other_A.lemma_form_M);
  role_M.swap(other_A.role_M);
}

std::string Piece::spelling_without_final_e() const {
  return has_final_e(lemma_form_M, role_M.final_e_marker()) ? drop_final_e(lemma_form_M)
                                                            : lemma_form_M;
}

std::string Piece::comparison_form() const {
  std::string form = comparison_letters(lemma_form_M);
  // The final-e test runs on the mapped text, so a lemma form ending in "ye" counts as having a
  // final e here.
  if (has_final_e(form, role_M.final_e_marker()) && form.ends_with('e'))
    form.pop_back();
  return form;
}

std::string Piece::hyphenated_spelling() const {
  if (lemma_form_M.empty())
    return lemma_form_M;
  switch (role_M.kind()) {
  case prefix_kind: return lemma_form_M + '-';
  case connector_kind: return '-' + lemma_form_M + '-';
  case suffix_kind: return '-' + lemma_form_M;
  default: return lemma_form_M;
  }
}

bool Piece::is_single_syllable() const {
  switch (role_M.syllable_marker()) {
  case marker_false: return true;
  case marker_true: return false;
  default:
    return syllable_marker_from_spelling(lemma_form_M, role_M.kind(), role_M.final_e_marker()) ==
           marker_false;
  }
}

bool is_too_long_spelling(std::string_view text_A) noexcept {
  // A character takes four bytes at most.
  if (text_A.size() <= max_spelling_length)
    return false;
  if (text_A.size() > 4 * max_spelling_length)
    return true;
  std::size_t characters = 0;
  for (const char byte : text_A)
    if ((static_cast<unsigned char>(byte) & 0xC0) != 0x80)
      ++characters;
  return characters > max_spelling_length;
}

bool operator==(const Piece& first_A, const Piece& second_A) noexcept {
  return first_A.kind() == second_A.kind() && first_A.lemma_form() == second_A.lemma_form();
}

bool pieces_differ(const Piece& first_A, const Piece& second_A) noexcept {
  return first_A.lemma_form() != second_A.lemma_form() ||
         characters_conflict(first_A.role(), second_A.role());
}

Piece make_piece_of_kind(const std::string& spelling_A, ElementKind kind_A) {
  return Piece(spelling_A, resolve_piece_character(spelling_A, kind_A, PieceCharacter()));
}

namespace {

// The non-empty tokens between colons: lemma form, character text, and a third only to say that
// there is one.
struct QuickPieceTokens {
  std::string_view tokens[3];
  std::size_t count = 0;
};

QuickPieceTokens quick_piece_tokens(std::string_view text_A) {
  QuickPieceTokens read;
  std::size_t at = 0;
  while (at < text_A.size() && read.count < 3) {
    const std::size_t colon = std::min(text_A.find(':', at), text_A.size());
    if (colon > at)
      read.tokens[read.count++] = text_A.substr(at, colon - at);
    at = colon + 1;
  }
  return read;
}

} // namespace

Piece quick_piece(const std::string& text_A) {
  const QuickPieceTokens read = quick_piece_tokens(text_A);
  // The character text is read before the count is checked, so its own error comes first.
  PieceCharacter role = quick_piece_character(std::string(read.tokens[1]));
  if (read.count > 2)
    throw LVException::LogicError("Bad format for quick_piece()");
  return Piece(std::string(read.tokens[0]), std::move(role));
}

std::optional<std::string> quick_piece_fault(const std::string& text_A) {
  const QuickPieceTokens read = quick_piece_tokens(text_A);
  const std::string code(read.tokens[1]);
  try {
    quick_piece_character(code);
  } catch (const LVException::LogicError&) {
    return "\"" + kiv::shown_text(code) +
           "\" after its colon is not an element type such as P, B, C, S or T";
  }
  if (read.count > 2)
    return std::string("it holds a third part after another colon");
  return std::nullopt;
}

Piece resolved_quick_piece(const std::string& text_A) {
  Piece piece = quick_piece(text_A);
  piece.set_character(resolve_piece_character(piece.lemma_form(), piece.kind(), piece.role()));
  return piece;
}

std::string quick_piece_text(const Piece& piece_A) {
  return piece_A.lemma_form() + ':' + quick_piece_character_text(piece_A.role());
}

bool has_final_e(const std::string& text_A, int final_e_marker_A) {
  switch (final_e_marker_A) {
  case marker_true: return true;
  case marker_false: return false;
  default: return final_e_from_spelling(text_A) == marker_true;
  }
}

std::string drop_final_e(const std::string& text_A) {
  if (!text_A.empty() && text_A.back() == 'e')
    return text_A.substr(0, text_A.size() - 1);
  return text_A;
}

char comparison_letter(char letter_A) noexcept {
  switch (letter_A) {
  case 'c': return 'k';
  case 'y': return 'i';
  default: return letter_A;
  }
}

std::string comparison_letters(const std::string& text_A) {
  std::string letters(text_A);
  for (char& letter : letters)
    letter = comparison_letter(letter);
  return letters;
}

std::optional<SpellingSplit> find_piece_in_spelling(const Piece& element_A, const Piece& word_A) {
  const std::string& element = element_A.lemma_form();
  // A blank element stands nowhere. Searched from the back it would otherwise match in front of
  // a final e that the word's comparison form drops ("make" read as "mak" + "e").
  if (element.empty() || cannot_lie_within(element_A.role(), word_A.role()))
    return std::nullopt;
  const std::string& word = word_A.lemma_form();
  const std::string element_form = element_A.comparison_form();
  const std::string word_form = word_A.comparison_form();
  if (word.size() < element.size() || word_form.size() <= element_form.size())
    return std::nullopt;

  // Elements that stand at the front of a word are looked for from the front, the others from
  // the back.
  const ElementKind kind = element_A.kind();
  const bool from_front = kind == unknown_kind || kind == prefix_kind || kind == base_kind;
  const std::size_t place =
      from_front ? word_form.find(element_form) : word_form.rfind(element_form);
  if (place == std::string::npos)
    return std::nullopt;
  const std::size_t place_end = place + element_form.size();

  // An element's own final e must be matched by a final e of the word or give way to a vowel.
  if (element_A.role().final_e_marker() == marker_true) {
    const bool fits = place_end == word_form.size() ? word_A.role().final_e_marker() == marker_true
                                                    : is_vowel(word_form[place_end]);
    if (!fits)
      return std::nullopt;
  }

  // The comparison form only maps letters and may drop the last one, so its places are places
  // in the word itself.
  std::string head = word.substr(0, place);
  if (!head.empty() && split_head_is_vowelless(head, word.substr(place)))
    return std::nullopt;
  std::string tail = word.substr(place_end);
  const bool ends_in_ee = element.size() >= 2 && element.ends_with("ee");
  if (split_tail_is_bad(word.substr(0, place_end), tail) && !ends_in_ee)
    return std::nullopt;
  if (head.empty() && tail.empty())
    return std::nullopt;
  return SpellingSplit(std::move(head), std::move(tail));
}

} // namespace LVCore
