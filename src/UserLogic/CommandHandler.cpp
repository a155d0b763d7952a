/*
 * Passes finished commands to the session manager and, at start-up, joins the signals of the views
 * to the code that answers them. The wiring takes models from one context and controls from the
 * other, and hands the window's session manager to each step that needs one. Each control fetched
 * here is tested just before its signals are read, so the order of the steps also decides which
 * missing object is reported first.
 */
#include "src/UserLogic/CommandHandler.h"

#include "src/Exception/LocatedError.h"
#include "src/Session/SessionManager.h"
#include "src/UserLogic/BlockHandling.h"
#include "src/UserLogic/BlockMatrix.h"
#include "src/UserLogic/BlockMatrixControl.h"
#include "src/UserLogic/BlockMatrixHandling.h"
#include "src/UserLogic/FindingsLogControl.h"
#include "src/UserLogic/FindingsLogHandling.h"
#include "src/UserLogic/MainLayoutControl.h"
#include "src/UserLogic/MainLayoutHandling.h"
#include "src/UserLogic/MainWindow.h"
#include "src/UserLogic/MainWindowControl.h"
#include "src/UserLogic/MainWindowHandling.h"
#include "src/UserLogic/OpenEditGate.h"
#include "src/UserLogic/UserLogicContext.h"
#include "src/UserLogic/UserLogicContextControl.h"
#include "src/UserLogic/WordFamilyListControl.h"

namespace LVUserLogic {

namespace {
constexpr const char* command_handler_unit = "src/UserLogic/CommandHandler";
} // namespace

CommandHandler::CommandHandler(const std::shared_ptr<LVSession::SessionManager>& session_manager_A)
    : session_manager_M(session_manager_A) {
  // Tests the member, not the parameter, because the message quotes the tested name.
  LV_REQUIRE_NOT_NULL(command_handler_unit, session_manager_M);
}

// The const covers only the pointer held here; running a command still changes the session manager
// behind it.
void CommandHandler::execute(std::unique_ptr<LVSession::Command> command_A) const {
  if (!command_A)
    return;
  session_manager_M->execute(std::move(command_A));
}

namespace {

void connect_handlers(UserLogicContext& context_A, UserLogicContextControl& control_A) {
  const std::shared_ptr<UserConfiguration> user_configuration = context_A.user_configuration();
  const std::shared_ptr<MainWindow> main_window = context_A.main_window();
  const std::shared_ptr<MainWindowControl> main_window_control = control_A.main_window_control();
  LV_REQUIRE_NOT_NULL(command_handler_unit, main_window);
  LV_REQUIRE_NOT_NULL(command_handler_unit, main_window_control);
  const std::shared_ptr<LVSession::SessionManager>& session_manager =
      main_window->session_manager();

  connect_main_window_handling(*main_window_control->signals(), session_manager,
                               user_configuration);

  const std::shared_ptr<MainLayoutControl> layout_control = main_window_control->layout_control();
  // The local's name becomes the message: a missing layout control raises "layout_control is
  // null!", with the main window's handlers already connected.
  LV_REQUIRE_NOT_NULL(command_handler_unit, layout_control);
  // What the user typed in a cell counts: a request of the window or of the layout passes the
  // one gate that ends the open edit first.
  main_window_control->edit_gate()->set_editor(context_A.edit_block_overlay());
  // The layout gets the window's own gate, so the editor set just above serves both, and it is in
  // place before the layout's signals are connected.
  layout_control->set_edit_gate(main_window_control->edit_gate());
  connect_layout_handling(*layout_control->signals(), main_window->main_layout(), session_manager,
                          user_configuration);

  // The cells' signals come from the window model, not from a control, so no view is fetched for
  // this step. The overlay passed here is the one the edit gate was given.
  connect_block_handlers(
      *main_window->block_signals(), session_manager, main_window->session_state(),
      main_window->block_matrix()->automatic_update_flag(), main_window->analyser(),
      context_A.edit_block_dialog(), context_A.edit_block_overlay(), context_A.probe_dialog());

  const std::shared_ptr<BlockMatrixControl> word_matrix_control =
      main_window_control->word_matrix_control();
  LV_REQUIRE_NOT_NULL(command_handler_unit, word_matrix_control);
  connect_word_matrix_handlers(*word_matrix_control->signals(), session_manager);

  const std::shared_ptr<WordFamilyListControl> word_family_list_control =
      main_window_control->word_family_list_control();
  LV_REQUIRE_NOT_NULL(command_handler_unit, word_family_list_control);
  WordFamilyListControl::connect_handlers(*word_family_list_control->signals(), session_manager,
                                          main_window->session_state());

  const std::shared_ptr<FindingsLogControl> findings_log_control =
      main_window_control->findings_log_control();
  LV_REQUIRE_NOT_NULL(command_handler_unit, findings_log_control);
  // Unlike the steps above, this one gets no session manager, only the user configuration.
  connect_findings_log_configuration(*findings_log_control->signals(), user_configuration);
}

} // namespace

// Gives other units a way in, since connect_handlers is local to this one.
void wire_user_logic(UserLogicContext& context_A, UserLogicContextControl& control_A) {
  connect_handlers(context_A, control_A);
}

} // namespace LVUserLogic
