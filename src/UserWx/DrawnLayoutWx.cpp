#include "src/UserWx/DrawnLayoutWx.h"

#include "src/UserWx/ToolkitSeamsWx.h"
#include "src/UserWx/UserWxUtility.h"

#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/wrapsizer.h>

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

wxSize least_drawn_size(wxSizer& sizer_A, int width_A);

// What item_A takes drawn whole, its border included, laid out width_A wide (not known where
// negative). Its least size is up to date: its sizer's least size was just asked for.
wxSize least_drawn_size_of(wxSizerItem& item_A, int width_A) {
  const wxSize least = item_A.GetMinSizeWithBorder();
  const wxSize border = least - item_A.GetMinSize();
  const int width = width_A < 0 ? width_A : std::max(0, width_A - border.x);
  std::optional<wxSize> inside;
  if (wxSizer* sizer = item_A.GetSizer()) {
    inside = least_drawn_size(*sizer, width);
  } else if (wxWindow* window = item_A.GetWindow()) {
    inside = least_size_for_scroll_bars(*window);
    if (!inside && is_plain_panel(*window) && window->GetSizer())
      inside = least_drawn_size(*window->GetSizer(), width);
  }
  return inside ? *inside + border : least;
}

// The least size at which sizer_A, laid out width_A wide (not known where negative), lays out its
// items drawn whole: those of a plain box sizer one by one, any other sizer at its least size.
wxSize least_drawn_size(wxSizer& sizer_A, int width_A) {
  // A row that wraps keeps, as its least size, the lines of its last layout; laid out in another
  // width it takes another number of lines, as many as its sizer finds told the width first.
  if (auto* row = dynamic_cast<wxWrapSizer*>(&sizer_A);
      row && width_A >= 0 && row->GetOrientation() == wxHORIZONTAL) {
    row->InformFirstDirection(wxHORIZONTAL, width_A, -1);
    return row->CalcMin();
  }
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
    // A vertical sizer gives each item its own width; a horizontal one shares its width out.
    const wxSize drawn = least_drawn_size_of(*item, vertical ? width_A : -1);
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
  if (!sizer) {
    event_A.Skip();
    return;
  }
  const wxSize room = window_A.GetClientSize();
  wxSize least = least_drawn_size(*sizer, room.x);
  // Laid out wider than the room, its rows wrap less.
  if (least.x > room.x)
    least = least_drawn_size(*sizer, least.x);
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

wxIMPLEMENT_DYNAMIC_CLASS(DrawnToolBarWx, wxToolBar);

void DrawnToolBarWx::DoSetSize(int x_A, int y_A, int width_A, int height_A, int flags_A) {
  // A negative size leaves that side as it is, or as the toolbar's best.
  const wxSize least = least_size_as_drawn(*this);
  if (width_A >= 0)
    width_A = std::max(width_A, least.x);
  if (height_A >= 0)
    height_A = std::max(height_A, least.y);
  wxToolBar::DoSetSize(x_A, y_A, width_A, height_A, flags_A);
}

} // namespace LVUserWx
