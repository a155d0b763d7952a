/*
 * Writes the probe's welcome page, a fixed text that needs neither a subject nor a context, and
 * wraps it in a confirm page. The page has the null action of its base class, so its links and
 * footer serve to explain and navigate.
 */
#include "src/UserLogic/ProbeOpeningDisplay.h"

#include "src/UserLogic/ProbeConfirmPage.h"
#include "src/UserLogic/ProbeLink.h"

namespace LVUserLogic {

std::string DefaultOpeningDisplay::option_id() {
  return opening_page_key;
}

std::string DefaultOpeningDisplay::title() {
  return opening_page_title;
}

std::string DefaultOpeningDisplay::label() {
  return opening_page_title;
}

std::string DefaultOpeningDisplay::option_phrase() {
  return {};
}

std::string DefaultOpeningDisplay::intro() {
  return {};
}

std::string DefaultOpeningDisplay::footer() {
  return paragraph(write_navigation());
}

std::string DefaultOpeningDisplay::write_body() {
  const std::string close = make_link("close", "Close");
  const std::string back = make_link("backward", "Back");
  const std::string forward = make_link("forward", "Forward");
  // The values follow the markers, not the order in which the links are made above: %1% is
  // Forward, %2% is Back and %3% is Close.
  return fill_text("<p>Use the Ideas Probe to generate new ideas.</p>"
                   "<p>When you're given a series of choices, select an option then press %1% to "
                   "continue.</p>"
                   "<p>Use the history panel on the left to re-visit an earlier page; or just "
                   "press %2% to go back one page.</p>"
                   "<p>Press %3% to end the dialogue without performing any actions.</p>",
                   {forward, back, close});
}

std::shared_ptr<ProbePage> make_opening_page() {
  const auto display = std::make_shared<DefaultOpeningDisplay>();
  return make_probe_confirm_page(display->option_id(), display);
}

} // namespace LVUserLogic
