#pragma once

#include "src/Core/LetterModifier.h"
#include "src/Core/LexicalPiece.h"

#include <list>
#include <memory>
#include <string>

namespace LVCore {

// One term of a word sum: an element, never null, and its ending, the letter modifiers that
// change the element's written form where it meets the next element, in the order they apply.
// Copies of a term hold the same element object.
class WordSumTerm {
public:
  // A new blank element and an empty ending.
  WordSumTerm();
  // Both raise "element_A is null!" for a null element.
  explicit WordSumTerm(std::shared_ptr<LexicalPiece> element_A);
  WordSumTerm(std::shared_ptr<LexicalPiece> element_A, std::list<LetterModifier> ending_A);
  // A new element of the piece, in a group of its own.
  explicit WordSumTerm(const Piece& piece_A);
  WordSumTerm(const WordSumTerm&) = default;
  // A moved-from term keeps its element (the term is never without one) and loses its ending.
  WordSumTerm(WordSumTerm&& other_A) noexcept;
  // Copy and swap.
  WordSumTerm& operator=(WordSumTerm other_A) noexcept;

  // A new element that shares nothing with this term's, and a copy of the ending.
  WordSumTerm clone() const;

  // The element object itself.
  const std::shared_ptr<LexicalPiece>& element() const noexcept { return element_M; }
  Piece piece() const { return element_M->piece(); }
  std::string lemma_form() const { return element_M->spelling(); }
  std::list<LetterModifier> ending() const { return ending_M; }
  ElementKind kind() const noexcept { return element_M->kind(); }
  bool is_blank() const noexcept { return element_M->is_blank(); }

  // The lemma form less a final silent e.
  std::string stub() const;
  // The stub with every modifier of the ending applied in order.
  std::string spelling() const;
  // The element in quick-piece notation, then "/" and the id of each modifier.
  std::string text() const;
  // Equal elements by value; endings play no part.
  bool has_equal_element(const WordSumTerm& other_A) const noexcept;
  bool is_default() const;

  // Takes the element (the same object) and empties the ending, even when the element is the one
  // already held. A null element raises "element_A is null!" and changes nothing.
  void set_element(std::shared_ptr<LexicalPiece> element_A);
  // A new element of the piece; the ending is emptied.
  void set_piece(const Piece& piece_A);
  // A new blank element and an empty ending.
  void clear();
  void add_modifier(const LetterModifier& modifier_A);
  void set_ending(std::list<LetterModifier> ending_A) noexcept { ending_M.swap(ending_A); }
  void swap(WordSumTerm& other_A) noexcept;

private:
  std::shared_ptr<LexicalPiece> element_M;
  std::list<LetterModifier> ending_M;
};

// A term whose element reads the quick-piece text, with undecided markers decided from the
// spelling.
WordSumTerm quick_term(const std::string& text_A);
// The same with the markers exactly as written, as a cell's text comes back from the clipboard.
WordSumTerm quick_term_as_written(const std::string& text_A);
// A term of the spelling with the kind's default character.
WordSumTerm make_term(const std::string& spelling_A, ElementKind kind_A);

} // namespace LVCore
