#pragma once

#include <wx/dialog.h>

class wxTextCtrl;

// Shows a plain text file, such as the release notes. Its layout comes from the layout archive
// ("ID_TEXT_DIALOG"); its users load the file into the text control and show it.
class TextDialogWx : public wxDialog {
public:
  TextDialogWx() = default;
  TextDialogWx(wxWindow* parent_A, wxWindowID id_A, const wxString& caption_A,
               const wxPoint& position_A, const wxSize& size_A, long style_A);

  // The layout gives the caption, position, size and style; only the parent is taken from here.
  bool create(wxWindow* parent_A, wxWindowID id_A, const wxString& caption_A,
              const wxPoint& position_A, const wxSize& size_A, long style_A);

  // Null when the layout could not be loaded.
  wxTextCtrl* text_control() const { return text_control_M; }

private:
  void create_controls(wxWindow* parent_A);

  wxTextCtrl* text_control_M = nullptr;

  wxDECLARE_DYNAMIC_CLASS(TextDialogWx);
};
