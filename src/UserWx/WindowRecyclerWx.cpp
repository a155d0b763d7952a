#include "src/UserWx/WindowRecyclerWx.h"

#include "src/UserWx/BlockBodyWx.h"
#include "src/UserWx/BlockControlWx.h"
#include "src/UserWx/BlockWx.h"

#include <algorithm>

namespace LVUserWx {

namespace {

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
  for (std::size_t place = kept_A == 0 ? 0 : kept_A - 1; place <= std::min(kept_A + 1, count_A - 1);
       ++place)
    if (const auto at = std::lower_bound(places_A.begin(), places_A.end(), place);
        at == places_A.end() || *at != place)
      places_A.insert(at, place);
}

void keep_tab_order(const wxWindow& window_A, const std::vector<wxWindow*>& order_A) {
  if (children_in_service(window_A) == order_A)
    return;
  for (std::size_t k = 1; k < order_A.size(); ++k)
    order_A[k]->MoveAfterInTabOrder(order_A[k - 1]);
}

KeptCellFocus::KeptCellFocus(wxWindow& container_A) : container_M(container_A) {
  const std::vector<BlockWx*> cells = cells_in_service(container_M);
  if (const wxWindow* focused = around_focus([&](const wxWindow& window_A) {
        return std::find(cells.begin(), cells.end(), &window_A) != cells.end();
      }))
    place_M = std::find(cells.begin(), cells.end(), focused) - cells.begin();
}

KeptCellFocus::~KeptCellFocus() {
  // A cell's window parked for a later cell may keep the keyboard while hidden.
  const wxWindow* focus = wxWindow::FindFocus();
  if (place_M < 0 ||
      (focus && !around_focus([](const wxWindow& window_A) { return !is_in_service(window_A); })))
    return;
  const std::vector<BlockWx*> cells = cells_in_service(container_M);
  if (cells.empty())
    return;
  BlockWx* cell = cells[std::min(static_cast<std::size_t>(place_M), cells.size() - 1)];
  if (cell->body())
    cell->body()->SetFocus();
}

} // namespace LVUserWx
