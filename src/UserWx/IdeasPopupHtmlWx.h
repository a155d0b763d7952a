#pragma once

#include <wx/html/htmlwin.h>

namespace LVUserWx {

// The HTML view of the Next Steps pop-up; its parent is always the pop-up frame. Escape closes the
// pop-up, and so does the focus leaving it. A clicked link travels up to the owner of the page as
// a link event and is never loaded here: the page's owner alone decides what a link does.
class IdeasPopupHtmlWx : public wxHtmlWindow {
public:
  IdeasPopupHtmlWx() = default;

  bool Create(wxWindow* parent_A, wxWindowID id_A = wxID_ANY,
              const wxPoint& position_A = wxDefaultPosition, const wxSize& size_A = wxDefaultSize,
              long style_A = wxHW_DEFAULT_STYLE);

  void OnLinkClicked(const wxHtmlLinkInfo& link_A) override;

  // Lays the page out in the view's present size, with or without its scroll bar, as a new size
  // does.
  void lay_out() { CreateLayout(); }

private:
  void on_key_down(wxKeyEvent& event_A);
  void on_kill_focus(wxFocusEvent& event_A);

  wxDECLARE_DYNAMIC_CLASS(IdeasPopupHtmlWx);
  wxDECLARE_EVENT_TABLE();
};

} // namespace LVUserWx
