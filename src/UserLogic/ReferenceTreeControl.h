#pragma once

#include "src/UserLogic/ControlOf.h"

#include <memory>

namespace LVUserLogic {

class BlockControl;
class ReferenceTree;
class ReferenceTreeItem;

// The view of the reference tree: a tree control built item by item, and beside it the control
// of the tree's selection cell.
class ReferenceTreeControl : public BasicControlOf<ReferenceTree> {
public:
  // An empty tree raises "model_A is null!".
  explicit ReferenceTreeControl(const std::shared_ptr<ReferenceTree>& model_A);
  // Rebuilds the view from the tree's items: begin_tree; for each item, depth first in file order,
  // open_item, its children, close_item; then end_tree and tree_done.
  void update() override;
  ~ReferenceTreeControl() override;

  // Adds an item under the current one and makes it current; the view keeps a copy of the item to
  // hand back when the user selects it.
  virtual void open_item(const ReferenceTreeItem& item_A) = 0;
  // The whole tree has been given.
  virtual void end_tree() = 0;
  // Makes the current item's parent current again.
  virtual void close_item() = 0;
  // Called last; the view may do nothing here.
  virtual void tree_done() = 0;
  // Clears the view and makes its root the current item.
  virtual void begin_tree() = 0;

  // The control of the tree's selection cell, which the toolkit makes with the view.
  void set_selection_control(const std::shared_ptr<BlockControl>& control_A);
  const std::shared_ptr<BlockControl>& selection_control() const noexcept {
    return selection_control_M;
  }

  // Has the tree read its file; the tree then updates this view. The read's failures pass on.
  void load_tree();
  // Puts the item's element, as a new element, into the selection cell; a heading blanks it. Not
  // an undoable change. Does nothing before the selection control is set.
  void select_item(const ReferenceTreeItem& item_A);

private:
  std::shared_ptr<BlockControl> selection_control_M;
};

} // namespace LVUserLogic
