/*
 * Ties the remember request to the user configuration: the connected slot locks the log, turns its
 * show flags into a tree and hands that tree to write_user_options.
 */
#include "src/UserLogic/FindingsLogHandling.h"

#include "src/Exception/LocatedError.h"
#include "src/UserLogic/FindingsLog.h"
#include "src/UserLogic/FindingsLogSignals.h"
#include "src/UserLogic/UserConfiguration.h"

namespace LVUserLogic {

namespace {
constexpr const char* findings_log_handling_unit = "src/UserLogic/FindingsLogHandling";
} // namespace

namespace Detail {

class FindingsLogHandler {
public:
  explicit FindingsLogHandler(const std::shared_ptr<UserConfiguration>& user_configuration_A)
      : user_configuration_M(user_configuration_A) {
    LV_REQUIRE_NOT_NULL(findings_log_handling_unit, user_configuration_A);
  }

  void store_show_flags(const std::weak_ptr<FindingsLog>& findings_log_A) const {
    const std::shared_ptr<FindingsLog> log = findings_log_A.lock();
    // The lock fails once the log has gone; otherwise the local pointer keeps it alive until the
    // write returns.
    if (!log)
      return;
    user_configuration_M->write_user_options(findings_log_option_key,
                                             log->show_flags().write_tree());
  }

private:
  std::shared_ptr<UserConfiguration> user_configuration_M;
};

} // namespace Detail

void connect_findings_log_configuration(
    FindingsLogSignals& signals_A, const std::shared_ptr<UserConfiguration>& user_configuration_A) {
  const Detail::FindingsLogHandler handler(user_configuration_A);
  // The lambda keeps its own copy of the handler, because the local one ends with this function.
  // That copy shares ownership of the configuration for as long as the slot exists.
  signals_A.remember_show_flags.connect(
      [handler](const std::weak_ptr<FindingsLog>& log_A) { handler.store_show_flags(log_A); });
}

} // namespace LVUserLogic
