#include "src/UserWx/BlockSumControlWx.h"

#include "src/Exception/LocatedError.h"
#include "src/UserWx/BlockWx.h"
#include "src/UserWx/NestedLoopWx.h"
#include "src/UserWx/ToolkitSeamsWx.h"
#include "src/UserWx/UserWxUtility.h"

// The toolkit's own label first: its generic one's header, included first, leaves the toolkit's
// out, for every source after this one too where the layer is built as one unit.
#include <wx/stattext.h>

#include <wx/generic/stattextg.h>
#include <wx/panel.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>

#include <span>
#include <vector>

namespace LVUserWx {

namespace Detail {

// A sign of the row. It draws its text itself and measures it in its own font, so its size is
// that of its text from the moment it is made. The toolkit's own label takes a new font into its
// style only when it is next drawn, and until then measures in the font it was made with: a row
// laid out meanwhile, and not again, showed the arrow without its head. Made in two steps (default
// constructor, then Create), so that the font it inherits reaches it here too.
class SignWx : public wxGenericStaticText {
public:
  // The font reaches only the drawing: a change of the toolkit's style would have the toolkit lay
  // the whole frame out again when it is next drawn.
  bool SetFont(const wxFont& font_A) override {
    if (!set_font_without_style(*this, font_A))
      return false;
    Refresh();
    return true;
  }
  // Not kept: a row keeps no windows hidden.
  void park() { Hide(); }
};

} // namespace Detail

namespace {

using Detail::SignWx;

constexpr const char* block_sum_control_wx_unit = "src/UserWx/BlockSumControlWx";

const char* const plus_sign = " + ";
const char* const arrow_sign = " --> ";

SignWx* make_sign(wxWindow& row_A, const std::string& text_A) {
  auto* sign = new SignWx;
  sign->Create(&row_A, wxID_STATIC, wxString::FromUTF8(text_A), wxDefaultPosition, wxDefaultSize,
               wxALIGN_CENTRE, "staticText");
  wxFont font = sign->GetFont();
  font.SetWeight(wxFONTWEIGHT_BOLD);
  font.SetPointSize(font.GetPointSize() * 5 / 4);
  sign->SetFont(font);
  sign->SetForegroundColour(wxColour(0, 0, 255));
  return sign;
}

// The width of a sign made in row_A only to be measured.
int sign_width(wxWindow& row_A, const std::string& text_A) {
  SignWx* sign = make_sign(row_A, text_A);
  const int width = sign->GetBestSize().x;
  sign->Destroy();
  return width;
}

BlockWx* make_cell(wxWindow& row_A) {
  auto* cell = new BlockWx;
  cell->Create(&row_A);
  return cell;
}

int cell_width(wxWindow& row_A, bool wide_A) {
  BlockWx* cell = make_cell(row_A);
  cell->set_wide(wide_A);
  // The label again, so that the body measures itself anew.
  cell->set_label("--blank--");
  cell->fit_to_sizer();
  const int width = cell->GetMinSize().x;
  cell->Destroy();
  return width;
}

} // namespace

int word_sum_row_width(wxWindow& row_A, int term_count_A) {
  const int plus = sign_width(row_A, plus_sign);
  const int arrow = sign_width(row_A, arrow_sign);
  return term_count_A * cell_width(row_A, false) + (term_count_A - 1) * plus + arrow +
         cell_width(row_A, true);
}

BlockSumControlWx::BlockSumControlWx(const std::shared_ptr<LVUserLogic::BlockSum>& model_A,
                                     wxPanel* panel_A)
    : BlockSumControl(model_A), ControlWxOf(panel_A),
      cells_M(graphic(), 0, [this] { return make_cell(graphic()); }),
      signs_M(graphic(), 0, [this] { return make_sign(graphic(), plus_sign); }) {
  LV_REQUIRE_NOT_NULL(block_sum_control_wx_unit, graphic().GetSizer());
  auto* scroller = dynamic_cast<wxScrolledWindow*>(graphic().GetParent());
  LV_REQUIRE_NOT_NULL(block_sum_control_wx_unit, scroller);
  scroller->SetScrollRate(10, 10);
}

BlockSumControlWx::~BlockSumControlWx() = default;

void BlockSumControlWx::update() {
  rebuild_outside_nested_loops(
      weak_from_this(), [](BlockSumControlWx& control_A) { control_A.BlockSumControl::update(); });
}

void BlockSumControlWx::add_block(const std::shared_ptr<LVUserLogic::Block>& cell_A) {
  items_M.push_back({cell_A});
}

void BlockSumControlWx::add_target_block(const std::shared_ptr<LVUserLogic::Block>& cell_A) {
  add_block(cell_A);
}

void BlockSumControlWx::add_plus() {
  items_M.push_back({nullptr, plus_sign});
}

void BlockSumControlWx::add_arrow() {
  items_M.push_back({nullptr, arrow_sign});
}

void BlockSumControlWx::relayout() {
  graphic().Layout();
  // The cells that changed draw themselves again.
  relayout_ancestors(&graphic(), Repaint::moved);
}

void BlockSumControlWx::clear() {
  graphic().GetSizer()->Clear(false);
  items_M.clear();
}

void BlockSumControlWx::update_finished() {
  wxPanel& row = graphic();
  // The windows of the last fill, in their order.
  std::vector<BlockWx*> free_cells;
  std::vector<SignWx*> free_signs;
  for (wxWindow* child : children_in_service(row))
    if (auto* cell = dynamic_cast<BlockWx*>(child))
      free_cells.push_back(cell);
    else if (auto* sign = dynamic_cast<SignWx*>(child))
      free_signs.push_back(sign);
  std::vector<std::shared_ptr<LVUserLogic::Block>> cells;
  for (const Item& item : items_M)
    if (item.cell)
      cells.push_back(item.cell);
  // The row makes new cells at every refresh, so its windows, and the keyboard with them, follow
  // their places, as in the other containers. Matching them to the cells they show guards only
  // the rule that a cell has one window: an update that gives the same cells again.
  const std::vector<BlockWx*> cell_windows =
      cells_M.give(std::move(free_cells), cells.size(),
                   [&](std::size_t place_A) { return std::span(cells).subspan(place_A, 1); });
  const std::vector<SignWx*> signs =
      signs_M.give(std::move(free_signs), items_M.size() - cells.size(),
                   [](std::size_t) { return WindowRecycler<SignWx>::Models(); });
  std::vector<wxWindow*> order;
  auto next_cell = cell_windows.begin();
  auto next_sign = signs.begin();
  for (const Item& item : items_M) {
    wxWindow* window = nullptr;
    if (item.cell) {
      show_cell(**next_cell, item.cell);
      window = *next_cell++;
    } else {
      SignWx* sign = *next_sign++;
      if (const wxString label = wxString::FromUTF8(item.sign); sign->GetLabel() != label)
        sign->SetLabel(label);
      window = sign;
    }
    row.GetSizer()->Add(window, 0, wxALIGN_CENTER_VERTICAL, 0);
    order.push_back(window);
  }
  // The keyboard goes from cell to cell in the order of the window tree.
  keep_tab_order(row, order);
}

} // namespace LVUserWx
