#include "src/UserWx/ReferenceTreeControlWx.h"

#include "src/Exception/LocatedError.h"
#include "src/UserLogic/ReferenceTree.h"
#include "src/UserWx/BlockControlWx.h"
#include "src/UserWx/BlockWx.h"
#include "src/UserWx/CellColumnWindowsWx.h"
#include "src/UserWx/ToolkitSeamsWx.h"
#include "src/UserWx/UserWxUtility.h"

#include <wx/treectrl.h>

#include <algorithm>
#include <vector>

namespace LVUserWx {

namespace {
constexpr const char* reference_tree_control_wx_unit = "src/UserWx/ReferenceTreeControlWx";

} // namespace

ReferenceTreeControlWx::ReferenceTreeControlWx(
    const std::shared_ptr<LVUserLogic::ReferenceTree>& model_A, BlockWx* selection_panel_A,
    wxTreeCtrl* tree_A)
    : ReferenceTreeControl(model_A), selection_panel_M(selection_panel_A), tree_M(tree_A) {
  LV_REQUIRE_NOT_NULL(reference_tree_control_wx_unit, selection_panel_M);
  LV_REQUIRE_NOT_NULL(reference_tree_control_wx_unit, tree_M);
  // Bars drawn over the lines only while the pointer moves there would leave a label cut at the
  // pane's edge with no sign that the tree scrolls sideways.
  keep_scroll_bars_beside_content(*tree_M);
  set_selection_control(BlockControlWx::create(model_A->selection_block(), selection_panel_M));
}

ReferenceTreeControlWx::~ReferenceTreeControlWx() = default;

std::shared_ptr<ReferenceTreeControlWx>
ReferenceTreeControlWx::create(const std::shared_ptr<LVUserLogic::ReferenceTree>& model_A,
                               BlockWx* selection_panel_A, wxTreeCtrl* tree_A) {
  auto self = std::make_shared<ReferenceTreeControlWx>(model_A, selection_panel_A, tree_A);
  model_A->attach_control(std::weak_ptr<LVUserLogic::BasicControl>(self));
  // Until the user picks a line, the tree's own current line is its hidden root: the keyboard
  // that comes to the tree would be on no line it shows, with nothing to show where it is. It
  // comes to the first line in view instead, which the tree then takes as picked, as it takes
  // every line that the keys move to.
  tree_A->Bind(wxEVT_SET_FOCUS, [tree_A](wxFocusEvent& event_A) {
    catch_and_report([&] {
      const wxTreeItemId focused = tree_A->GetFocusedItem();
      const wxTreeItemId first = tree_A->GetFirstVisibleItem();
      if (first.IsOk() && (!focused.IsOk() || focused == tree_A->GetRootItem()))
        tree_A->SetFocusedItem(first);
    });
    event_A.Skip();
  });
  // The tree may outlive its control.
  tree_A->Bind(wxEVT_KEY_DOWN, [control = std::weak_ptr(self)](wxKeyEvent& event_A) {
    catch_and_report([&] {
      const auto held = control.lock();
      if (!held || !held->move_selection(list_key_of(event_A)))
        event_A.Skip();
    });
  });
  return self;
}

bool ReferenceTreeControlWx::move_selection(int key_A) {
  // The tree moves its selection by a line itself.
  if (key_A != WXK_HOME && key_A != WXK_END && key_A != WXK_PAGEUP && key_A != WXK_PAGEDOWN)
    return false;
  // The lines shown, in order: the root's descendants through the open items.
  std::vector<wxTreeItemId> lines;
  const auto add_shown = [&](const auto& self_A, const wxTreeItemId& parent_A) -> void {
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = tree_M->GetFirstChild(parent_A, cookie); child.IsOk();
         child = tree_M->GetNextChild(parent_A, cookie)) {
      lines.push_back(child);
      if (tree_M->IsExpanded(child))
        self_A(self_A, child);
    }
  };
  if (const wxTreeItemId root = tree_M->GetRootItem(); root.IsOk())
    add_shown(add_shown, root);
  // Without a focused line the keys start from the first.
  const auto focused = std::find(lines.begin(), lines.end(), tree_M->GetFocusedItem());
  const std::optional<std::size_t> to =
      list_key_place(key_A, focused == lines.end() ? 0 : focused - lines.begin(), lines.size(),
                     tree_M->GetClientSize().y, [&](std::size_t line_A) {
                       wxRect rect;
                       tree_M->GetBoundingRect(lines[line_A], rect);
                       return rect.y;
                     });
  if (!to)
    return false;
  // Selecting a line scrolls it into view.
  tree_M->SelectItem(lines[*to]);
  tree_M->SetFocusedItem(lines[*to]);
  return true;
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
