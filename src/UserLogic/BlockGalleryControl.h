#pragma once

#include "src/UserLogic/BlockGallery.h"
#include "src/UserLogic/ControlOf.h"

#include <memory>

namespace LVUserLogic {

class Block;

// The view of the gallery: its cells in the gallery's order.
class BlockGalleryControl : public BasicControlOf<BlockGallery> {
public:
  explicit BlockGalleryControl(const std::shared_ptr<BlockGallery>& model_A);
  ~BlockGalleryControl() override;

  // clear; add_block for each cell; update_finished; relayout.
  void update() override;

protected:
  // What the toolkit's gallery implements.
  virtual void add_block(const std::shared_ptr<Block>& cell_A) = 0;
  virtual void relayout() = 0;
  // Removes every cell shown.
  virtual void clear() = 0;
  virtual void update_finished() = 0;
};

} // namespace LVUserLogic
