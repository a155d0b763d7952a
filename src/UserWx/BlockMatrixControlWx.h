#pragma once

#include "src/UserLogic/BlockMatrix.h"
#include "src/UserLogic/BlockMatrixControl.h"
#include "src/UserWx/ControlWxOf.h"
#include "src/UserWx/SpareWindowsWx.h"

#include <memory>
#include <vector>

class BlockWx;
class wxBoxSizer;
class wxPanel;
class wxSizer;

namespace LVUserWx {

namespace Detail {
class MatrixBoxWx;
} // namespace Detail

// The word matrix on screen: the pivot cell in a bordered box in the middle, each box of a side
// a bordered panel of its cells, with its children's boxes beyond it (further from the pivot), and
// the cells of a box pushed toward the pivot. Lies in a scrolled window. A box makes windows only
// for its cells near the view (CellColumnWindows), which follow the view as it scrolls. An update
// keeps the boxes and cell windows it can, in the order of the fill, and makes or destroys only
// the difference.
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
  // After a scroll or a resize: each box's windows for its cells that came near the view.
  void follow_view();
  // Home, End, Page Up or Page Down pressed on cell_A: the keyboard moves within its box
  // (CellColumnWindows::move_keyboard).
  bool move_keyboard(const BlockWx& cell_A, int key_A);

protected:
  void begin_matrix(const Cell& pivot_A) override;
  void open_sub_matrix(const CellList& cells_A, unsigned side_A) override;
  void close_sub_matrix(const CellList& cells_A, unsigned side_A) override;
  // Raises "current_panel_M is null!" before any box was closed.
  void add_block(const Cell& cell_A, unsigned side_A) override;
  void end_matrix(const Cell& pivot_A) override;
  // Raises "scroller is null!" unless the panel lies in a scrolled window.
  void relayout() override;
  void clear() override;
  void update_finished() override;

private:
  // A sunken panel of the matrix panel whose cells go into its inner column, empty: a spare one
  // of the last fill, or a new one.
  Detail::MatrixBoxWx* take_box();
  // The box that the next cells go into, each with flags_A; the box filled before gets its
  // windows.
  void fill_box(Detail::MatrixBoxWx* box_A, int flags_A);

  // The work of one fill; the sizers and panels belong to the windows that hold them.
  wxBoxSizer* left_column_M = nullptr;
  wxBoxSizer* right_column_M = nullptr;
  // The rows that are open, innermost last.
  std::vector<wxBoxSizer*> open_rows_M;
  // The box of the row closed last, which add_block fills.
  Detail::MatrixBoxWx* current_panel_M = nullptr;
  // The boxes of the last fill, waiting to be taken again.
  SpareWindows spare_boxes_M;
  // Whether the panel's idle time follows the view.
  bool watching_view_M = false;
};

} // namespace LVUserWx
