/*
 * Counts the nested event loops now open and holds back work that must not run inside them. Scopes
 * raise and lower the counter; work given while it is above zero waits in a list with one entry
 * for each key, and the end of the outermost scope posts an event that runs the list. Work meant
 * for after a drop is posted first and meets the same counter only when that event is handled.
 */
#include "src/UserWx/NestedLoopWx.h"

#include "src/UserWx/UserWxUtility.h"

#include <wx/app.h>
#include <wx/window.h>

#include <algorithm>
#include <exception>
#include <utility>
#include <vector>

namespace LVUserWx {

namespace {

struct WaitingWork {
  const void* key;
  std::function<void()> work;
};

// All of this lives on the user-interface thread.
int nested_depth = 0;
int fill_depth = 0;
// Kept in the order in which the keys were first queued: work replaced under its key takes over
// the earlier place.
std::vector<WaitingWork> waiting;

void run_waiting_work() {
  // Work run now may start a nested loop of its own and queue work again.
  std::vector<WaitingWork> due;
  // The swap leaves the shared list empty, so an item that queues work again can't invalidate the
  // iterators of the loop below.
  due.swap(waiting);
  for (WaitingWork& item : due)
    catch_and_report(item.work);
}

wxDragResult platform_drag_loop(wxWindow& source_A, wxDataObject& data_A) {
  wxDropSource source(data_A, &source_A);
  return source.DoDragDrop(wxDrag_AllowMove | wxDrag_DefaultMove);
}

DragLoop& drag_loop() {
  static DragLoop loop = platform_drag_loop;
  return loop;
}

} // namespace

NestedLoopScope::NestedLoopScope() noexcept {
  ++nested_depth;
}

NestedLoopScope::~NestedLoopScope() {
  // With two scopes open, the inner one ends at depth 1 and posts nothing; the outer one reaches 0
  // and posts once.
  if (--nested_depth == 0 && !waiting.empty() && wxTheApp)
    wxTheApp->CallAfter([] {
      // Another nested loop may be running by the time this event is handled. The list is then
      // left as it is, and the end of that loop posts a new run.
      if (nested_depth == 0)
        run_waiting_work();
    });
}

CellFillScope::CellFillScope() noexcept {
  ++fill_depth;
}

CellFillScope::~CellFillScope() {
  --fill_depth;
}

bool is_filling_cells() noexcept {
  return fill_depth > 0;
}

bool is_in_nested_loop() noexcept {
  return nested_depth > 0;
}

void run_outside_nested_loops(const void* key_A, std::function<void()> work_A) {
  if (nested_depth == 0) {
    work_A();
    return;
  }
  const auto same_key = [key_A](const WaitingWork& item_A) { return item_A.key == key_A; };
  const auto found = std::find_if(waiting.begin(), waiting.end(), same_key);
  if (found != waiting.end())
    found->work = std::move(work_A);
  else
    waiting.push_back({key_A, std::move(work_A)});
}

void run_after_the_drop(const void* key_A, std::function<void()> work_A) noexcept {
  try {
    // The lambda takes a copy of work_A rather than moving it, so that the catch block still has
    // it to run.
    wxTheApp->CallAfter(
        [key_A, work_A] { catch_and_report([&] { run_outside_nested_loops(key_A, work_A); }); });
  } catch (...) {
    // Nothing could be queued: done at once is better than not at all.
    catch_and_report(work_A);
  }
}

void report_after_the_drop(std::exception_ptr failure_A) noexcept {
  // Only the address counts: it serves as one key for all failures, distinct from that of any
  // control.
  static const int key = 0;
  run_after_the_drop(&key, [failure_A] { std::rethrow_exception(failure_A); });
}

wxDragResult run_drag_loop(wxWindow& source_A, wxDataObject& data_A) {
  const NestedLoopScope scope;
  return drag_loop()(source_A, data_A);
}

ScopedDragLoop::ScopedDragLoop(DragLoop loop_A) : loop_M(drag_loop(), std::move(loop_A)) {}

} // namespace LVUserWx
