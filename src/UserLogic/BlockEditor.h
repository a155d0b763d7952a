#pragma once

#include "src/Core/PieceCharacter.h"
#include "src/UserLogic/BlockState.h"

#include <memory>
#include <optional>
#include <string>

namespace LVUserLogic {

class Block;

// What the two editors of a cell (the edit-cell dialog and the in-place editor) have in common:
// a copy of the state of the cell being edited, which their views are filled from, and the way
// the user's answers become a change of the cell. Neither editor changes a model: a kept edit
// raises the cell's change_element, and the handler makes the undoable command.
class BlockEditor {
public:
  BlockEditor(const BlockEditor&) = delete;
  BlockEditor& operator=(const BlockEditor&) = delete;

  // The answers of the copied state's policy.
  bool can_set_role() const;
  bool can_set_sharing() const;
  bool shares_edits() const;
  // The kind number of the copied element.
  int role_index() const;
  // The copied element's lemma form, as it is typed: without stub or ending.
  std::string spelling() const;

  // The typed text less the blanks around it, as a kept edit of an element of kind_A takes it. A
  // colon is refused with a runtime error: the clipboard carries an element as text in which the
  // colon marks the kind, so a spelling that held one would come back from it as another element.
  // So is a spelling too long or with a character that no spelling may hold (require_entered_text).
  // A cell shows a prefix as "con-", so a learner types it so: a hyphen at the end of the text for
  // a kind shown with one after it (prefix, connecting vowel), or at the start for a kind shown
  // with one before it (suffix, connecting vowel), is that join mark and is taken off, with the
  // blanks it stood behind. Any other hyphen at either end, and a text of hyphens alone, is
  // refused as the colon is; hyphens inside the spelling stay. A view that closes on the user's
  // answer asks this first, so that a refused text is still there to correct.
  static std::string typed_spelling(const std::string& typed_A, LVCore::ElementKind kind_A);

protected:
  // The simple-term policy and a blank term.
  BlockEditor() = default;
  ~BlockEditor() = default;

  const BlockState& state() const noexcept { return state_M; }
  // Kept until the next cell is copied, also after the editor has closed.
  void copy_state_of(const Block& cell_A);

  // Reads the view in the order spelling, role (only where roles may be set), share, and raises
  // change_element for the cell. A cell that is gone reads nothing and raises nothing.
  template <class View>
  void commit(const std::weak_ptr<Block>& cell_A, View& view_A) const {
    const std::shared_ptr<Block> cell = cell_A.lock();
    if (!cell)
      return;
    const std::string typed = view_A.spelling();
    std::optional<LVCore::ElementKind> role;
    if (can_set_role())
      role = view_A.role_index();
    const bool share = view_A.share();
    raise_change(cell_A, *cell, typed, role, share);
  }

private:
  // The cell's current element with the typed spelling, taken as typed_spelling takes it for
  // the kind the element will have, and with the default character of role_A when that is
  // another kind than the element's.
  static void raise_change(const std::weak_ptr<Block>& cell_A, const Block& locked_cell_A,
                           const std::string& typed_A,
                           const std::optional<LVCore::ElementKind>& role_A, bool share_A);

  BlockState state_M;
};

} // namespace LVUserLogic
