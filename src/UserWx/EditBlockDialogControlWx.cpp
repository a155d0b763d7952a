/*
 * Passes an edit's values to the dialog and reads the user's answers back. The setters come before
 * run_modal, which compares the result with the spelling and sharing rights they noted. The role
 * and spelling are then read from the dialog itself, but the sharing choice from shares_edits_M,
 * which run_modal may have overruled.
 */
#include "src/UserWx/EditBlockDialogControlWx.h"

#include "src/UserWx/UserMessageWx.h"

#include <wx/checkbox.h>
#include <wx/panel.h>

namespace LVUserWx {

EditBlockDialogControlWx::EditBlockDialogControlWx(
    const std::shared_ptr<LVUserLogic::EditBlockDialog>& model_A, EditBlockDialogWx* dialog_A)
    : EditBlockDialogControl(model_A), ControlWxOf(dialog_A) {
  // The same check as the change's, before OK closes the dialog.
  if (dialog_A)
    dialog_A->set_spelling_check(&LVUserLogic::BlockEditor::typed_spelling);
}

EditBlockDialogControlWx::~EditBlockDialogControlWx() = default;

bool EditBlockDialogControlWx::run_modal() {
  EditBlockDialogWx& dialog = graphic();
  // Any other close leaves shares_edits_M as set_share gave it.
  if (dialog.ShowModal() != wxID_OK)
    return false;
  shares_edits_M = dialog.share();
  // Asks only where the user could choose: with "cat" set, "cut" and sharing on raise the
  // question, an unchanged "cat" does not, nor does a cell that began empty.
  if (may_choose_sharing_M && shares_edits_M && !initial_spelling_M.empty() &&
      dialog.spelling() != initial_spelling_M) {
    UserMessageWx question;
    question.set_warning()
        .set_caption("Lorvane")
        .set_text("You've changed the spelling of this element\nand chosen to share your changes "
                  "with identical cells.\n\nIf you do, you will alter any other, linked "
                  "elements,\nwhich in turn could affect existing word sums.\n\nDo you really "
                  "want to share your changes?")
        .add_yes_button()
        .add_no_button();
    // No withdraws the sharing alone; the edit itself still goes ahead.
    if (question.show() == kiv::user_message::no)
      shares_edits_M = false;
  }
  return true;
}

int EditBlockDialogControlWx::role_index() {
  return graphic().role();
}

void EditBlockDialogControlWx::set_role_index(int kind_A, bool enabled_A) {
  EditBlockDialogWx& dialog = graphic();
  dialog.set_role(kind_A);
  // Disabling the page only stops the user's changes; role_index still reads the role.
  if (dialog.role_page())
    dialog.role_page()->Enable(enabled_A);
}

void EditBlockDialogControlWx::set_share(bool checked_A, bool enabled_A) {
  EditBlockDialogWx& dialog = graphic();
  shares_edits_M = checked_A;
  may_choose_sharing_M = enabled_A;
  dialog.set_share(checked_A);
  if (dialog.share_check())
    dialog.share_check()->Enable(enabled_A);
}

void EditBlockDialogControlWx::set_spelling(const std::string& text_A) {
  EditBlockDialogWx& dialog = graphic();
  // Kept here because typing replaces the dialog's own text.
  initial_spelling_M = text_A;
  dialog.set_spelling(text_A);
}

void EditBlockDialogControlWx::set_title(const std::string& text_A) {
  graphic().SetTitle(wxString::FromUTF8(text_A));
}

std::string EditBlockDialogControlWx::spelling() {
  return graphic().spelling();
}

} // namespace LVUserWx
