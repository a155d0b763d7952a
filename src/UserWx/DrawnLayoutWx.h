#pragma once

#include <wx/toolbar.h>

class wxWindow;

namespace LVUserWx {

// A sizer laid out in less room than its least size squeezes its items below theirs: a scrolled
// window shorter than its scroll bar, a button thinner than its frame. GTK cannot draw them so,
// and says so on the program's standard error. The docking layout gives a page whatever room the
// other panes leave, however little.
//
// Has page_A, and every plain panel within it, laid out in no less than its least drawn size: the
// size at which its sizer lays out every item drawn whole, a window with its own scroll bars at
// what GTK needs to draw them (it scrolls what does not fit), a plain panel at the least drawn
// size of its own sizer, a row that wraps at the lines it takes in the width it is given, any
// other item at its least size. In less room the page shows what fits of that layout, cut at its
// edge; in room enough its sizer lays it out as ever, squeezing its scrolled windows before
// anything else.
void lay_out_no_smaller_than_drawn(wxWindow& page_A);

// A toolbar never sized below the least size at which GTK draws it: in less room it is cut at its
// parent's edge. The docking layout gives the last toolbars of a row too short for them what room
// is left, however little, and GTK warns of a toolbar narrower than its frame. The size is held at
// the toolbar itself, as its size may reach GTK before anything hears of it: the toolkit hands the
// size of a child to GTK at once while GTK sizes the frame, which is when the docking layout runs.
// The layout description names it as the subclass of the frame's toolbars.
class DrawnToolBarWx : public wxToolBar {
public:
  DrawnToolBarWx() = default;

protected:
  void DoSetSize(int x_A, int y_A, int width_A, int height_A, int flags_A) override;

private:
  wxDECLARE_DYNAMIC_CLASS(DrawnToolBarWx);
};

} // namespace LVUserWx
