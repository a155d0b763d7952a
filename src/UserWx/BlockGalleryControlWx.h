#pragma once

#include "src/UserLogic/BlockGallery.h"
#include "src/UserLogic/BlockGalleryControl.h"
#include "src/UserWx/ControlWxOf.h"
#include "src/UserWx/SpareWindowsWx.h"

#include <wx/font.h>
#include <wx/gdicmn.h>

#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

class BlockWx;
class wxScrolledWindow;

namespace LVUserWx {

// The element gallery on screen: its cells one under another in a window that scrolls only
// vertically. A gallery can hold tens of thousands of cells, and every native window costs its
// making, a layout and an idle pass, so only the cells in view and a margin around them have
// windows; the rest of the column is measured and left empty. An update keeps the cell windows it
// can and makes or destroys only the difference.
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

  // The places, among the gallery's cells, of the cells that have windows now, in order.
  std::vector<std::size_t> places_shown() const;

  // Rows a window is made for, at least, beyond each edge of the view; windows are made and let
  // go by blocks of as many rows, so that scrolling a little changes nothing.
  static constexpr std::size_t margin_rows = 64;

protected:
  void add_block(const std::shared_ptr<LVUserLogic::Block>& cell_A) override;
  // Raises "parent is null!" for a window without a parent.
  void relayout() override;
  void clear() override;
  void update_finished() override;

private:
  // The size of the window that would show cell_A, measured without one.
  wxSize measure(const LVUserLogic::Block& cell_A);
  // The places that need windows for the view as it now stands, with the place of the cell that
  // holds the keyboard or its in-place editor, kept_A, which keeps its window wherever the view
  // goes.
  std::vector<std::size_t> places_to_show(std::ptrdiff_t kept_A) const;
  // The place of the shown cell holding the keyboard or an open editor; -1 when none does.
  std::ptrdiff_t kept_place() const;
  // After a scroll or a resize: windows for the cells that came near the view, taken from those
  // that went away from it; the cells that stay keep their windows.
  void follow_view();
  // The column in the sizer: the shown windows in their rows, the rows between them left empty.
  void lay_out_column();

  // The cells of the last fill, in order, the size of each one's window and the top of each one's
  // row in the column (one more: the column's height).
  std::vector<std::shared_ptr<LVUserLogic::Block>> cells_M;
  std::vector<wxSize> sizes_M;
  std::vector<int> tops_M;
  int column_width_M = 0;
  // The windows made, each with its cell's place, in the order of the places.
  std::vector<std::pair<std::size_t, BlockWx*>> shown_M;
  // The place whose window the last fill kept for the keyboard; -1 when none.
  std::ptrdiff_t kept_M = -1;
  // The cell windows of the last fill, while they wait to be taken again.
  SpareWindows spares_M;
  // The gallery's best size when its page was last laid out.
  wxSize best_size_M = wxDefaultSize;
  // Measures in the gallery's font: a character, and each label once.
  wxFont measured_font_M;
  wxSize char_size_M;
  std::unordered_map<std::string, wxSize> label_sizes_M;
  // Whether the window's idle time follows the view.
  bool watching_view_M = false;
};

} // namespace LVUserWx
