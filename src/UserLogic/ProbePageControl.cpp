/*
 * Writes the part of a probe page in which its two kinds differ: a confirm page gives its body
 * alone, a choice page its body, one item per option and a closing text. The header's update calls
 * write_page_text between the intro and the footer. Both versions read the page through model()
 * and pass each piece to a pure virtual step, so no text is kept here.
 */
#include "src/UserLogic/ProbePageControl.h"

namespace LVUserLogic {

namespace {
using Detail::probe_page_control_unit;
} // namespace

ProbeChoicePageControl::ProbeChoicePageControl(const std::shared_ptr<ProbeChoicePage>& page_A)
    : ControlOf<ProbeChoicePage>(page_A) {}

void ProbeChoicePageControl::write_page_text() {
  const std::shared_ptr<ProbeChoicePage>& page = model();
  LV_REQUIRE_NOT_NULL(probe_page_control_unit, page);
  write_body_text(page->write_body());
  // The list is held for the walk: writing an option may not drop it from under us.
  const std::shared_ptr<const ProbeActionList> options = page->options();
  for (const std::shared_ptr<ProbeAction>& option : *options)
    write_option(option);
  write_after_options(page->after_options());
}

void ProbeChoicePageControl::write_option(const std::shared_ptr<ProbeAction>& option_A) {
  const std::shared_ptr<ProbeChoicePage>& page = model();
  LV_REQUIRE_NOT_NULL(probe_page_control_unit, page);
  LV_REQUIRE_NOT_NULL(probe_page_control_unit, option_A);
  const bool used = page->option_used(*option_A);
  // Compares pointers, not option ids: the item is checked only when page->action() is the very
  // object that stands in the list.
  const bool selected = option_A == page->action();
  write_option_item(option_A->option_id(), option_A->label(), selected, used);
}

ProbeConfirmPageControl::ProbeConfirmPageControl(const std::shared_ptr<ProbeConfirmPage>& page_A)
    : ControlOf<ProbeConfirmPage>(page_A) {}

void ProbeConfirmPageControl::write_page_text() {
  const std::shared_ptr<ProbeConfirmPage>& page = model();
  LV_REQUIRE_NOT_NULL(probe_page_control_unit, page);
  write_body_text(page->write_body());
}

} // namespace LVUserLogic
