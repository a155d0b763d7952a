/*
 * Keeps the Findings page in step with its log and passes the user's choices back. A changed flag
 * goes to the log, which asks for the refresh itself; remembering the flags leaves the log
 * unchanged, so the refresh is called directly.
 */
#include "src/UserLogic/FindingsLogControl.h"

#include "src/Exception/LocatedError.h"
#include "src/UserLogic/FindingsLog.h"
#include "src/UserLogic/FindingsLogSignals.h"

namespace LVUserLogic {

namespace {
constexpr const char* findings_log_control_unit = "src/UserLogic/FindingsLogControl";
} // namespace

FindingsLogControl::FindingsLogControl(const std::shared_ptr<FindingsLog>& model_A)
    : BasicControlOf<FindingsLog>(model_A), signals_M(std::make_shared<FindingsLogSignals>()) {
  LV_REQUIRE_NOT_NULL(findings_log_control_unit, model_A);
}

FindingsLogControl::~FindingsLogControl() = default;

void FindingsLogControl::update() {
  const FindingsLog& log = *model();
  // The view gets a function and not a text, so it decides when to render; the function captures
  // this and must not outlive the control.
  set_html([this] { return model()->render(); });
  set_remember_enabled(changed_M);
  for (std::size_t index = 0; index < FindingsLogShowFlags::count; ++index)
    set_show_check(index, log.show_flags().test(index));
  update_finished();
}

void FindingsLogControl::set_show_flag(std::size_t index_A, bool on_A) {
  // Stops a check box that merely echoes the value set by update.
  if (model()->show_flags().test(index_A) == on_A)
    return;
  // Set before the log changes, because the refresh that follows reads it.
  changed_M = true;
  model()->set_show_flag(index_A, on_A);
}

void FindingsLogControl::commit_show_flags() {
  // If a handler throws, changed_M stays true and the choices still count as not remembered.
  signals_M->remember_show_flags(std::weak_ptr<FindingsLog>(model()));
  changed_M = false;
  update();
}

} // namespace LVUserLogic
