#pragma once

#include <set>
#include <string>
#include <vector>

namespace LVUserLogic {

// The bounds of a saved arrangement of the window's panes. An arrangement comes back from the
// user configuration at every start, so a damaged or hostile one must not make the docking
// manager lay out, or the display server hold, more than a screen can show.
//
// Sizes and positions in pixels: within this many times the larger side of all displays together,
// so that an arrangement made on a larger screen still fits. A floating page is a window of the
// display server's own, so it keeps to a display (is_pane_arrangement).
inline constexpr int arrangement_display_multiple = 2;
// The docking manager's layers: the toolbars stand at layer 100, and docking a pane at the
// window's outer edge puts it one layer further out; room for as many such drops again.
inline constexpr int largest_arrangement_layer = 200;
// The rows of one dock: a new row goes next to the others, so even a dock of every pane needs far
// fewer.
inline constexpr int largest_arrangement_row = 100;
// The share of a dock that the docking manager gives each pane. Resizing moves shares between the
// panes of one dock, so no pane holds more than the shares of all the panes; none holds nothing.
inline constexpr int pane_proportion_share = 100000;

// The docking manager's state bit of a pane that floats in a window of its own.
inline constexpr unsigned long pane_floating_bit = 1ul << 0;
// The docking manager's state bits of a pane that an arrangement may set: all of its 26 but the
// one that closes a pane by destroying its window, which would take a page from the program.
inline constexpr unsigned long pane_destroy_on_close_bit = 1ul << 12;
inline constexpr unsigned long arrangement_state_bits = 0x3FFFFFFul & ~pane_destroy_on_close_bit;

// A display's place and size in pixels, in the coordinates of all displays together.
struct DisplayArea {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

// Whether arrangement_A is an arrangement of exactly the panes named pane_names_A as the docking
// manager writes one ("layout2|name=...;caption=...;state=...;dir=...;...|dock_size(d,l,r)=s|"):
// each pane once, no field the manager does not know, no escaped separator, the state bits above,
// every number within the bounds above (pixels from displays_A), no maximum size of 0 (which would
// squeeze a page to nothing), and every page's floating window (where it floats, or would float:
// floatx, floaty, floatw, floath, -1 being the manager's "not set") no larger than a display of
// displays_A that it lies at least partly on. A caption may hold any text: the window keeps its
// own captions (MainLayoutWx::take_arrangement), so the manager's record of them is never shown.
bool is_pane_arrangement(const std::string& arrangement_A,
                         const std::set<std::string>& pane_names_A,
                         const std::vector<DisplayArea>& displays_A);

} // namespace LVUserLogic
