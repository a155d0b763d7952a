/*
 * Wraps a display that offers a single action, so there is no selection to keep: the action comes
 * straight from the display, and choosing or restoring changes nothing.
 */
#include "src/UserLogic/ProbeConfirmPage.h"

#include "src/Exception/LocatedError.h"
#include "src/UserLogic/ProbePageControl.h"

#include <utility>

namespace LVUserLogic {

namespace {
constexpr const char* probe_confirm_page_unit = "src/UserLogic/ProbeConfirmPage";
} // namespace

ProbeConfirmPage::ProbeConfirmPage(std::string key_A,
                                   std::shared_ptr<ProbeConfirmDisplay> display_A)
    : DisplayPageOf<ProbeConfirmDisplay>(std::move(display_A)), key_M(std::move(key_A)) {}

std::shared_ptr<ProbeAction> ProbeConfirmPage::action() const {
  return display()->action();
}

void ProbeConfirmPage::choose_option(const std::string&, const ProbeItemValue&) {}

void ProbeConfirmPage::restore_state(const std::any&) {}

// The empty value matches restore_state(), which ignores whatever it is given.
std::any ProbeConfirmPage::saved_state() const {
  return {};
}

std::shared_ptr<ProbePageControl> ProbeConfirmPage::attached_page_control() const {
  return live_control();
}

std::shared_ptr<ProbeConfirmPage>
make_probe_confirm_page(const std::string& key_A,
                        const std::shared_ptr<ProbeConfirmDisplay>& display_A) {
  LV_REQUIRE_NOT_NULL(probe_confirm_page_unit, display_A);
  // The constructor is private to this friend function, hence the plain new; the weak
  // self-reference can be set only once a shared_ptr owns the page.
  std::shared_ptr<ProbeConfirmPage> page(new ProbeConfirmPage(key_A, display_A));
  page->set_weak_self(page);
  return page;
}

} // namespace LVUserLogic
