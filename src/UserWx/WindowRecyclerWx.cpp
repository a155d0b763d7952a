/*
 * Walks the window tree below a container to find its shown cells, the models and elements in
 * them, and the child with the keyboard or an open editor. A hidden child is passed by with
 * everything under it, while focus searches go the other way, from the focused window up through
 * its parents. KeptCellFocus builds on both: its constructor notes the cells with the keyboard and
 * the thick frame, the container is then refilled, and its destructor looks for where both belong
 * among the cells now shown.
 */
#include "src/UserWx/WindowRecyclerWx.h"

#include "src/UserLogic/Block.h"
#include "src/UserWx/BlockBodyWx.h"
#include "src/UserWx/BlockControlWx.h"
#include "src/UserWx/BlockWx.h"
#include "src/UserWx/CellColumnWindowsWx.h"

#include <algorithm>

namespace LVUserWx {

namespace {

// The shown flag is each window's own, so cells in a hidden box can still count as shown; skipping
// the box before going into it keeps them out. The walk stops at a cell and does not look inside
// it.
void add_cells_in_service(const wxWindow& window_A, std::vector<BlockWx*>& cells_A) {
  for (wxWindow* child : window_A.GetChildren()) {
    if (!is_in_service(*child))
      continue;
    if (auto* cell = dynamic_cast<BlockWx*>(child))
      cells_A.push_back(cell);
    else
      add_cells_in_service(*child, cells_A);
  }
}

} // namespace

void add_models_shown(const wxWindow& window_A, std::vector<const LVUserLogic::Block*>& models_A) {
  const auto add = [&](const BlockWx& cell_A) {
    if (cell_A.controller())
      models_A.push_back(cell_A.controller()->model().get());
  };
  if (const auto* cell = dynamic_cast<const BlockWx*>(&window_A))
    add(*cell);
  else
    for (const BlockWx* cell : cells_in_service(window_A))
      add(*cell);
}

void show_cell(BlockWx& window_A, const std::shared_ptr<LVUserLogic::Block>& cell_A) {
  if (const auto& control = window_A.controller(); control && control->model() == cell_A)
    control->update();
  else
    BlockControlWx::create(cell_A, &window_A);
}

bool holds_open_editor(const wxWindow& window_A) {
  if (const auto* cell = dynamic_cast<const BlockWx*>(&window_A))
    return cell->is_editing();
  const wxWindowList& children = window_A.GetChildren();
  return std::any_of(children.begin(), children.end(), [](const wxWindow* child_A) {
    const auto* cell = dynamic_cast<const BlockWx*>(child_A);
    return cell && is_in_service(*cell) && cell->is_editing();
  });
}

std::vector<wxWindow*> children_in_service(const wxWindow& window_A) {
  std::vector<wxWindow*> children;
  for (wxWindow* child : window_A.GetChildren())
    if (is_in_service(*child))
      children.push_back(child);
  return children;
}

std::vector<BlockWx*> cells_in_service(const wxWindow& window_A) {
  std::vector<BlockWx*> cells;
  add_cells_in_service(window_A, cells);
  return cells;
}

wxWindow* around_focus(const std::function<bool(const wxWindow&)>& is_A) {
  // The focused window itself is tested first, and the walk ends before the top-level window, so
  // is_A is never asked about a frame or dialog.
  for (wxWindow* window = wxWindow::FindFocus(); window && !window->IsTopLevel();
       window = window->GetParent())
    if (is_A(*window))
      return window;
  return nullptr;
}

wxWindow* kept_child(const wxWindow& window_A) {
  const wxWindow* focused =
      around_focus([&](const wxWindow& around_A) { return around_A.GetParent() == &window_A; });
  for (wxWindow* child : window_A.GetChildren())
    if (is_in_service(*child) && (child == focused || holds_open_editor(*child)))
      return child;
  return nullptr;
}

void add_kept_places(std::vector<std::size_t>& places_A, std::size_t kept_A, std::size_t count_A) {
  if (kept_A >= count_A)
    return;
  // The check for 0 keeps the unsigned subtraction from wrapping, and count_A is at least 1 here.
  // With kept_A 4, count_A 10 and places 2, 3, 7, the loop visits 3, 4 and 5, finds 3 present and
  // leaves 2, 3, 4, 5, 7.
  for (std::size_t place = kept_A == 0 ? 0 : kept_A - 1; place <= std::min(kept_A + 1, count_A - 1);
       ++place)
    if (const auto at = std::lower_bound(places_A.begin(), places_A.end(), place);
        at == places_A.end() || *at != place)
      places_A.insert(at, place);
}

void keep_tab_order(const wxWindow& window_A, const std::vector<wxWindow*>& order_A) {
  if (children_in_service(window_A) == order_A)
    return;
  // The first window stays where it is and each later one moves right behind its predecessor, so
  // the loop must run from front to back.
  for (std::size_t k = 1; k < order_A.size(); ++k)
    order_A[k]->MoveAfterInTabOrder(order_A[k - 1]);
}

std::shared_ptr<LVCore::LexicalPiece> element_shown(const BlockWx& cell_A) {
  const std::shared_ptr<BlockControlWx>& control = cell_A.controller();
  const std::shared_ptr<LVUserLogic::Block> block = control ? control->model() : nullptr;
  return block ? block->current_state().term().element() : nullptr;
}

BlockWx* cell_showing(const wxWindow& window_A,
                      const std::shared_ptr<LVCore::LexicalPiece>& element_A) {
  // element_shown gives null for a cell without a control, so a null element_A would otherwise
  // match such a cell.
  if (!element_A)
    return nullptr;
  for (BlockWx* cell : cells_in_service(window_A))
    if (element_shown(*cell) == element_A)
      return cell;
  return nullptr;
}

namespace {

// The cell among cells_A that has the keyboard, or holds the window that has it; null for none.
BlockWx* focused_among(const std::vector<BlockWx*>& cells_A) {
  const wxWindow* focused = around_focus([&](const wxWindow& window_A) {
    return std::find(cells_A.begin(), cells_A.end(), &window_A) != cells_A.end();
  });
  const auto at = std::find(cells_A.begin(), cells_A.end(), focused);
  return at == cells_A.end() ? nullptr : *at;
}

} // namespace

KeptCellFocus::KeptCellFocus(wxWindow& container_A, KeptBy kept_by_A) : container_M(container_A) {
  const std::vector<BlockWx*> cells = cells_in_service(container_M);
  if (BlockWx* focused = focused_among(cells)) {
    place_M = std::find(cells.begin(), cells.end(), focused) - cells.begin();
    // The shared pointer keeps the element alive through the refill, so the later comparison by
    // address cannot match a new element at a reused address.
    if (kept_by_A == KeptBy::element)
      focused_element_M = element_shown(*focused);
  }
  if (kept_by_A != KeptBy::element)
    return;
  const Detail::BlockBodyWx* face = Detail::BlockBodyWx::drawn_thick();
  const wxWindow* cell = face ? face->GetParent() : nullptr;
  // A thick frame drawn in another container matches no cell here, so pointer_element_M stays null
  // and the destructor leaves that frame alone.
  if (const auto at = std::find(cells.begin(), cells.end(), cell); at != cells.end())
    pointer_element_M = element_shown(**at);
}

KeptCellFocus::~KeptCellFocus() {
  keep_keyboard();
  keep_pointer_frame();
}

void KeptCellFocus::keep_keyboard() const {
  if (place_M < 0)
    return;
  // A cell's window parked for a later cell may keep the keyboard while hidden.
  const wxWindow* focus = wxWindow::FindFocus();
  const bool lost =
      !focus || around_focus([](const wxWindow& window_A) { return !is_in_service(window_A); });
  const std::vector<BlockWx*> cells = cells_in_service(container_M);
  if (focused_element_M) {
    // The keyboard stays on another control that took it meanwhile, and on the cell of its element.
    const BlockWx* focused = lost ? nullptr : focused_among(cells);
    if (!lost && (!focused || element_shown(*focused) == focused_element_M))
      return;
    // When this returns false, a lost keyboard still goes by place below, while one that is not
    // lost stays where it is.
    if (give_keyboard_to_element(container_M, focused_element_M))
      return;
  }
  if (!lost || cells.empty())
    return;
  // With fewer cells than before, the last one takes the keyboard: place 7 with 5 cells left
  // becomes 4.
  BlockWx* cell = cells[std::min(static_cast<std::size_t>(place_M), cells.size() - 1)];
  if (cell->body())
    cell->body()->SetFocus();
}

void KeptCellFocus::keep_pointer_frame() const {
  if (!pointer_element_M)
    return;
  const Detail::BlockBodyWx* face = Detail::BlockBodyWx::drawn_thick();
  const auto* cell = face ? dynamic_cast<const BlockWx*>(face->GetParent()) : nullptr;
  if (cell && is_in_service(*cell) && element_shown(*cell) == pointer_element_M)
    return;
  // Where no window shows the element any more, the window under the pointer keeps the frame for
  // the cell it shows now, which the Details page describes.
  if (BlockWx* showing = cell_showing(container_M, pointer_element_M); showing && showing->body())
    showing->body()->take_thick_frame();
}

} // namespace LVUserWx
