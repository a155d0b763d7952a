#pragma once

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
// size of its own sizer, any other item at its least size. In less room the page shows what fits
// of that layout, cut at its edge; in room enough its sizer lays it out as ever, squeezing its
// scrolled windows before anything else.
void lay_out_no_smaller_than_drawn(wxWindow& page_A);

} // namespace LVUserWx
