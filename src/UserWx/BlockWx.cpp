#include "src/UserWx/BlockWx.h"

#include "src/UserWx/BlockBodyWx.h"
#include "src/UserWx/BlockControlWx.h"
#include "src/UserWx/BlockDataTargetWx.h"
#include "src/UserWx/DescriptionEvent.h"
#include "src/UserWx/EditBlockOverlayWx.h"
#include "src/UserWx/ToolkitSeamsWx.h"
#include "src/UserWx/UserWxUtility.h"
#include "src/UserWx/WindowRecyclerWx.h"

#include <wx/dcclient.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <vector>

wxIMPLEMENT_DYNAMIC_CLASS(BlockWx, wxPanel);
wxIMPLEMENT_DYNAMIC_CLASS(BlockWxXmlHandler, wxXmlResourceHandler);

namespace {

constexpr int body_border = 4;
constexpr int editor_border = 6;

const wxColour frame_colour(213, 148, 84);
const wxColour focus_frame_colour(9, 149, 204);

} // namespace

BlockWx::~BlockWx() {
  // The control may outlive the panel (its model or an editor may hold it); from now on it raises
  // instead of drawing on a window that is going.
  if (controller_M)
    controller_M->release_graphic();
}

bool BlockWx::Create(wxWindow* parent_A, wxWindowID id_A, const wxPoint& position_A,
                     const wxSize& size_A, long) {
  if (!wxPanel::Create(parent_A, id_A, position_A, size_A, wxBORDER_NONE, "panel"))
    return false;
  SetInitialSize(size_A);
  body_M = new LVUserWx::Detail::BlockBodyWx;
  body_M->Create(this);
  sizer_M = new wxBoxSizer(wxVERTICAL);
  // The body fills the frame; its label is centred in it.
  sizer_M->Add(body_M, 1, wxALL | wxEXPAND, body_border);
  SetSizer(sizer_M);
  sizer_M->Layout();
  fit_to_sizer();
  return true;
}

void BlockWx::set_controller(const std::shared_ptr<LVUserWx::BlockControlWx>& controller_A) {
  controller_M = controller_A;
  if (body_M)
    body_M->set_controller(controller_A);
  // The toolkit's registration of a drop target is dear: a panel taken again for another cell
  // keeps its target, which now serves the new control.
  if (auto* target = dynamic_cast<LVUserWx::BlockDataTargetWx*>(GetDropTarget())) {
    target->retarget(controller_A);
    return;
  }
  SetDropTarget(new LVUserWx::BlockDataTargetWx(controller_A, this));
  // The panel keeps its target for good, and the toolkit would end a drop whose data came empty
  // without a word.
  LVUserWx::on_empty_drop(*this, [this](const wxDataFormat& format_A) {
    if (auto* target = dynamic_cast<LVUserWx::BlockDataTargetWx*>(GetDropTarget()))
      target->take_empty_data(format_A);
  });
}

void BlockWx::park() {
  Hide();
  if (auto* target = dynamic_cast<LVUserWx::BlockDataTargetWx*>(GetDropTarget()))
    target->retarget(nullptr);
  if (body_M)
    body_M->set_controller(nullptr);
  if (const std::shared_ptr<LVUserWx::BlockControlWx> controller = std::move(controller_M))
    controller->release_graphic();
}

void BlockWx::set_label(const std::string& text_A) {
  body_M->SetLabel(wxString::FromUTF8(text_A));
}

void BlockWx::set_colour_style(int style_A) {
  body_M->set_colour_style(style_A);
}

void BlockWx::set_text_style(int style_A) {
  body_M->set_text_style(style_A);
}

void BlockWx::set_wide(bool wide_A) {
  body_M->set_wide(wide_A);
}

void BlockWx::set_detail(const std::string& text_A) {
  body_M->set_detail(text_A);
}

void BlockWx::set_status_text(const std::string& text_A) {
  body_M->set_status_text(text_A);
}

BlockWx::Face BlockWx::face() const {
  return {body_M->GetLabel().utf8_string(), body_M->detail(),     body_M->status_text(),
          body_M->colour_style(),           body_M->text_style(), body_M->is_wide()};
}

bool BlockWx::show_face(const Face& face_A) {
  if (face() == face_A)
    return false;
  set_detail(face_A.detail);
  set_status_text(face_A.status_text);
  set_colour_style(face_A.colour_style);
  set_text_style(face_A.text_style);
  set_wide(face_A.wide);
  set_label(face_A.label);
  // The width of a whole word changes the body's size even when its label stays.
  body_M->InvalidateBestSize();
  // The Details page and the status bar describe the cell under the pointer, and would go on
  // describing what it was after an edit, an undo or a redo changed it there. An edit in place
  // that ends shows the body again under the pointer, which describes it before the change
  // arrives.
  if (body_M->is_hovered() && IsShown() && body_M->IsShown())
    LVUserWx::send_description(*body_M, face_A.detail, face_A.status_text);
  return true;
}

std::string BlockWx::get_detail() const {
  return body_M->detail();
}

std::string BlockWx::get_status_text() const {
  return body_M->status_text();
}

wxSize BlockWx::panel_size(const wxSize& face_size_A) {
  return face_size_A + wxSize(2 * body_border, 2 * body_border);
}

void BlockWx::fit_to_sizer() {
  if (sizer_M)
    SetMinSize(sizer_M->GetMinSize());
}

