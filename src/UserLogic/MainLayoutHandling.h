#pragma once

#include "src/UserLogic/LVLayout.h"

#include <memory>

namespace LVSession {
class Command;
class SessionManager;
} // namespace LVSession

namespace LVUserLogic {

class MainLayout;
class MainLayoutSignals;
class UserConfiguration;

// Connects every signal of the layout control's set, once at start-up. The view requests change
// the layout at once, outside the session manager: they are not undone, leave the Undo and
// Re-do hints alone and ask for no refresh. Saving a layout writes the user configuration and,
// only once that has succeeded, tells the layout that what the view shows is saved.
//
// The handlers hold the layout by weak pointer; a request after the layout has gone throws
// std::bad_weak_ptr and changes nothing. The session manager is taken for the wiring's sake and
// not used. An empty user configuration raises "user_configuration_M is null!".
void connect_layout_handling(MainLayoutSignals& signals_A,
                             const std::weak_ptr<MainLayout>& layout_A,
                             const std::weak_ptr<LVSession::SessionManager>& session_manager_A,
                             const std::shared_ptr<UserConfiguration>& user_configuration_A);

void connect_layout_commands(MainLayoutSignals& signals_A,
                             const std::weak_ptr<MainLayout>& layout_A,
                             const std::weak_ptr<LVSession::SessionManager>& session_manager_A);
void connect_layout_configuration(MainLayoutSignals& signals_A,
                                  const std::weak_ptr<MainLayout>& layout_A,
                                  const std::shared_ptr<UserConfiguration>& user_configuration_A);

// The one undoable layout change, "view layout", which loading a session and starting a new one
// put into their commands so that their Undo also brings back the screen: do views layout_A,
// undo returns to the layout, perspective and guide bar of the moment the command is made (so
// the layout's control must be attached). An empty layout raises "layout_A is null!".
std::unique_ptr<LVSession::Command>
make_view_layout_command(const std::shared_ptr<MainLayout>& layout_A,
                         LVLayout::MainLayoutNumber layout_number_A);

} // namespace LVUserLogic
