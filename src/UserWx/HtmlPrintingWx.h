#pragma once

#include <wx/html/htmprint.h>

namespace LVUserWx {

// The toolkit's HTML printing, with a preview that opens whole on the screen and with the
// keyboard, so that Escape closes it at once, with or without a window manager. The preview holds
// every other window of the program until it closes.
class HtmlPrintingWx : public wxHtmlEasyPrinting {
public:
  using wxHtmlEasyPrinting::wxHtmlEasyPrinting;

protected:
  bool DoPreview(wxHtmlPrintout* shown_A, wxHtmlPrintout* printed_A) override;
};

} // namespace LVUserWx
