#pragma once

#include "src/UserLogic/EditBlockDialog.h"
#include "src/UserLogic/EditBlockDialogControl.h"
#include "src/UserWx/ControlWxOf.h"
#include "src/UserWx/EditBlockDialogWx.h"

#include <memory>
#include <string>

namespace LVUserWx {

// The edit-cell dialog's control: fills the program's one dialog for each edit, runs it, and asks
// before a changed spelling is shared with identical cells. OK refuses a spelling that the change
// would refuse, so the dialog stays open with it.
class EditBlockDialogControlWx
    : public LVUserLogic::EditBlockDialogControl,
      public ControlWxOf<EditBlockDialogControlWx, LVUserLogic::EditBlockDialog,
                         EditBlockDialogWx> {
public:
  // Made by ControlWxOf::create.
  EditBlockDialogControlWx(const std::shared_ptr<LVUserLogic::EditBlockDialog>& model_A,
                           EditBlockDialogWx* dialog_A);
  ~EditBlockDialogControlWx() override;

  // Each but share raises "graphic_M is null!" without the dialog.
  bool run_modal() override;
  int role_index() override;
  void set_role_index(int kind_A, bool enabled_A) override;
  void set_share(bool checked_A, bool enabled_A) override;
  void set_spelling(const std::string& text_A) override;
  void set_title(const std::string& text_A) override;
  bool share() override { return shares_edits_M; }
  std::string spelling() override;

private:
  bool shares_edits_M = false;
  bool may_choose_sharing_M = false;
  std::string initial_spelling_M;
};

} // namespace LVUserWx
