#pragma once

#include "src/UserLogic/BlockGallery.h"
#include "src/UserLogic/BlockGalleryControl.h"
#include "src/UserWx/ControlWxOf.h"
#include "src/UserWx/SpareWindowsWx.h"

#include <memory>

class wxScrolledWindow;

namespace LVUserWx {

// The element gallery on screen: its cells one under another in a window that scrolls only
// vertically. An update keeps the cell windows it can and makes or destroys only the difference.
class BlockGalleryControlWx
    : public LVUserLogic::BlockGalleryControl,
      public ControlWxOf<BlockGalleryControlWx, LVUserLogic::BlockGallery, wxScrolledWindow>,
      public std::enable_shared_from_this<BlockGalleryControlWx> {
public:
  // The window must have a sizer; else raises "graphic_M is null!" or "graphic().GetSizer() is
  // null!".
  BlockGalleryControlWx(const std::shared_ptr<LVUserLogic::BlockGallery>& model_A,
                        wxScrolledWindow* window_A);
  ~BlockGalleryControlWx() override;

  // Rebuilds the gallery, once no drag or pop-up menu of a cell is running any more.
  void update() override;

protected:
  void add_block(const std::shared_ptr<LVUserLogic::Block>& cell_A) override;
  // Raises "parent is null!" for a window without a parent.
  void relayout() override;
  void clear() override;
  void update_finished() override;

private:
  // The cell windows of the last fill, while they wait to be taken again.
  SpareWindows spares_M;
  // The gallery's best size when its page was last laid out.
  wxSize best_size_M = wxDefaultSize;
};

} // namespace LVUserWx
