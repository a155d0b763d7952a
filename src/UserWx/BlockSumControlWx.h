#pragma once

#include "src/UserLogic/BlockSum.h"
#include "src/UserLogic/BlockSumControl.h"
#include "src/UserWx/ControlWxOf.h"
#include "src/UserWx/WindowRecyclerWx.h"

#include <memory>
#include <string>
#include <vector>

class BlockWx;
class wxPanel;
class wxWindow;

namespace LVUserWx {

namespace Detail {
class SignWx;
} // namespace Detail

// The width that the active word sum takes in its row row_A with term_count_A elements, blank
// as a new word sum shows them, and its target.
int word_sum_row_width(wxWindow& row_A, int term_count_A);

// The active word sum on screen: its term cells with " + " between them, " --> " and the result
// cell, in one line on a panel inside a scrolled window. A row has a window for each of its few
// items. An update gives the windows of the last fill to the next (WindowRecycler, keeping none
// parked), so that it makes and destroys only as many windows as the row gained or lost, and a
// cell that shows what it showed is not drawn again.
class BlockSumControlWx : public LVUserLogic::BlockSumControl,
                          public ControlWxOf<BlockSumControlWx, LVUserLogic::BlockSum, wxPanel>,
                          public std::enable_shared_from_this<BlockSumControlWx> {
public:
  // The panel must have a sizer and lie in a scrolled window, whose scroll rate it sets; else
  // raises "graphic_M is null!", "graphic().GetSizer() is null!" or "scroller is null!".
  BlockSumControlWx(const std::shared_ptr<LVUserLogic::BlockSum>& model_A, wxPanel* panel_A);
  ~BlockSumControlWx() override;

  // Rebuilds the row, once no drag or pop-up menu of a cell is running any more.
  void update() override;

protected:
  void add_plus() override;
  void add_target_block(const std::shared_ptr<LVUserLogic::Block>& cell_A) override;
  void add_arrow() override;
  void add_block(const std::shared_ptr<LVUserLogic::Block>& cell_A) override;
  void relayout() override;
  void clear() override;
  // Gives the items their windows and puts them into the row in order.
  void update_finished() override;

private:
  // An item of the row: a cell, or a sign's text.
  struct Item {
    std::shared_ptr<LVUserLogic::Block> cell;
    const char* sign = nullptr;
  };

  // The items of the fill, from clear on, in order.
  std::vector<Item> items_M;
  WindowRecycler<BlockWx> cells_M;
  WindowRecycler<Detail::SignWx> signs_M;
};

} // namespace LVUserWx
