#include "src/UserWx/ReferenceTreeControlWx.h"

#include "src/Exception/LocatedError.h"
#include "src/UserLogic/ReferenceTree.h"
#include "src/UserWx/BlockControlWx.h"
#include "src/UserWx/BlockWx.h"

#include <wx/treectrl.h>

namespace LVUserWx {

namespace {
constexpr const char* unit = "src/UserWx/ReferenceTreeControlWx";
} // namespace

ReferenceTreeControlWx::ReferenceTreeControlWx(
    const std::shared_ptr<LVUserLogic::ReferenceTree>& model_A, BlockWx* selection_panel_A,
    wxTreeCtrl* tree_A)
    : ReferenceTreeControl(model_A), selection_panel_M(selection_panel_A), tree_M(tree_A) {
  LV_REQUIRE_NOT_NULL(unit, selection_panel_M);
  LV_REQUIRE_NOT_NULL(unit, tree_M);
  set_selection_control(BlockControlWx::create(model_A->selection_block(), selection_panel_M));
}

ReferenceTreeControlWx::~ReferenceTreeControlWx() = default;

std::shared_ptr<ReferenceTreeControlWx>
ReferenceTreeControlWx::create(const std::shared_ptr<LVUserLogic::ReferenceTree>& model_A,
                               BlockWx* selection_panel_A, wxTreeCtrl* tree_A) {
  auto self = std::make_shared<ReferenceTreeControlWx>(model_A, selection_panel_A, tree_A);
  model_A->attach_control(std::weak_ptr<LVUserLogic::BasicControl>(self));
  return self;
}

void ReferenceTreeControlWx::begin_tree() {
  current_item_M.reset();
  tree_M->DeleteAllItems();
  current_item_M = tree_M->AddRoot("Reference");
}

void ReferenceTreeControlWx::open_item(const LVUserLogic::ReferenceTreeItem& item_A) {
  if (!current_item_M)
    return;
  const wxTreeItemId parent = *current_item_M;
  current_item_M = tree_M->AppendItem(parent, wxString::FromUTF8(item_A.text()), -1, -1,
                                      new ReferenceTreeItemWx(item_A));
  if (parent == tree_M->GetRootItem())
    tree_M->SetItemBold(*current_item_M);
}

void ReferenceTreeControlWx::close_item() {
  if (!current_item_M || *current_item_M == tree_M->GetRootItem())
    return;
  const wxTreeItemId closed = *current_item_M;
  current_item_M = tree_M->GetItemParent(closed);
  // The headings show what they hold; deeper levels open on demand.
  if (*current_item_M == tree_M->GetRootItem())
    tree_M->Expand(closed);
}

void ReferenceTreeControlWx::end_tree() {
  current_item_M.reset();
}

void ReferenceTreeControlWx::tree_done() {}

} // namespace LVUserWx
