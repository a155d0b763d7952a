#pragma once

#include "src/UserLogic/BlockControl.h"
#include "src/UserWx/BlockWx.h"
#include "src/UserWx/ControlWxOf.h"

#include <memory>
#include <string>

namespace LVUserWx {

// The toolkit's view of one cell: it writes what the cell's model pushes into the cell panel and
// its body, and moves the cell's element through the clipboard and by drag and drop. The panel,
// its body and its drop target keep it alive; the cell knows it only weakly.
class BlockControlWx : public LVUserLogic::BlockControl,
                       public ControlWxOf<BlockControlWx, LVUserLogic::Block, BlockWx> {
public:
  // Use create.
  BlockControlWx(const std::shared_ptr<LVUserLogic::Block>& block_A, BlockWx* panel_A);
  ~BlockControlWx() override;

  // The control of block_A on panel_A, attached to the block and given to the panel, showing the
  // block at once. A panel that showed another cell is taken over: its former control lets go of
  // it, and only what differs is drawn again. A block that already has a live control raises
  // "Tried to attach more than one control to mirror."; an empty block raises "block_A is null!"
  // and no panel "graphic_M is null!".
  static std::shared_ptr<BlockControlWx> create(const std::shared_ptr<LVUserLogic::Block>& block_A,
                                                BlockWx* panel_A);

  // Each answers whether it did its work; what went wrong is in the message log.
  //
  // The cell's element on the clipboard.
  bool copy_to_clipboard();
  // A copy, then the cell cleared when it may be; a cell that may not be cleared is only copied.
  bool cut_to_clipboard();
  // The element on the clipboard dropped on the cell (through its drop signal). Clipboard data
  // that is no element, or too long a spelling, is refused in the error box instead.
  bool paste_from_clipboard();
  bool can_paste();
  // The element kind of the cell's term; 0 (unknown) without a block.
  int element_kind() const;
  // Drags the cell's element until the user drops or cancels. The cell itself stays as it was: a
  // drag between cells copies the element.
  void start_drag();

protected:
  void end_editing() override;
  void after_update() override;
  void refresh() override;
  void set_detail(const std::string& text_A) override;
  void set_colour_style(int style_A) override;
  void set_status_text(const std::string& text_A) override;
  void set_label(const std::string& text_A) override;
  void set_text_style(int style_A) override;
  void set_wide(bool wide_A) override;

private:
  // What the update asks the panel to show, written to it at the end of the update.
  BlockWx::Face face_M;
  // The panel changed in this update, so that it must be sized and drawn again.
  bool changed_M = false;
};

} // namespace LVUserWx
