/*
 * Shows a long column of cells with windows for only the rows near the view and spacers for the
 * rest. CellRows measures the cells through a CellMeasure shared by font, and a CellRun is a
 * stretch of those rows. CellColumnWindows keeps shown_M, the pairs of place and window in rising
 * order of place, and rebuilds the sizer from it. A fill calls begin_fill, then end_fill; after
 * that follow_view moves the windows along with the view, and the keyboard methods make a window
 * for a row that lacks one.
 */
#include "src/UserWx/CellColumnWindowsWx.h"

#include "src/Exception/LocatedError.h"
#include "src/UserLogic/Block.h"
#include "src/UserLogic/BlockControl.h"
#include "src/UserWx/BlockBodyWx.h"
#include "src/UserWx/BlockWx.h"
#include "src/UserWx/NestedLoopWx.h"
#include "src/UserWx/UserWxUtility.h"

#include <wx/module.h>
#include <wx/sizer.h>
#include <wx/window.h>

#include <algorithm>
#include <array>
#include <functional>
#include <utility>

namespace LVUserWx {

namespace {
constexpr const char* cell_column_windows_wx_unit = "src/UserWx/CellColumnWindowsWx";
} // namespace

wxDEFINE_EVENT(list_key_event_type, wxCommandEvent);
wxDEFINE_EVENT(element_keyboard_event_type, wxCommandEvent);

// Answers 0 for a key that is none of the list's. Home and End return at once, so they count with
// Ctrl as well; the arrows and page keys pass through the last line, which drops them when Ctrl is
// held.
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

// Up on the first row and Down on the last answer nothing, whereas Home, End and the page keys
// answer a place even when it is the one they started from. top_of_A must not fall as the row
// number rises, since the page walks stop at the first row beyond the page.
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
    // With rows 20 high and a page of 100, place 10 has its top at 200 and the walk stops at place
    // 5, whose top is 100. Where one row is taller than the page the walk does not move at all,
    // and the minimum below still goes up one row.
    while (to > 0 && top_of_A(to - 1) >= y)
      --to;
    return place_A == 0 ? 0 : std::min(place_A - 1, to);
  }
  case WXK_PAGEDOWN: {
    const int y = top_of_A(place_A) + page_A;
    while (to < last && top_of_A(to + 1) <= y)
      ++to;
    // At least one row down, for the same reason, but not past the last.
    return std::min(last, std::max(place_A + 1, to));
  }
  default: return std::nullopt;
  }
}

// A command event climbs from the cell through its parents until a handler takes it, so the
// container can answer for its cell. The result is false when none did.
bool send_list_key(BlockWx& cell_A, int key_A) {
  wxCommandEvent event(list_key_event_type, cell_A.GetId());
  event.SetEventObject(&cell_A);
  event.SetInt(key_A);
  return cell_A.GetEventHandler()->ProcessEvent(event);
}

bool give_keyboard_to_element(wxWindow& window_A,
                              const std::shared_ptr<LVCore::LexicalPiece>& element_A) {
  wxCommandEvent event(element_keyboard_event_type, window_A.GetId());
  event.SetEventObject(&window_A);
  std::shared_ptr<LVCore::LexicalPiece> asked = element_A;
  // The event carries the address of a local variable. That holds because ProcessEvent returns
  // only after the handlers have run; a handler must copy the shared pointer, not keep the
  // address, and the event must not be queued.
  event.SetClientData(&asked);
  return window_A.GetEventHandler()->ProcessEvent(event);
}

CellMeasure::CellMeasure(const wxWindow& window_A)
    : font_M(window_A.GetFont()), char_size_M(window_A.GetCharWidth(), window_A.GetCharHeight()) {}

// All three go together: the table's entries point into labels_M by offset.
void CellMeasure::forget_labels() {
  measured_M.clear();
  measured_count_M = 0;
  labels_M.clear();
}

std::uint64_t CellMeasure::hash_of(std::string_view label_A) {
  // Odd, so that a slot of hash 0 is free.
  return std::hash<std::string_view>()(label_A) | 1;
}

