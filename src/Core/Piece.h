#pragma once

#include "src/Core/PieceCharacter.h"
#include "src/Core/SpellingSplit.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace LVCore {

// One element of a word, or a whole word: its spelling (the lemma form, bytes as typed) and its
// role (element kind and markers). Written in the quick-piece notation as make:B or ness:S.
class Piece {
public:
  Piece() = default;
  // An empty lemma form with the kind's default character.
  explicit Piece(ElementKind kind_A);
  Piece(std::string lemma_form_A, PieceCharacter role_A);

  const std::string& lemma_form() const noexcept { return lemma_form_M; }
  const PieceCharacter& role() const noexcept { return role_M; }
  ElementKind kind() const noexcept { return role_M.kind(); }

  void set_spelling(std::string lemma_form_A) { lemma_form_M = std::move(lemma_form_A); }
  void set_character(PieceCharacter role_A) { role_M = std::move(role_A); }
  void clear();
  void swap(Piece& other_A) noexcept;

  // The lemma form less its final silent e, when it has one.
  std::string spelling_without_final_e() const;
  // The form in which pieces are compared when one is looked for inside another: c read as k,
  // y as i, and the final silent e dropped.
  std::string comparison_form() const;
  // un-, -o-, -ness; other kinds as they are.
  std::string hyphenated_spelling() const;
  bool is_single_syllable() const;

private:
  std::string lemma_form_M;
  PieceCharacter role_M;
};

// The most characters a spelling may have where one comes in from outside (a session file, the
// clipboard, a drop, the keyboard); user names keep to it too. The longest words of dictionaries
// have under fifty letters and names fewer still, so this leaves room for any real one, while a
// cell, a title bar or a page still shows the longest at once.
inline constexpr std::size_t max_spelling_length = 256;

// True when the UTF-8 text has more than max_spelling_length characters, counted as the bytes that
// begin one. A text of more bytes than that many characters can take is too long whatever it
// holds, so bytes that are no UTF-8 cannot pass a long text.
bool is_too_long_spelling(std::string_view text_A) noexcept;

// Equal kinds and equal lemma forms; markers are ignored.
bool operator==(const Piece& first_A, const Piece& second_A) noexcept;
// True when the lemma forms differ or the roles conflict. Two pieces may be neither equal nor
// different.
bool pieces_differ(const Piece& first_A, const Piece& second_A) noexcept;

// The piece of that spelling and kind, with the kind's undecided markers decided from the
// spelling.
Piece make_piece_of_kind(const std::string& spelling_A, ElementKind kind_A);

// Reads the quick-piece notation "lemma:character", markers exactly as written. Empty tokens
// between colons are dropped; a third token raises "Bad format for quick_piece()", and a bad
// character text raises the character notation's error.
Piece quick_piece(const std::string& text_A);
// Why text_A does not read as quick_piece reads it, in words for a learner who edits a data file
// ("\"Q\" after its colon is not an element type such as P, B, C, S or T", "it holds a third
// part after another colon"), or nothing when it reads.
std::optional<std::string> quick_piece_fault(const std::string& text_A);
// quick_piece with the undecided markers decided from the lemma form.
Piece resolved_quick_piece(const std::string& text_A);
// The lemma form, ":" and the character text; the colon is always written.
std::string quick_piece_text(const Piece& piece_A);

// Whether text_A has a final silent e by the marker; an undecided marker asks the spelling.
bool has_final_e(const std::string& text_A, int final_e_marker_A);
// The text less a final "e", if it ends in one.
std::string drop_final_e(const std::string& text_A);
// c reads as k and y as i; every other byte as itself.
char comparison_letter(char letter_A) noexcept;
std::string comparison_letters(const std::string& text_A);

// Finds the element inside the word's spelling and answers the text before and after it; or
// nothing when the element cannot stand there.
std::optional<SpellingSplit> find_piece_in_spelling(const Piece& element_A, const Piece& word_A);

} // namespace LVCore
