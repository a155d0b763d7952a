#pragma once

#include <memory>

namespace kiv {
class dynamic_context;
} // namespace kiv

namespace LVUserLogic {

class ProbeDialog;
class UserConfiguration;

// What the main window is made from: the run's Ideas Probe dialog and user configuration.
std::shared_ptr<kiv::dynamic_context>
make_main_window_context(const std::shared_ptr<ProbeDialog>& probe_dialog_A,
                         const std::shared_ptr<UserConfiguration>& user_configuration_A);

} // namespace LVUserLogic
