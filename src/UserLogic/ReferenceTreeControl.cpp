#include "src/UserLogic/ReferenceTreeControl.h"

#include "src/Core/WordSumTerm.h"
#include "src/Exception/LocatedError.h"
#include "src/UserLogic/Block.h"
#include "src/UserLogic/BlockControl.h"
#include "src/UserLogic/ReferenceTree.h"

#include <vector>

namespace LVUserLogic {

namespace {
constexpr const char* reference_tree_control_unit = "src/UserLogic/ReferenceTreeControl";
} // namespace

ReferenceTreeControl::ReferenceTreeControl(const std::shared_ptr<ReferenceTree>& model_A)
    : BasicControlOf<ReferenceTree>(model_A) {
  LV_REQUIRE_NOT_NULL(reference_tree_control_unit, model_A);
}

ReferenceTreeControl::~ReferenceTreeControl() = default;

void ReferenceTreeControl::update() {
  // A copy shares the items, so a load from inside the view cannot pull the walk's levels away.
  const ReferenceItems items = model()->items();
  begin_tree();
  // The walk keeps its own stack of levels, so the depth of the file is not the depth of the
  // program's stack.
  struct Level {
    ReferenceItems::const_iterator position;
    ReferenceItems::const_iterator end;
  };
  std::vector<Level> levels{{items.begin(), items.end()}};
  while (!levels.empty()) {
    Level& level = levels.back();
    if (level.position == level.end) {
      levels.pop_back();
      if (!levels.empty())
        close_item();
      continue;
    }
    const auto& tree = *level.position++;
    open_item(tree.value);
    levels.push_back({tree.children.begin(), tree.children.end()});
  }
  end_tree();
  tree_done();
}

void ReferenceTreeControl::set_selection_control(const std::shared_ptr<BlockControl>& control_A) {
  selection_control_M = control_A;
}

void ReferenceTreeControl::load_tree() {
  model()->load();
}

void ReferenceTreeControl::select_item(const ReferenceTreeItem& item_A) {
  if (!selection_control_M)
    return;
  const std::shared_ptr<Block> cell = selection_control_M->model();
  if (!cell)
    return;
  cell->set_term(LVCore::WordSumTerm(item_A.piece().value_or(LVCore::Piece())));
}

} // namespace LVUserLogic
