#pragma once

#include <wx/html/htmlwin.h>

namespace LVUserWx {

// An HTML window for long pages of few distinct words, such as the Findings document: its parser
// measures each word once per font and page. Setting a page makes a cell of every word and
// measures it, and the toolkit lays out the word anew for each measurement, which takes most of
// the time of a long page; the Findings document repeats the same spaces, signs and working
// element thousands of times. A word measures as the window's own device context measures it, so
// the page is laid out as a plain HTML window lays it out. The layout description names it as the
// subclass of the Findings page's HTML window.
class LongPageHtmlWx : public wxHtmlWindow {
public:
  LongPageHtmlWx();

private:
  wxDECLARE_DYNAMIC_CLASS(LongPageHtmlWx);
};

} // namespace LVUserWx
