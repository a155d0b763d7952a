#pragma once

#include "src/UserWx/ScopedOverride.h"
#include "src/UserWx/WindowRecyclerWx.h"

#include <wx/dnd.h>

#include <exception>
#include <functional>
#include <memory>

class wxDataObject;
class wxWindow;

// A drag, a pop-up menu and a wait for the clipboard each run a nested event loop inside the
// handler that started them, and that loop also handles events posted meanwhile. A posted refresh
// that rebuilt a container of cells there would destroy the cell whose handler is still on the
// stack, so rebuilds wait until the outermost such loop has ended and its handler has returned.
namespace LVUserWx {

// Marks, for its lifetime, a nested loop run from a window's handler. At the end of the outermost
// one, the work that waited is queued to run after the current handler.
class NestedLoopScope {
public:
  NestedLoopScope() noexcept;
  ~NestedLoopScope();
  NestedLoopScope(const NestedLoopScope&) = delete;
  NestedLoopScope& operator=(const NestedLoopScope&) = delete;
};

bool is_in_nested_loop() noexcept;

// Runs work_A at once outside nested loops; inside one, keeps it until they have ended. Work kept
// under the same key replaces the earlier one, so a view rebuilt several times during a drag is
// rebuilt once afterwards, in its latest state. Failures of waiting work are reported like those
// of any handler.
void run_outside_nested_loops(const void* key_A, std::function<void()> work_A);

// Marks, for its lifetime, a container filling its cells: a cell changed meanwhile leaves the
// layout to the container, which lays itself out once when all its cells are in.
class CellFillScope {
public:
  CellFillScope() noexcept;
  ~CellFillScope();
  CellFillScope(const CellFillScope&) = delete;
  CellFillScope& operator=(const CellFillScope&) = delete;
};

bool is_filling_cells() noexcept;

// Runs work_A as a handler runs (a failure is reported), but only once the drop under way has
// ended, and outside a drag of our own: the program the drag came from waits for the drop's
// answer, held up by a box or a question shown meanwhile. Work kept under the same key replaces
// the earlier one, as run_outside_nested_loops keeps it.
void run_after_the_drop(const void* key_A, std::function<void()> work_A) noexcept;

// Reports failure_A as a handler's failure is reported (report_current_exception), after the drop
// (run_after_the_drop). Of failures that wait for the same drag to end, the last is reported.
void report_after_the_drop(std::exception_ptr failure_A) noexcept;

// A container's rebuild of its cells, run as run_outside_nested_loops runs work, keyed by the
// control, inside a CellFillScope and with the keyboard kept on a cell as kept_by_A says
// (KeptCellFocus); nothing once the control has gone. The container is not frozen: thawing has
// the toolkit draw every cell again, where only the cells that changed or moved need it.
template <class Control, class Rebuild>
void rebuild_outside_nested_loops(const std::weak_ptr<Control>& control_A, Rebuild rebuild_A,
                                  KeptBy kept_by_A = KeptBy::place) {
  run_outside_nested_loops(control_A.lock().get(), [control_A, rebuild_A, kept_by_A] {
    if (const std::shared_ptr<Control> control = control_A.lock()) {
      const KeptCellFocus focus(control->graphic(), kept_by_A);
      const CellFillScope filling;
      rebuild_A(*control);
    }
  });
}

// The platform's drag loop, which runs until the user drops or cancels. Tests put their own in
// its place: without a pointer held down, the platform starts no drag.
using DragLoop = std::function<wxDragResult(wxWindow& source_A, wxDataObject& data_A)>;

// Drags data_A from source_A, allowing copy and move with move the default, inside a
// NestedLoopScope; answers the platform's outcome.
wxDragResult run_drag_loop(wxWindow& source_A, wxDataObject& data_A);

// Puts loop_A in place of the platform's drag loop for its own lifetime.
class ScopedDragLoop {
public:
  explicit ScopedDragLoop(DragLoop loop_A);

private:
  ScopedOverride<DragLoop> loop_M;
};

} // namespace LVUserWx
