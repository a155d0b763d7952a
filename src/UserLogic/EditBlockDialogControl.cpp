/*
 * Copies what the dialog model currently holds into the view's fields, overwriting what the
 * previous cell left there.
 */
#include "src/UserLogic/EditBlockDialogControl.h"

#include "src/Exception/LocatedError.h"
#include "src/UserLogic/EditBlockDialog.h"

namespace LVUserLogic {

namespace {
constexpr const char* edit_block_dialog_control_unit = "src/UserLogic/EditBlockDialogControl";
} // namespace

EditBlockDialogControl::EditBlockDialogControl(const std::shared_ptr<EditBlockDialog>& model_A)
    : ControlOf<EditBlockDialog>(model_A) {
  // An empty model raises "model_A is null!" here, which is why update can use the model without
  // testing it again.
  LV_REQUIRE_NOT_NULL(edit_block_dialog_control_unit, model_A);
}

EditBlockDialogControl::~EditBlockDialogControl() = default;

void EditBlockDialogControl::update() {
  const std::shared_ptr<EditBlockDialog> dialog = model();
  set_title(dialog->title());
  set_share(dialog->shares_edits(), dialog->can_set_sharing());
  set_spelling(dialog->spelling());
  set_role_index(dialog->role_index(), dialog->can_set_role());
}

} // namespace LVUserLogic
