/*
 * Ties a button to the window two levels above it: a cancel key pressed on the button asks that
 * grandparent to close, and a loss of focus is handed on with its event for the same window.
 */
#include "src/UserWx/IdeasPopupButtonWx.h"

#include "src/UserWx/UserWxUtility.h"

#include <wx/event.h>
#include <wx/valgen.h>

namespace LVUserWx {

wxIMPLEMENT_DYNAMIC_CLASS(IdeasPopupButtonWx, wxButton);

bool IdeasPopupButtonWx::Create(wxWindow* parent_A, wxWindowID id_A, const wxString& label_A,
                                const wxPoint& position_A, const wxSize& size_A, long style_A) {
  return wxButton::Create(parent_A, id_A, label_A, position_A, size_A, style_A, wxDefaultValidator,
                          "button");
}

void IdeasPopupButtonWx::on_key_down(wxKeyEvent& event_A) {
  catch_and_report([&] {
    if (!is_cancel_key(event_A.GetKeyCode())) {
      // A handled key event goes no further unless skipped, so this keeps the button's ordinary
      // keys, such as Space, working.
      event_A.Skip();
      return;
    }
    // Without a grandparent the cancel key does nothing; false lets that window's close handler
    // veto the closing.
    if (wxWindow* parent = GetParent(); parent && parent->GetParent())
      parent->GetParent()->Close(false);
  });
}

void IdeasPopupButtonWx::on_kill_focus(wxFocusEvent& event_A) {
  catch_and_report([&] {
    if (wxWindow* parent = GetParent(); parent && parent->GetParent())
      close_when_focus_leaves(parent->GetParent(), event_A);
  });
}

// clang-format off
wxBEGIN_EVENT_TABLE(IdeasPopupButtonWx, wxButton)
  EVT_KEY_DOWN(IdeasPopupButtonWx::on_key_down)
  EVT_KILL_FOCUS(IdeasPopupButtonWx::on_kill_focus)
wxEND_EVENT_TABLE()
// clang-format on

} // namespace LVUserWx
