#include "src/UserWx/DrawnLayoutWx.h"

#include "src/UserWx/ToolkitSeamsWx.h"
#include "src/UserWx/UserWxUtility.h"

#include <wx/panel.h>
#include <wx/sizer.h>

#include <algorithm>
#include <optional>
#include <typeinfo>

namespace LVUserWx {

namespace {

// A panel of the layout description, which only holds other windows; not a class of its own,
// which may lay itself out in its own way.
bool is_plain_panel(const wxWindow& window_A) {
  return typeid(window_A) == typeid(wxPanel);
}

wxSize least_drawn_size(wxSizer& sizer_A);

// What item_A takes drawn whole, its border included. Its least size is up to date: its sizer's
// least size was just asked for.
wxSize least_drawn_size_of(wxSizerItem& item_A) {
  std::optional<wxSize> inside;
  if (wxSizer* sizer = item_A.GetSizer()) {
    inside = least_drawn_size(*sizer);
  } else if (wxWindow* window = item_A.GetWindow()) {
    inside = least_size_for_scroll_bars(*window);
    if (!inside && is_plain_panel(*window) && window->GetSizer())
      inside = least_drawn_size(*window->GetSizer());
  }
  const wxSize least = item_A.GetMinSizeWithBorder();
  return inside ? *inside + (least - item_A.GetMinSize()) : least;
}

// The least size at which sizer_A lays out its items drawn whole: those of a plain box sizer one by
// one, any other sizer at its least size.
wxSize least_drawn_size(wxSizer& sizer_A) {
  // Also brings the least size of every item up to date.
  const wxSize least = sizer_A.GetMinSize();
  // A box sizer's own kinds (a static box's frame, wrapping) add to what their items take.
  if (typeid(sizer_A) != typeid(wxBoxSizer))
    return least;
  const bool vertical = static_cast<wxBoxSizer&>(sizer_A).GetOrientation() == wxVERTICAL;
  int along = 0;
  int across = 0;
  for (wxSizerItem* item : sizer_A.GetChildren()) {
    if (!item->IsShown())
      continue;
    const wxSize drawn = least_drawn_size_of(*item);
    along += vertical ? drawn.y : drawn.x;
    across = std::max(across, vertical ? drawn.x : drawn.y);
  }
  return vertical ? wxSize(across, along) : wxSize(along, across);
}

bool fits_in(const wxSize& size_A, const wxSize& room_A) {
  return size_A.x <= room_A.x && size_A.y <= room_A.y;
}

void lay_out_at_least_drawn(wxWindow& window_A, wxSizeEvent& event_A) {
  wxSizer* sizer = window_A.GetSizer();
  const wxSize room = window_A.GetClientSize();
  if (!sizer || fits_in(sizer->GetMinSize(), room)) {
    event_A.Skip();
    return;
  }
  const wxSize least = least_drawn_size(*sizer);
  if (fits_in(least, room)) {
    event_A.Skip();
    return;
  }
  sizer->SetDimension(wxPoint(0, 0), wxSize(std::max(room.x, least.x), std::max(room.y, least.y)));
}

void keep_drawn(wxWindow& window_A) {
  window_A.Bind(wxEVT_SIZE, [&window_A](wxSizeEvent& event_A) {
    // Sizes come again and again as the user drags the frame's edge.
    catch_and_report_once([&] { lay_out_at_least_drawn(window_A, event_A); });
  });
  for (wxWindow* child : window_A.GetChildren())
    if (is_plain_panel(*child) && child->GetSizer())
      keep_drawn(*child);
}

} // namespace

void lay_out_no_smaller_than_drawn(wxWindow& page_A) {
  keep_drawn(page_A);
}

} // namespace LVUserWx
