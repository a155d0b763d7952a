/*
 * Exercises the page that suggests word sums for a target word. Each test builds a display from a
 * probe context and a target piece, reads its option ids and texts, and compares them with exact
 * strings, so any change of wording or markup shows here. The British context supplies the
 * analyses and their ratings in most tests; the duplicate test builds its own small pool instead.
 * Ratings decide which options appear at first and in what order, and the show-all flag is the one
 * piece of state that tests change on a display.
 */
#include "src/UserLogic/ProbeAnalyseTargetDisplay.h"

#include "src/Core/LanguageStore.h"
#include "src/Core/LexicalStore.h"
#include "src/Core/PatternStore.h"

#include "british_probe.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace lvtest_file::probe_analyse_target_test {

namespace {

using LVProbeTest::british_context;
using LVProbeTest::p;
using LVUserLogic::AnalyseTargetDisplay;
using LVUserLogicTest::error_of;

// Keeps the display's own order, so comparing the result with a list checks the ranking as well as
// the choice of options. It asks for the options afresh, so a call after set_show_all sees the new
// state.
std::vector<std::string> option_ids(AnalyseTargetDisplay& display_A) {
  std::vector<std::string> ids;
  for (const auto& option : *display_A.options())
    ids.push_back(option->option_id());
  return ids;
}

// reaction: two analyses rated 5, one 3, one 1. The weakest waits behind the show-all choice.
TEST(AnalyseTargetDisplay, OffersThePossibleAnalysesFirstAndTheRestWithShowAll) {
  // Within one rating the expected ids stand in text order: both of the first two are rated 5, and
  // "re:" precedes "rea" because a colon sorts before a letter.
  AnalyseTargetDisplay display({}, british_context(), LVCore::quick_piece("reaction:B"));
  const std::vector<std::string> possible = {
      "explore_re:P + action:B$ -> reaction:B$",     // 5
      "explore_react:B1$ + ion:S -> reaction:B$",    // 5
      "explore_react:B1$ + ion:B1$ -> reaction:B$"}; // 3, direct
  EXPECT_TRUE(display.offers_show_all());
  EXPECT_FALSE(display.shows_all());
  EXPECT_EQ(option_ids(display), possible);

  // The flag must work both ways: the fourth id, rated 1, joins at the end and goes again when the
  // flag is cleared.
  display.set_show_all(true);
  std::vector<std::string> all = possible;
  all.push_back("explore_react:B1$ + i:C + on:S -> reaction:B$"); // 1
  EXPECT_EQ(option_ids(display), all);
  display.set_show_all(false);
  EXPECT_EQ(option_ids(display), possible);

  // The first option is rated 5, which the label words as "very likely". The word sum's markup
  // between the two ends is left open.
  const auto first = *display.options()->begin();
  EXPECT_TRUE(first->label().starts_with("explore the word sum:<p>"));
  EXPECT_TRUE(first->label().ends_with("<br><i>very likely</i></br>"));
  EXPECT_EQ(display.write_body(), p("Choose your next step:"));
  EXPECT_EQ(display.footer(),
            p("Select an option then press <a href=\"lv://command/probe/forward\">Forward</a> to "
              "continue."));
}

// Without an analysis at least "possible" nothing is held back, and all are offered best first.
TEST(AnalyseTargetDisplay, OffersEveryAnalysisWhenNoneOrAllArePossible) {
  struct Case {
    std::string target;
    std::size_t options;
  } cases[] = {{"tomato:B", 6}, {"unhappiness:B", 2}, {"walked:B", 1}};
  for (const Case& c : cases) {
    AnalyseTargetDisplay display({}, british_context(), LVCore::quick_piece(c.target));
    EXPECT_FALSE(display.offers_show_all()) << c.target;
    EXPECT_EQ(display.option_count(), c.options) << c.target;
  }
  // The front id holds its place by rating, not by text, so the sort check starts one past it.
  AnalyseTargetDisplay tomato({}, british_context(), LVCore::quick_piece("tomato:B"));
  const std::vector<std::string> ids = option_ids(tomato);
  EXPECT_EQ(ids.front(), "explore_tome:B1E + ato:S -> tomato:B$"); // the one rated 2
  EXPECT_TRUE(std::is_sorted(ids.begin() + 1, ids.end()));         // the rest rated 1, by text

  // With a single option there is nothing to select, so the footer drops the "Select an option"
  // wording used for reaction.
  AnalyseTargetDisplay walked({}, british_context(), LVCore::quick_piece("walked:B"));
  EXPECT_EQ(walked.footer(),
            p("Press <a href=\"lv://command/probe/forward\">Forward</a> to continue."));
}

// Without analyses the body says why, by the target's syllables and vowel groups.
TEST(AnalyseTargetDisplay, ExplainsWhyNothingWasFound) {
  // The argument is put in as finished HTML, so callers pass the target already escaped and in
  // bold.
  const auto bound = [](const std::string& t) {
    return p("No analysis found, but Quillo can often miss analyses with bound bases.") +
           p("Try to decide if target " + t + " is a base morpheme.");
  };
  const std::string complex =
      p("No analysis found, but Quillo can fail with very complex words and word-parts.");
  struct Case {
    std::string target;
    std::string body;
  } cases[] = {
      {"act:B", p("No analysis found.") + p("The target <b>&lt;act&gt;</b> is probably a base "
                                            "morpheme.")},
      {"strength:B", bound("<b>&lt;strength&gt;</b>")},
      // Four vowel groups, or three when the final e is silent.
      {"ukulele:B$", complex},
      {"ukulele:BE", bound("<b>&lt;ukulele&gt;</b>")},
  };
  for (const Case& c : cases) {
    AnalyseTargetDisplay display({}, british_context(), LVCore::quick_piece(c.target));
    EXPECT_EQ(display.option_count(), 0u) << c.target;
    EXPECT_FALSE(display.offers_show_all()) << c.target;
    EXPECT_EQ(display.write_body(), c.body) << c.target;
    // An empty option list leaves only the navigation text in the footer, with no instruction
    // before it.
    EXPECT_EQ(display.footer(), p(display.write_navigation())) << c.target;
  }
}

TEST(AnalyseTargetDisplay, SmallTexts) {
  AnalyseTargetDisplay display({}, british_context(), LVCore::quick_piece("reaction:B"));
  // The id takes the bare spelling: reaction:B gives "analyse_reaction", without the kind.
  EXPECT_EQ(display.option_id(), "analyse_reaction");
  EXPECT_EQ(display.label(), "Analyse <b>&lt;reaction&gt;</b>");
  EXPECT_EQ(display.title(), "Analyse <b>&lt;reaction&gt;</b>");
  EXPECT_EQ(display.option_phrase(), "analyse <b>&lt;reaction&gt;</b>");
  EXPECT_EQ(display.intro(), p("Quillo has tried to find word sums to analyse the word "
                               "<b>&lt;reaction&gt;</b> into smaller parts."));
  EXPECT_EQ(display.after_options(), "");

  // A blank base piece is accepted: the texts fall back to "a word" and no options are found.
  AnalyseTargetDisplay blank({}, british_context(), LVCore::Piece(LVCore::base_kind));
  EXPECT_EQ(blank.option_id(), "analyse_word");
  EXPECT_EQ(blank.label(), "Analyse a word");
  EXPECT_EQ(blank.option_phrase(), "analyse a word");
  EXPECT_EQ(blank.option_count(), 0u);
}

// Two entries of one spelling in the pool make the analyser find each analysis twice: the page
// offers each once, so no two radio items carry one id.
TEST(AnalyseTargetDisplay, OffersEachOptionIdOnce) {
  auto pool = std::make_shared<LVCore::PieceList>();
  for (const char* word : {"cat:B", "s:B", "cats:B", "cats:B#"})
    LVCore::insert_in_pool_order(*pool, LVCore::quick_piece(word));
  const auto analyser = std::make_shared<LVCore::Analyser>(
      std::make_shared<LVCore::LanguageStore>(std::make_shared<LVCore::PatternStore_En_BR>(),
                                              std::make_shared<LVCore::LexicalStore>(pool)));
  // Guards the premise. Only three distinct ids are expected below, so unless the analyser returns
  // more than three analyses there are no duplicates to remove and the test would prove nothing.
  ASSERT_GT(analyser->joined_analyses("cats").size() + analyser->direct_analyses("cats").size(),
            3u);
  AnalyseTargetDisplay display({},
                               LVUserLogic::make_probe_context(analyser, nullptr, nullptr, nullptr),
                               LVCore::quick_piece("cats:B"));
  // Without this, low-rated analyses could be held back and the count of three would not cover
  // them all.
  display.set_show_all(true);
  std::vector<std::string> ids = option_ids(display);
  EXPECT_EQ(ids.size(), 3u);
  // Options come ranked rather than alphabetical, so sorting is needed to bring equal ids side by
  // side for adjacent_find.
  std::sort(ids.begin(), ids.end());
  EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end());
}

TEST(AnalyseTargetDisplay, NeedsAContextWithAnAnalyser) {
  const LVCore::Piece act = LVCore::quick_piece("act:B");
  // The lambda only constructs the display, so the error must come from the constructor and not
  // from a later read.
  EXPECT_EQ(error_of([&] { AnalyseTargetDisplay({}, nullptr, act); }),
            "src/UserLogic/ProbeAnalyseTargetDisplay: probe_context_M is null!");
  const auto no_analyser = LVUserLogic::make_probe_context(nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(error_of([&] { AnalyseTargetDisplay({}, no_analyser, act); }),
            "src/UserLogic/ProbeContext: result is null!");
}

} // namespace

} // namespace lvtest_file::probe_analyse_target_test
