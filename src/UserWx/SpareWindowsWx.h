#pragma once

#include <wx/window.h>

#include <cstddef>
#include <memory>
#include <vector>

class BlockWx;

namespace LVUserLogic {
class Block;
} // namespace LVUserLogic

namespace LVUserWx {

// The windows of a row's last fill (the word sum's cells and the signs between them), handed out
// again in their order to the next fill, so that a refresh makes and destroys only as many windows
// as the row gained or lost, and a cell that shows what it showed is not drawn again. The windows
// stay where they are in the window tree throughout; the row puts them back into its sizer. A row
// has a window for each of its few items; containers of many cells have windows only for the
// places near the view (WindowRecycler).
class SpareWindows {
public:
  // From now on every child of parent_A waits to be taken again, in the children's order.
  void gather(const wxWindow& parent_A);

  // The next spare window if it is a Window. Spare windows of other classes before it are
  // destroyed, so that the children keep the order of the fill. Null when none is left.
  template <class Window>
  Window* take() {
    while (next_M < spare_M.size()) {
      wxWindow* window = spare_M[next_M++];
      if (auto* wanted = dynamic_cast<Window*>(window))
        return wanted;
      window->Destroy();
    }
    return nullptr;
  }

  // Destroys the windows that were not taken; nothing waits any more.
  void destroy_rest();

private:
  std::vector<wxWindow*> spare_M;
  std::size_t next_M = 0;
};

// A panel of parent_A showing cell_A: the next spare one, or a new one when none is left.
BlockWx* place_cell(const std::shared_ptr<LVUserLogic::Block>& cell_A, wxWindow& parent_A,
                    SpareWindows& spares_A);

} // namespace LVUserWx
