/*
 * Builds the two choice pages that explore a single piece or a whole word sum, with options that
 * lead on to further pages. The constructors copy the subject and check the context, while
 * make_options turns the subject into a new list of page actions and hands it to the base class. A
 * word sum offers its spelled base terms as explore options, so the user can go from the sum to a
 * term and on to that term's own options. Making such an option builds the ExploreBaseDisplay at
 * once but not its option list, so the walk unfolds page by page.
 */
#include "src/UserLogic/ProbeExploreDisplays.h"

#include "kiv/markup.h"
#include "src/Core/LanguageStore.h"
#include "src/Core/RateWordSum.h"
#include "src/Core/WordSumTerm.h"
#include "src/UserLogic/ProbePageAction.h"

namespace LVUserLogic {

namespace {

constexpr const char* probe_explore_displays_unit = "src/UserLogic/ProbeExploreDisplays";

// Both tests count: a piece of another kind is turned away even when it has a spelling, and so is
// a base whose lemma form is empty.
bool is_nonblank_base(const LVCore::Piece& piece_A) {
  return piece_A.kind() == LVCore::base_kind && !piece_A.lemma_form().empty();
}

} // namespace

ExploreBaseDisplay::ExploreBaseDisplay(const std::weak_ptr<ProbeDialog>& probe_dialog_A,
                                       const ProbeContext& probe_context_A,
                                       const LVCore::Piece& element_A, bool as_word_A)
    : probe_dialog_M(probe_dialog_A),
      probe_context_M(checked_probe_context(probe_context_A, probe_explore_displays_unit)),
      element_M(element_A), as_word_M(as_word_A) {}

// Because the flag is not in the key, the form opened first supplies the page. While the dialog
// keeps that page, an action for the other form finds it and shows the first form's wording and
// options.
std::string ExploreBaseDisplay::option_id() {
  return "explore_" + LVCore::quick_piece_text(element_M);
}

std::string ExploreBaseDisplay::title() {
  return fill_text("Explore %1%", {piece_html(element_M)});
}

std::string ExploreBaseDisplay::label() {
  return title();
}

std::string ExploreBaseDisplay::option_phrase() {
  return fill_text("explore %1% as a base or target word", {piece_html(element_M)});
}

std::string ExploreBaseDisplay::intro() {
  return paragraph(fill_text(
      as_word_M ? "Here are some ideas to help you decide whether %1% is a valid word and if it "
                  "can be analysed as a word sum."
                : "Here are some ideas to help you decide whether %1% can be analysed as a word "
                  "sum,  or whether you think it is a base morpheme.",
      {piece_html(element_M)}));
}

// The wording follows the option count: a blank base has one option and reads "Press Forward to
// continue.", a spelled base has three and is asked to select first.
std::string ExploreBaseDisplay::footer() {
  return paragraph(write_instruction());
}

std::string ExploreBaseDisplay::write_body() {
  return paragraph(" You could look closer into it as it is, or see if you can find a word sum for "
                   "it, or look for a related word family:");
}

std::string ExploreBaseDisplay::after_options() {
  return {};
}

void ExploreBaseDisplay::make_options() {
  auto options = std::make_shared<ProbeActionList>();
  // Added for every piece, so the list is never empty and Forward has something to run.
  options->push_back(as_word_M
                         ? make_check_word_action(probe_dialog_M, probe_context_M, element_M)
                         : make_check_base_action(probe_dialog_M, probe_context_M, element_M));
  if (is_nonblank_base(element_M)) {
    options->push_back(make_analyse_target_action(probe_dialog_M, probe_context_M, element_M));
    options->push_back(make_view_family_action(probe_dialog_M, probe_context_M, element_M));
  }
  set_options(options);
}

// Members are initialised in the order of their declaration, so reference_M must stay declared
// after probe_context_M: it reads the store from the context already checked.
ExploreWordSumDisplay::ExploreWordSumDisplay(const std::weak_ptr<ProbeDialog>& probe_dialog_A,
                                             const ProbeContext& probe_context_A,
                                             const LVCore::WordSum& word_sum_A)
    : probe_dialog_M(probe_dialog_A),
      probe_context_M(checked_probe_context(probe_context_A, probe_explore_displays_unit)),
      word_sum_M(word_sum_A), reference_M(probe_language_store(probe_context_M)) {}

std::string ExploreWordSumDisplay::option_id() {
  return "explore_" + word_sum_M.text();
}

std::string ExploreWordSumDisplay::title() {
  return fill_text("Explore %1%", {word_sum_html(word_sum_M)});
}

std::string ExploreWordSumDisplay::label() {
  return "Explore Word Sum";
}

std::string ExploreWordSumDisplay::option_phrase() {
  const int level = LVCore::rate_word_sum(word_sum_M, reference_M, nullptr);
  // No space follows the colon because the rated sum brings its own paragraph.
  return "explore the word sum:" + rated_word_sum_html(word_sum_M, level);
}

std::string ExploreWordSumDisplay::intro() {
  return paragraph("Here are some ideas for exploring your word sum.");
}

std::string ExploreWordSumDisplay::footer() {
  return paragraph(write_instruction());
}

std::string ExploreWordSumDisplay::write_body() {
  return paragraph("You could look closer into it as it is, or see if you can analyse it into "
                   "smaller parts, or look for a related word family:");
}

std::string ExploreWordSumDisplay::after_options() {
  return {};
}

void ExploreWordSumDisplay::make_options() {
  auto options = std::make_shared<ProbeActionList>();
  options->push_back(make_check_word_sum_action(probe_dialog_M, probe_context_M, word_sum_M));
  // A sum with two spelled bases and one other term gets the check option, then two explore
  // options; repeated bases are not merged here.
  for (const LVCore::WordSumTerm& term : word_sum_M.expression())
    if (is_nonblank_base(term.piece()))
      options->push_back(make_explore_base_action(probe_dialog_M, probe_context_M, term.piece()));
  if (const LVCore::Piece result = word_sum_M.result()->piece(); is_nonblank_base(result))
    options->push_back(make_view_family_action(probe_dialog_M, probe_context_M, result));
  set_options(options);
}

} // namespace LVUserLogic
