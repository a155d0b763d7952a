#pragma once

#include "src/UserLogic/ReferenceTreeControl.h"
#include "src/UserLogic/ReferenceTreeItem.h"

#include <wx/treebase.h>

#include <memory>
#include <optional>

class BlockWx;
class wxTreeCtrl;

namespace LVUserWx {

// What a line of the reference tree carries for the main frame, which hands a copy of it to the
// reference tree's control when the user selects the line.
class ReferenceTreeItemWx : public wxTreeItemData {
public:
  explicit ReferenceTreeItemWx(const LVUserLogic::ReferenceTreeItem& item_A) : item_M(item_A) {}

  const LVUserLogic::ReferenceTreeItem& item() const noexcept { return item_M; }

private:
  LVUserLogic::ReferenceTreeItem item_M;
};

// The reference tree on screen: its headings and elements in the toolkit's tree control under a
// root "Reference", and its selection cell on a cell panel beside it.
class ReferenceTreeControlWx : public LVUserLogic::ReferenceTreeControl {
public:
  // Use create. Binds the tree's selection cell to the panel.
  ReferenceTreeControlWx(const std::shared_ptr<LVUserLogic::ReferenceTree>& model_A,
                         BlockWx* selection_panel_A, wxTreeCtrl* tree_A);
  ~ReferenceTreeControlWx() override;

  // The control of the tree, attached to it. A tree that already has a live control raises
  // "Tried to attach more than one control to mirror."; a missing panel or tree control raises
  // "selection_panel_M is null!" or "tree_M is null!".
  static std::shared_ptr<ReferenceTreeControlWx>
  create(const std::shared_ptr<LVUserLogic::ReferenceTree>& model_A, BlockWx* selection_panel_A,
         wxTreeCtrl* tree_A);

  // Home, End, Page Up and Page Down (as list_key_of gives them) pressed in the tree select the
  // first, the last, or the line about a view's height above or below the focused one (at least
  // the next), among the lines shown, and so scroll it into view; the tree itself would scroll
  // away from its selection or leave the first line out of view. Answers false, doing nothing, for
  // other keys and an empty tree.
  bool move_selection(int key_A);

protected:
  void begin_tree() override;
  void open_item(const LVUserLogic::ReferenceTreeItem& item_A) override;
  void close_item() override;
  void end_tree() override;
  void tree_done() override;

private:
  BlockWx* selection_panel_M;
  wxTreeCtrl* tree_M;
  // While the tree is being filled: the item under which the next one goes.
  std::optional<wxTreeItemId> current_item_M;
};

} // namespace LVUserWx
