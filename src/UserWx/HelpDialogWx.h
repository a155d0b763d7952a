#pragma once

#include <wx/dialog.h>

class wxCloseEvent;
class wxHtmlWindow;
class wxUpdateUIEvent;

// A browser for the program's help pages, with Back, Forward and Close. Its layout comes from the
// layout archive ("ID_HELP_DIALOG"); the page window keeps the history of the pages visited, and
// follows their links itself. Escape and Ctrl+W close it, as its Close button does; a dialog
// that is not modal goes once closed, since every request for help opens a new one. Open pages
// through show_help_page.
class HelpDialogWx : public wxDialog {
public:
  HelpDialogWx() = default;
  HelpDialogWx(wxWindow* parent_A, wxWindowID id_A, const wxString& caption_A,
               const wxPoint& position_A, const wxSize& size_A, long style_A);

  // The layout gives the caption, position, size and style; only the parent is taken from here.
  bool create(wxWindow* parent_A, wxWindowID id_A, const wxString& caption_A,
              const wxPoint& position_A, const wxSize& size_A, long style_A);

  // Null when the layout could not be loaded.
  wxHtmlWindow* html_window() const { return html_window_M; }

private:
  void create_controls(wxWindow* parent_A);

  void on_back(wxCommandEvent& event_A);
  void on_update_back(wxUpdateUIEvent& event_A);
  void on_forward(wxCommandEvent& event_A);
  void on_update_forward(wxUpdateUIEvent& event_A);
  void on_close(wxCommandEvent& event_A);
  void on_close_window(wxCloseEvent& event_A);

  wxHtmlWindow* html_window_M = nullptr;

  wxDECLARE_DYNAMIC_CLASS(HelpDialogWx);
  wxDECLARE_EVENT_TABLE();
};
