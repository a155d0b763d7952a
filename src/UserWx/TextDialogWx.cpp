/*
 * Fills a dialog from a stored layout. A default-constructed dialog has no window and a null text
 * control until create runs; the other constructor calls create itself.
 */
#include "src/UserWx/TextDialogWx.h"

#include "src/UserWx/UserWxUtility.h"
#include "src/UserWx/WindowLayoutsWx.h"

#include <wx/textctrl.h>

wxIMPLEMENT_DYNAMIC_CLASS(TextDialogWx, wxDialog);

TextDialogWx::TextDialogWx(wxWindow* parent_A, wxWindowID id_A, const wxString& caption_A,
                           const wxPoint& position_A, const wxSize& size_A, long style_A) {
  create(parent_A, id_A, caption_A, position_A, size_A, style_A);
}

bool TextDialogWx::create(wxWindow* parent_A, wxWindowID, const wxString&, const wxPoint&,
                          const wxSize&, long) {
  // Command events from the controls stop at this dialog instead of travelling on to the parent's
  // handlers.
  SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
  create_controls(parent_A);
  return true;
}

void TextDialogWx::create_controls(wxWindow* parent_A) {
  LVUserWx::load_dialog_layout(this, parent_A, LVUserWx::text_layout.name);
  // The lookup comes after the load, which makes the controls it searches.
  text_control_M = LVUserWx::find_named(*this, LVUserWx::text_names::text);
}
