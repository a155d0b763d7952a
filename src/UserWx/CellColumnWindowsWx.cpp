#include "src/UserWx/CellColumnWindowsWx.h"

#include "src/Exception/LocatedError.h"
#include "src/UserLogic/Block.h"
#include "src/UserLogic/BlockControl.h"
#include "src/UserWx/BlockBodyWx.h"
#include "src/UserWx/BlockWx.h"
#include "src/UserWx/NestedLoopWx.h"
#include "src/UserWx/UserWxUtility.h"

#include <wx/sizer.h>
#include <wx/window.h>

#include <algorithm>
#include <utility>

namespace LVUserWx {

namespace {
constexpr const char* unit = "src/UserWx/CellColumnWindowsWx";
} // namespace

wxDEFINE_EVENT(list_key_event_type, wxCommandEvent);

bool send_list_key(BlockWx& cell_A, int key_A) {
  switch (key_A) {
  case WXK_HOME:
  case WXK_END:
  case WXK_PAGEUP:
  case WXK_PAGEDOWN: break;
  case WXK_NUMPAD_HOME: key_A = WXK_HOME; break;
  case WXK_NUMPAD_END: key_A = WXK_END; break;
  case WXK_NUMPAD_PAGEUP: key_A = WXK_PAGEUP; break;
  case WXK_NUMPAD_PAGEDOWN: key_A = WXK_PAGEDOWN; break;
  default: return false;
  }
  wxCommandEvent event(list_key_event_type, cell_A.GetId());
  event.SetEventObject(&cell_A);
  event.SetInt(key_A);
  return cell_A.GetEventHandler()->ProcessEvent(event);
}

void CellMeasure::take_font_of(const wxWindow& window_A) {
  if (font_M.IsOk() && font_M == window_A.GetFont())
    return;
  font_M = window_A.GetFont();
  char_size_M = wxSize(window_A.GetCharWidth(), window_A.GetCharHeight());
  label_sizes_M.clear();
}

wxSize CellMeasure::size_of(const wxWindow& window_A, const LVUserLogic::Block& cell_A) {
  const LVUserLogic::BlockState& state = cell_A.current_state();
  const auto [label, added] = label_sizes_M.try_emplace(LVUserLogic::shown_label(state));
  if (added)
    window_A.GetTextExtent(wxString::FromUTF8(label->first), &label->second.x, &label->second.y);
  return BlockWx::panel_size(
      Detail::BlockBodyWx::face_size(char_size_M, label->second, state.policy()->is_word()));
}

CellColumnWindows::CellColumnWindows(wxWindow& window_A) : window_M(window_A) {}

void CellColumnWindows::begin_fill(int flags_A, int border_A) {
  flags_M = flags_A;
  border_M = border_A;
  kept_M = kept_place();
  measure_M.take_font_of(window_M);
  spares_M.gather(window_M);
  cells_M.clear();
  shown_M.clear();
  tops_M.assign(1, 0);
  column_width_M = 0;
}

void CellColumnWindows::add(const std::shared_ptr<LVUserLogic::Block>& cell_A) {
  LV_REQUIRE_NOT_NULL(unit, cell_A);
  const wxSize size = measure_M.size_of(window_M, *cell_A);
  cells_M.push_back(cell_A);
  tops_M.push_back(tops_M.back() + size.y + 2 * border_M);
  column_width_M = std::max(column_width_M, size.x + 2 * border_M);
}

void CellColumnWindows::end_fill(wxSizer& column_A, int view_top_A, int view_bottom_A) {
  column_M = &column_A;
  last_view_M = {view_top_A, view_bottom_A};
  // The window that held the keyboard is taken again for the cell now in its place.
  const std::ptrdiff_t kept =
      kept_M < 0 ? -1 : std::min<std::ptrdiff_t>(kept_M, std::ptrdiff_t(cells_M.size()) - 1);
  for (const std::size_t place : places_to_show(view_top_A, view_bottom_A, kept))
    shown_M.emplace_back(place, place_cell(cells_M[place], window_M, spares_M));
  spares_M.destroy_rest();
  lay_out(column_A);
}

std::vector<std::size_t> CellColumnWindows::places_shown() const {
  std::vector<std::size_t> places;
  for (const auto& shown : shown_M)
    places.push_back(shown.first);
  return places;
}

std::ptrdiff_t CellColumnWindows::kept_place() const {
  const wxWindow* focused_cell = nullptr;
  for (const wxWindow* focus = wxWindow::FindFocus(); focus && !focus->IsTopLevel();
       focus = focus->GetParent())
    if (focus->GetParent() == &window_M) {
      focused_cell = focus;
      break;
    }
  for (const auto& [place, window] : shown_M)
    if (window == focused_cell || window->is_editing())
      return static_cast<std::ptrdiff_t>(place);
  return -1;
}

std::vector<std::size_t> CellColumnWindows::places_to_show(int view_top_A, int view_bottom_A,
                                                           std::ptrdiff_t kept_A) const {
  const std::size_t count = cells_M.size();
  std::vector<std::size_t> places;
  if (count == 0)
    return places;
  // Whole blocks of rows, so that the windows change only when the view passes a block's edge.
  const std::size_t first_row = row_at(view_top_A);
  const std::size_t first =
      first_row < margin_rows ? 0 : (first_row / margin_rows - 1) * margin_rows;
  const std::size_t end = std::min(
      count, (row_at(std::max(view_top_A, view_bottom_A)) / margin_rows + 2) * margin_rows);
  for (std::size_t place = first; place < end; ++place)
    places.push_back(place);
  if (kept_A >= 0 && static_cast<std::size_t>(kept_A) < count) {
    const auto kept = static_cast<std::size_t>(kept_A);
    for (std::size_t place = kept == 0 ? 0 : kept - 1; place <= std::min(kept + 1, count - 1);
         ++place)
      if (place < first || place >= end)
        places.insert(std::lower_bound(places.begin(), places.end(), place), place);
  }
  return places;
}

std::size_t CellColumnWindows::row_at(int y_A) const {
  const auto after = std::upper_bound(tops_M.begin(), tops_M.end() - 1, y_A);
  return static_cast<std::size_t>(std::max<std::ptrdiff_t>(0, after - tops_M.begin() - 1));
}

bool CellColumnWindows::move_keyboard(const BlockWx& cell_A, int key_A, int page_A) {
  const auto from = std::find_if(shown_M.begin(), shown_M.end(),
                                 [&](const auto& shown_A) { return shown_A.second == &cell_A; });
  if (from == shown_M.end() || !column_M || is_filling_cells())
    return false;
  const std::size_t place = from->first;
  const std::size_t last = cells_M.size() - 1;
  std::size_t to = place;
  switch (key_A) {
  case WXK_HOME: to = 0; break;
  case WXK_END: to = last; break;
  case WXK_PAGEUP: {
    // The first row that begins within a page above, as Page Down goes to the row a page below.
    const int y = tops_M[place] - page_A;
    to = row_at(y);
    if (tops_M[to] < y)
      ++to;
    to = place == 0 ? 0 : std::min(place - 1, to);
    break;
  }
  case WXK_PAGEDOWN:
    to = std::min(last, std::max(place + 1, row_at(tops_M[place] + page_A)));
    break;
  default: return false;
  }
  BlockWx* window = window_for(to);
  if (window->body())
    window->body()->SetFocus();
  scroll_into_view(*window);
  return true;
}

BlockWx* CellColumnWindows::window_for(std::size_t place_A) {
  const auto at = std::lower_bound(
      shown_M.begin(), shown_M.end(), place_A,
      [](const auto& shown_A, std::size_t place_B) { return shown_A.first < place_B; });
  if (at != shown_M.end() && at->first == place_A)
    return at->second;
  BlockWx* window = nullptr;
  {
    const CellFillScope filling;
    SpareWindows none;
    window = place_cell(cells_M[place_A], window_M, none);
  }
  // The window tree keeps the order of the cells.
  const auto made = shown_M.emplace(at, place_A, window);
  if (made != shown_M.begin())
    window->MoveAfterInTabOrder(std::prev(made)->second);
  else if (std::next(made) != shown_M.end())
    window->MoveBeforeInTabOrder(std::next(made)->second);
  lay_out(*column_M);
  window_M.Layout();
  return window;
}

void CellColumnWindows::lay_out(wxSizer& column_A) const {
  column_A.Clear(false);
  // The widest cell sets the column's width whether or not it has a window.
  column_A.Add(column_width_M, 0);
  int filled = 0;
  for (const auto& [place, window] : shown_M) {
    if (const int gap = tops_M[place] - filled; gap > 0)
      column_A.Add(0, gap);
    column_A.Add(window, 0, flags_M, border_M);
    filled = tops_M[place + 1];
  }
  if (const int rest = tops_M.back() - filled; rest > 0)
    column_A.Add(0, rest);
}

bool CellColumnWindows::follow_view(wxSizer& column_A, int view_top_A, int view_bottom_A) {
  if (is_in_nested_loop() || is_filling_cells() || cells_M.empty())
    return false;
  column_M = &column_A;
  last_view_M = {view_top_A, view_bottom_A};
  // A column short enough to have windows for all its cells keeps them wherever the view is.
  if (cells_M.size() <= 2 * margin_rows && shown_M.size() == cells_M.size())
    return false;
  const std::vector<std::size_t> places = places_to_show(view_top_A, view_bottom_A, kept_place());
  if (std::equal(places.begin(), places.end(), shown_M.begin(), shown_M.end(),
                 [](std::size_t place_A, const auto& shown_A) { return place_A == shown_A.first; }))
    return false;

  const CellFillScope filling;
  std::vector<std::pair<std::size_t, BlockWx*>> shown;
  std::vector<wxWindow*> free;
  auto old = shown_M.begin();
  for (const std::size_t place : places) {
    for (; old != shown_M.end() && old->first < place; ++old)
      free.push_back(old->second);
    if (old != shown_M.end() && old->first == place)
      shown.emplace_back(place, (old++)->second);
    else
      shown.emplace_back(place, nullptr);
  }
  for (; old != shown_M.end(); ++old)
    free.push_back(old->second);
  SpareWindows spares;
  spares.hold(std::move(free));
  for (auto& [place, panel] : shown)
    if (!panel)
      panel = place_cell(cells_M[place], window_M, spares);
  spares.destroy_rest();
  shown_M.swap(shown);

  const wxWindowList& children = window_M.GetChildren();
  if (!std::equal(
          children.begin(), children.end(), shown_M.begin(), shown_M.end(),
          [](const wxWindow* child_A, const auto& shown_A) { return child_A == shown_A.second; }))
    for (std::size_t k = 1; k < shown_M.size(); ++k)
      shown_M[k].second->MoveAfterInTabOrder(shown_M[k - 1].second);
  lay_out(column_A);
  return true;
}

} // namespace LVUserWx
