/*
 * Checks the two displays that suggest what to do next, one for a single piece and one for a whole
 * word sum. Each builds its options from what it is given: inspecting comes first, and further
 * steps are added only where a base with a spelling allows them. The footer then follows from the
 * number of options. The tests compare ids, labels and texts, and finally check that a display
 * cannot be constructed without a usable context.
 */
#include "src/UserLogic/ProbeExploreDisplays.h"

#include "british_probe.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace lvtest_file::probe_explore_displays_test {

namespace {

using LVProbeTest::british_context;
using LVProbeTest::p;
using LVUserLogic::ExploreBaseDisplay;
using LVUserLogic::ExploreWordSumDisplay;
using LVUserLogicTest::error_of;

// The footer when inspecting is the only option; with nothing to select, it asks for Forward
// straight away.
const std::string one_option =
    p("Press <a href=\"lv://command/probe/forward\">Forward</a> to continue.");
const std::string several_options = p(
    "Select an option then press <a href=\"lv://command/probe/forward\">Forward</a> to continue.");

// The ids are collected in list order, so comparing them checks the sequence of the options as
// well as their presence.
std::vector<std::string> option_ids(LVUserLogic::ProbeChoiceDisplay& display_A) {
  std::vector<std::string> ids;
  for (const auto& option : *display_A.options())
    ids.push_back(option->option_id());
  return ids;
}

// Inspect first, as a base or as a whole word; then, for a base with a spelling, analyse it and
// search for its family.
TEST(ExploreBaseDisplay, OptionsFollowTheKindAndHowThePieceIsSeen) {
  // Seeing the piece as a word changes only the first id, from check_base to check_word. The kind
  // decides about the rest: act:B gets all three options, while act:U has the same spelling but is
  // not a base and gets one.
  struct Case {
    std::string piece;
    bool as_word;
    std::vector<std::string> ids;
  } cases[] = {
      {"act:B", false, {"check_base_act:B", "analyse_act", "view_family_act"}},
      {"act:B", true, {"check_word_act:B", "analyse_act", "view_family_act"}},
      {"re:P", false, {"check_base_re:P"}},
      {"ing:S", true, {"check_word_ing:S"}},
      {"o:C", false, {"check_base_o:C"}},
      {"e:T", false, {"check_base_e:T$"}},
      {"act:U", false, {"check_base_act:U"}},
  };
  for (const Case& c : cases) {
    ExploreBaseDisplay display({}, british_context(), LVCore::quick_piece(c.piece), c.as_word);
    EXPECT_EQ(option_ids(display), c.ids) << c.piece << " " << c.as_word;
    // One id calls for the short footer; the three ids of act:B call for the one that asks for a
    // selection.
    EXPECT_EQ(display.footer(), c.ids.size() == 1 ? one_option : several_options) << c.piece;
    EXPECT_FALSE(display.offers_show_all());
  }
  // A base without a spelling has nothing to analyse or search for, so only inspecting is left.
  ExploreBaseDisplay blank({}, british_context(), LVCore::Piece(LVCore::base_kind), false);
  EXPECT_EQ(blank.option_count(), 1u);

  ExploreBaseDisplay act({}, british_context(), LVCore::quick_piece("act:B"), false);
  std::vector<std::string> labels;
  for (const auto& option : *act.options())
    labels.push_back(option->label());
  // The labels come in the same order as the ids. The angle brackets around the spelling are
  // written as entities, so that a browser displays them and does not read them as a tag.
  EXPECT_EQ(labels, (std::vector<std::string>{
                        "inspect <b>&lt;act&gt;</b> as a base", "analyse <b>&lt;act&gt;</b>",
                        "search for a word family built from <b>&lt;act&gt;</b>"}));
}

TEST(ExploreBaseDisplay, SmallTexts) {
  ExploreBaseDisplay as_base({}, british_context(), LVCore::quick_piece("act:B"), false);
  ExploreBaseDisplay as_word({}, british_context(), LVCore::quick_piece("act:B"), true);
  // Both views of the piece share all the texts checked in this loop; only the intro, compared
  // after it, depends on whether the piece is seen as a word.
  for (ExploreBaseDisplay* display : {&as_base, &as_word}) {
    EXPECT_EQ(display->option_id(), "explore_act:B"); // one page for both
    EXPECT_EQ(display->title(), "Explore <b>&lt;act&gt;</b>");
    EXPECT_EQ(display->label(), "Explore <b>&lt;act&gt;</b>");
    EXPECT_EQ(display->option_phrase(), "explore <b>&lt;act&gt;</b> as a base or target word");
    EXPECT_EQ(display->write_body(),
              p(" You could look closer into it as it is, or see if you can find a word sum for "
                "it, or look for a related word family:"));
    EXPECT_EQ(display->after_options(), "");
  }
  // The text is compared character by character, so the two spaces after "word sum," are part of
  // what is expected.
  EXPECT_EQ(as_base.intro(), p("Here are some ideas to help you decide whether <b>&lt;act&gt;</b> "
                               "can be analysed as a word sum,  or whether you think it is a "
                               "base morpheme."));
  EXPECT_EQ(as_word.intro(), p("Here are some ideas to help you decide whether <b>&lt;act&gt;</b> "
                               "is a valid word and if it can be analysed as a word sum."));
}

// Inspect the structure; explore each base with a spelling, in term order; search the family of
// a result that is a base with a spelling.
TEST(ExploreWordSumDisplay, OptionsFollowTheBasesAndTheResult) {
  // In the first row re:P and ion:S are not bases, so only act gets an explore option; the result
  // reaction:B adds the family search, which makes three ids. A base that occurs twice is offered
  // twice, as act + act shows. A result that is not a base, react:U, brings no family search.
  struct Case {
    std::string word_sum;
    std::vector<std::string> ids;
  } cases[] = {
      {"re:P + act:B + ion:S -> reaction:B",
       {"check_re:P1 + act:B1$ + ion:S1$ -> reaction:B$", "explore_act:B1$",
        "view_family_reaction"}},
      {"black:B + bird:B -> blackbird:B",
       {"check_black:B1$ + bird:B1$ -> blackbird:B$", "explore_black:B1$", "explore_bird:B1$",
        "view_family_blackbird"}},
      {"act:B + act:B -> actact:B",
       {"check_act:B1$ + act:B1$ -> actact:B$", "explore_act:B1$", "explore_act:B1$",
        "view_family_actact"}},
      {"re:P + act:B -> react:U", {"check_re:P1 + act:B1$ -> react:U", "explore_act:B1$"}},
  };
  for (const Case& c : cases) {
    ExploreWordSumDisplay display({}, british_context(), LVCore::quick_word_sum(c.word_sum));
    EXPECT_EQ(option_ids(display), c.ids) << c.word_sum;
    // Every row has at least two options, the inspection and one base to explore, so the footer is
    // the same for all.
    EXPECT_EQ(display.footer(), several_options);
  }
  // Two empty terms and a result that is a base without a spelling: neither the bases nor the
  // result can add an option, so one remains and the footer changes with it.
  const LVCore::WordSum blank({LVCore::WordSumTerm(), LVCore::WordSumTerm()},
                              LVCore::make_lexical_piece(LVCore::Piece(LVCore::base_kind)));
  ExploreWordSumDisplay display({}, british_context(), blank);
  EXPECT_EQ(display.option_count(), 1u);
  EXPECT_EQ(display.footer(), one_option);
}

TEST(ExploreWordSumDisplay, SmallTexts) {
  const auto word_sum = LVCore::quick_word_sum("re:P + act:B -> react:B");
  // The markup of the word sum comes from the function under src, so the checks below cover how
  // the title and the phrase are put together around it, not the markup itself.
  const std::string html = LVUserLogic::word_sum_html(word_sum);
  ExploreWordSumDisplay display({}, british_context(), word_sum);
  EXPECT_EQ(display.option_id(), "explore_re:P1 + act:B1$ -> react:B1$");
  EXPECT_EQ(display.title(), "Explore " + html);
  EXPECT_EQ(display.label(), "Explore Word Sum");
  // The phrase adds a line on how likely the word sum is below its markup; the title and the label
  // leave that out.
  EXPECT_EQ(display.option_phrase(),
            "explore the word sum:" + p(html) + "<br><i>very likely</i></br>");
  EXPECT_EQ(display.intro(), p("Here are some ideas for exploring your word sum."));
  EXPECT_EQ(display.write_body(),
            p("You could look closer into it as it is, or see if you can analyse it into smaller "
              "parts, or look for a related word family:"));
  EXPECT_EQ(display.after_options(), "");
  EXPECT_FALSE(display.offers_show_all());
}

TEST(ExploreDisplays, NeedAContext) {
  const std::string unit = "src/UserLogic/ProbeExploreDisplays: ";
  // Constructing the display is enough to raise the error; no method has to be called first.
  EXPECT_EQ(error_of([] { ExploreBaseDisplay({}, nullptr, LVCore::quick_piece("act:B"), false); }),
            unit + "probe_context_M is null!");
  EXPECT_EQ(error_of([] { ExploreWordSumDisplay({}, nullptr, LVCore::WordSum()); }),
            unit + "probe_context_M is null!");
  // This context exists but all its entries are null. The word sum display reads from it while
  // being constructed, so the message comes from the context's getter and not from the display's
  // own check.
  const auto no_analyser = LVUserLogic::make_probe_context(nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(error_of([&] { ExploreWordSumDisplay({}, no_analyser, LVCore::WordSum()); }),
            "src/UserLogic/ProbeContext: result is null!");
}

} // namespace

} // namespace lvtest_file::probe_explore_displays_test
