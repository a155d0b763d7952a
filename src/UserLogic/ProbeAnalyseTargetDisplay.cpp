/*
 * Gathers the analyser's word sums for a target word, rates them, sorts them best first and turns
 * them into options that each open an exploring page. The constructor builds the options once with
 * the weaker ones left out, to learn whether the show-all choice is needed; make_options builds
 * them again by the current choice. The footer and the body go by the number of options, so the
 * options must be built before either is written.
 */
#include "src/UserLogic/ProbeAnalyseTargetDisplay.h"

#include "kiv/markup.h"
#include "src/Core/Analyser.h"
#include "src/Core/RateWordSum.h"
#include "src/UserLogic/ProbePageAction.h"

#include <algorithm>
#include <set>
#include <vector>

namespace LVUserLogic {

namespace {

constexpr const char* probe_analyse_target_display_unit = "src/UserLogic/ProbeAnalyseTargetDisplay";

// The level at which an analysis counts as possible.
constexpr int possible_level = 3;

// Text and level are worked out once here, because the sort compares them many times and the text
// also serves to spot repeats.
struct RatedAnalysis {
  LVCore::WordSum word_sum;
  std::string text;
  int level;
};

// The null last argument asks for the level alone, without a diagnosis.
void add_rated(std::vector<RatedAnalysis>& rated_A, const LVCore::WordSumRange& analyses_A,
               const std::shared_ptr<const LVCore::LanguageStore>& store_A) {
  for (const LVCore::WordSum& analysis : analyses_A)
    rated_A.push_back(
        {analysis, analysis.text(), LVCore::rate_word_sum(analysis, store_A, nullptr)});
}

} // namespace

// analyser_M is taken from probe_context_M, so the class must keep declaring the context before
// the analyser.
AnalyseTargetDisplay::AnalyseTargetDisplay(const std::weak_ptr<ProbeDialog>& probe_dialog_A,
                                           const ProbeContext& probe_context_A,
                                           const LVCore::Piece& target_A)
    : probe_dialog_M(probe_dialog_A),
      probe_context_M(checked_probe_context(probe_context_A, probe_analyse_target_display_unit)),
      target_M(target_A),
      analyser_M(checked_probe_analyser(probe_context_M, probe_analyse_target_display_unit)) {
  if (make_analysis_actions(false))
    set_show_all_choice(false);
}

std::string AnalyseTargetDisplay::target_html() const {
  return target_M.lemma_form().empty() ? "a word" : piece_html(target_M);
}

std::string AnalyseTargetDisplay::option_id() {
  return target_M.lemma_form().empty() ? "analyse_word" : "analyse_" + target_M.lemma_form();
}

std::string AnalyseTargetDisplay::title() {
  return label();
}

std::string AnalyseTargetDisplay::label() {
  return fill_text("Analyse %1%", {target_html()});
}

std::string AnalyseTargetDisplay::option_phrase() {
  return fill_text("analyse %1%", {target_html()});
}

std::string AnalyseTargetDisplay::intro() {
  return paragraph(
      fill_text("Quillo has tried to find word sums to analyse the word %1% into smaller parts.",
                {target_html()}));
}

std::string AnalyseTargetDisplay::footer() {
  return paragraph(option_count() == 0 ? write_navigation() : write_instruction());
}

// With no options, the explanation depends on the size of the target: one syllable suggests a
// base, up to three vowel groups suggests a missed bound base, and four or more is put down to
// complexity.
std::string AnalyseTargetDisplay::write_body() {
  kiv::markup body;
  if (option_count() != 0) {
    append_paragraph(body, "Choose your next step:");
  } else if (target_M.is_single_syllable()) {
    append_paragraph(body, "No analysis found.");
    append_paragraph(body,
                     fill_text("The target %1% is probably a base morpheme.", {target_html()}));
  } else if (LVCore::count_vowel_groups(target_M.lemma_form(), target_M.role().final_e_marker()) <=
             3) {
    append_paragraph(body,
                     "No analysis found, but Quillo can often miss analyses with bound bases.");
    append_paragraph(body,
                     fill_text("Try to decide if target %1% is a base morpheme.", {target_html()}));
  } else {
    append_paragraph(body, "No analysis found, but Quillo can fail with very complex words and "
                           "word-parts.");
  }
  return body.str();
}

std::string AnalyseTargetDisplay::after_options() {
  return {};
}

void AnalyseTargetDisplay::make_options() {
  make_analysis_actions(shows_all());
}

// The options are replaced on each call, with an empty list when the target has no spelling. The
// answer tells whether weaker analyses exist behind the cut, even when show_all_A has just let
// them in.
bool AnalyseTargetDisplay::make_analysis_actions(bool show_all_A) {
  auto options = std::make_shared<ProbeActionList>();
  if (target_M.lemma_form().empty()) {
    set_options(options);
    return false;
  }
  const std::string& spelling = target_M.lemma_form();
  const std::shared_ptr<const LVCore::LanguageStore> store = analyser_M->language_store();
  std::vector<RatedAnalysis> rated;
  add_rated(rated, analyser_M->joined_analyses(spelling), store);
  add_rated(rated, analyser_M->direct_analyses(spelling), store);
  // Higher levels come first and the text settles ties: (5, "b"), (3, "a"), (5, "a") become (5,
  // "a"), (5, "b"), (3, "a"). Entries equal in both keep joined before direct.
  std::stable_sort(rated.begin(), rated.end(), [](const RatedAnalysis& a, const RatedAnalysis& b) {
    if (a.level != b.level)
      return a.level > b.level;
    return a.text < b.text;
  });

  auto cut = rated.end();
  bool held_back = false;
  // The cut applies only when the best analysis reaches 3. Levels 5, 3, 2, 1 are cut before the 2
  // and the answer is true; levels 2, 1 are all offered and the answer is false, so the user is
  // not left with an empty page. The search for the cut relies on the sort above.
  if (!rated.empty() && rated.front().level >= possible_level) {
    cut = std::find_if(rated.begin(), rated.end(),
                       [](const RatedAnalysis& r) { return r.level < possible_level; });
    held_back = cut != rated.end();
  }
  if (show_all_A)
    cut = rated.end();

  // An analysis found both joined and direct would give two radio items of one option id, of
  // which only the first could ever be chosen: it is offered once.
  std::set<std::string> offered;
  for (auto analysis = rated.begin(); analysis != cut; ++analysis)
    if (offered.insert(analysis->text).second)
      options->push_back(
          make_explore_word_sum_action(probe_dialog_M, probe_context_M, analysis->word_sum));
  set_options(options);
  return held_back;
}

} // namespace LVUserLogic
