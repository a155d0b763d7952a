#include "src/UserWx/BlockMatrixControlWx.h"

#include "src/Exception/LocatedError.h"
#include "src/UserWx/BlockWx.h"
#include "src/UserWx/CellColumnSizerWx.h"
#include "src/UserWx/InheritedFontWx.h"
#include "src/UserWx/NestedLoopWx.h"

#include <wx/panel.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>

namespace LVUserWx {

namespace {

constexpr const char* unit = "src/UserWx/BlockMatrixControlWx";
constexpr unsigned left_side = 0;

// A box's cells stand in the inner column of its horizontal sizer.
wxSizer* inner_column_of(wxPanel* box_A) {
  return box_A->GetSizer()->GetItem(std::size_t(0))->GetSizer();
}

// The row of a box holds its box and the column of its children's rows; the column lies away
// from the pivot.
std::size_t column_place(unsigned side_A) {
  return side_A == left_side ? 0 : 1;
}

std::size_t box_place(unsigned side_A) {
  return side_A == left_side ? 1 : 0;
}

} // namespace

BlockMatrixControlWx::BlockMatrixControlWx(const std::shared_ptr<LVUserLogic::BlockMatrix>& model_A,
                                           wxPanel* panel_A)
    : BlockMatrixControl(model_A), ControlWxOf(panel_A) {
  LV_REQUIRE_NOT_NULL(unit, graphic().GetSizer());
}

BlockMatrixControlWx::~BlockMatrixControlWx() = default;

void BlockMatrixControlWx::update() {
  rebuild_outside_nested_loops(weak_from_this(), [](BlockMatrixControlWx& control_A) {
    control_A.BlockMatrixControl::update();
  });
}

wxPanel* BlockMatrixControlWx::take_box() {
  if (wxPanel* box = spare_boxes_M.take<wxPanel>()) {
    inner_column_of(box)->Clear(false);
    return box;
  }
  auto* box = new InheritedFontWx<wxPanel>;
  box->Create(&graphic(), wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSUNKEN_BORDER, "panel");
  auto* outer = new wxBoxSizer(wxHORIZONTAL);
  outer->Add(new CellColumnSizerWx, 1, wxALIGN_CENTER_VERTICAL, 0);
  box->SetSizer(outer);
  return box;
}

void BlockMatrixControlWx::fill_box(wxPanel* box_A) {
  spare_cells_M.destroy_rest();
  if (box_A)
    spare_cells_M.gather(*box_A);
}

void BlockMatrixControlWx::add_cell(const Cell& cell_A, wxPanel* box_A, int flags_A) {
  inner_column_of(box_A)->Add(place_cell(cell_A, *box_A, spare_cells_M), 0, flags_A, 4);
}

void BlockMatrixControlWx::begin_matrix(const Cell& pivot_A) {
  wxSizer* matrix = graphic().GetSizer();
  left_column_M = new wxBoxSizer(wxVERTICAL);
  matrix->Add(left_column_M, 0, wxEXPAND, 0);
  wxPanel* pivot_box = take_box();
  matrix->Add(pivot_box, 1, wxEXPAND, 0);
  fill_box(pivot_box);
  add_cell(pivot_A, pivot_box, wxALL | wxALIGN_CENTER_HORIZONTAL);
  right_column_M = new wxBoxSizer(wxVERTICAL);
  matrix->Add(right_column_M, 0, wxEXPAND, 0);
  open_rows_M.clear();
}

void BlockMatrixControlWx::open_sub_matrix(const CellList&, unsigned side_A) {
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  wxPanel* box = take_box();
  auto* children = new wxBoxSizer(wxVERTICAL);
  if (side_A == left_side) {
    row->Add(children, 0, wxEXPAND, 0);
    row->Add(box, 1, wxEXPAND, 0);
  } else {
    row->Add(box, 1, wxEXPAND, 0);
    row->Add(children, 0, wxEXPAND, 0);
  }
  open_rows_M.push_back(row);
}

void BlockMatrixControlWx::close_sub_matrix(const CellList&, unsigned side_A) {
  LV_REQUIRE(unit, !open_rows_M.empty());
  wxBoxSizer* row = open_rows_M.back();
  open_rows_M.pop_back();
  wxSizer* destination = side_A == left_side ? left_column_M : right_column_M;
  if (!open_rows_M.empty())
    if (wxSizer* children = open_rows_M.back()->GetItem(column_place(side_A))->GetSizer())
      destination = children;
  LV_REQUIRE_NOT_NULL(unit, destination);
  destination->Add(row, 1, wxEXPAND, 0);
  current_panel_M = dynamic_cast<wxPanel*>(row->GetItem(box_place(side_A))->GetWindow());
  fill_box(current_panel_M);
}

void BlockMatrixControlWx::add_block(const Cell& cell_A, unsigned side_A) {
  LV_REQUIRE_NOT_NULL(unit, current_panel_M);
  add_cell(cell_A, current_panel_M, wxALL | (side_A == left_side ? wxALIGN_RIGHT : wxALIGN_LEFT));
}

void BlockMatrixControlWx::end_matrix(const Cell&) {}

void BlockMatrixControlWx::relayout() {
  auto* scroller = dynamic_cast<wxScrolledWindow*>(graphic().GetParent());
  LV_REQUIRE_NOT_NULL(unit, scroller);
  // Fitting the scrolled window to the matrix lays the matrix out, and the toolkit's layout sends
  // each box and cell a size event whether or not its size changed, so the whole matrix is laid
  // out in this one pass. The matrix's boxes and rows were made anew: its best size is measured
  // again.
  graphic().InvalidateBestSize();
  scroller->FitInside();
  scroller->SetScrollRate(10, 10);
}

void BlockMatrixControlWx::clear() {
  // The columns and rows of the last fill go, so that fills do not pile empty sizers up in the
  // matrix; its boxes wait to be taken again.
  spare_boxes_M.gather(graphic());
  graphic().GetSizer()->Clear(false);
  left_column_M = nullptr;
  right_column_M = nullptr;
  open_rows_M.clear();
  current_panel_M = nullptr;
}

void BlockMatrixControlWx::update_finished() {
  spare_cells_M.destroy_rest();
  spare_boxes_M.destroy_rest();
}

} // namespace LVUserWx
