#pragma once

#include "src/Session/Command.h"

#include <memory>

namespace LVSession {
class SessionManager;
} // namespace LVSession

namespace LVUserLogic {

class UserLogicContext;
class UserLogicContextControl;

// The road by which the handlers of user requests run the commands they build. A small value,
// copied into every connection; the copies share one session manager, so every handler's
// command lands on the same undo history.
class CommandHandler {
public:
  // An empty session manager raises "session_manager_M is null!".
  explicit CommandHandler(const std::shared_ptr<LVSession::SessionManager>& session_manager_A);

  // Takes the command over. No command (an edit that was refused) runs nothing, touches no
  // stack and asks for no refresh. Otherwise the session manager runs it; a failure passes
  // through unchanged and leaves the history as it was.
  void execute(std::unique_ptr<LVSession::Command> command_A) const;

private:
  std::shared_ptr<LVSession::SessionManager> session_manager_M;
};

// Connects, once at start-up and in this order, the signal sets of the main window, the main
// layout, the cells, the word matrix, the word family list and the Findings log to their
// handlers, which run their commands on the main window's one session manager, and hands the
// in-place cell editor to the window's edit gate, which the window's and the layout's requests
// pass first. The toolkit's context calls it as the last step of building its controls; every
// control and model must exist by then ("<name> is null!" otherwise). A failure leaves the
// earlier steps connected.
void wire_user_logic(UserLogicContext& context_A, UserLogicContextControl& control_A);

} // namespace LVUserLogic
