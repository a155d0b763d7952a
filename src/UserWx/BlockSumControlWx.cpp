#include "src/UserWx/BlockSumControlWx.h"

#include "src/Exception/LocatedError.h"
#include "src/UserWx/BlockWx.h"
#include "src/UserWx/NestedLoopWx.h"
#include "src/UserWx/UserWxUtility.h"

#include <wx/panel.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace LVUserWx {

namespace {
constexpr const char* unit = "src/UserWx/BlockSumControlWx";
} // namespace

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
  add_sign(" + ");
}

void BlockSumControlWx::add_arrow() {
  add_sign(" --> ");
}

void BlockSumControlWx::add_sign(const std::string& text_A) {
  wxPanel& row = graphic();
  const wxString label = wxString::FromUTF8(text_A);
  auto* sign = spares_M.take<wxStaticText>();
  if (!sign) {
    sign = new wxStaticText(&row, wxID_STATIC, label, wxDefaultPosition, wxDefaultSize,
                            wxALIGN_CENTRE, "staticText");
    wxFont font = sign->GetFont();
    font.SetWeight(wxFONTWEIGHT_BOLD);
    font.SetPointSize(font.GetPointSize() * 5 / 4);
    sign->SetFont(font);
    sign->SetForegroundColour(wxColour(0, 0, 255));
  } else if (sign->GetLabel() != label) {
    sign->SetLabel(label);
  }
  row.GetSizer()->Add(sign, 0, wxALIGN_CENTER_VERTICAL, 0);
}

void BlockSumControlWx::relayout() {
  graphic().Layout();
  relayout_ancestors(&graphic());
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
