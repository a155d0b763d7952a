#include "src/UserLogic/ProbePageAction.h"

#include "src/Exception/LocatedError.h"
#include "src/UserLogic/ProbeDialog.h"

#include <utility>

namespace LVUserLogic {

namespace {
constexpr const char* unit = "src/UserLogic/ProbePageAction";
} // namespace

void Detail::require_display(const void* display_A) {
  LV_REQUIRE_NOT_NULL(unit, display_A);
}

ProbePageAction::ProbePageAction(std::weak_ptr<ProbeDialog> dialog_A)
    : dialog_M(std::move(dialog_A)) {}

void ProbePageAction::execute() {
  // The user-logic context keeps the dialog for the whole run; an option that outlives it has
  // nowhere to go.
  const std::shared_ptr<ProbeDialog> dialog = dialog_M.lock();
  LV_REQUIRE_NOT_NULL(unit, dialog);
  const std::string key = option_id();
  std::shared_ptr<ProbePage> page = dialog->find_page(key);
  if (!page) {
    page = make_page(key);
    dialog->register_page(page);
  }
  ++use_count_M;
  dialog->go_to_page(page);
}

} // namespace LVUserLogic
