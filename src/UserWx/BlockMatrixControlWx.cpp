#include "src/UserWx/BlockMatrixControlWx.h"

#include "src/Exception/LocatedError.h"
#include "src/UserWx/BlockControlWx.h"
#include "src/UserWx/BlockWx.h"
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

wxPanel* BlockMatrixControlWx::make_box() const {
  auto* box =
      new wxPanel(&graphic(), wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSUNKEN_BORDER, "panel");
  auto* outer = new wxBoxSizer(wxHORIZONTAL);
  outer->Add(new wxBoxSizer(wxVERTICAL), 1, wxALIGN_CENTER_VERTICAL, 0);
  box->SetSizer(outer);
  return box;
}

void BlockMatrixControlWx::add_cell(const Cell& cell_A, wxPanel* box_A, int flags_A) const {
  auto* panel = new BlockWx;
  panel->Create(box_A);
  inner_column_of(box_A)->Add(panel, 0, flags_A, 4);
  BlockControlWx::create(cell_A, panel);
}

void BlockMatrixControlWx::begin_matrix(const Cell& pivot_A) {
  wxSizer* matrix = graphic().GetSizer();
  left_column_M = new wxBoxSizer(wxVERTICAL);
  matrix->Add(left_column_M, 0, wxEXPAND, 0);
  wxPanel* pivot_box = make_box();
  matrix->Add(pivot_box, 1, wxEXPAND, 0);
  add_cell(pivot_A, pivot_box, wxALL | wxALIGN_CENTER_HORIZONTAL);
  right_column_M = new wxBoxSizer(wxVERTICAL);
  matrix->Add(right_column_M, 0, wxEXPAND, 0);
  open_rows_M.clear();
}

void BlockMatrixControlWx::open_sub_matrix(const CellList&, unsigned side_A) {
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  wxPanel* box = make_box();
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
}

void BlockMatrixControlWx::add_block(const Cell& cell_A, unsigned side_A) {
  LV_REQUIRE_NOT_NULL(unit, current_panel_M);
  add_cell(cell_A, current_panel_M, wxALL | (side_A == left_side ? wxALIGN_RIGHT : wxALIGN_LEFT));
}

void BlockMatrixControlWx::end_matrix(const Cell&) {}

void BlockMatrixControlWx::relayout() {
  auto* scroller = dynamic_cast<wxScrolledWindow*>(graphic().GetParent());
  LV_REQUIRE_NOT_NULL(unit, scroller);
  graphic().Layout();
  scroller->FitInside();
  scroller->SetScrollRate(10, 10);
  scroller->Layout();
}

void BlockMatrixControlWx::clear() {
  // The columns and rows of the last fill go with their windows, so that rebuilds do not pile
  // empty sizers up in the matrix.
  graphic().GetSizer()->Clear(true);
  graphic().DestroyChildren();
  left_column_M = nullptr;
  right_column_M = nullptr;
  open_rows_M.clear();
  current_panel_M = nullptr;
}

void BlockMatrixControlWx::update_finished() {}

} // namespace LVUserWx
