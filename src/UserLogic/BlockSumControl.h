#pragma once

#include "src/UserLogic/BlockSum.h"
#include "src/UserLogic/ControlOf.h"

#include <memory>

namespace LVUserLogic {

class Block;

// The view of the active word sum's row: the term cells with plus signs between them, an arrow
// and the target cell.
class BlockSumControl : public BasicControlOf<BlockSum> {
public:
  explicit BlockSumControl(const std::shared_ptr<BlockSum>& model_A);
  ~BlockSumControl() override;

  // clear; each term cell with add_plus between two of them; add_arrow and add_target_block;
  // update_finished; relayout. A row not yet refreshed has no target cell and shows nothing.
  void update() override;

protected:
  // What the toolkit's row implements.
  virtual void add_plus() = 0;
  virtual void add_target_block(const std::shared_ptr<Block>& cell_A) = 0;
  virtual void add_arrow() = 0;
  virtual void add_block(const std::shared_ptr<Block>& cell_A) = 0;
  virtual void relayout() = 0;
  // Removes everything shown.
  virtual void clear() = 0;
  virtual void update_finished() = 0;
};

} // namespace LVUserLogic
