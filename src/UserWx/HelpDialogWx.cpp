#include "src/UserWx/HelpDialogWx.h"

#include "src/UserWx/CloseKeysWx.h"
#include "src/UserWx/ProgramHtmlTags.h"
#include "src/UserWx/UserWxUtility.h"
#include "src/UserWx/WindowLayoutsWx.h"

#include <wx/html/htmlwin.h>

wxIMPLEMENT_DYNAMIC_CLASS(HelpDialogWx, wxDialog);

HelpDialogWx::HelpDialogWx(wxWindow* parent_A, wxWindowID id_A, const wxString& caption_A,
                           const wxPoint& position_A, const wxSize& size_A, long style_A) {
  create(parent_A, id_A, caption_A, position_A, size_A, style_A);
}

bool HelpDialogWx::create(wxWindow* parent_A, wxWindowID, const wxString&, const wxPoint&,
                          const wxSize&, long) {
  SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
  create_controls(parent_A);
  return true;
}

void HelpDialogWx::create_controls(wxWindow* parent_A) {
  LVUserWx::load_dialog_layout(this, parent_A, LVUserWx::help_layout.name);
  html_window_M = LVUserWx::find_named(*this, LVUserWx::help_names::page_html);
  LVUserWx::close_on_keys(*this, LVUserWx::CloseKeys::escape_and_ctrl_w);
}

// The handlers stay guarded although none is expected to fail: nothing may reach the toolkit.

void HelpDialogWx::on_back(wxCommandEvent&) {
  LVUserWx::catch_and_report([this] {
    if (html_window_M)
      html_window_M->HistoryBack();
  });
}

void HelpDialogWx::on_update_back(wxUpdateUIEvent& event_A) {
  LVUserWx::catch_and_report_once(
      [&] { event_A.Enable(html_window_M && html_window_M->HistoryCanBack()); });
}

void HelpDialogWx::on_forward(wxCommandEvent&) {
  LVUserWx::catch_and_report([this] {
    if (html_window_M)
      html_window_M->HistoryForward();
  });
}

void HelpDialogWx::on_update_forward(wxUpdateUIEvent& event_A) {
  LVUserWx::catch_and_report_once(
      [&] { event_A.Enable(html_window_M && html_window_M->HistoryCanForward()); });
}

void HelpDialogWx::on_close(wxCommandEvent&) {
  LVUserWx::catch_and_report([this] { Close(); });
}

// In place of the toolkit's own closing, which only hides a dialog that is not modal: every request
// for help opens a new dialog, and one closed is never shown again.
void HelpDialogWx::on_close_window(wxCloseEvent&) {
  LVUserWx::catch_and_report([this] {
    if (IsModal())
      EndModal(wxID_CLOSE);
    else
      Destroy();
  });
}

// clang-format off
wxBEGIN_EVENT_TABLE(HelpDialogWx, wxDialog)
  EVT_BUTTON(wxID_BACKWARD, HelpDialogWx::on_back)
  EVT_UPDATE_UI(wxID_BACKWARD, HelpDialogWx::on_update_back)
  EVT_BUTTON(wxID_FORWARD, HelpDialogWx::on_forward)
  EVT_UPDATE_UI(wxID_FORWARD, HelpDialogWx::on_update_forward)
  EVT_BUTTON(wxID_CLOSE, HelpDialogWx::on_close)
  EVT_CLOSE(HelpDialogWx::on_close_window)
wxEND_EVENT_TABLE()
    // clang-format on
