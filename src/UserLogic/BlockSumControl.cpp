/*
 * Redraws the whole row on every update by walking the model's cells and calling the drawing hooks
 * that the toolkit's row implements.
 */
#include "src/UserLogic/BlockSumControl.h"

#include "src/Exception/LocatedError.h"

namespace LVUserLogic {

namespace {
constexpr const char* block_sum_control_unit = "src/UserLogic/BlockSumControl";
} // namespace

BlockSumControl::BlockSumControl(const std::shared_ptr<BlockSum>& model_A)
    : BasicControlOf<BlockSum>(model_A) {}

BlockSumControl::~BlockSumControl() = default;

void BlockSumControl::update() {
  if (!model())
    ::raise_located_error(block_sum_control_unit, __LINE__, "model_M is null!");
  clear();
  if (const std::shared_ptr<Block>& target = model()->target_block()) {
    bool first = true;
    for (const std::shared_ptr<Block>& cell : model()->blocks()) {
      // The plus goes in front of each cell but the first, so three cells get two and a single
      // cell none.
      if (!first)
        add_plus();
      first = false;
      add_block(cell);
    }
    add_arrow();
    add_target_block(target);
  }
  update_finished();
  relayout();
}

} // namespace LVUserLogic
