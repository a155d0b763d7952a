/*
 * Remembers the user's pick on a page of options as an id and turns it back into an option
 * whenever the action is asked for. Choosing and restoring write selected_id_M, and action() looks
 * it up in the list the display gives at that moment. The factory makes the page and then hands it
 * a weak reference to itself.
 */
#include "src/UserLogic/ProbeChoicePage.h"

#include "src/Exception/BaseException.h"
#include "src/Exception/LocatedError.h"
#include "src/UserLogic/ProbePageControl.h"

#include <algorithm>
#include <utility>

namespace LVUserLogic {

namespace {

constexpr const char* probe_choice_page_unit = "src/UserLogic/ProbeChoicePage";

// The first option with the id, compared byte for byte.
std::shared_ptr<ProbeAction> find_option(const ProbeActionList& options_A,
                                         const std::string& option_id_A) {
  // Null entries are skipped, so option_id() is not called through an empty pointer.
  const auto found = std::find_if(options_A.begin(), options_A.end(), [&](const auto& option) {
    return option && option->option_id() == option_id_A;
  });
  return found == options_A.end() ? nullptr : *found;
}

} // namespace

ProbeChoicePage::ProbeChoicePage(std::string key_A, std::shared_ptr<ProbeChoiceDisplay> display_A)
    : DisplayPageOf<ProbeChoiceDisplay>(std::move(display_A)), key_M(std::move(key_A)) {}

std::shared_ptr<ProbeAction> ProbeChoicePage::action() const {
  const std::shared_ptr<const ProbeActionList> list = options();
  // With options "a" and "b" and the saved id "b" this returns "b"; if the list no longer holds
  // "b", the fallback below returns "a".
  if (std::shared_ptr<ProbeAction> chosen = find_option(*list, selected_id_M))
    return chosen;
  return list->empty() ? nullptr : list->front();
}

void ProbeChoicePage::choose_option(const std::string& option_id_A, const ProbeItemValue&) {
  // The result shares ownership of the option, so it stays valid after the temporary list pointer
  // is gone.
  const std::shared_ptr<ProbeAction> chosen = find_option(*options(), option_id_A);
  if (!chosen)
    throw LVException::LogicError("Unexpected option choice in probe page.");
  selected_id_M = chosen->option_id();
}

void ProbeChoicePage::restore_state(const std::any& state_A) {
  if (!state_A.has_value()) {
    selected_id_M.clear();
    return;
  }
  // The cast accepts exactly a std::string, the type saved_state() stores.
  selected_id_M = std::any_cast<const std::string&>(state_A);
}

std::any ProbeChoicePage::saved_state() const {
  return selected_id_M;
}

std::shared_ptr<const ProbeActionList> ProbeChoicePage::options() const {
  return display()->options();
}

std::string ProbeChoicePage::after_options() const {
  return display()->after_options();
}

std::shared_ptr<ProbePageControl> ProbeChoicePage::attached_page_control() const {
  return live_control();
}

std::shared_ptr<ProbeChoicePage>
make_probe_choice_page(const std::string& key_A,
                       const std::shared_ptr<ProbeChoiceDisplay>& display_A) {
  LV_REQUIRE_NOT_NULL(probe_choice_page_unit, display_A);
  std::shared_ptr<ProbeChoicePage> page(new ProbeChoicePage(key_A, display_A));
  page->set_weak_self(page);
  return page;
}

} // namespace LVUserLogic
