/*
 * Builds the controls that join the user logic's models to their windows, then has the logic wired
 * to them. The constructor runs it all through make_controls(): log, main window, edit-block
 * dialog and overlay, probe dialog, and the wiring last. Models and program folders come from the
 * shared context_M, and the main frame is the parent of both dialog windows. The accessors check
 * their pointer first, so asking too early raises an error instead of returning null.
 */
#include "src/UserWx/UserWxContext.h"

#include "src/Exception/LocatedError.h"
#include "src/General/ProgramFolders.h"
#include "src/UserLogic/CommandHandler.h"
#include "src/UserLogic/MainWindow.h"
#include "src/UserWx/EditBlockDialogControlWx.h"
#include "src/UserWx/EditBlockDialogWx.h"
#include "src/UserWx/EditBlockOverlayControlWx.h"
#include "src/UserWx/MainWindowControlWx.h"
#include "src/UserWx/MainWindowWx.h"
#include "src/UserWx/ProbeDialogControlWx.h"
#include "src/UserWx/ProbeDialogWx.h"
#include "src/UserWx/ProbePageControlFactoryWx.h"
#include "src/UserWx/UserLogWx.h"
#include "src/UserWx/UserMessageWx.h"

namespace LVUserWx {

namespace {

constexpr const char* user_wx_context_unit = "src/UserWx/UserWxContext";

constexpr int edit_block_dialog_id = 10016;
constexpr int probe_dialog_id = 10090;

} // namespace

UserWxContext::UserWxContext(const std::shared_ptr<LVUserLogic::UserLogicContext>& context_A,
                             MainWindowWx* main_window_A)
    : context_M(context_A), main_window_graphic_M(main_window_A) {
  make_controls();
}

UserWxContext::~UserWxContext() = default;

// Defined here because turning the stored pointer into one to its base class needs the full
// MainWindowControlWx type. The caller shares ownership of the control.
std::shared_ptr<LVUserLogic::MainWindowControl> UserWxContext::main_window_control() {
  LV_REQUIRE_NOT_NULL(user_wx_context_unit, main_window_M);
  return main_window_M;
}

// The main frame owns the window: callers must not delete it or use the pointer after the frame is
// gone.
EditBlockDialogWx* UserWxContext::edit_block_dialog_graphic() const {
  LV_REQUIRE_NOT_NULL(user_wx_context_unit, edit_block_dialog_graphic_M);
  return edit_block_dialog_graphic_M;
}

MainWindowWx* UserWxContext::main_window_graphic() const {
  LV_REQUIRE_NOT_NULL(user_wx_context_unit, main_window_graphic_M);
  return main_window_graphic_M;
}

ProbeDialogWx* UserWxContext::probe_dialog_graphic() const {
  LV_REQUIRE_NOT_NULL(user_wx_context_unit, probe_dialog_graphic_M);
  return probe_dialog_graphic_M;
}

void UserWxContext::make_controls() {
  // Both pointers are checked before anything is made, so a null one fails with no log installed
  // and no window created.
  LV_REQUIRE_NOT_NULL(user_wx_context_unit, context_M);
  LV_REQUIRE_NOT_NULL(user_wx_context_unit, main_window_graphic_M);

  // The log goes in first, so that what the logic writes while the main window is being built
  // reaches the toolkit's log.
  const auto user_log = std::make_shared<UserLogWx>();
  context_M->set_user_log(user_log);

  // Must be set before connect_user_logic() passes this object to the logic, since
  // main_window_control() raises while it is null.
  main_window_M = MainWindowControlWx::create(context_M->main_window(), main_window_graphic_M);
  main_window_M->set_user_message(std::make_shared<UserMessageWx>());
  // One log for the logic and the window, so that their lines stay in the order they happened.
  main_window_M->set_user_log(user_log);

  make_edit_block_dialog();
  make_probe_dialog();
  connect_user_logic();
}

void UserWxContext::make_edit_block_dialog() {
  // Hidden until an edit asks for it; a child of the frame, which destroys it.
  if (!edit_block_dialog_graphic_M)
    edit_block_dialog_graphic_M = new EditBlockDialogWx(
        main_window_graphic_M, edit_block_dialog_id, "Edit Block", wxDefaultPosition,
        wxSize(400, 300), wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX);
  edit_block_dialog_graphic_M->set_help_folder(context_M->program_folders()->help);
  edit_block_dialog_M = ControlWxOf<EditBlockDialogControlWx, LVUserLogic::EditBlockDialog,
                                    EditBlockDialogWx>::create(context_M->edit_block_dialog(),
                                                               edit_block_dialog_graphic_M);
  // Unlike the dialogs' controls, this one is given its model alone and no window.
  edit_block_overlay_M = EditBlockOverlayControlWx::create(context_M->edit_block_overlay());
}

void UserWxContext::make_probe_dialog() {
  // The pointer starts as null, so the first call makes the window; a further call would keep it
  // and replace only the control.
  if (!probe_dialog_graphic_M)
    probe_dialog_graphic_M = new ProbeDialogWx(main_window_graphic_M, probe_dialog_id,
                                               "Ideas Probe", wxDefaultPosition, wxSize(720, 640),
                                               wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU |
                                                   wxMINIMIZE_BOX | wxMAXIMIZE_BOX | wxCLOSE_BOX);
  probe_dialog_graphic_M->set_help_folder(context_M->program_folders()->help);
  // The factory takes the dialog's page_html(), so the dialog window has to exist before it.
  const auto factory =
      std::make_shared<ProbePageControlFactoryWx>(probe_dialog_graphic_M->page_html());
  probe_dialog_M =
      ProbeDialogControlWx::create(context_M->probe_dialog(), factory, probe_dialog_graphic_M);
}

// Runs last, once every control and window that the accessors hand out is in place.
void UserWxContext::connect_user_logic() {
  LV_REQUIRE_NOT_NULL(user_wx_context_unit, context_M);
  LVUserLogic::wire_user_logic(*context_M, *this);
}

} // namespace LVUserWx
