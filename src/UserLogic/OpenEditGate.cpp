/*
 * Delegates ending an edit and detecting unsaved typing to the shared editor.
 */
#include "src/UserLogic/OpenEditGate.h"

#include "src/UserLogic/EditBlockOverlay.h"

namespace LVUserLogic {

void OpenEditGate::set_editor(const std::shared_ptr<EditBlockOverlay>& editor_A) {
  // An empty pointer makes pass() do nothing and holds_changes() answer false.
  editor_M = editor_A;
}

void OpenEditGate::pass() const {
  if (editor_M)
    editor_M->end_edit();
}

bool OpenEditGate::holds_changes() const {
  return editor_M && editor_M->holds_changes();
}

} // namespace LVUserLogic
