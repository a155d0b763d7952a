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
#include <array>
#include <functional>
#include <utility>

namespace LVUserWx {

namespace {
constexpr const char* unit = "src/UserWx/CellColumnWindowsWx";
} // namespace

wxDEFINE_EVENT(list_key_event_type, wxCommandEvent);

int list_key_of(const wxKeyEvent& event_A) {
  const int modifiers = event_A.GetModifiers();
  if (modifiers != wxMOD_NONE && modifiers != wxMOD_CONTROL)
    return 0;
  int key = 0;
  switch (event_A.GetKeyCode()) {
  case WXK_HOME:
  case WXK_NUMPAD_HOME: return WXK_HOME;
  case WXK_END:
  case WXK_NUMPAD_END: return WXK_END;
  case WXK_UP:
  case WXK_NUMPAD_UP: key = WXK_UP; break;
  case WXK_DOWN:
  case WXK_NUMPAD_DOWN: key = WXK_DOWN; break;
  case WXK_PAGEUP:
  case WXK_NUMPAD_PAGEUP: key = WXK_PAGEUP; break;
  case WXK_PAGEDOWN:
  case WXK_NUMPAD_PAGEDOWN: key = WXK_PAGEDOWN; break;
  default: return 0;
  }
  return modifiers == wxMOD_NONE ? key : 0;
}

std::optional<std::size_t> list_key_place(int key_A, std::size_t place_A, std::size_t count_A,
                                          int page_A,
                                          const std::function<int(std::size_t)>& top_of_A) {
  if (count_A == 0 || place_A >= count_A)
    return std::nullopt;
  const std::size_t last = count_A - 1;
  std::size_t to = place_A;
  switch (key_A) {
  case WXK_UP:
    if (place_A == 0)
      return std::nullopt;
    return place_A - 1;
  case WXK_DOWN:
    if (place_A == last)
      return std::nullopt;
    return place_A + 1;
  case WXK_HOME: return 0;
  case WXK_END: return last;
  case WXK_PAGEUP: {
    // Pages are a few dozen rows: walking them costs less than finding the row.
    const int y = top_of_A(place_A) - page_A;
    while (to > 0 && top_of_A(to - 1) >= y)
      --to;
    return place_A == 0 ? 0 : std::min(place_A - 1, to);
  }
  case WXK_PAGEDOWN: {
    const int y = top_of_A(place_A) + page_A;
    while (to < last && top_of_A(to + 1) <= y)
      ++to;
    return std::min(last, std::max(place_A + 1, to));
  }
  default: return std::nullopt;
  }
}

bool send_list_key(BlockWx& cell_A, int key_A) {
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
  forget_labels();
}

void CellMeasure::forget_labels() {
  measured_M.clear();
  measured_count_M = 0;
  labels_M.clear();
}

std::uint64_t CellMeasure::hash_of(std::string_view label_A) {
  // Odd, so that a slot of hash 0 is free.
  return std::hash<std::string_view>()(label_A) | 1;
}

const wxSize& CellMeasure::label_size(const wxWindow& window_A, std::string_view label_A,
                                      std::uint64_t hash_A) {
  // A program that opens one large session after another measures their labels afresh.
  if (measured_count_M == most_labels)
    forget_labels();
  if (2 * (measured_count_M + 1) > measured_M.size()) {
    std::vector<Measured> grown(std::max<std::size_t>(64, 2 * measured_M.size()));
    for (const Measured& measured : measured_M)
      if (measured.hash != 0) {
        std::size_t slot = measured.hash & (grown.size() - 1);
        while (grown[slot].hash != 0)
          slot = (slot + 1) & (grown.size() - 1);
        grown[slot] = measured;
      }
    measured_M.swap(grown);
  }
  const std::size_t mask = measured_M.size() - 1;
  std::size_t slot = hash_A & mask;
  for (;; slot = (slot + 1) & mask) {
    Measured& measured = measured_M[slot];
    if (measured.hash == 0)
      break;
    if (measured.hash != hash_A || measured.length != label_A.size())
      continue;
    const std::size_t head = std::min(label_A.size(), Measured::head_length);
    if (label_A.compare(0, head, measured.head, head) == 0 &&
        (label_A.size() == head ||
         std::string_view(labels_M).substr(measured.offset + head, label_A.size() - head) ==
             label_A.substr(head)))
      return measured.size;
  }
  Measured& measured = measured_M[slot];
  measured.hash = hash_A;
  measured.offset = static_cast<std::uint32_t>(labels_M.size());
  measured.length = static_cast<std::uint32_t>(label_A.size());
  label_A.copy(measured.head, Measured::head_length);
  labels_M.append(label_A);
  window_A.GetTextExtent(wxString::FromUTF8(label_A.data(), label_A.size()), &measured.size.x,
                         &measured.size.y);
  ++measured_count_M;
  return measured.size;
}

void CellMeasure::sizes_of(const wxWindow& window_A,
                           const std::vector<std::shared_ptr<LVUserLogic::Block>>& cells_A,
                           std::size_t first_A, std::vector<wxSize>& sizes_A) {
  constexpr std::size_t batch = 16;
  std::array<std::string, batch> labels;
  std::array<std::uint64_t, batch> hashes{};
  std::array<bool, batch> words{};
  for (std::size_t start = first_A; start < cells_A.size(); start += batch) {
    const std::size_t count = std::min(batch, cells_A.size() - start);
    for (std::size_t k = 0; k < count; ++k) {
      const LVUserLogic::BlockState& state = cells_A[start + k]->current_state();
      labels[k] = LVUserLogic::shown_label(state);
      words[k] = state.policy()->is_word();
      hashes[k] = hash_of(labels[k]);
      if (!measured_M.empty())
        __builtin_prefetch(&measured_M[hashes[k] & (measured_M.size() - 1)]);
    }
    for (std::size_t k = 0; k < count; ++k)
      sizes_A.push_back(BlockWx::panel_size(Detail::BlockBodyWx::face_size(
          char_size_M, label_size(window_A, labels[k], hashes[k]), words[k])));
  }
}

CellColumnWindows::CellColumnWindows(wxWindow& window_A) : window_M(window_A) {}

void CellColumnWindows::begin_fill(int flags_A, int border_A) {
  flags_M = flags_A;
  border_M = border_A;
  kept_M = kept_place();
  measure_M.take_font_of(window_M);
  // The windows shown, in their order, are taken first, so that a cell in the place it had keeps
  // the window that shows it; then the parked ones.
  std::vector<wxWindow*> spares;
  for (const auto& shown : shown_M)
    spares.push_back(shown.second);
  for (wxWindow* window : parked())
    spares.push_back(window);
  spares_M.hold(std::move(spares));
  cells_M.clear();
  shown_M.clear();
  tops_M.assign(1, 0);
  column_width_M = 0;
}

void CellColumnWindows::add(const std::shared_ptr<LVUserLogic::Block>& cell_A) {
  LV_REQUIRE_NOT_NULL(unit, cell_A);
  cells_M.push_back(cell_A);
}

void CellColumnWindows::end_fill(wxSizer& column_A, int view_top_A, int view_bottom_A) {
  std::vector<wxSize> sizes;
  sizes.reserve(cells_M.size());
  measure_M.sizes_of(window_M, cells_M, 0, sizes);
  tops_M.reserve(cells_M.size() + 1);
  for (const wxSize& size : sizes) {
    tops_M.push_back(tops_M.back() + size.y + 2 * border_M);
    column_width_M = std::max(column_width_M, size.x + 2 * border_M);
  }
  column_M = &column_A;
  last_view_M = {view_top_A, view_bottom_A};
  // The window that held the keyboard is taken again for the cell now in its place.
  const std::ptrdiff_t kept =
      kept_M < 0 ? -1 : std::min<std::ptrdiff_t>(kept_M, std::ptrdiff_t(cells_M.size()) - 1);
  for (const std::size_t place : places_to_show(view_top_A, view_bottom_A, kept))
    shown_M.emplace_back(place, place_cell(cells_M[place], window_M, spares_M));
  park(spares_M.take_rest());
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

std::size_t CellColumnWindows::place_of(const BlockWx& cell_A) const {
  const auto found = std::find_if(shown_M.begin(), shown_M.end(),
                                  [&](const auto& shown_A) { return shown_A.second == &cell_A; });
  return found == shown_M.end() ? none : found->first;
}

bool CellColumnWindows::move_keyboard(const BlockWx& cell_A, int key_A, int page_A) {
  const std::size_t place = place_of(cell_A);
  if (place == none || !column_M || is_filling_cells())
    return false;
  const std::optional<std::size_t> to = list_key_place(
      key_A, place, cells_M.size(), page_A, [this](std::size_t row_A) { return tops_M[row_A]; });
  return to && give_keyboard(*to);
}

bool CellColumnWindows::give_keyboard(std::size_t place_A) {
  if (place_A >= cells_M.size() || !column_M || is_filling_cells())
    return false;
  BlockWx* window = window_for(place_A);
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
    SpareWindows parked_windows;
    parked_windows.hold(parked());
    window = place_cell(cells_M[place_A], window_M, parked_windows);
    parked_windows.take_rest();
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
  for (wxWindow* window : parked())
    free.push_back(window);
  SpareWindows spares;
  spares.hold(std::move(free));
  for (auto& [place, panel] : shown)
    if (!panel)
      panel = place_cell(cells_M[place], window_M, spares);
  park(spares.take_rest());
  shown_M.swap(shown);

  std::vector<const wxWindow*> children;
  for (const wxWindow* child : window_M.GetChildren())
    if (child->IsShown())
      children.push_back(child);
  if (!std::equal(
          children.begin(), children.end(), shown_M.begin(), shown_M.end(),
          [](const wxWindow* child_A, const auto& shown_A) { return child_A == shown_A.second; }))
    for (std::size_t k = 1; k < shown_M.size(); ++k)
      shown_M[k].second->MoveAfterInTabOrder(shown_M[k - 1].second);
  lay_out(column_A);
  return true;
}

void CellColumnWindows::park_all() {
  std::vector<wxWindow*> windows;
  for (const auto& shown : shown_M)
    windows.push_back(shown.second);
  park(windows);
  cells_M.clear();
  shown_M.clear();
  tops_M.assign(1, 0);
  column_width_M = 0;
  kept_M = -1;
  if (column_M)
    lay_out(*column_M);
}

std::vector<wxWindow*> CellColumnWindows::parked() const {
  std::vector<wxWindow*> windows;
  for (wxWindow* child : window_M.GetChildren())
    if (const auto* cell = dynamic_cast<const BlockWx*>(child); cell && cell->is_parked())
      windows.push_back(child);
  return windows;
}

void CellColumnWindows::park(const std::vector<wxWindow*>& windows_A) {
  std::size_t kept = 0;
  for (const wxWindow* child : window_M.GetChildren())
    if (const auto* cell = dynamic_cast<const BlockWx*>(child); cell && cell->is_parked())
      ++kept;
  for (wxWindow* window : windows_A) {
    auto* cell = dynamic_cast<BlockWx*>(window);
    if (cell && cell->is_parked())
      continue;
    if (cell && kept < most_parked) {
      cell->park();
      ++kept;
    } else {
      window->Destroy();
    }
  }
}

} // namespace LVUserWx
