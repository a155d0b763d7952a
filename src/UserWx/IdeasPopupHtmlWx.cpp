/*
 * Turns key, focus and link events of the HTML view into actions on its parent window or events
 * for handlers further up, each handler running its body inside catch_and_report.
 */
#include "src/UserWx/IdeasPopupHtmlWx.h"

#include "src/UserWx/ProgramHtmlTags.h"
#include "src/UserWx/UserWxUtility.h"

namespace LVUserWx {

wxIMPLEMENT_DYNAMIC_CLASS(IdeasPopupHtmlWx, wxHtmlWindow);

bool IdeasPopupHtmlWx::Create(wxWindow* parent_A, wxWindowID id_A, const wxPoint& position_A,
                              const wxSize& size_A, long style_A) {
  return wxHtmlWindow::Create(parent_A, id_A, position_A, size_A, style_A, "htmlWindow");
}

void IdeasPopupHtmlWx::OnLinkClicked(const wxHtmlLinkInfo& link_A) {
  // The toolkit's own handling would load an unhandled link into the pop-up.
  catch_and_report([&] {
    wxHtmlLinkEvent event(GetId(), link_A);
    event.SetEventObject(this);
    // The result is ignored, so a link that no handler takes does nothing.
    GetEventHandler()->ProcessEvent(event);
  });
}

void IdeasPopupHtmlWx::on_key_down(wxKeyEvent& event_A) {
  catch_and_report([&] {
    if (!is_cancel_key(event_A.GetKeyCode())) {
      // Without Skip the base window would not see other keys, such as those that scroll the page.
      event_A.Skip();
      return;
    }
    // Close(false) sends a close event that the pop-up's handler may veto.
    if (wxWindow* popup = GetParent())
      popup->Close(false);
  });
}

void IdeasPopupHtmlWx::on_kill_focus(wxFocusEvent& event_A) {
  catch_and_report([&] {
    if (wxWindow* popup = GetParent())
      close_when_focus_leaves(popup, event_A);
  });
}

// clang-format off
wxBEGIN_EVENT_TABLE(IdeasPopupHtmlWx, wxHtmlWindow)
  EVT_KEY_DOWN(IdeasPopupHtmlWx::on_key_down)
  EVT_KILL_FOCUS(IdeasPopupHtmlWx::on_kill_focus)
wxEND_EVENT_TABLE()
// clang-format on

} // namespace LVUserWx
