#pragma once

#include <wx/frame.h>

#include <filesystem>
#include <string>

namespace LVUserWx {

class IdeasPopupHtmlWx;

// The small borderless frame in which a pane's Next Steps hints open beside the button that asked
// for them: one HTML view fills it, as tall as its text. It floats over its parent, can be enlarged
// but not shrunk below that, and closes like a tip (Escape, the focus leaving it, a link
// elsewhere). Make it with the default constructor and Create, then set_owner_pointer.
class GuidePopupWx : public wxFrame {
public:
  GuidePopupWx() = default;
  // Clears the owner's pointer, so that the owner knows the pop-up is gone.
  ~GuidePopupWx() override;

  bool Create(wxWindow* parent_A, const wxPoint& position_A, const wxSize& size_A, long style_A);

  // The owner's pointer to this pop-up, set to null when the pop-up is destroyed; null for none.
  // An owner that goes first must set it to null here.
  void set_owner_pointer(GuidePopupWx** owner_pointer_A) { m_owner_pointer = owner_pointer_A; }

  // The button that opened the pop-up and the part of the screen it must stay within, both on the
  // screen: each page then sizes the pop-up to its text and places it beside that button (see
  // popup_place). Without them the pop-up keeps the size and place it was made with.
  void set_anchor(const wxRect& anchor_A, const wxRect& area_A);

  // The folder in which the view finds the pictures of its pages.
  void set_page_folder(const std::filesystem::path& folder_A);
  // Shows html_A (UTF-8) in the view and brings the pop-up up; false, and the pop-up stays as it
  // was, when the view refuses the page. The keyboard stays in the pop-up when it was there: on the
  // new page's button of the same id as the one that had it, else on the view.
  bool set_page(const std::string& html_A);

  void scroll_to_end();

private:
  // The pop-up as tall as its page's text, beside its anchor and within its area.
  void fit_to_page();

  void on_mouse_down(wxMouseEvent& event_A);
  void on_key_down(wxKeyEvent& event_A);
  void on_kill_focus(wxFocusEvent& event_A);

  IdeasPopupHtmlWx* m_html = nullptr;
  GuidePopupWx** m_owner_pointer = nullptr;
  wxRect m_anchor;
  wxRect m_area;

  wxDECLARE_DYNAMIC_CLASS(GuidePopupWx);
  wxDECLARE_EVENT_TABLE();
};

// Where the top-left corner of a pop-up of size popup_A goes for an anchor at anchor_A (on the
// screen) of size anchor_size_A, to stay within area_A (on the screen, the window it belongs to):
// just below the anchor, or just above it when it would reach past the bottom of the area and there
// is room above; moved left to stay within the area, but never past its left edge. An empty area
// stands for the display's.
wxPoint popup_position(const wxSize& popup_A, const wxPoint& anchor_A, const wxSize& anchor_size_A,
                       const wxRect& area_A = wxRect());

// The place on the screen of a pop-up that asks for size popup_A: where popup_position puts it,
// and where it fits on neither side of the anchor, as tall as the room on the side with more of
// it, so that no part of it reaches past the area (its text then scrolls). It stays within the
// area's height also for an anchor outside the area.
wxRect popup_place(const wxSize& popup_A, const wxPoint& anchor_A, const wxSize& anchor_size_A,
                   const wxRect& area_A = wxRect());

} // namespace LVUserWx
