#include "src/UserWx/BlockSumControlWx.h"

#include "src/Exception/LocatedError.h"
#include "src/UserWx/BlockWx.h"
#include "src/UserWx/NestedLoopWx.h"
#include "src/UserWx/ToolkitSeamsWx.h"
#include "src/UserWx/UserWxUtility.h"

#include <wx/generic/stattextg.h>
#include <wx/panel.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>

namespace LVUserWx {

namespace {

constexpr const char* unit = "src/UserWx/BlockSumControlWx";

const char* const plus_sign = " + ";
const char* const arrow_sign = " --> ";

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
};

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

int cell_width(wxWindow& row_A, bool wide_A) {
  auto* cell = new BlockWx;
  cell->Create(&row_A);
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
    : BlockSumControl(model_A), ControlWxOf(panel_A) {
  LV_REQUIRE_NOT_NULL(unit, graphic().GetSizer());
  auto* scroller = dynamic_cast<wxScrolledWindow*>(graphic().GetParent());
  LV_REQUIRE_NOT_NULL(unit, scroller);
  scroller->SetScrollRate(10, 10);
}

BlockSumControlWx::~BlockSumControlWx() = default;

void BlockSumControlWx::update() {
  rebuild_outside_nested_loops(
      weak_from_this(), [](BlockSumControlWx& control_A) { control_A.BlockSumControl::update(); });
}

void BlockSumControlWx::add_block(const std::shared_ptr<LVUserLogic::Block>& cell_A) {
  wxPanel& row = graphic();
  row.GetSizer()->Add(place_cell(cell_A, row, spares_M), 0, wxALIGN_CENTER_VERTICAL, 0);
}

void BlockSumControlWx::add_target_block(const std::shared_ptr<LVUserLogic::Block>& cell_A) {
  add_block(cell_A);
}

void BlockSumControlWx::add_plus() {
  add_sign(plus_sign);
}

void BlockSumControlWx::add_arrow() {
  add_sign(arrow_sign);
}

void BlockSumControlWx::add_sign(const std::string& text_A) {
  wxPanel& row = graphic();
  const wxString label = wxString::FromUTF8(text_A);
  auto* sign = spares_M.take<SignWx>();
  if (!sign)
    sign = make_sign(row, text_A);
  else if (sign->GetLabel() != label)
    sign->SetLabel(label);
  row.GetSizer()->Add(sign, 0, wxALIGN_CENTER_VERTICAL, 0);
}

void BlockSumControlWx::relayout() {
  graphic().Layout();
  // The cells that changed draw themselves again.
  relayout_ancestors(&graphic(), Repaint::moved);
}

void BlockSumControlWx::clear() {
  wxPanel& row = graphic();
  spares_M.gather(row);
  row.GetSizer()->Clear(false);
}

void BlockSumControlWx::update_finished() {
  spares_M.destroy_rest();
}

} // namespace LVUserWx
