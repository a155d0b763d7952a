/*
 * Carries an in-place edit from opening to closing. The cell's state is copied into the editor
 * before the view is shown, since the view fills itself from that copy, and the answers are
 * committed before the view closes. The const queries test live_control for null, so they also
 * work without a view.
 */
#include "src/UserLogic/EditBlockOverlay.h"

#include "src/UserLogic/Block.h"
#include "src/UserLogic/EditBlockOverlayControl.h"

namespace LVUserLogic {

EditBlockOverlay::EditBlockOverlay() = default;

EditBlockOverlay::~EditBlockOverlay() = default;

void EditBlockOverlay::open(const std::weak_ptr<Block>& cell_A) {
  if (!control()->confirm_unfinished_changes())
    return;
  const std::shared_ptr<Block> cell = cell_A.lock();
  if (!cell)
    return;
  copy_state_of(*cell);
  const std::shared_ptr<BasicControl> cell_control = cell->control();
  control()->show(cell_control);
}

void EditBlockOverlay::finish(const std::weak_ptr<Block>& cell_A, bool keep_A) const {
  if (keep_A)
    commit(cell_A, *control());
  control()->close();
}

bool EditBlockOverlay::holds_changes() const {
  const std::shared_ptr<EditBlockOverlayControl> view = live_control();
  return view && view->is_open() && view->has_changes();
}

void EditBlockOverlay::end_edit() const {
  if (const std::shared_ptr<EditBlockOverlayControl> view = live_control(); view && view->is_open())
    view->finish(view->has_changes());
}

} // namespace LVUserLogic
