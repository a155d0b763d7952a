#include "src/UserWx/DeferredHtmlPage.h"

#include <wx/html/htmlwin.h>

namespace LVUserWx {

bool is_shown_in_frame(const wxWindow& window_A) {
  for (const wxWindow* window = &window_A; window && !window->IsTopLevel();
       window = window->GetParent())
    if (!window->IsShown())
      return false;
  return true;
}

bool set_page_if_changed(wxHtmlWindow& window_A, const std::string& html_A) {
  const wxString html = wxString::FromUTF8(html_A);
  // The parser keeps the source of the page on show; a page loaded from a file or a followed link
  // is not the given text, whatever its source.
  if (const wxString* shown = window_A.GetParser()->GetSource();
      shown && window_A.GetOpenedPage().empty() && *shown == html)
    return false;
  window_A.SetPage(html);
  return true;
}

bool DeferredHtmlPage::lays_out(const wxHtmlWindow& window_A, const std::string& text_A) const {
  return (waiting_M || text_A != text_M) && is_shown_in_frame(window_A);
}

void DeferredHtmlPage::set_text(wxHtmlWindow& window_A, const std::string& text_A) {
  if (text_A != text_M) {
    text_M = text_A;
    waiting_M = true;
  }
  show_waiting(window_A);
}

void DeferredHtmlPage::show_waiting(wxHtmlWindow& window_A) {
  if (!waiting_M || !is_shown_in_frame(window_A))
    return;
  window_A.SetPage(wxString::FromUTF8(text_M));
  waiting_M = false;
}

} // namespace LVUserWx
