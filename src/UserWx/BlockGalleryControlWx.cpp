#include "src/UserWx/BlockGalleryControlWx.h"

#include "src/Exception/LocatedError.h"
#include "src/UserWx/BlockWx.h"
#include "src/UserWx/CellColumnSizerWx.h"
#include "src/UserWx/NestedLoopWx.h"

#include <wx/scrolwin.h>
#include <wx/sizer.h>

namespace LVUserWx {

namespace {
constexpr const char* unit = "src/UserWx/BlockGalleryControlWx";
} // namespace

BlockGalleryControlWx::BlockGalleryControlWx(
    const std::shared_ptr<LVUserLogic::BlockGallery>& model_A, wxScrolledWindow* window_A)
    : BlockGalleryControl(model_A), ControlWxOf(window_A) {
  LV_REQUIRE_NOT_NULL(unit, graphic().GetSizer());
  // The layout's column becomes one that lays out thousands of cells in one pass.
  graphic().SetSizer(new CellColumnSizerWx);
}

BlockGalleryControlWx::~BlockGalleryControlWx() = default;

void BlockGalleryControlWx::update() {
  rebuild_outside_nested_loops(weak_from_this(), [](BlockGalleryControlWx& control_A) {
    control_A.BlockGalleryControl::update();
  });
}

void BlockGalleryControlWx::add_block(const std::shared_ptr<LVUserLogic::Block>& cell_A) {
  wxScrolledWindow& window = graphic();
  window.GetSizer()->Add(place_cell(cell_A, window, spares_M), 0, wxALL | wxALIGN_CENTRE, 2);
}

void BlockGalleryControlWx::relayout() {
  wxScrolledWindow& window = graphic();
  wxWindow* parent = window.GetParent();
  LV_REQUIRE_NOT_NULL(unit, parent);
  // Fitting lays the cells out. Each layout of the gallery passes over all its cells, so the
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
  wxScrolledWindow& window = graphic();
  spares_M.gather(window);
  window.GetSizer()->Clear(false);
}

void BlockGalleryControlWx::update_finished() {
  spares_M.destroy_rest();
}

} // namespace LVUserWx
