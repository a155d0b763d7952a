/*
 * Connects an option with the page it opens. Each maker builds the display of its subject at once
 * and wraps it in an action, but the page itself is made later, when execute finds none in the
 * dialog under the action's id. After that the registered page is reused, so actions with equal
 * ids lead to the page of whichever ran first. The makers differ in the display they build and in
 * whether it opens as a confirm or a choice page. The explore displays call some of these makers
 * for their own options, which is how one page leads to the next.
 */
#include "src/UserLogic/ProbePageAction.h"

#include "src/Exception/LocatedError.h"
#include "src/UserLogic/ProbeActivateDisplays.h"
#include "src/UserLogic/ProbeAnalyseTargetDisplay.h"
#include "src/UserLogic/ProbeCheckDisplays.h"
#include "src/UserLogic/ProbeDialog.h"
#include "src/UserLogic/ProbeExploreDisplays.h"
#include "src/UserLogic/ProbeViewFamilyDisplay.h"

#include <utility>

namespace LVUserLogic {

namespace {

constexpr const char* probe_page_action_unit = "src/UserLogic/ProbePageAction";

// Makes the display of the subject (with any further argument of its constructor) and the
// action that opens its page.
template <class Action, class Display, class... Subject>
std::shared_ptr<ProbeAction> make_action(const std::weak_ptr<ProbeDialog>& dialog_A,
                                         const ProbeContext& probe_context_A,
                                         const Subject&... subject_A) {
  // The display must be complete first, since the action's constructor asks it for its option id;
  // if the display's constructor throws, no action is made. Callers name Action and Display while
  // Subject is deduced, so a trailing true or false passes straight through to the display.
  return std::make_shared<Action>(
      dialog_A, std::make_shared<Display>(dialog_A, probe_context_A, subject_A...));
}

} // namespace

// Kept out of the header so that the action template can check a display of any type without the
// error macro. The template calls it just before asking the display for its id, while key_M is
// initialised and before the pointer is moved into display_M.
void Detail::require_display(const void* display_A) {
  LV_REQUIRE_NOT_NULL(probe_page_action_unit, display_A);
}

ProbePageAction::ProbePageAction(std::weak_ptr<ProbeDialog> dialog_A)
    : dialog_M(std::move(dialog_A)) {}

void ProbePageAction::execute() {
  // The user-logic context keeps the dialog for the whole run; an option that outlives it has
  // nowhere to go.
  const std::shared_ptr<ProbeDialog> dialog = dialog_M.lock();
  // The locked pointer lasts to the end of the run, so the dialog cannot vanish between the search
  // for the page and the move to it.
  LV_REQUIRE_NOT_NULL(probe_page_action_unit, dialog);
  const std::string key = option_id();
  std::shared_ptr<ProbePage> page = dialog->find_page(key);
  // When the key is already taken, this action's own display plays no part in what is shown; the
  // dialog goes to the kept page.
  if (!page) {
    page = make_page(key);
    dialog->register_page(page);
  }
  // Counted once the page is at hand but before the move, so whatever the move triggers already
  // sees the new count. A first run makes the page and goes from 0 to 1; a second finds it and
  // goes from 1 to 2. A throw from make_page leaves both the count and the dialog's pages as they
  // were.
  ++use_count_M;
  dialog->go_to_page(page);
}

std::shared_ptr<ProbeAction>
make_activate_word_sum_action(const std::weak_ptr<ProbeDialog>& dialog_A,
                              const ProbeContext& probe_context_A,
                              const LVCore::WordSum& word_sum_A) {
  // The action type settles the page kind at compile time: a confirm action accepts displays
  // derived from ProbeConfirmDisplay, and a choice action those derived from ProbeChoiceDisplay.
  return make_action<ProbeConfirmPageAction, ActivateWordSumDisplay>(dialog_A, probe_context_A,
                                                                     word_sum_A);
}

std::shared_ptr<ProbeAction> make_activate_base_action(const std::weak_ptr<ProbeDialog>& dialog_A,
                                                       const ProbeContext& probe_context_A,
                                                       const LVCore::Piece& element_A) {
  return make_action<ProbeConfirmPageAction, ActivateBaseDisplay>(dialog_A, probe_context_A,
                                                                  element_A);
}

std::shared_ptr<ProbeAction> make_check_base_action(const std::weak_ptr<ProbeDialog>& dialog_A,
                                                    const ProbeContext& probe_context_A,
                                                    const LVCore::Piece& element_A) {
  return make_action<ProbeConfirmPageAction, CheckBaseDisplay>(dialog_A, probe_context_A,
                                                               element_A);
}

std::shared_ptr<ProbeAction> make_check_word_action(const std::weak_ptr<ProbeDialog>& dialog_A,
                                                    const ProbeContext& probe_context_A,
                                                    const LVCore::Piece& word_A) {
  return make_action<ProbeConfirmPageAction, CheckWordDisplay>(dialog_A, probe_context_A, word_A);
}

std::shared_ptr<ProbeAction> make_check_word_sum_action(const std::weak_ptr<ProbeDialog>& dialog_A,
                                                        const ProbeContext& probe_context_A,
                                                        const LVCore::WordSum& word_sum_A) {
  return make_action<ProbeConfirmPageAction, CheckWordSumDisplay>(dialog_A, probe_context_A,
                                                                  word_sum_A);
}

std::shared_ptr<ProbeAction> make_view_family_action(const std::weak_ptr<ProbeDialog>& dialog_A,
                                                     const ProbeContext& probe_context_A,
                                                     const LVCore::Piece& element_A) {
  return make_action<ProbeConfirmPageAction, ViewFamilyDisplay>(dialog_A, probe_context_A,
                                                                element_A);
}

std::shared_ptr<ProbeAction> make_analyse_target_action(const std::weak_ptr<ProbeDialog>& dialog_A,
                                                        const ProbeContext& probe_context_A,
                                                        const LVCore::Piece& target_A) {
  return make_action<ProbeChoicePageAction, AnalyseTargetDisplay>(dialog_A, probe_context_A,
                                                                  target_A);
}

std::shared_ptr<ProbeAction> make_explore_base_action(const std::weak_ptr<ProbeDialog>& dialog_A,
                                                      const ProbeContext& probe_context_A,
                                                      const LVCore::Piece& element_A) {
  // With false the page speaks of a possible base morpheme, and its first option checks the piece
  // as a base.
  return make_action<ProbeChoicePageAction, ExploreBaseDisplay>(dialog_A, probe_context_A,
                                                                element_A, false);
}

std::shared_ptr<ProbeAction> make_explore_word_action(const std::weak_ptr<ProbeDialog>& dialog_A,
                                                      const ProbeContext& probe_context_A,
                                                      const LVCore::Piece& word_A) {
  // With true the first option checks the piece as a word. The id equals that of the base form.
  return make_action<ProbeChoicePageAction, ExploreBaseDisplay>(dialog_A, probe_context_A, word_A,
                                                                true);
}

std::shared_ptr<ProbeAction>
make_explore_word_sum_action(const std::weak_ptr<ProbeDialog>& dialog_A,
                             const ProbeContext& probe_context_A,
                             const LVCore::WordSum& word_sum_A) {
  // This display fetches the language store in its constructor, so a context that yields none
  // fails here, while the option is being made, not when the page is opened.
  return make_action<ProbeChoicePageAction, ExploreWordSumDisplay>(dialog_A, probe_context_A,
                                                                   word_sum_A);
}

} // namespace LVUserLogic
