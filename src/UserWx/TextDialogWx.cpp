#include "src/UserWx/TextDialogWx.h"

#include <wx/log.h>
#include <wx/textctrl.h>
#include <wx/xrc/xmlres.h>

wxIMPLEMENT_DYNAMIC_CLASS(TextDialogWx, wxDialog);

TextDialogWx::TextDialogWx(wxWindow* parent_A, wxWindowID id_A, const wxString& caption_A,
                           const wxPoint& position_A, const wxSize& size_A, long style_A) {
  create(parent_A, id_A, caption_A, position_A, size_A, style_A);
}

bool TextDialogWx::create(wxWindow* parent_A, wxWindowID, const wxString&, const wxPoint&,
                          const wxSize&, long) {
  SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
  create_controls(parent_A);
  // Without its layout the dialog was never made a window, and the toolkit refuses to place it.
  if (GetHandle())
    CentreOnParent(wxBOTH);
  return true;
}

void TextDialogWx::create_controls(wxWindow* parent_A) {
  if (!wxXmlResource::Get()->LoadDialog(this, parent_A, "ID_TEXT_DIALOG"))
    wxLogError("Missing wxXmlResource::Get()->Load() in OnInit()?");
  text_control_M = wxDynamicCast(FindWindow(XRCID("ID_TEXTCTRL")), wxTextCtrl);
}
