#include "src/UserWx/EditBlockOverlayControlWx.h"

#include "kiv/text.h"
#include "src/Exception/LocatedError.h"
#include "src/UserLogic/Block.h"
#include "src/UserWx/BlockControlWx.h"
#include "src/UserWx/BlockWx.h"
#include "src/UserWx/EditBlockOverlayWx.h"
#include "src/UserWx/UserMessageWx.h"
#include "src/UserWx/UserWxUtility.h"

#include <boost/format.hpp>

#include <wx/scrolwin.h>

namespace LVUserWx {

namespace {

constexpr const char* edit_block_overlay_control_wx_unit = "src/UserWx/EditBlockOverlayControlWx";

// The view of the pane that scrolls window_A; null when none does.
wxScrollHelperBase* scrolled_view_of(wxWindow& window_A) {
  return dynamic_cast<wxScrollHelperBase*>(nearest_scrolled(window_A));
}

} // namespace

EditBlockOverlayControlWx::EditBlockOverlayControlWx(
    const std::shared_ptr<LVUserLogic::EditBlockOverlay>& model_A)
    : EditBlockOverlayControl(model_A) {}

EditBlockOverlayControlWx::~EditBlockOverlayControlWx() = default;

std::shared_ptr<EditBlockOverlayControlWx>
EditBlockOverlayControlWx::create(const std::shared_ptr<LVUserLogic::EditBlockOverlay>& model_A) {
  auto self = std::make_shared<EditBlockOverlayControlWx>(model_A);
  self->self_M = self;
  model_A->attach_control(std::weak_ptr<LVUserLogic::EditBlockOverlayControl>(self));
  return self;
}

void EditBlockOverlayControlWx::finish(bool commit_A) {
  LV_REQUIRE_NOT_NULL(edit_block_overlay_control_wx_unit, block_control_M);
  // Enter, then the focus leaving the field, must not apply the change twice; nor may a box shown
  // by a failed change, which takes the focus, finish the edit again behind the user's back.
  if (finishing_M)
    return;
  finishing_M = true;
  struct Done {
    bool& flag;
    ~Done() { flag = false; }
  } done{finishing_M};
  // The cell's control is kept here while its signal runs: the handler closes the editor, which
  // lets go of it.
  const std::shared_ptr<BlockControlWx> cell = block_control_M;
  // A change that is refused leaves the editor open on the user's answers, which must still
  // differ from the cell's: the next end of the edit, Enter or a command's, tries them again
  // rather than closing the editor as if nothing had been typed.
  const int cell_role = role_M;
  const std::string cell_spelling = spelling_M;
  if (commit_A)
    editor_panel().TransferDataFromWindow();
  try {
    cell->finish_edit_in_place(commit_A);
  } catch (...) {
    role_M = cell_role;
    spelling_M = cell_spelling;
    // A click elsewhere took the keyboard, and the next key must go where the user was typing.
    if (is_open())
      editor_panel().take_keyboard_back();
    throw;
  }
  forget_cell();
}

std::string EditBlockOverlayControlWx::role_name(int kind_A) const {
  LV_REQUIRE_NOT_NULL(edit_block_overlay_control_wx_unit, block_control_M);
  const auto& block = block_control_M->model();
  LV_REQUIRE_NOT_NULL(edit_block_overlay_control_wx_unit, block);
  return block->current_state().policy()->role_name(kind_A);
}

BlockWx& EditBlockOverlayControlWx::cell_panel() const {
  const std::shared_ptr<BlockControlWx>& result = block_control_M;
  LV_REQUIRE_NOT_NULL(edit_block_overlay_control_wx_unit, result);
  return result->graphic();
}

EditBlockOverlayWx& EditBlockOverlayControlWx::editor_panel() const {
  EditBlockOverlayWx* result = cell_panel().get_overlay();
  LV_REQUIRE_NOT_NULL(edit_block_overlay_control_wx_unit, result);
  return *result;
}

void EditBlockOverlayControlWx::forget_cell() noexcept {
  block_control_M.reset();
}

void EditBlockOverlayControlWx::close() {
  // An update of the cell may have closed the editor already; there is nothing left to close.
  if (!is_open()) {
    forget_cell();
    return;
  }
  BlockWx& panel = cell_panel();
  panel.show_body();
  relayout_ancestors(&panel);
  // A pane narrower than the editor was scrolled to its field. The cell, its face shown again,
  // stands with its neighbours where the user had them: a gallery's short cells stand centred in
  // the start of its view.
  if (wxScrollHelperBase* view = scrolled_view_of(panel))
    view->Scroll(view_start_x_M, -1);
  panel.bring_into_view();
}

void EditBlockOverlayControlWx::open_on_block(
    const std::shared_ptr<LVUserLogic::BasicControl>& cell_control_A) {
  forget_cell();
  block_control_M = std::dynamic_pointer_cast<BlockControlWx>(cell_control_A);
  view_start_x_M = 0;
  if (const wxScrollHelperBase* view = scrolled_view_of(cell_panel()))
    view_start_x_M = view->GetViewStart().x;
  cell_panel().show_editor();
  editor_panel().set_controller(self_M.lock());
}

bool EditBlockOverlayControlWx::confirm_unfinished_changes() {
  if (!is_open())
    return true;
  EditBlockOverlayWx& editor = editor_panel();
  if (!editor.has_changes()) {
    finish(false);
    return false;
  }
  std::string name = editor.typed_spelling();
  if (name.empty())
    name = initial_spelling_M;
  std::string text =
      name.empty()
          ? std::string("There are unfinished changes to an empty cell. Press Okay to accept "
                        "them; or Cancel to forget them.")
          : (boost::format("There are unfinished changes for cell <%1%>. Press Okay to accept "
                           "them; or Cancel to forget them.") %
             kiv::shown_text(name))
                .str();
  text += "\n\n(Always press ENTER to finish your changes, as you may lose data otherwise.)";
  UserMessageWx question;
  question.set_warning().set_caption("Lorvane").set_text(text).add_ok_button().add_cancel_button();
  finish(question.show() == kiv::user_message::ok);
  return false;
}

bool EditBlockOverlayControlWx::is_open() {
  return block_control_M && block_control_M->has_graphic();
}

bool EditBlockOverlayControlWx::has_changes() {
  return is_open() && editor_panel().has_changes();
}

void EditBlockOverlayControlWx::set_role_index(int kind_A, bool enabled_A) {
  role_M = kind_A;
  editor_panel().enable_role_box(enabled_A);
}

void EditBlockOverlayControlWx::set_share(bool checked_A, bool enabled_A) {
  shares_edits_M = checked_A;
  may_choose_sharing_M = enabled_A;
}

void EditBlockOverlayControlWx::set_spelling(const std::string& text_A) {
  initial_spelling_M = text_A;
  spelling_M = text_A;
}

void EditBlockOverlayControlWx::update_layout() {
  EditBlockOverlayWx& editor = editor_panel();
  editor.refresh_from_controller();
  relayout_ancestors(&editor);
}

} // namespace LVUserWx
