#pragma once

#include "src/UserLogic/BlockEditor.h"
#include "src/UserLogic/ControlOf.h"

#include <memory>
#include <string>

namespace LVUserLogic {

class Block;
class EditBlockDialogControl;

// The one edit-cell dialog of the program, reused for every cell: the user retypes the element's
// spelling, chooses its kind where the cell's policy allows it and decides whether the change
// reaches every place that holds the element.
class EditBlockDialog : public HasControlOf<EditBlockDialogControl>, public BlockEditor {
public:
  EditBlockDialog();
  virtual ~EditBlockDialog();

  // The slot of edit_cell: copies the cell's state, fills the view and runs it modally; when the
  // user confirms, raises change_element for the cell. A cell that is already gone opens nothing.
  // Without a live view raises "result is null!". Failures of the change's handler pass on.
  void edit(const std::weak_ptr<Block>& cell_A);

  // "Edit " and the policy's title of the copied term, or "Edit Cell" when it has none.
  std::string title() const;
};

} // namespace LVUserLogic
