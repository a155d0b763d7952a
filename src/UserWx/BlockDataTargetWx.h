#pragma once

#include <wx/dnd.h>

#include <functional>
#include <memory>

namespace LVUserLogic {
class BlockControl;
} // namespace LVUserLogic

namespace LVUserWx {

// Receives what is dropped on a cell panel (its body included): a cell of this program, in the
// program's own format, or text from another program. The dropped term goes to the cell's control,
// whose drop signal decides what happens. A text that the user could not have typed there
// (LVUserLogic::RefusedText), data that does not read as a cell, and a drop whose data came empty,
// are refused in a box, shown once the drop has ended; whatever else goes wrong is written to the
// message log only. A drop is a command on the cell: an open in-place edit of the main frame that
// holds cell_A ends first, and a text that the edit refuses takes no drop, in the same box.
class BlockDataTargetWx : public wxDropTarget {
public:
  // Keeps the control alive while the drop target lives. An empty one raises
  // "controller_M is null!".
  explicit BlockDataTargetWx(const std::shared_ptr<LVUserLogic::BlockControl>& controller_A,
                             wxWindow* cell_A = nullptr);

  // Answers the platform's suggestion after a drop that reached the cell, wxDragNone when the
  // data could not be fetched and wxDragError for data that does not read, a refused text or a
  // drop that failed.
  wxDragResult OnData(wxCoord x_A, wxCoord y_A, wxDragResult suggested_A) override;
  // A drop whose data came empty in format_A, which the toolkit does not hand to OnData
  // (on_empty_drop): read as no bytes in that format, and refused as OnData refuses them.
  void take_empty_data(const wxDataFormat& format_A);

  // Drops go to controller_A from now on (a panel taken again for another cell); an empty one,
  // for a parked panel, refuses them.
  void retarget(const std::shared_ptr<LVUserLogic::BlockControl>& controller_A);

private:
  // OnData's work once fetch_A has put the drop's data into the data object, or failed to.
  wxDragResult take_data(const std::function<bool()>& fetch_A, wxDragResult suggested_A);

  std::shared_ptr<LVUserLogic::BlockControl> controller_M;
  wxWindow* cell_M;
};

} // namespace LVUserWx
