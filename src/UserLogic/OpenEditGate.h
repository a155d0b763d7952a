#pragma once

#include <memory>
#include <utility>

namespace LVUserLogic {

class EditBlockOverlay;

// What the user typed counts: every command the user gives passes this gate first, which ends an
// open in-place edit as Enter would, so that nothing reads, replaces or hides the investigation
// past the typed text. When the edit's change is refused, its failure passes on to the caller
// (who shows it), the editor stays open with the user's text, and the command does not run at
// all.
//
// The one holder of the program's in-place editor: the main window's listener makes it, its
// requests and the layout control's run through it, and the frame's command dispatch passes it.
// Until the editor is given, every request passes.
class OpenEditGate {
public:
  void set_editor(const std::shared_ptr<EditBlockOverlay>& editor_A);

  // Ends an open edit as Enter would (EditBlockOverlay::end_edit); a refused change raises.
  void pass() const;
  // Runs request_A once the gate is passed.
  template <class Request>
  void run(Request&& request_A) const {
    pass();
    std::forward<Request>(request_A)();
  }
  // Whether an edit is open on answers that differ from its cell's: work in no file yet.
  bool holds_changes() const;

private:
  std::shared_ptr<EditBlockOverlay> editor_M;
};

} // namespace LVUserLogic
