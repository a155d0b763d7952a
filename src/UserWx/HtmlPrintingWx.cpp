#include "src/UserWx/HtmlPrintingWx.h"

#include "src/UserWx/ToolkitSeamsWx.h"
#include "src/UserWx/UserWxUtility.h"

#include <wx/print.h>

namespace LVUserWx {

namespace {

class PreviewFrame : public wxPreviewFrame {
public:
  PreviewFrame(wxPrintPreviewBase* preview_A, wxWindow* parent_A, const wxString& title_A)
      : wxPreviewFrame(preview_A, parent_A, title_A) {
    // Waiting for the window manager, the frame opened without the keyboard.
    show_without_waiting_for_decorations(*this);
  }
};

} // namespace

bool HtmlPrintingWx::DoPreview(wxHtmlPrintout* shown_A, wxHtmlPrintout* printed_A) {
  wxPrintDialogData print_data(*GetPrintData());
  auto* preview = new wxPrintPreview(shown_A, printed_A, &print_data);
  if (!preview->IsOk()) {
    delete preview;
    return false;
  }
  auto* frame = new PreviewFrame(preview, GetParentWindow(), GetName() + " Preview");
  frame->Initialize();
  // As large as the page asks, as far as the screen allows.
  frame->SetSize(centred_in(work_area_of(GetParentWindow()), frame->GetSize()));
  frame->Show(true);
  // The windows the preview holds keep no keyboard: it goes with the preview, even where no
  // window manager hands it over, and Escape there closes the preview.
  frame->Raise();
  return true;
}

} // namespace LVUserWx
