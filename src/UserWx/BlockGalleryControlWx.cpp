#include "src/UserWx/BlockGalleryControlWx.h"

#include "src/Exception/LocatedError.h"
#include "src/UserLogic/Block.h"
#include "src/UserWx/CellColumnSizerWx.h"
#include "src/UserWx/InheritedFontWx.h"
#include "src/UserWx/NestedLoopWx.h"
#include "src/UserWx/ToolkitSeamsWx.h"

#include <wx/panel.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>

#include <algorithm>

namespace LVUserWx {

namespace {

constexpr const char* block_gallery_control_wx_unit = "src/UserWx/BlockGalleryControlWx";
// Around each cell, within its row.
constexpr int gallery_cell_border = 2;

} // namespace

BlockGalleryControlWx::BlockGalleryControlWx(
    const std::shared_ptr<LVUserLogic::BlockGallery>& model_A, wxScrolledWindow* window_A)
    : BlockGalleryControl(model_A), ControlWxOf(window_A), cells_panel_M(make_cells_panel()),
      column_M(*cells_panel_M) {
  // Bars drawn over the cells only while the pointer moves there would leave a long element cut
  // at the pane's edge with no sign that the gallery scrolls sideways.
  keep_scroll_bars_beside_content(graphic());
}

wxPanel* BlockGalleryControlWx::make_cells_panel() {
  LV_REQUIRE_NOT_NULL(block_gallery_control_wx_unit, graphic().GetSizer());
  auto* panel = new InheritedFontWx<wxPanel>;
  panel->Create(&graphic(), wxID_ANY, wxDefaultPosition, wxDefaultSize,
                wxTAB_TRAVERSAL | wxBORDER_NONE);
  // Its column lays out thousands of rows in one pass.
  panel->SetSizer(new CellColumnSizerWx(&graphic()));
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(panel, 0, wxEXPAND, 0);
  graphic().SetSizer(sizer);
  return panel;
}

BlockGalleryControlWx::~BlockGalleryControlWx() = default;

void BlockGalleryControlWx::update() {
  if (!watching_view_M) {
    watching_view_M = true;
    follow_view_when_idle(graphic(), weak_from_this());
    graphic().Bind(
        element_keyboard_event_type, [control = weak_from_this()](wxCommandEvent& event_A) {
          catch_and_report([&] {
            const auto held = control.lock();
            const auto* element =
                static_cast<const std::shared_ptr<LVCore::LexicalPiece>*>(event_A.GetClientData());
            if (!held || !held->has_graphic() || !element || !*element ||
                !held->give_keyboard_to(**element))
              event_A.Skip();
          });
        });
  }
  // The gallery sorts its cells by their elements: an edit can take a cell to another place.
  rebuild_outside_nested_loops(
      weak_from_this(),
      [](BlockGalleryControlWx& control_A) { control_A.BlockGalleryControl::update(); },
      KeptBy::element);
}

void BlockGalleryControlWx::add_block(const std::shared_ptr<LVUserLogic::Block>& cell_A) {
  rows_M->add(cell_A);
}

std::pair<int, int> BlockGalleryControlWx::view() const {
  const wxScrolledWindow& window = graphic();
  const int top = window.CalcUnscrolledPosition(wxPoint(0, 0)).y;
  return {top, top + std::max(0, window.GetClientSize().y)};
}

void BlockGalleryControlWx::follow_view() {
  const auto [top, bottom] = view();
  if (column_M.follow_view(*cells_panel_M->GetSizer(), top, bottom))
    cells_panel_M->Layout();
}

bool BlockGalleryControlWx::move_keyboard(const BlockWx& cell_A, int key_A) {
  return column_M.move_keyboard(cell_A, key_A, graphic().GetClientSize().y);
}

BlockWx* BlockGalleryControlWx::bring_place_into_view(std::size_t place_A) {
  return column_M.bring_into_view(place_A);
}

void BlockGalleryControlWx::show_from_start() {
  graphic().Scroll(0, 0);
}

bool BlockGalleryControlWx::give_keyboard_to(const LVCore::LexicalPiece& element_A) {
  for (std::size_t place = 0; place < rows_M->size(); ++place)
    if (rows_M->cells(place, 1).front()->current_state().term().element().get() == &element_A)
      return column_M.give_keyboard(place);
  return false;
}

void BlockGalleryControlWx::relayout() {
  wxScrolledWindow& window = graphic();
  wxWindow* parent = window.GetParent();
  LV_REQUIRE_NOT_NULL(block_gallery_control_wx_unit, parent);
  // Fitting lays the cells out. Each layout of the gallery passes over all its rows, so the
  // page around it is laid out again only when the gallery asks for another size.
  cells_panel_M->InvalidateBestSize();
  window.FitInside();
  // A long element widens the gallery's column, which then scrolls sideways to show it whole.
  window.SetScrollRate(10, 10);
  if (const wxSize best = window.GetBestSize(); best != best_size_M) {
    best_size_M = best;
    parent->Layout();
  }
}

void BlockGalleryControlWx::clear() {
  cells_panel_M->GetSizer()->Clear(false);
  column_M.begin_fill(wxALL | wxALIGN_CENTRE);
  rows_M = std::make_shared<CellRows>();
}

void BlockGalleryControlWx::update_finished() {
  rows_M->measure(*cells_panel_M, gallery_cell_border);
  const auto [top, bottom] = view();
  column_M.end_fill(CellRun(rows_M), *cells_panel_M->GetSizer(), top, bottom);
}

} // namespace LVUserWx
