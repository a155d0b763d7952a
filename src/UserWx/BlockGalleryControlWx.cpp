#include "src/UserWx/BlockGalleryControlWx.h"

#include "src/Exception/LocatedError.h"
#include "src/UserLogic/Block.h"
#include "src/UserLogic/BlockControl.h"
#include "src/UserWx/BlockBodyWx.h"
#include "src/UserWx/BlockControlWx.h"
#include "src/UserWx/BlockWx.h"
#include "src/UserWx/CellColumnSizerWx.h"
#include "src/UserWx/NestedLoopWx.h"

#include <wx/scrolwin.h>
#include <wx/sizer.h>

#include <algorithm>

namespace LVUserWx {

namespace {

constexpr const char* unit = "src/UserWx/BlockGalleryControlWx";
// Around each cell, within its row.
constexpr int cell_border = 2;

} // namespace

BlockGalleryControlWx::BlockGalleryControlWx(
    const std::shared_ptr<LVUserLogic::BlockGallery>& model_A, wxScrolledWindow* window_A)
    : BlockGalleryControl(model_A), ControlWxOf(window_A) {
  LV_REQUIRE_NOT_NULL(unit, graphic().GetSizer());
  // The layout's column becomes one that lays out thousands of rows in one pass.
  graphic().SetSizer(new CellColumnSizerWx);
}

BlockGalleryControlWx::~BlockGalleryControlWx() = default;

void BlockGalleryControlWx::update() {
  if (!watching_view_M) {
    // Scrolling and resizing are followed when the toolkit has nothing else to do; the window
    // may outlive its control.
    watching_view_M = true;
    graphic().Bind(wxEVT_IDLE, [control = weak_from_this()](wxIdleEvent& event_A) {
      event_A.Skip();
      if (const auto gallery = control.lock(); gallery && gallery->has_graphic())
        gallery->follow_view();
    });
  }
  rebuild_outside_nested_loops(weak_from_this(), [](BlockGalleryControlWx& control_A) {
    control_A.BlockGalleryControl::update();
  });
}

std::vector<std::size_t> BlockGalleryControlWx::places_shown() const {
  std::vector<std::size_t> places;
  for (const auto& shown : shown_M)
    places.push_back(shown.first);
  return places;
}

void BlockGalleryControlWx::add_block(const std::shared_ptr<LVUserLogic::Block>& cell_A) {
  LV_REQUIRE_NOT_NULL(unit, cell_A);
  cells_M.push_back(cell_A);
}

wxSize BlockGalleryControlWx::measure(const LVUserLogic::Block& cell_A) {
  // The cells inherit the gallery's font, so the gallery measures what their bodies would.
  const wxScrolledWindow& window = graphic();
  if (!measured_font_M.IsOk() || measured_font_M != window.GetFont()) {
    measured_font_M = window.GetFont();
    char_size_M = wxSize(window.GetCharWidth(), window.GetCharHeight());
    label_sizes_M.clear();
  }
  const LVUserLogic::BlockState& state = cell_A.current_state();
  const auto [label, added] = label_sizes_M.try_emplace(LVUserLogic::shown_label(state));
  if (added)
    window.GetTextExtent(wxString::FromUTF8(label->first), &label->second.x, &label->second.y);
  return BlockWx::panel_size(
      Detail::BlockBodyWx::face_size(char_size_M, label->second, state.policy()->is_word()));
}

std::ptrdiff_t BlockGalleryControlWx::kept_place() const {
  const wxWindow* focused_cell = nullptr;
  for (const wxWindow* focus = wxWindow::FindFocus(); focus && !focus->IsTopLevel();
       focus = focus->GetParent())
    if (focus->GetParent() == &graphic()) {
      focused_cell = focus;
      break;
    }
  for (const auto& [place, window] : shown_M)
    if (window == focused_cell || window->is_editing())
      return static_cast<std::ptrdiff_t>(place);
  return -1;
}

std::vector<std::size_t> BlockGalleryControlWx::places_to_show(std::ptrdiff_t kept_A) const {
  const std::size_t count = cells_M.size();
  std::vector<std::size_t> places;
  if (count == 0)
    return places;
  const wxScrolledWindow& window = graphic();
  const int view_top = window.CalcUnscrolledPosition(wxPoint(0, 0)).y;
  const int view_bottom = view_top + std::max(0, window.GetClientSize().y);
  const auto row_at = [&](int y_A) {
    const auto after = std::upper_bound(tops_M.begin(), tops_M.end() - 1, y_A);
    return static_cast<std::size_t>(std::max<std::ptrdiff_t>(0, after - tops_M.begin() - 1));
  };
  // Whole blocks of rows, so that the windows change only when the view passes a block's edge.
  const std::size_t first_row = row_at(view_top);
  const std::size_t first =
      first_row < margin_rows ? 0 : (first_row / margin_rows - 1) * margin_rows;
  const std::size_t end = std::min(count, (row_at(view_bottom) / margin_rows + 2) * margin_rows);
  for (std::size_t place = first; place < end; ++place)
    places.push_back(place);
  if (kept_A >= 0 && static_cast<std::size_t>(kept_A) < count) {
    // Its neighbours keep theirs too, so that Tab and Shift+Tab go from it to the cells beside it.
    const auto kept = static_cast<std::size_t>(kept_A);
    for (std::size_t place = kept == 0 ? 0 : kept - 1; place <= std::min(kept + 1, count - 1);
         ++place)
      if (place < first || place >= end)
        places.insert(std::lower_bound(places.begin(), places.end(), place), place);
  }
  return places;
}

void BlockGalleryControlWx::lay_out_column() {
  wxSizer* column = graphic().GetSizer();
  column->Clear(false);
  // The widest cell sets the column's width whether or not it has a window.
  column->Add(column_width_M, 0);
  int filled = 0;
  for (const auto& [place, window] : shown_M) {
    if (const int gap = tops_M[place] - filled; gap > 0)
      column->Add(0, gap);
    column->Add(window, 0, wxALL | wxALIGN_CENTRE, cell_border);
    filled = tops_M[place + 1];
  }
  if (const int rest = tops_M.back() - filled; rest > 0)
    column->Add(0, rest);
}

void BlockGalleryControlWx::update_finished() {
  sizes_M.clear();
  tops_M.assign(1, 0);
  column_width_M = 0;
  for (const auto& cell : cells_M) {
    const wxSize size = measure(*cell);
    sizes_M.push_back(size);
    tops_M.push_back(tops_M.back() + size.y + 2 * cell_border);
    column_width_M = std::max(column_width_M, size.x + 2 * cell_border);
  }
  wxScrolledWindow& window = graphic();
  // The window that held the keyboard is taken again for the cell now in its place.
  const std::ptrdiff_t kept =
      kept_M < 0 ? -1 : std::min<std::ptrdiff_t>(kept_M, std::ptrdiff_t(cells_M.size()) - 1);
  for (const std::size_t place : places_to_show(kept))
    shown_M.emplace_back(place, place_cell(cells_M[place], window, spares_M));
  spares_M.destroy_rest();
  lay_out_column();
}

void BlockGalleryControlWx::follow_view() {
  // A cell's handler may be running a drag or a pop-up menu: its window stays as it is until the
  // loop has ended.
  if (is_in_nested_loop() || is_filling_cells() || cells_M.empty())
    return;
  std::vector<std::size_t> places = places_to_show(kept_place());
  if (places == places_shown())
    return;

  wxScrolledWindow& window = graphic();
  const CellFillScope filling;
  // The cells that stay keep their windows; the others' windows are free for the newcomers.
  std::vector<std::pair<std::size_t, BlockWx*>> shown;
  std::vector<BlockWx*> free;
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
  auto next_free = free.begin();
  for (auto& [place, panel] : shown) {
    if (panel)
      continue;
    if (next_free != free.end()) {
      panel = *next_free++;
    } else {
      panel = new BlockWx;
      panel->Create(&window);
    }
    BlockControlWx::create(cells_M[place], panel);
  }
  for (; next_free != free.end(); ++next_free)
    (*next_free)->Destroy();
  shown_M.swap(shown);

  // The keyboard goes from cell to cell in the order of the window tree.
  const wxWindowList& children = window.GetChildren();
  if (!std::equal(
          children.begin(), children.end(), shown_M.begin(), shown_M.end(),
          [](const wxWindow* child_A, const auto& shown_A) { return child_A == shown_A.second; }))
    for (std::size_t k = 1; k < shown_M.size(); ++k)
      shown_M[k].second->MoveAfterInTabOrder(shown_M[k - 1].second);
  lay_out_column();
  window.Layout();
}

void BlockGalleryControlWx::relayout() {
  wxScrolledWindow& window = graphic();
  wxWindow* parent = window.GetParent();
  LV_REQUIRE_NOT_NULL(unit, parent);
  // Fitting lays the cells out. Each layout of the gallery passes over all its rows, so the
  // page around it is laid out again only when the gallery asks for another size.
  window.FitInside();
  // A long element widens the gallery's column rather than scrolling out of sight sideways.
  window.SetScrollRate(0, 10);
  if (const wxSize best = window.GetBestSize(); best != best_size_M) {
    best_size_M = best;
    parent->Layout();
  }
}

void BlockGalleryControlWx::clear() {
  kept_M = kept_place();
  wxScrolledWindow& window = graphic();
  spares_M.gather(window);
  window.GetSizer()->Clear(false);
  cells_M.clear();
  shown_M.clear();
}

} // namespace LVUserWx
