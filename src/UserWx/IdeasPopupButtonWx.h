#pragma once

#include "src/UserWx/InheritedFontWx.h"

#include <wx/button.h>

class wxFocusEvent;
class wxKeyEvent;

namespace LVUserWx {

// A page button of the Next Steps pop-up. It sits in the pop-up's HTML view, so its grandparent
// is the pop-up frame: Escape closes that frame, and so does the focus leaving it. Its clicks are
// plain button clicks. It is made while the frame is on screen (see InheritedFontWx).
class IdeasPopupButtonWx : public InheritedFontWx<wxButton> {
public:
  IdeasPopupButtonWx() = default;

  bool Create(wxWindow* parent_A, wxWindowID id_A, const wxString& label_A,
              const wxPoint& position_A = wxDefaultPosition, const wxSize& size_A = wxDefaultSize,
              long style_A = 0);

private:
  void on_key_down(wxKeyEvent& event_A);
  void on_kill_focus(wxFocusEvent& event_A);

  wxDECLARE_DYNAMIC_CLASS(IdeasPopupButtonWx);
  wxDECLARE_EVENT_TABLE();
};

} // namespace LVUserWx
