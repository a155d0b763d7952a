/*
 * Shows the in-place editor over a cell and fills it from its model.
 */
#include "src/UserLogic/EditBlockOverlayControl.h"

#include "src/Exception/LocatedError.h"
#include "src/UserLogic/EditBlockOverlay.h"

namespace LVUserLogic {

namespace {
constexpr const char* edit_block_overlay_control_unit = "src/UserLogic/EditBlockOverlayControl";
} // namespace

EditBlockOverlayControl::EditBlockOverlayControl(const std::shared_ptr<EditBlockOverlay>& model_A)
    : ControlOf<EditBlockOverlay>(model_A) {
  // The base class receives the pointer first, so an empty model is reported only once the base is
  // built.
  LV_REQUIRE_NOT_NULL(edit_block_overlay_control_unit, model_A);
}

EditBlockOverlayControl::~EditBlockOverlayControl() = default;

void EditBlockOverlayControl::update() {
  const std::shared_ptr<EditBlockOverlay> editor = model();
  set_share(editor->shares_edits(), editor->can_set_sharing());
  set_spelling(editor->spelling());
  set_role_index(editor->role_index(), editor->can_set_role());
}

void EditBlockOverlayControl::show(const std::shared_ptr<BasicControl>& cell_control_A) {
  open_on_block(cell_control_A);
  // The fields are filled once the panel has its cell and before the layout, which would otherwise
  // work on the previous cell's answers.
  update();
  update_layout();
}

} // namespace LVUserLogic
