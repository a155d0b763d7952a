#include "src/UserWx/BlockMatrixControlWx.h"

#include "src/Exception/LocatedError.h"
#include "src/UserWx/CellColumnSizerWx.h"
#include "src/UserWx/CellColumnWindowsWx.h"
#include "src/UserWx/InheritedFontWx.h"
#include "src/UserWx/NestedLoopWx.h"

#include <wx/panel.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>

#include <algorithm>

namespace LVUserWx {

namespace Detail {

// A sunken box of the matrix, its cells in the inner column of its horizontal sizer.
class MatrixBoxWx : public InheritedFontWx<wxPanel> {
public:
  MatrixBoxWx() : cells_M(*this) {}

  CellColumnWindows& cells() noexcept { return cells_M; }
  wxSizer& column() const { return *GetSizer()->GetItem(std::size_t(0))->GetSizer(); }

private:
  CellColumnWindows cells_M;
};

} // namespace Detail

namespace {

constexpr const char* unit = "src/UserWx/BlockMatrixControlWx";
constexpr unsigned left_side = 0;
// Around each cell, within its row.
constexpr int cell_border = 4;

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
  if (!watching_view_M) {
    watching_view_M = true;
    follow_view_when_idle(graphic(), weak_from_this());
  }
  rebuild_outside_nested_loops(weak_from_this(), [](BlockMatrixControlWx& control_A) {
    control_A.BlockMatrixControl::update();
  });
}

Detail::MatrixBoxWx* BlockMatrixControlWx::take_box() {
  if (auto* box = spare_boxes_M.take<Detail::MatrixBoxWx>()) {
    box->column().Clear(false);
    return box;
  }
  auto* box = new Detail::MatrixBoxWx;
  box->Create(&graphic(), wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSUNKEN_BORDER, "panel");
  auto* outer = new wxBoxSizer(wxHORIZONTAL);
  outer->Add(new CellColumnSizerWx, 1, wxALIGN_CENTER_VERTICAL, 0);
  box->SetSizer(outer);
  return box;
}

void BlockMatrixControlWx::fill_box(Detail::MatrixBoxWx* box_A, int flags_A) {
  // The matrix is not laid out yet: a box gets windows for the rows of its last view now, and
  // for the rows in view once the matrix is laid out.
  if (current_panel_M) {
    const auto [top, bottom] = current_panel_M->cells().last_view();
    current_panel_M->cells().end_fill(current_panel_M->column(), top, bottom);
  }
  current_panel_M = box_A;
  if (box_A)
    box_A->cells().begin_fill(flags_A, cell_border);
}

void BlockMatrixControlWx::follow_view() {
  auto* scroller = graphic().GetParent();
  if (!scroller)
    return;
  const int view_height = std::max(0, scroller->GetClientSize().y);
  const int panel_top = graphic().GetPosition().y;
  for (wxWindow* child : graphic().GetChildren())
    if (auto* box = dynamic_cast<Detail::MatrixBoxWx*>(child)) {
      // In the scrolled window's view, from the top of the box's column.
      const int top = -(panel_top + box->GetPosition().y + box->column().GetPosition().y);
      if (box->cells().follow_view(box->column(), top, top + view_height))
        box->Layout();
    }
}

bool BlockMatrixControlWx::move_keyboard(const BlockWx& cell_A, int key_A) {
  auto* box = dynamic_cast<Detail::MatrixBoxWx*>(cell_A.GetParent());
  const wxWindow* scroller = graphic().GetParent();
  return box && scroller &&
         box->cells().move_keyboard(cell_A, key_A, std::max(0, scroller->GetClientSize().y));
}

void BlockMatrixControlWx::begin_matrix(const Cell& pivot_A) {
  wxSizer* matrix = graphic().GetSizer();
  left_column_M = new wxBoxSizer(wxVERTICAL);
  matrix->Add(left_column_M, 0, wxEXPAND, 0);
  Detail::MatrixBoxWx* pivot_box = take_box();
  matrix->Add(pivot_box, 1, wxEXPAND, 0);
  fill_box(pivot_box, wxALL | wxALIGN_CENTER_HORIZONTAL);
  pivot_box->cells().add(pivot_A);
  right_column_M = new wxBoxSizer(wxVERTICAL);
  matrix->Add(right_column_M, 0, wxEXPAND, 0);
  open_rows_M.clear();
}

void BlockMatrixControlWx::open_sub_matrix(const CellList&, unsigned side_A) {
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  Detail::MatrixBoxWx* box = take_box();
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
  fill_box(dynamic_cast<Detail::MatrixBoxWx*>(row->GetItem(box_place(side_A))->GetWindow()),
           wxALL | (side_A == left_side ? wxALIGN_RIGHT : wxALIGN_LEFT));
}

void BlockMatrixControlWx::add_block(const Cell& cell_A, unsigned) {
  LV_REQUIRE_NOT_NULL(unit, current_panel_M);
  current_panel_M->cells().add(cell_A);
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
  follow_view();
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
  fill_box(nullptr, 0);
  spare_boxes_M.destroy_rest();
}

} // namespace LVUserWx
