#pragma once

#include "src/Core/PieceCharacter.h"
#include "src/Core/WordSumTerm.h"

#include <memory>
#include <string>

namespace LVUserLogic {

// What one kind of cell holds when empty, how it shows and names itself and which edits the user
// may make on it. Kinds of cell differ only by the policy they hold: the cell, its control, its
// container and the command makers ask the policy, never what kind of cell it is. There is one
// shared instance per kind, handed out by the getters below.
class BlockPolicy {
public:
  virtual ~BlockPolicy() = default;

  // The term of a cell that is made empty or cleared; every call makes a new element.
  virtual LVCore::WordSumTerm default_term() const = 0;
  // Shown in place of the spelling while the element is blank.
  virtual std::string empty_text(LVCore::ElementKind kind_A) const = 0;
  // The user may set the element's kind.
  virtual bool can_set_role() const = 0;
  // The editors offer the choice whether a change is shared with identical cells.
  virtual bool can_set_sharing() const = 0;
  // The element may be edited, cleared, cut, pasted and inspected.
  virtual bool is_editable() const = 0;
  // A change may put an existing equal element in the cell's place through its container.
  virtual bool changes_through_container() const = 0;
  // A copy or drag carries the element object itself, and duplicates may be merged into it.
  virtual bool links_element() const = 0;
  // A change reaches every place that holds the element unless the user chooses otherwise.
  virtual bool shares_edits() const = 0;
  // The cell's detail text.
  virtual std::string description(const LVCore::WordSumTerm& term_A) const = 0;
  // Equal to this kind's default term in spelling, character and letter modifiers.
  virtual bool is_default_term(const LVCore::WordSumTerm& term_A) const = 0;
  // The cell holds a whole word: drawn wider, and inspected as a word to explore.
  virtual bool is_word() const = 0;
  // The cell's status text for an element of the kind.
  virtual std::string role_name(const LVCore::ElementKind& kind_A) const = 0;
  // 0 plain, 1 emphasised.
  virtual int emphasis(const LVCore::WordSumTerm& term_A) const = 0;
  // 0 an empty placeholder, 1 normal, 2 larger, 3 larger (the result word).
  virtual int style(const LVCore::WordSumTerm& term_A) const = 0;
  // The caption word of the edit dialog.
  virtual std::string title(const LVCore::WordSumTerm& term_A) const = 0;
};

using BlockPolicyPtr = std::shared_ptr<const BlockPolicy>;

// The specimen-word cell.
BlockPolicyPtr anchor_word_policy();
// The result cell at the end of the active word sum.
BlockPolicyPtr target_word_policy();
// Every cell that shows the working element.
BlockPolicyPtr pivot_element_policy();
// The term cells of the active word sum and the word matrix cells while the matrix is edited by
// hand.
BlockPolicyPtr simple_term_policy();
// The word matrix cells while the matrix follows the word family.
BlockPolicyPtr fixed_block_policy();
// The gallery cells.
BlockPolicyPtr gallery_block_policy();
// The cells of the reference tree.
BlockPolicyPtr reference_term_policy();

} // namespace LVUserLogic
