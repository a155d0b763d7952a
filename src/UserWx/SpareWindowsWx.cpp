#include "src/UserWx/SpareWindowsWx.h"

#include "src/UserWx/BlockControlWx.h"
#include "src/UserWx/BlockWx.h"

#include <utility>

namespace LVUserWx {

void SpareWindows::gather(const wxWindow& parent_A) {
  spare_M.assign(parent_A.GetChildren().begin(), parent_A.GetChildren().end());
  next_M = 0;
}

void SpareWindows::destroy_rest() {
  for (; next_M < spare_M.size(); ++next_M)
    spare_M[next_M]->Destroy();
  spare_M.clear();
  next_M = 0;
}

BlockWx* place_cell(const std::shared_ptr<LVUserLogic::Block>& cell_A, wxWindow& parent_A,
                    SpareWindows& spares_A) {
  BlockWx* panel = spares_A.take<BlockWx>();
  if (!panel) {
    panel = new BlockWx;
    panel->Create(&parent_A);
  }
  // An update without a refresh of the model shows the same cells in the same places again.
  if (const auto& shown = panel->controller(); shown && shown->model() == cell_A)
    shown->update();
  else
    BlockControlWx::create(cell_A, panel);
  return panel;
}

} // namespace LVUserWx
