/*
 * Composes the HTML texts of the probe's displays and picks the instruction that fits what the
 * user can do next. The free functions wrap and fill text; the display classes build on them. A
 * choice display makes its options when first asked and keeps them until a reset, which a change
 * of the show-all state triggers. A confirm display words its instruction after its single action.
 */
#include "src/UserLogic/ProbeDisplay.h"

#include "kiv/markup.h"
#include "src/Core/Analyser.h"
#include "src/UserLogic/ProbeLink.h"
#include "src/UserLogic/WriteMarkup/WriteMarkup.h"

#include <boost/format.hpp>

#include <utility>

namespace LVUserLogic {

namespace {

std::string forward_link() {
  return make_link("forward", "Forward");
}

std::string continue_instruction() {
  return fill_text("Press %1% to continue.", {forward_link()});
}

} // namespace

// The values must match the placeholders in number, as boost::format by default throws for too
// many as well as too few. They go in unescaped, so they may be HTML, and a percent sign inside a
// value is not read as a placeholder.
std::string fill_text(const std::string& format_A, std::initializer_list<std::string> values_A) {
  boost::format text(format_A);
  for (const std::string& value : values_A)
    text % value;
  return text.str();
}

std::string paragraph(const std::string& html_A) {
  return kiv::markup("p", kiv::markup(), html_A).str();
}

void append_paragraph(kiv::markup& body_A, const std::string& html_A) {
  body_A.append_element("p", kiv::markup(), html_A);
}

std::string italic(const std::string& html_A) {
  return kiv::markup("i", kiv::markup(), html_A).str();
}

std::string piece_html(const LVCore::Piece& piece_A) {
  return markup_string(piece_markup, piece_A);
}

std::string word_sum_html(const LVCore::WordSum& word_sum_A) {
  return markup_string(word_sum_markup, word_sum_A);
}

namespace {

// The name of the likelihood level in italics, on the line below what stands before it.
std::string likelihood_line(int level_A) {
  return kiv::markup("br", kiv::markup(), italic(LVCore::likelihood_name(level_A))).str();
}

} // namespace

std::string rated_word_sum_html(const LVCore::WordSum& word_sum_A, int level_A) {
  return paragraph(word_sum_html(word_sum_A)) + likelihood_line(level_A);
}

std::string rating_paragraph(const LVCore::WordSum& word_sum_A, int level_A) {
  // Unlike in rated_word_sum_html, the likelihood line stands inside the paragraph, not after it.
  return paragraph(word_sum_html(word_sum_A) + likelihood_line(level_A));
}

std::string ProbeDisplay::write_navigation() {
  return fill_text("Leave or %1% the Ideas Probe to continue; or move %2% to try other ideas.",
                   {make_link("close", "Close"), make_link("backward", "Back")});
}

std::string ProbeDisplay::write_instruction() {
  return continue_instruction();
}

void ProbeDisplay::reset() {}

// A display without the choice ignores the call and so stays in no_choice. Reset runs only on a
// real change: switching on what is already on keeps the content made so far.
void ProbeDisplay::set_show_all(bool on_A) {
  if (show_all_state_M == no_choice)
    return;
  const ShowAllState before = show_all_state_M;
  show_all_state_M = on_A ? choice_on : choice_off;
  if (show_all_state_M != before)
    reset();
}

// Counting makes the options if there are none yet, so writing the instruction can run
// make_options. A single option needs no selecting, hence the shorter text.
std::string ProbeChoiceDisplay::write_instruction() {
  switch (option_count()) {
  case 0: return write_navigation();
  case 1: return continue_instruction();
  default: return fill_text("Select an option then press %1% to continue.", {forward_link()});
  }
}

void ProbeChoiceDisplay::reset() {
  options_M.reset();
}

// make_options is expected to hand its list to set_options. The result stays kept, even an empty
// one, so the work is not repeated until a reset. The shared pointer keeps the list alive for a
// caller that still holds it after that.
std::shared_ptr<const ProbeActionList> ProbeChoiceDisplay::options() {
  if (!options_M)
    make_options();
  // A display that broke its promise to store a list offers nothing rather than a null list.
  if (!options_M)
    options_M = std::make_shared<const ProbeActionList>();
  return options_M;
}

std::size_t ProbeChoiceDisplay::option_count() {
  return options()->size();
}

void ProbeChoiceDisplay::set_options(const std::shared_ptr<const ProbeActionList>& options_A) {
  // A null list counts as not made, so the next call of options() runs make_options again.
  options_M = options_A;
}

std::string ProbeConfirmDisplay::write_instruction() {
  // Only an empty pointer leads to the navigation text; a null action object still gives its
  // label. The label completes the sentence, so it has to read as a verb phrase: "go on" yields
  // "Press Forward to go on."
  const std::shared_ptr<ProbeAction> forward = action();
  if (!forward)
    return write_navigation();
  return fill_text("Press %1% to %2%.", {forward_link(), forward->label()});
}

std::shared_ptr<ProbeAction> ProbeConfirmNullDisplay::action() {
  // Made once and kept, so that repeated calls yield the same action object.
  if (!null_action_M)
    null_action_M = make_null_action("-no action-");
  return null_action_M;
}

// An empty action is accepted and kept; the instruction then falls back to the navigation text.
ProbeConfirmActionDisplay::ProbeConfirmActionDisplay(std::shared_ptr<ProbeAction> action_A)
    : action_M(std::move(action_A)) {}

std::shared_ptr<ProbeAction> ProbeConfirmActionDisplay::action() {
  return action_M;
}

} // namespace LVUserLogic
