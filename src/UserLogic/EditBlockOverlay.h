#pragma once

#include "src/UserLogic/BlockEditor.h"
#include "src/UserLogic/ControlOf.h"

#include <memory>

namespace LVUserLogic {

class Block;
class EditBlockOverlayControl;

// The one in-place editor of the program: the answers of the edit-cell dialog, laid over the
// cell itself and open across events, one cell at a time. edit_in_place opens it and
// finish_edit_in_place, raised by its view through the cell's control, closes it.
class EditBlockOverlay : public HasControlOf<EditBlockOverlayControl>, public BlockEditor {
public:
  EditBlockOverlay();
  virtual ~EditBlockOverlay();

  // The slot of edit_in_place. The view first settles an edit that is still open; then it has to
  // be asked again, so nothing more happens. Otherwise copies the state of the cell, when it still
  // exists, and shows the view over the cell's control. Without a live view, or a cell without a
  // live control, raises "result is null!".
  void open(const std::weak_ptr<Block>& cell_A);
  // The slot of finish_edit_in_place: with keep_A raises change_element for the cell, when it
  // still exists; then closes the view. When the change's handler fails, the failure passes on
  // and the view stays open with the user's answers. Without a live view raises "result is
  // null!".
  void finish(const std::weak_ptr<Block>& cell_A, bool keep_A) const;

  // Whether an edit is open whose answers differ from its cell: unsaved work of its own.
  bool holds_changes() const;
  // Ends an open edit as Enter would, before a request reads or replaces the investigation: the
  // answers are kept when they differ from the cell, through the same checks, else the editor
  // just closes. A change that is refused raises its failure, and the editor stays open with the
  // user's answers: the request must not go on. Without an open edit nothing happens.
  void end_edit() const;
};

} // namespace LVUserLogic
