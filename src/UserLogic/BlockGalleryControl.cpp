/*
 * Rebuilds the gallery's view from its model: each update empties the view, adds the cells again
 * in the model's order, and only then has the toolkit finish and lay them out.
 */
#include "src/UserLogic/BlockGalleryControl.h"

#include "src/Exception/LocatedError.h"

namespace LVUserLogic {

namespace {
constexpr const char* block_gallery_control_unit = "src/UserLogic/BlockGalleryControl";
} // namespace

BlockGalleryControl::BlockGalleryControl(const std::shared_ptr<BlockGallery>& model_A)
    : BasicControlOf<BlockGallery>(model_A) {}

BlockGalleryControl::~BlockGalleryControl() = default;

void BlockGalleryControl::update() {
  // Tested before clear, so a control without a model raises with its shown cells untouched.
  if (!model())
    ::raise_located_error(block_gallery_control_unit, __LINE__, "model_M is null!");
  clear();
  for (const std::shared_ptr<Block>& cell : model()->blocks())
    add_block(cell);
  update_finished();
  relayout();
}

} // namespace LVUserLogic
