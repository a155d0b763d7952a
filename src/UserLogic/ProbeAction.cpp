/*
 * Passes what is asked of a wrapper on to the action it holds, except the label, which is the
 * wrapper's own text; with no action held it answers as the null action.
 */
#include "src/UserLogic/ProbeAction.h"

#include <utility>

namespace LVUserLogic {

ProbeWrapperAction::ProbeWrapperAction(std::string text_A) : text_M(std::move(text_A)) {}

ProbeWrapperAction::ProbeWrapperAction(std::shared_ptr<ProbeAction> action_A, std::string text_A)
    : action_M(std::move(action_A)), text_M(std::move(text_A)) {}

std::string ProbeWrapperAction::label() const {
  return text_M;
}

void ProbeWrapperAction::execute() {
  if (action_M)
    action_M->execute();
}

bool ProbeWrapperAction::is_null() const {
  return !action_M;
}

int ProbeWrapperAction::use_count() const {
  return action_M ? action_M->use_count() : 0;
}

std::string ProbeWrapperAction::option_id() const {
  return action_M ? action_M->option_id() : null_action_id;
}

// The one-argument constructor leaves the wrapped action empty, and that is what makes the result
// null.
std::shared_ptr<ProbeAction> make_null_action(const std::string& text_A) {
  return std::make_shared<ProbeWrapperAction>(text_A);
}

// action_A may be null: the result then behaves like one from make_null_action.
std::shared_ptr<ProbeAction> make_wrapper_action(const std::shared_ptr<ProbeAction>& action_A,
                                                 const std::string& text_A) {
  return std::make_shared<ProbeWrapperAction>(action_A, text_A);
}

} // namespace LVUserLogic
