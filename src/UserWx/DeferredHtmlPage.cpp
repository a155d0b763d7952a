#include "src/UserWx/DeferredHtmlPage.h"

#include <wx/html/htmlwin.h>

#include <utility>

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

void DeferredHtmlPage::keep(std::string&& text_A) {
  if (text_A != text_M) {
    text_M = std::move(text_A);
    waiting_M = true;
  }
}

void DeferredHtmlPage::set_text(wxHtmlWindow& window_A, std::string text_A) {
  keep(std::move(text_A));
  show_waiting(window_A);
}

void DeferredHtmlPage::show_waiting(wxHtmlWindow& window_A) {
  if (!waiting_M || !is_shown_in_frame(window_A))
    return;
  window_A.SetPage(wxString::FromUTF8(text_M));
  waiting_M = false;
}

} // namespace LVUserWx
