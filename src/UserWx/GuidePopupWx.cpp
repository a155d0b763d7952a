#include "src/UserWx/GuidePopupWx.h"

#include "src/UserWx/IdeasPopupHtmlWx.h"
#include "src/UserWx/ToolkitSeamsWx.h"
#include "src/UserWx/UserWxUtility.h"

#include <wx/gdicmn.h>
#include <wx/html/htmlcell.h>
#include <wx/settings.h>

#include <algorithm>

namespace LVUserWx {

wxIMPLEMENT_DYNAMIC_CLASS(GuidePopupWx, wxFrame);

GuidePopupWx::~GuidePopupWx() {
  if (m_owner_pointer)
    *m_owner_pointer = nullptr;
}

bool GuidePopupWx::Create(wxWindow* parent_A, const wxPoint& position_A, const wxSize& size_A,
                          long style_A) {
  if (!wxFrame::Create(parent_A, wxID_ANY, "Ideas", position_A, size_A, style_A, "frame"))
    return false;
  SetInitialSize(size_A);
  // Waiting for the window manager to tell the size of decorations that the pop-up has none of,
  // the pop-up opened without the keyboard.
  show_without_waiting_for_decorations(*this);
  // Never the default parent of another window.
  SetExtraStyle(GetExtraStyle() | wxWS_EX_TRANSIENT);
  // As the frame's only child the view fills it whenever it is resized.
  auto* view = new IdeasPopupHtmlWx;
  view->Create(this, wxID_ANY, wxDefaultPosition, GetClientSize(), wxBORDER_SUNKEN);
  m_html = view;
  const wxString face = GetFont().GetFaceName();
  m_html->SetFonts(face, face);
  return true;
}

void GuidePopupWx::set_anchor(const wxRect& anchor_A, const wxRect& area_A) {
  m_anchor = anchor_A;
  m_area = area_A;
}

void GuidePopupWx::set_page_folder(const std::filesystem::path& folder_A) {
  if (m_html)
    LVUserWx::set_page_folder(*m_html, folder_A);
}

bool GuidePopupWx::set_page(const std::string& html_A) {
  // The new page replaces the buttons of the old: a button that had the keyboard would take it
  // away with it, and Escape would close nothing. The keyboard goes to the new page's button of
  // the same id, else to the view.
  const wxWindow* keyboard = FindFocus();
  const bool had_keyboard = m_html && keyboard && is_window_within(keyboard, this);
  const wxWindowID keyboard_id = had_keyboard ? keyboard->GetId() : wxID_NONE;
  if (!m_html || !m_html->SetPage(wxString::FromUTF8(html_A)))
    return false;
  fit_to_page();
  Show();
  Raise();
  if (had_keyboard) {
    wxWindow* button = keyboard_id == m_html->GetId() ? nullptr : m_html->FindWindow(keyboard_id);
    (button ? button : m_html)->SetFocus();
  }
  return true;
}

void GuidePopupWx::fit_to_page() {
  wxHtmlContainerCell* text = m_html->GetInternalRepresentation();
  if (m_anchor.IsEmpty() || !text)
    return;
  // The view lays its text out first as if a scroll bar took room beside it and keeps the bar
  // where the text is then too tall for it: a text measured in the whole width would get the bar
  // in a pop-up of its height. It is measured as the view measures it.
  int width = m_html->GetClientSize().x;
  if (m_html->HasScrollbar(wxVERTICAL))
    width += wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, m_html);
  text->Layout(width - wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, m_html));
  // The view's border and the frame's room around the view come on top of the text's height.
  const int around = GetSize().y - m_html->GetClientSize().y;
  const wxRect place = popup_place(wxSize(GetSize().x, text->GetHeight() + around),
                                   m_anchor.GetPosition(), m_anchor.GetSize(), m_area);
  // The least size follows: the pop-up may be enlarged, never made smaller than its text needs.
  SetMinSize(wxDefaultSize);
  SetSize(place);
  SetMinSize(place.GetSize());
  // The view lays its text out anew in the size it now has.
  m_html->SetSize(GetClientSize());
  m_html->lay_out();
}

void GuidePopupWx::scroll_to_end() {
  if (m_html)
    LVUserWx::scroll_to_end(m_html);
}

void GuidePopupWx::on_mouse_down(wxMouseEvent&) {}
void GuidePopupWx::on_key_down(wxKeyEvent&) {}
void GuidePopupWx::on_kill_focus(wxFocusEvent&) {}

wxPoint popup_position(const wxSize& popup_A, const wxPoint& anchor_A, const wxSize& anchor_size_A,
                       const wxRect& area_A) {
  const wxRect area = area_A.IsEmpty() ? wxRect(wxGetDisplaySize()) : area_A;
  const int right = area.x + area.width;
  const int bottom = area.y + area.height;
  int x = anchor_A.x;
  if (anchor_A.x + popup_A.x > right)
    x = right - popup_A.x;
  if (x < area.x)
    x = area.x;
  const int anchor_bottom = anchor_A.y + anchor_size_A.y;
  int y = anchor_bottom + 4;
  if (anchor_bottom + popup_A.y + 3 >= bottom && popup_A.y + 4 < anchor_A.y - area.y)
    y = anchor_A.y - popup_A.y - 5;
  return {x, y};
}

wxRect popup_place(const wxSize& popup_A, const wxPoint& anchor_A, const wxSize& anchor_size_A,
                   const wxRect& area_A) {
  const wxRect area = area_A.IsEmpty() ? wxRect(wxGetDisplaySize()) : area_A;
  // The gaps to the anchor are popup_position's.
  const int below = area.y + area.height - (anchor_A.y + anchor_size_A.y + 4);
  const int above = anchor_A.y - 5 - area.y;
  wxSize size = popup_A;
  if (const int room = std::max(below, above); size.y > room && room > 0)
    size.y = room;
  size.y = std::min(size.y, area.height);
  wxPoint position = popup_position(size, anchor_A, anchor_size_A, area);
  // An anchor outside the area, as a button scrolled out of sight, has no side with room.
  position.y = std::clamp(position.y, area.y, area.y + area.height - size.y);
  return {position, size};
}

// The frame swallows clicks, keys and focus loss on itself: like a tip, it answers only through
// its view and the page's buttons.
// clang-format off
wxBEGIN_EVENT_TABLE(GuidePopupWx, wxFrame)
  EVT_LEFT_DOWN(GuidePopupWx::on_mouse_down)
  EVT_RIGHT_DOWN(GuidePopupWx::on_mouse_down)
  EVT_MIDDLE_DOWN(GuidePopupWx::on_mouse_down)
  EVT_KEY_DOWN(GuidePopupWx::on_key_down)
  EVT_KILL_FOCUS(GuidePopupWx::on_kill_focus)
wxEND_EVENT_TABLE()
// clang-format on

} // namespace LVUserWx
