#pragma once

#include "src/Core/Piece.h"

#include <memory>
#include <string>

namespace LVCore {

// An entry of the lexicon that a group of lexical pieces may refer to. Only its kind takes part
// in the rules.
class LexicalItem {
public:
  LexicalItem(std::string text_A, ElementKind kind_A);

  const std::string& text() const noexcept { return text_M; }
  ElementKind kind() const noexcept { return kind_M; }

private:
  std::string text_M;
  ElementKind kind_M;
};

// The element object of the word model, always held by shared pointer: every place that holds
// the same object sees a change made through any of them. Lexical pieces that stand for one
// element share a group, which keeps them to one element kind.
class LexicalPiece {
public:
  class Group {
  public:
    Group() = default;
    Group(const Group&) = delete;
    Group& operator=(const Group&) = delete;

    int member_count() const noexcept { return member_count_M; }
    int known_count() const noexcept { return known_count_M; }
    ElementKind kind() const noexcept { return kind_M; }
    const std::shared_ptr<const LexicalItem>& item() const noexcept { return item_M; }
    // The members' kind, or the item's when no member has a known kind.
    ElementKind effective_kind() const noexcept;

  private:
    // Only lexical pieces change a group, so that its counts always follow its members.
    friend class LexicalPiece;

    void add_member(ElementKind kind_A) noexcept;
    void remove_member(ElementKind kind_A) noexcept;
    // Refuses (false) an item whose known kind differs from the group's known kind; otherwise
    // takes it, replacing the one it had (none clears it).
    bool attach_item(std::shared_ptr<const LexicalItem> item_A) noexcept;
    void swap(Group& other_A) noexcept;

    int member_count_M = 0;
    int known_count_M = 0;
    ElementKind kind_M = unknown_kind;
    std::shared_ptr<const LexicalItem> item_M;
  };

  // A blank piece in a new group of its own.
  LexicalPiece();
  explicit LexicalPiece(const Piece& piece_A);
  // Both raise "A morphological element type doesn't match the corresponding lexical item."
  // when the kinds disagree; a null group raises "group_A is null!".
  LexicalPiece(const Piece& piece_A, std::shared_ptr<const LexicalItem> item_A);
  LexicalPiece(const Piece& piece_A, const std::shared_ptr<Group>& group_A);
  // The copy joins the group of the object copied. There is no move: a lexical piece always has
  // a group.
  LexicalPiece(const LexicalPiece& other_A);
  // Copy and swap: the object keeps its identity and takes the other's piece and group.
  LexicalPiece& operator=(const LexicalPiece& other_A);
  ~LexicalPiece();

  // A new object with a copy of the other's piece, in a new group of its own that holds a copy of
  // the other group's item: it shares nothing with the other object.
  static std::shared_ptr<LexicalPiece> separate_copy(const LexicalPiece& other_A);

  bool is_blank() const noexcept { return piece_M.lemma_form().empty(); }
  std::string spelling() const { return piece_M.lemma_form(); }
  Piece piece() const { return piece_M; }
  // The piece's hyphenated spelling, without a copy of the piece: a refresh asks it of every cell.
  std::string hyphenated_spelling() const { return piece_M.hyphenated_spelling(); }
  ElementKind kind() const noexcept { return piece_M.kind(); }
  const std::shared_ptr<Group>& group() const noexcept { return group_M; }

  // Each answers false, and changes nothing, when the kinds disagree.
  bool set_piece(const Piece& piece_A);
  bool join_group(const std::shared_ptr<Group>& group_A);
  bool set_lexical_item(std::shared_ptr<const LexicalItem> item_A);

  // Into a new group of its own, without item.
  void separate();
  // A blank piece in a new group of its own.
  void clear();
  void swap(LexicalPiece& other_A) noexcept;

  friend bool operator==(const LexicalPiece& first_A, const LexicalPiece& second_A) noexcept;
  friend bool lexical_piece_less(const std::shared_ptr<LexicalPiece>& first_A,
                                 const std::shared_ptr<LexicalPiece>& second_A) noexcept;

private:
  Piece piece_M;
  std::shared_ptr<Group> group_M;
};

// Equal pieces: equal kinds and lemma forms; groups, items and markers play no part. Shared
// pointers are compared by identity as usual; compare *first == *second for their values.
bool operator==(const LexicalPiece& first_A, const LexicalPiece& second_A) noexcept;

// A strict order for sorting elements: by kind with bases last, then by lemma form, then by
// object identity, so that distinct objects are never equivalent. Both must be non-null.
bool lexical_piece_less(const std::shared_ptr<LexicalPiece>& first_A,
                        const std::shared_ptr<LexicalPiece>& second_A) noexcept;

// The quick-piece text of the element (non-null).
std::string lexical_piece_text(const std::shared_ptr<LexicalPiece>& element_A);

std::shared_ptr<LexicalPiece> make_lexical_piece(const Piece& piece_A);
// Undecided markers decided from the spelling.
std::shared_ptr<LexicalPiece> quick_lexical_piece(const std::string& text_A);
// Markers exactly as written.
std::shared_ptr<LexicalPiece> quick_lexical_piece_as_written(const std::string& text_A);

} // namespace LVCore