// Finds the label in an open-addressed hash table, or measures it and enters it. The reference
// lasts only until the next call, which may grow or empty the table. hash_A must come from hash_of
// for the same label.
const wxSize& CellMeasure::label_size(const wxWindow& window_A, std::string_view label_A,
                                      std::uint64_t hash_A) {
  // A program that opens one large session after another measures their labels afresh.
  if (measured_count_M == most_labels)
    forget_labels();
  // At most half the slots are ever taken, so a search always meets a free slot and ends. With 32
  // labels in 64 slots, 2 * 33 is over 64 and the table doubles to 128. The size stays a power of
  // two, which the masks below rely on.
  if (2 * (measured_count_M + 1) > measured_M.size()) {
    std::vector<Measured> grown(std::max<std::size_t>(64, 2 * measured_M.size()));
    for (const Measured& measured : measured_M)
      if (measured.hash != 0) {
        // Slots depend on the table's size, so each entry is placed anew by its stored hash.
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
    // The first characters lie in the entry itself, so a short label is compared without touching
    // labels_M. Only a longer one has its tail compared there, behind the head, since labels_M
    // holds the label whole.
    const std::size_t head = std::min(label_A.size(), Measured::head_length);
    if (label_A.compare(0, head, measured.head, head) == 0 &&
        (label_A.size() == head ||
         std::string_view(labels_M).substr(measured.offset + head, label_A.size() - head) ==
             label_A.substr(head)))
      return measured.size;
  }
  Measured& measured = measured_M[slot];
  measured.hash = hash_A;
  // Taken before the append below, when the length of labels_M is where this label will start.
  measured.offset = static_cast<std::uint32_t>(labels_M.size());
  measured.length = static_cast<std::uint32_t>(label_A.size());
  label_A.copy(measured.head, Measured::head_length);
  labels_M.append(label_A);
  window_A.GetTextExtent(wxString::FromUTF8(label_A.data(), label_A.size()), &measured.size.x,
                         &measured.size.y);
  ++measured_count_M;
  return measured.size;
}

// Appends one panel size for each cell, in order, to what sizes_A already holds. The work goes in
// batches, 40 cells as 16, 16 and 8: the first loop hashes the labels and asks for their slots to
// be fetched, so that the second finds them in the cache. The fetch is only a hint; if the table
// grows in between, the sizes are still right.
void CellMeasure::sizes_of(const wxWindow& window_A,
                           std::span<const std::shared_ptr<LVUserLogic::Block>> cells_A,
                           std::vector<wxSize>& sizes_A) {
  constexpr std::size_t batch = 16;
  std::array<std::string, batch> labels;
  std::array<std::uint64_t, batch> hashes{};
  std::array<bool, batch> words{};
  for (std::size_t start = 0; start < cells_A.size(); start += batch) {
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

namespace {

// The measures of the fonts in use. Each holds its font, which must go while the toolkit still
// runs: the table empties when the toolkit shuts its modules down, not with the program's statics.
std::vector<std::unique_ptr<CellMeasure>>& cell_measures() {
  static std::vector<std::unique_ptr<CellMeasure>> measures;
  return measures;
}

class CellMeasuresModule : public wxModule {
public:
  // The toolkit gives up its start when a module answers false here.
  bool OnInit() override { return true; }
  void OnExit() override { cell_measures().clear(); }

private:
  wxDECLARE_DYNAMIC_CLASS(CellMeasuresModule);
};

} // namespace

wxIMPLEMENT_DYNAMIC_CLASS(CellMeasuresModule, wxModule);

// One measure for each font, made on first use. The reference holds until that measure is dropped,
// so callers should use it at once rather than store it.
CellMeasure& shared_cell_measure(const wxWindow& window_A) {
  // A few fonts at most: the program's, and those of tests.
  constexpr std::size_t most_fonts = 8;
  std::vector<std::unique_ptr<CellMeasure>>& measures = cell_measures();
  const wxFont font = window_A.GetFont();
  const auto found = std::find_if(measures.begin(), measures.end(),
                                  [&](const auto& measure_A) { return measure_A->font() == font; });
  if (found != measures.end())
    return **found;
  // The one made longest ago goes, however recently it was used.
  if (measures.size() == most_fonts)
    measures.erase(measures.begin());
  return *measures.emplace_back(std::make_unique<CellMeasure>(window_A));
}

void CellRows::add(const std::shared_ptr<LVUserLogic::Block>& cell_A) {
  LV_REQUIRE_NOT_NULL(cell_column_windows_wx_unit, cell_A);
  cells_M.push_back(cell_A);
}

// Measures only the cells added since the last call, which the length of widths_M tells. It must
// run before a run is made over the new cells, whose tops and widths do not exist until then.
void CellRows::measure(const wxWindow& window_A, int border_A) {
  border_M = border_A;
  const std::size_t first = widths_M.size();
  std::vector<wxSize> sizes;
  sizes.reserve(cells_M.size() - first);
  shared_cell_measure(window_A).sizes_of(window_A, cells(first, cells_M.size() - first), sizes);
  tops_M.reserve(cells_M.size() + 1);
  widths_M.reserve(cells_M.size());
  for (const wxSize& size : sizes) {
    // tops_M has one entry more than there are measured rows, so the next top is also this row's
    // bottom. A cell 20 high with a border of 2 puts it 24 lower.
    tops_M.push_back(tops_M.back() + size.y + 2 * border_A);
    widths_M.push_back(size.x + 2 * border_A);
  }
}

// The height is a difference of two tops; only the width walks the rows. No rows give a size of 0
// by 0.
wxSize CellRows::size_of(std::size_t first_A, std::size_t count_A) const {
  const auto widths = std::span(widths_M).subspan(first_A, count_A);
  return wxSize(widths.empty() ? 0 : *std::max_element(widths.begin(), widths.end()),
                tops_M[first_A + count_A] - tops_M[first_A]);
}

// rows_A is moved from by the time the width is worked out, hence the reading of rows_M. A run
// without rows must be empty.
CellRun::CellRun(std::shared_ptr<const CellRows> rows_A, std::size_t first_A, std::size_t count_A)
    : rows_M(std::move(rows_A)), first_M(first_A), count_M(count_A),
      width_M(rows_M ? rows_M->size_of(first_A, count_A).x : 0) {
  LV_REQUIRE(cell_column_windows_wx_unit, rows_M || count_A == 0);
}

CellColumnWindows::CellColumnWindows(wxWindow& window_A)
    : window_M(window_A), recycler_M(window_A, most_parked, [&window_A] {
        // The new panel is a child of window_A, which destroys it in the end if nothing does so
        // earlier.
        auto* cell = new BlockWx;
        cell->Create(&window_A);
        return cell;
      }) {}

// Must run while shown_M still describes the old cells, because the place of the kept window is
// looked up there. end_fill uses that place and then forgets it.
void CellColumnWindows::begin_fill(int flags_A) {
  flags_M = flags_A;
  kept_M = kept_place();
}

void CellColumnWindows::end_fill(CellRun cells_A, wxSizer& column_A, int view_top_A,
                                 int view_bottom_A) {
  // cells_M changes first, since the places, the windows and the layout below are all worked out
  // from it.
  cells_M = std::move(cells_A);
  column_M = &column_A;
  last_view_M = {view_top_A, view_bottom_A};
  std::vector<BlockWx*> free;
  for (const auto& shown : shown_M)
    free.push_back(shown.second);
  shown_M.clear();
  // The cell now in the place of the one that held the keyboard has a window, and so do its
  // neighbours. Which window is the container's to say (KeptCellFocus): the windows go in their
  // order.
  const std::size_t kept =
      kept_M == none || cells_M.size() == 0 ? none : std::min(kept_M, cells_M.size() - 1);
  // Every old window is free by now and shown_M is empty, so the new places are all there is to
  // merge.
  give_windows(places_to_show(view_top_A, view_bottom_A, kept), std::move(free));
  kept_M = none;
  lay_out(column_A);
}

// Gives each of places_A a window and merges them into shown_M. places_A must rise and hold no
// place that is shown already, and the windows in free_A must be out of shown_M, or one window
// would stand for two rows. With 3, 4 and 7 shown, places 5 and 6 make it 3, 4, 5, 6, 7.
void CellColumnWindows::give_windows(const std::vector<std::size_t>& places_A,
                                     std::vector<BlockWx*> free_A) {
  const std::vector<BlockWx*> windows =
      recycler_M.give(std::move(free_A), places_A.size(),
                      [&](std::size_t k_A) { return cells_M.cells(places_A[k_A], 1); });
  std::vector<std::pair<std::size_t, BlockWx*>> shown;
  shown.reserve(shown_M.size() + places_A.size());
  auto given = windows.begin();
  auto old = shown_M.begin();
  for (const std::size_t place : places_A) {
    for (; old != shown_M.end() && old->first < place; ++old)
      shown.push_back(*old);
    BlockWx* window = *given++;
    show_cell(*window, cells_M.cell(place));
    shown.emplace_back(place, window);
  }
  shown.insert(shown.end(), old, shown_M.end());
  shown_M.swap(shown);
  std::vector<wxWindow*> order;
  order.reserve(shown_M.size());
  for (const auto& shown_window : shown_M)
    order.push_back(shown_window.second);
  // The keyboard should walk the windows from top to bottom, yet a recycled or new window may
  // stand anywhere among the children.
  keep_tab_order(window_M, order);
}

std::vector<std::size_t> CellColumnWindows::places_shown() const {
  std::vector<std::size_t> places;
  for (const auto& shown : shown_M)
    places.push_back(shown.first);
  return places;
}

// Searches by window, so the answer is none when the kept child is not one of the column's shown
// cells.
std::size_t CellColumnWindows::kept_place() const {
  const wxWindow* kept = kept_child(window_M);
  for (const auto& [place, window] : shown_M)
    if (window == kept)
      return place;
  return none;
}

// The blocks that the view touches, one block before them and one after, plus what add_kept_places
// adds for kept_A. If margin_rows were 32 and the view went from row 70 to row 90, first would be
// (2 - 1) * 32 = 32 and end (2 + 2) * 32 = 128, cut to the number of cells.
std::vector<std::size_t> CellColumnWindows::places_to_show(int view_top_A, int view_bottom_A,
                                                           std::size_t kept_A) const {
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
  add_kept_places(places, kept_A, count);
  return places;
}

// A binary search over the tops. With rows 24 high, y_A of 24 gives row 1, since row 0 ends there.
// A y_A above the column gives row 0, one below it the last row, and an empty column 0.
std::size_t CellColumnWindows::row_at(int y_A) const {
  // The first row whose bottom lies below y_A.
  std::size_t low = 0;
  std::size_t high = cells_M.size();
  while (low < high) {
    const std::size_t middle = low + (high - low) / 2;
    if (cells_M.top(middle + 1) <= y_A)
      low = middle + 1;
    else
      high = middle;
  }
  return std::min(low, cells_M.size() == 0 ? 0 : cells_M.size() - 1);
}

std::size_t CellColumnWindows::place_of(const BlockWx& cell_A) const {
  const auto found = std::find_if(shown_M.begin(), shown_M.end(),
                                  [&](const auto& shown_A) { return shown_A.second == &cell_A; });
  return found == shown_M.end() ? none : found->first;
}

// Answers false when the keyboard stays where it is: the cell has no place here, no column has
// been laid out yet, a fill is running, or the key leads nowhere.
bool CellColumnWindows::move_keyboard(const BlockWx& cell_A, int key_A, int page_A) {
  const std::size_t place = place_of(cell_A);
  if (place == none || !column_M || is_filling_cells())
    return false;
  const std::optional<std::size_t> to =
      list_key_place(key_A, place, cells_M.size(), page_A,
                     [this](std::size_t row_A) { return cells_M.top(row_A); });
  return to && give_keyboard(*to);
}

bool CellColumnWindows::give_keyboard(std::size_t place_A) {
  // This comes before the focus, as a row far from the view may have no window until now.
  BlockWx* window = bring_into_view(place_A);
  if (!window)
    return false;
  if (window->body())
    window->body()->SetFocus();
  return true;
}

// Answers null when there is no such place, no column yet, or a fill is changing the windows.
BlockWx* CellColumnWindows::bring_into_view(std::size_t place_A) {
  if (place_A >= cells_M.size() || !column_M || is_filling_cells())
    return nullptr;
  BlockWx* window = window_for(place_A);
  window->bring_into_view();
  return window;
}

// The window already at place_A, or a new one for it while all others keep theirs. place_A must be
// a valid place and column_M set, which bring_into_view checks.
BlockWx* CellColumnWindows::window_for(std::size_t place_A) {
  const auto at = std::lower_bound(
      shown_M.begin(), shown_M.end(), place_A,
      [](const auto& shown_A, std::size_t place_B) { return shown_A.first < place_B; });
  if (at != shown_M.end() && at->first == place_A)
    return at->second;
  // The place's window goes in before the windows of the places after it.
  const auto index = static_cast<std::size_t>(at - shown_M.begin());
  {
    const CellFillScope filling;
    give_windows({place_A}, {});
  }
  lay_out(*column_M);
  // Lays out at once, because the caller scrolls to the window next and needs its real position.
  window_M.Layout();
  // The iterator went with the old vector that give_windows swapped out, but the index still names
  // the new entry.
  return shown_M[index].second;
}

// Refills the sizer from shown_M, with a spacer for each stretch of rows that have no window, so
// the column keeps its full height. With ten rows 24 high and windows at 3 and 4, it gets a gap of
// 72, the two windows and a rest of 120.
void CellColumnWindows::lay_out(wxSizer& column_A) const {
  // False leaves the windows alive; only their sizer items go.
  column_A.Clear(false);
  // The widest cell sets the column's width whether or not it has a window.
  column_A.Add(cells_M.width(), 0);
  const int border = cells_M.border();
  int filled = 0;
  for (const auto& [place, window] : shown_M) {
    if (const int gap = cells_M.top(place) - filled; gap > 0)
      column_A.Add(0, gap);
    // A window fills its measured row only if flags_M puts the border both above and below it, as
    // the tops count it twice.
    column_A.Add(window, 0, flags_M, border);
    filled = cells_M.top(place + 1);
  }
  if (const int rest = cells_M.top(cells_M.size()) - filled; rest > 0)
    column_A.Add(0, rest);
}

// Answers true when the sizer was refilled, in which case the caller has to lay the window out.
// While a nested loop or a fill runs nothing changes, not even the remembered view.
bool CellColumnWindows::follow_view(wxSizer& column_A, int view_top_A, int view_bottom_A) {
  if (is_in_nested_loop() || is_filling_cells() || cells_M.size() == 0)
    return false;
  column_M = &column_A;
  last_view_M = {view_top_A, view_bottom_A};
  // A column short enough to have windows for all its cells keeps them wherever the view is.
  if (cells_M.size() <= 2 * margin_rows && shown_M.size() == cells_M.size())
    return false;
  // The row with the kept window is among the places wherever the view goes, so scrolling does not
  // take that window from its cell.
  const std::vector<std::size_t> places = places_to_show(view_top_A, view_bottom_A, kept_place());
  if (std::equal(places.begin(), places.end(), shown_M.begin(), shown_M.end(),
                 [](std::size_t place_A, const auto& shown_A) { return place_A == shown_A.first; }))
    return false;

  // The cells that stay keep their windows; those that went away free theirs for the others.
  const CellFillScope filling;
  // Both lists rise, so one walk sorts them. With 1, 2 and 3 shown and 2, 3 and 4 wanted, the
  // window of 1 is freed, 2 and 3 stay, and 4 is coming.
  std::vector<std::pair<std::size_t, BlockWx*>> staying;
  std::vector<std::size_t> coming;
  std::vector<BlockWx*> free;
  auto old = shown_M.begin();
  for (const std::size_t place : places) {
    for (; old != shown_M.end() && old->first < place; ++old)
      free.push_back(old->second);
    if (old != shown_M.end() && old->first == place)
      staying.push_back(*old++);
    else
      coming.push_back(place);
  }
  for (; old != shown_M.end(); ++old)
    free.push_back(old->second);
  // Only the staying windows may be in shown_M when give_windows merges the coming places into it.
  shown_M.swap(staying);
  give_windows(coming, std::move(free));
  lay_out(column_A);
  return true;
}

// Takes the windows from all the cells and lets go of the rows, so the column shows nothing until
// the next fill.
void CellColumnWindows::park_all() {
  std::vector<BlockWx*> windows;
  for (const auto& shown : shown_M)
    windows.push_back(shown.second);
  shown_M.clear();
  cells_M = CellRun();
  // No places are asked for, so every window is left over for the recycler.
  give_windows({}, std::move(windows));
  kept_M = none;
  // The sizer still lists the windows just given up, so it is refilled without them.
  if (column_M)
    lay_out(*column_M);
}

} // namespace LVUserWx
