#pragma once

#include "src/UserLogic/BlockSum.h"
#include "src/UserLogic/BlockSumControl.h"
#include "src/UserWx/ControlWxOf.h"
#include "src/UserWx/SpareWindowsWx.h"

#include <memory>
#include <string>

class wxPanel;
class wxWindow;

namespace LVUserWx {

// The width that the active word sum takes in its row row_A with term_count_A elements, blank
// as a new word sum shows them, and its target.
int word_sum_row_width(wxWindow& row_A, int term_count_A);

// The active word sum on screen: its term cells with " + " between them, " --> " and the result
// cell, in one line on a panel inside a scrolled window. An update keeps the windows it can and
// makes or destroys only the difference.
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
  void update_finished() override;

private:
  void add_sign(const std::string& text_A);

  // The windows of the last fill, while they wait to be taken again.
  SpareWindows spares_M;
};

} // namespace LVUserWx
