#include "src/UserLogic/CommandHandler.h"

#include "src/Exception/LocatedError.h"
#include "src/Session/SessionManager.h"

namespace LVUserLogic {

namespace {
constexpr const char* unit = "src/UserLogic/CommandHandler";
} // namespace

CommandHandler::CommandHandler(const std::shared_ptr<LVSession::SessionManager>& session_manager_A)
    : session_manager_M(session_manager_A) {
  LV_REQUIRE_NOT_NULL(unit, session_manager_M);
}

void CommandHandler::execute(std::unique_ptr<LVSession::Command> command_A) const {
  if (!command_A)
    return;
  session_manager_M->execute(std::move(command_A));
}

} // namespace LVUserLogic
