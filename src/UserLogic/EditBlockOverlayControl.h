#pragma once

#include "src/UserLogic/ControlOf.h"

#include <memory>
#include <string>

namespace LVUserLogic {

class EditBlockOverlay;

// The view of the in-place editor: a panel laid over a cell's widget with the answers of the
// edit-cell dialog (spelling, role by element kind number, sharing). When the user finishes, the
// view raises finish_edit_in_place through the control of the cell it was opened on.
class EditBlockOverlayControl : public ControlOf<EditBlockOverlay> {
public:
  // An empty editor raises "model_A is null!".
  explicit EditBlockOverlayControl(const std::shared_ptr<EditBlockOverlay>& model_A);
  ~EditBlockOverlayControl() override;

  // Hides the editor.
  virtual void close() = 0;
  // Places the editor over the cell whose control is given, and keeps that control to raise
  // finish_edit_in_place through it.
  virtual void open_on_block(const std::shared_ptr<BasicControl>& cell_control_A) = 0;
  // True when the editor is free to open on a new cell. An edit that is still open is settled
  // first, by raising finish_edit_in_place for its cell: dropped when nothing changed, committed
  // only when the user agrees; the answer is then false.
  virtual bool confirm_unfinished_changes() = 0;
  // Whether the editor is showing; for the view's own decisions.
  virtual bool is_open() = 0;
  // Whether the open editor's answers (spelling, to the letter's case, or role) differ from its
  // cell's.
  virtual bool has_changes() = 0;
  // Ends the open edit: with commit_A the answers are taken, and the cell raises
  // finish_edit_in_place, whose handler changes the cell and closes the editor. A change the
  // handler refuses raises its failure and leaves the editor open with the user's answers.
  virtual void finish(bool commit_A) = 0;
  virtual int role_index() = 0;
  // With enabled false the user cannot change the choice.
  virtual void set_role_index(int kind_A, bool enabled_A) = 0;
  virtual void set_share(bool checked_A, bool enabled_A) = 0;
  virtual void set_spelling(const std::string& text_A) = 0;
  // The user's final decision; the view may clear it when the user declines to share a changed
  // spelling.
  virtual bool share() = 0;
  // Refreshes and lays out the editor after its contents were set.
  virtual void update_layout() = 0;
  // The field as the user left it, untrimmed.
  virtual std::string spelling() = 0;

  // Fills the view from the editor, in this order: share box, spelling, role; as the dialog does.
  void update();
  // open_on_block, update, update_layout.
  void show(const std::shared_ptr<BasicControl>& cell_control_A);
};

} // namespace LVUserLogic
