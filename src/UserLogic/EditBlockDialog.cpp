#include "src/UserLogic/EditBlockDialog.h"

#include "src/UserLogic/Block.h"
#include "src/UserLogic/EditBlockDialogControl.h"

namespace LVUserLogic {

EditBlockDialog::EditBlockDialog() = default;

EditBlockDialog::~EditBlockDialog() = default;

void EditBlockDialog::edit(const std::weak_ptr<Block>& cell_A) {
  {
    // Opening on a cell that has gone would show the previous cell's state and then drop the
    // user's answers, so nothing opens at all. The cell is not held while the dialog shows: one
    // replaced meanwhile is let go, and the commit finds it gone.
    const std::shared_ptr<Block> cell = cell_A.lock();
    if (!cell)
      return;
    copy_state_of(*cell);
  }
  const std::shared_ptr<EditBlockDialogControl> view = control();
  view->update();
  if (view->run_modal())
    commit(cell_A, *view);
}

std::string EditBlockDialog::title() const {
  const std::string title = state().policy()->title(state().term());
  return "Edit " + (title.empty() ? std::string("Cell") : title);
}

} // namespace LVUserLogic
