#pragma once

#include "src/UserLogic/ControlOf.h"

#include <memory>
#include <string>

namespace LVUserLogic {

class EditBlockDialog;

// The view of the edit-cell dialog: a modal dialog with a spelling field, a choice of role (by
// element kind number: 0 unknown, 1 prefix, 2 base, 3 connecting vowel, 4 suffix, 5 final
// silent e) and a box for sharing the change with identical cells.
class EditBlockDialogControl : public ControlOf<EditBlockDialog> {
public:
  // An empty dialog raises "model_A is null!".
  explicit EditBlockDialogControl(const std::shared_ptr<EditBlockDialog>& model_A);
  ~EditBlockDialogControl() override;

  // True when the user confirms; share and spelling are read only after that.
  virtual bool run_modal() = 0;
  virtual int role_index() = 0;
  // With enabled false the user cannot change the choice.
  virtual void set_role_index(int kind_A, bool enabled_A) = 0;
  virtual void set_share(bool checked_A, bool enabled_A) = 0;
  virtual void set_spelling(const std::string& text_A) = 0;
  virtual void set_title(const std::string& text_A) = 0;
  // The user's final decision; the view may clear it when the user declines to share a changed
  // spelling.
  virtual bool share() = 0;
  // The field as the user left it, untrimmed.
  virtual std::string spelling() = 0;

  // Fills the view from the dialog, in this order: title, share box, spelling, role. So the share
  // box starts checked exactly when the policy shares edits, and may be changed exactly when the
  // policy lets the user choose.
  void update();
};

} // namespace LVUserLogic
