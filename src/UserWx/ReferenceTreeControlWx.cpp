#include "src/UserWx/ReferenceTreeControlWx.h"

#include "src/Exception/LocatedError.h"
#include "src/UserLogic/ReferenceTree.h"
#include "src/UserWx/BlockControlWx.h"
#include "src/UserWx/BlockWx.h"
#include "src/UserWx/UserWxUtility.h"

#include <wx/treectrl.h>

#include <algorithm>
#include <vector>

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
  // The tree may outlive its control.
  tree_A->Bind(wxEVT_KEY_DOWN, [control = std::weak_ptr(self)](wxKeyEvent& event_A) {
    catch_and_report([&] {
      const auto held = control.lock();
      const int modifiers = event_A.GetModifiers();
      if (!held || (modifiers != wxMOD_NONE && modifiers != wxMOD_CONTROL) ||
          !held->move_selection(event_A.GetKeyCode()))
        event_A.Skip();
    });
  });
  return self;
}

bool ReferenceTreeControlWx::move_selection(int key_A) {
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
  if (lines.empty())
    return false;
  const std::size_t last = lines.size() - 1;
  const std::size_t here = static_cast<std::size_t>(
      std::find(lines.begin(), lines.end(), tree_M->GetFocusedItem()) - lines.begin());
  const auto top_of = [&](std::size_t line_A) {
    wxRect rect;
    tree_M->GetBoundingRect(lines[line_A], rect);
    return rect.y;
  };
  const int page = tree_M->GetClientSize().y;
  std::size_t to = 0;
  switch (key_A) {
  case WXK_HOME:
  case WXK_NUMPAD_HOME: to = 0; break;
  case WXK_END:
  case WXK_NUMPAD_END: to = last; break;
  case WXK_PAGEUP:
  case WXK_NUMPAD_PAGEUP: {
    if (here > last)
      break;
    // The first line that begins within a page above, at least the one before.
    const int y = top_of(here) - page;
    to = here;
    while (to > 0 && top_of(to - 1) >= y)
      --to;
    to = here == 0 ? 0 : std::min(here - 1, to);
    break;
  }
  case WXK_PAGEDOWN:
  case WXK_NUMPAD_PAGEDOWN: {
    if (here > last)
      break;
    // The last line that begins within a page below, at least the next one.
    const int y = top_of(here) + page;
    to = here;
    while (to < last && top_of(to + 1) <= y)
      ++to;
    to = std::min(last, std::max(here + 1, to));
    break;
  }
  default: return false;
  }
  // Selecting a line scrolls it into view.
  tree_M->SelectItem(lines[to]);
  tree_M->SetFocusedItem(lines[to]);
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
