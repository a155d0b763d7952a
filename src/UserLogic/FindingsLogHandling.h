#pragma once

#include <memory>

namespace LVUserLogic {

class FindingsLogSignals;
class UserConfiguration;

// Connects the remember request, once at start-up, behind any handler already connected: the
// Findings log's section choices are written into the user configuration as the option
// "findings_log", replacing the stored choices whole, and the user file is rewritten. Nothing is
// written when the Findings log has gone; a failed write passes to the raiser. An empty user
// configuration raises "user_configuration_A is null!" and connects nothing.
void connect_findings_log_configuration(
    FindingsLogSignals& signals_A, const std::shared_ptr<UserConfiguration>& user_configuration_A);

} // namespace LVUserLogic