void BlockWx::ensure_overlay() {
  if (overlay_M)
    return;
  overlay_M = new EditBlockOverlayWx(this, 10066, "Overlay", wxDefaultPosition, wxSize(800, 300),
                                     wxBORDER_NONE | wxTAB_TRAVERSAL | wxWANTS_CHARS);
  overlay_M->Hide();
  sizer_M->Add(overlay_M, 1, wxALL | wxEXPAND, editor_border);
  overlay_M->Bind(LVUserWx::editor_resized_event_type, &BlockWx::on_editor_resized, this);
}

void BlockWx::on_editor_resized(wxCommandEvent&) {
  LVUserWx::catch_and_report([this] {
    fit_to_sizer();
    Layout();
    LVUserWx::relayout_ancestors(this, LVUserWx::Repaint::moved);
    // The cell's frame around the editor shows too.
    bring_into_view();
  });
}

EditBlockOverlayWx* BlockWx::get_overlay() {
  ensure_overlay();
  return overlay_M;
}

bool BlockWx::is_editing() const {
  return overlay_M && overlay_M->IsShown();
}

void BlockWx::show_editor() {
  ensure_overlay();
  sizer_M->Hide(body_M, true);
  sizer_M->Show(overlay_M, true, true);
  sizer_M->Layout();
  fit_to_sizer();
}

void BlockWx::show_body() {
  ensure_overlay();
  overlay_M->release_controller();
  sizer_M->Show(body_M, true, true);
  sizer_M->Hide(overlay_M, true);
  sizer_M->Layout();
  fit_to_sizer();
  body_M->SetFocus();
}

void BlockWx::bring_into_view() {
  if (is_editing() && overlay_M->spelling_field())
    LVUserWx::scroll_into_view(*this, *overlay_M->spelling_field());
  else
    LVUserWx::scroll_into_view(*this);
}

bool BlockWx::focus_next_cell(bool forward_A) {
  if (!GetParent())
    return false;
  const std::vector<BlockWx*> cells = LVUserWx::cells_in_service(*GetParent());
  const auto here = std::find(cells.begin(), cells.end(), this);
  if (here == cells.end())
    return false;
  if (forward_A ? here + 1 == cells.end() : here == cells.begin())
    return false;
  BlockWx* next = forward_A ? *(here + 1) : *(here - 1);
  if (!next->body())
    return false;
  next->body()->SetFocus();
  LVUserWx::scroll_into_view(*next);
  return true;
}

bool BlockWx::is_focus_inside() const {
  // Only the body or the editor itself counts: a field inside the editor leaves the frame as it
  // is, so the user sees where the keyboard goes.
  const wxWindow* focus = wxWindow::FindFocus();
  return focus && focus->GetParent() == this;
}

void BlockWx::draw(wxDC& dc_A) const {
  const wxSize size = GetClientSize();
  const wxPoint origin = GetClientAreaOrigin();
  const bool hovered = body_M && body_M->is_hovered();
  const bool focused = is_focus_inside();
  const wxColour colour = focused ? focus_frame_colour : frame_colour;
  const wxBrush brush(wxColour(body_M && body_M->colour_style() != 0 ? "#F0F0C0" : "#FFFFE0"));
  const int smaller_side = std::min(size.x, size.y);

  dc_A.SetPen(wxPen(colour, hovered ? 3 : 1, wxPENSTYLE_SOLID));
  dc_A.SetBrush(brush);
  dc_A.DrawRoundedRectangle(origin.x, origin.y, size.x, size.y,
                            (hovered ? 0.3 : 0.2) * smaller_side);
  if (focused) {
    dc_A.SetPen(wxPen(colour, 1, wxPENSTYLE_SOLID));
    dc_A.DrawRoundedRectangle(origin.x + 2, origin.y + 2, size.x - 4, size.y - 4,
                              0.2 * smaller_side);
  }
}

void BlockWx::on_kill_focus(wxFocusEvent& event_A) {
  event_A.Skip();
}

void BlockWx::on_paint(wxPaintEvent&) {
  LVUserWx::paint_reporting_once(*this, [this](wxDC& dc_A) {
    if (IsExposed(wxRect(GetClientAreaOrigin(), GetClientSize())))
      draw(dc_A);
  });
}

bool BlockWx::SetFont(const wxFont& font_A) {
  return LVUserWx::set_font_without_style(*this, font_A);
}

void BlockWx::UpdateWindowUI(long flags_A) {
  if (flags_A & wxUPDATE_UI_RECURSE)
    wxPanel::UpdateWindowUI(flags_A);
}

void BlockWx::on_size(wxSizeEvent&) {
  // Every layout of a container sends each of its cells a size event, changed or not. The body's
  // place follows the panel's size alone (the editor's coming and going lays the panel out itself),
  // so a panel that kept its size is not laid out again: in a container of hundreds of cells that
  // is most of a refresh.
  const wxSize size = GetClientSize();
  if (size == laid_out_size_M)
    return;
  laid_out_size_M = size;
  Layout();
}

// clang-format off
wxBEGIN_EVENT_TABLE(BlockWx, wxPanel)
  EVT_KILL_FOCUS(BlockWx::on_kill_focus)
  EVT_PAINT(BlockWx::on_paint)
  EVT_SIZE(BlockWx::on_size)
wxEND_EVENT_TABLE()
    // clang-format on

    BlockWxXmlHandler::BlockWxXmlHandler() {
  AddWindowStyles();
}

bool BlockWxXmlHandler::CanHandle(wxXmlNode* node_A) {
  return IsOfClass(node_A, "BlockWx");
}

wxObject* BlockWxXmlHandler::DoCreateResource() {
  XRC_MAKE_INSTANCE(panel, BlockWx)
  panel->Create(m_parentAsWindow, GetID(), GetPosition(), GetSize(), GetStyle("style", 0));
  SetupWindow(panel);
  return panel;
}
