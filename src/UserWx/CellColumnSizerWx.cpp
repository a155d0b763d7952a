/*
 * Lays the column out in two walks over its items: the first tells each its width and adds up the
 * heights, the second places them from top to bottom. One shown item with a proportion hands the
 * whole column to wxBoxSizer instead. The view affects only the sideways place of centred items.
 */
#include "src/UserWx/CellColumnSizerWx.h"

#include <wx/window.h>

#include <algorithm>

namespace LVUserWx {

void CellColumnSizerWx::RepositionChildren(const wxSize& min_size_A) {
  for (const wxSizerItem* item : m_children)
    if (item->IsShown() && item->GetProportion() != 0) {
      wxBoxSizer::RepositionChildren(min_size_A);
      return;
    }

  const int width = m_size.x;
  const int centre_width = view_M ? std::clamp(view_M->GetClientSize().x, 0, width) : width;
  int minimum_height = 0;
  int spare = m_size.y - min_size_A.y;
  for (wxSizerItem* item : m_children) {
    if (!item->IsShown())
      continue;
    const int before = item->GetMinSizeWithBorder().y;
    // An item that wraps may change its height once it knows its width, so the height is read
    // before and after.
    item->InformFirstDirection(wxHORIZONTAL, width, spare);
    const int after = item->GetMinSizeWithBorder().y;
    spare -= after - before;
    minimum_height += after;
  }
  // Short of room, the items take their heights in turn while room is left, as the toolkit's
  // sizer gives them.
  const bool short_of_room = m_size.y < minimum_height;
  int room = m_size.y;

  wxPoint place = m_position;
  for (wxSizerItem* item : m_children) {
    if (!item->IsShown())
      continue;
    const wxSize least = item->GetMinSizeWithBorder();
    int height = least.y;
    if (short_of_room) {
      // With 50 pixels for three items of 20, they get 20, 20 and 10; a fourth would get 0.
      height = room > 0 ? std::min(least.y, room) : 0;
      room -= height;
    }
    int item_width = least.x;
    wxPoint at = place;
    const int flags = item->GetFlag();
    if ((flags & (wxEXPAND | wxSHAPED)) || item_width > width) {
      item_width = width;
      const int most = item->GetMaxSizeWithBorder().x;
      // A negative maximum means that the item has none.
      if (most >= 0 && item_width > most)
        item_width = most;
    }
    if (flags & wxALIGN_RIGHT)
      at.x += width - item_width;
    else if (flags & (wxCENTER | wxALIGN_CENTRE_HORIZONTAL))
      at.x += std::max(0, centre_width - item_width) / 2;
    item->SetDimension(at, wxSize(item_width, height));
    place.y += height;
  }
}

} // namespace LVUserWx
