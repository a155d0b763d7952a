#pragma once

#include "src/UserLogic/BlockGallery.h"
#include "src/UserLogic/BlockGalleryControl.h"
#include "src/UserWx/CellColumnWindowsWx.h"
#include "src/UserWx/ControlWxOf.h"

#include <wx/gdicmn.h>

#include <cstddef>
#include <memory>
#include <utility>

class wxPanel;
class wxScrolledWindow;

namespace LVCore {
class LexicalPiece;
} // namespace LVCore

namespace LVUserWx {

// The element gallery on screen: its cells one under another in a panel of a scrolled window, as
// wide as the widest cell, with windows only for the cells near the view (CellColumnWindows),
// which follow the view as it scrolls down. An update keeps the cell windows it can, and makes or
// hides (for later cells) only the difference. The cells lie in a panel of their own, which the
// window scrolls as a whole: the toolkit moves each child of a scrolled window at a scroll, and
// refuses to move hidden ones.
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

  // After a scroll or a resize: windows for the cells that came near the view.
  void follow_view();
  // Home, End, Page Up or Page Down pressed on cell_A (CellColumnWindows::move_keyboard).
  bool move_keyboard(const BlockWx& cell_A, int key_A);
  // The window of the gallery's cell at place_A (its index among the model's cells as the last
  // update showed them), made now when it has none, scrolled into view as little as it takes;
  // where the cell, with its editor open, is larger than the view, the editor's spelling field
  // shows. Null, doing nothing, for a place beyond the gallery or while the gallery is filled.
  BlockWx* bring_place_into_view(std::size_t place_A);
  // The view at the gallery's top and left.
  void show_from_start();
  // Gives the keyboard to the cell that shows element_A, making its window when it has none, and
  // scrolls it into view (CellColumnWindows::give_keyboard); false, doing nothing, when no cell
  // shows it.
  bool give_keyboard_to(const LVCore::LexicalPiece& element_A);

protected:
  void add_block(const std::shared_ptr<LVUserLogic::Block>& cell_A) override;
  // Raises "parent is null!" for a window without a parent.
  void relayout() override;
  void clear() override;
  void update_finished() override;

private:
  // The panel of the cells, as wide as the window, in the window's sizer in place of what it
  // held.
  wxPanel* make_cells_panel();
  // The rows of the window's view, in the column's coordinates.
  std::pair<int, int> view() const;

  wxPanel* cells_panel_M;
  // The cells of the fill, from clear on.
  std::shared_ptr<CellRows> rows_M = std::make_shared<CellRows>();
  CellColumnWindows column_M;
  // The gallery's best size when its page was last laid out.
  wxSize best_size_M = wxDefaultSize;
  // Whether the window's idle time follows the view.
  bool watching_view_M = false;
};

} // namespace LVUserWx
