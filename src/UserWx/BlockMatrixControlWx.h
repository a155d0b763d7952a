#pragma once

#include "src/UserLogic/BlockMatrix.h"
#include "src/UserLogic/BlockMatrixControl.h"
#include "src/UserWx/CellColumnWindowsWx.h"
#include "src/UserWx/ControlWxOf.h"
#include "src/UserWx/WindowRecyclerWx.h"

#include <wx/gdicmn.h>
#include <wx/weakref.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class BlockWx;
class wxPanel;

namespace LVUserWx {

namespace Detail {
class MatrixBoxWx;
class MatrixSideSizer;
struct MatrixBox;
} // namespace Detail

// The word matrix on screen: the pivot cell in a bordered box in the middle, each box of a side
// a bordered panel of its cells, with its children's boxes beyond it (further from the pivot), and
// the cells of a box pushed toward the pivot. Lies in a scrolled window. A matrix may hold tens of
// thousands of boxes, so each side is measured and laid out without windows, and only the boxes
// near the view have windows, which follow the view as it scrolls; the box holding the keyboard or
// an in-place editor keeps its window wherever the view goes, and so do the boxes beside it. A box
// makes windows only for its cells near the view (CellColumnWindows). An update keeps the boxes and
// cell windows it can, in the order of the fill, and makes or hides (for later boxes) only the
// difference.
class BlockMatrixControlWx
    : public LVUserLogic::BlockMatrixControl,
      public ControlWxOf<BlockMatrixControlWx, LVUserLogic::BlockMatrix, wxPanel>,
      public std::enable_shared_from_this<BlockMatrixControlWx> {
public:
  // The panel must have a sizer; else raises "graphic_M is null!" or "graphic().GetSizer() is
  // null!".
  BlockMatrixControlWx(const std::shared_ptr<LVUserLogic::BlockMatrix>& model_A, wxPanel* panel_A);
  ~BlockMatrixControlWx() override;

  // Rebuilds the matrix, once no drag or pop-up menu of a cell is running any more.
  void update() override;
  // After a scroll or a resize: windows for the boxes that came near the view, taken from those
  // that went away from it, and each box's windows for its cells that came near the view.
  void follow_view();
  // Up, Down, Home, End, Page Up or Page Down pressed on cell_A: the keyboard moves within its box
  // (CellColumnWindows::move_keyboard), and Up and Down beyond the box's ends to the boxes above
  // and below it in its column of boxes (the side's rows, or the children of one box). In a box of
  // one cell the keys walk that column of boxes as a list. The cell that takes the keyboard is
  // scrolled into view. Answers false, doing nothing, when the keyboard has nowhere to go.
  bool move_keyboard(const BlockWx& cell_A, int key_A);

  // A matrix of at most this many boxes has windows for all of them.
  static constexpr std::size_t all_boxes_shown = 128;
  // The boxes in view and beyond it, in whole blocks of this many pixels each way, have windows,
  // so that scrolling a little changes nothing.
  static constexpr int view_block = 1024;
  // Box windows no longer needed are hidden with their cells' windows parked, as many as this,
  // and taken again before any is made; more are destroyed.
  static constexpr std::size_t most_parked_boxes = 256;

protected:
  // Notes the boxes of both sides and measures their cells, all without windows: the relayout
  // lays the boxes out and gives windows to those near the view.
  void show_matrix(const Cells& cells_A) override;
  // Raises "scroller is null!" unless the panel lies in a scrolled window.
  void relayout() override;
  void clear() override;

private:
  // A box of the matrix: its side (0 on the left) and its place among the side's boxes.
  struct BoxPlace {
    unsigned side = 0;
    std::size_t place = 0;
  };

  // A sunken panel of the matrix panel whose cells go into its inner column, empty.
  Detail::MatrixBoxWx* make_box();
  // Windows for the boxes in region_A and the kept boxes, the others giving theirs up; view_A is
  // the view, both in the matrix panel's coordinates.
  void place_boxes(const wxRect& region_A, const wxRect& view_A);
  // The boxes that need windows, in the order of the fill: those in region_A (all of them in a
  // small matrix), and kept_A and the boxes beside it.
  std::vector<BoxPlace> wanted_boxes(const wxRect& region_A,
                                     const std::optional<BoxPlace>& kept_A) const;
  // Frees the windows of the boxes not in wanted_A and gives windows to those in it that have
  // none, kept_window_A (after a fill, the kept window) to kept_A; answers the boxes that took a
  // window, in order.
  std::vector<BoxPlace> give_box_windows(const std::vector<BoxPlace>& wanted_A,
                                         Detail::MatrixBoxWx* kept_window_A,
                                         const std::optional<BoxPlace>& kept_A);
  // Fills the window of the box at place_A with its cells and puts it where the box lies; the
  // cells near view_A take windows, or right after a fill those of the column's last view.
  void show_box(const BoxPlace& place_A, bool after_fill_A, const wxRect& view_A);
  // The box window holding the keyboard or an in-place editor; null when none.
  Detail::MatrixBoxWx* kept_box() const;
  // The box that box_A shows; none for the pivot's box and a box window that shows no box.
  std::optional<BoxPlace> place_of(const Detail::MatrixBoxWx& box_A) const;
  Detail::MatrixBox& box_at(const BoxPlace& place_A) const;
  // Moves the keyboard for key_A from the box at place_A to a box of the same column of boxes,
  // making the box's window first when it has none.
  bool move_through_column(const BoxPlace& place_A, int key_A, int page_A);

  // The box of the pivot cell, which always has its window.
  wxWeakRef<Detail::MatrixBoxWx> pivot_box_M;
  // The sides of this fill; the matrix sizer owns them.
  Detail::MatrixSideSizer* sides_M[2] = {nullptr, nullptr};
  // The box windows of the last fill, in order, waiting to be taken again. The kept window, the
  // one that held the keyboard or an in-place editor as the fill began (null when none did), goes
  // to the box now in the place of the box it showed, kept_place_M.
  std::vector<Detail::MatrixBoxWx*> spare_boxes_M;
  Detail::MatrixBoxWx* kept_window_M = nullptr;
  BoxPlace kept_place_M;
  // The region whose boxes have windows, and the layouts of the sides it was found for.
  wxRect placed_region_M;
  std::uint64_t placed_layouts_M[2] = {0, 0};
  bool placed_M = false;
  WindowRecycler<Detail::MatrixBoxWx> recycler_M;
  // Whether the panel's idle time follows the view.
  bool watching_view_M = false;
};

} // namespace LVUserWx
