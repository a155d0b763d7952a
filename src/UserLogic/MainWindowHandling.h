#pragma once

#include <memory>

namespace LVSession {
class SessionManager;
} // namespace LVSession

namespace LVUserLogic {

class MainWindowSignals;
class UserConfiguration;

// Connects the main window's six signals, once at start-up, each to the handler of the same name.
// A family request runs the word family list's command and then the automatic update of the word
// matrix as one undoable step under the family command's description; switching the automatic
// word matrix on rebuilds the matrix from the family in the same step, switching it off changes
// the flag alone. Nothing is caught: a failure reaches the raiser and leaves the session as it was.
//
// An empty session manager raises "session_manager_M is null!" before anything is connected; an
// empty user configuration raises "user_configuration_M is null!" after the six signals are.
void connect_main_window_handling(
    MainWindowSignals& signals_A,
    const std::shared_ptr<LVSession::SessionManager>& session_manager_A,
    const std::shared_ptr<UserConfiguration>& user_configuration_A);

void connect_main_window_commands(
    MainWindowSignals& signals_A,
    const std::shared_ptr<LVSession::SessionManager>& session_manager_A);
// Connects nothing: the main window has no option of its own yet, only the need for the user
// configuration.
void connect_main_window_configuration(
    MainWindowSignals& signals_A, const std::shared_ptr<UserConfiguration>& user_configuration_A);

} // namespace LVUserLogic
