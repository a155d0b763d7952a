/*
 * Tests the opening page of the probe: which words, bases and word sums it offers for a given
 * investigation, and what it falls back on when there are none. A display is built from a probe
 * context, a pool of example words and a random source, and is judged by the labels of its options
 * in order. The random source has a fixed seed, so drawn words repeat from run to run. The
 * remaining tests cover the case with nothing to offer, the fixed texts, the page made around the
 * display, and the checks for missing inputs.
 */
#include "src/UserLogic/ProbeSignpostDisplay.h"

#include "src/Core/LanguageStore.h"
#include "src/Core/LexicalStore.h"
#include "src/Core/PatternStore.h"
#include "src/Session/SessionState.h"
#include "src/UserLogic/ProbeChoicePage.h"

#include "british_probe.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace lvtest_file::probe_signpost_test {

namespace {

using LVProbeTest::british_context;
using LVProbeTest::p;
using LVUserLogic::SignpostDisplay;
using LVUserLogicTest::error_of;

// Each call makes a new generator at the same starting state, so two displays built with it draw
// alike. To see one generator move on, a test must keep the pointer.
std::shared_ptr<LVUserLogic::ProbeRandom> seeded() {
  return std::make_shared<LVUserLogic::ProbeRandom>(20240601);
}

// Keeps the order of the options, so comparing the result also checks the order in which they are
// offered.
std::vector<std::string> labels(SignpostDisplay& display_A) {
  std::vector<std::string> texts;
  for (const auto& option : *display_A.options())
    texts.push_back(option->label());
  return texts;
}

SignpostDisplay signpost(const LVUserLogic::ProbeContext& context_A) {
  return SignpostDisplay({}, LVProbeTest::british_example_pool(), context_A, seeded());
}

// What the signpost offers, by the specimen word, the active word sum and its target.
TEST(SignpostDisplay, OffersTheInvestigationsWordsBasesAndWordSum) {
  const std::string react_sum =
      "explore the word sum:<p>&nbsp;re&nbsp;&nbsp;<font size=\"+1\" color=\"blue\">+</font>"
      "&nbsp;&nbsp;<b>act</b>&nbsp;&nbsp;<font size=\"+1\" color=\"blue\">--></font>&nbsp;"
      "&nbsp;<b>react</b>&nbsp;</p><br><i>very likely</i></br>";
  const std::string act = "explore <b>&lt;act&gt;</b> as a base or target word";
  // The target gets its own line only if it differs from the specimen: react and react share one,
  // React and react do not, because case counts. Each base of the sum is offered, so black and
  // bird both appear, but hope:U is no base and gives none. The word sum itself is expected only
  // in the cases with re:P + act:B. In the labels hoping:U stands without the bold tags that the
  // :B words have.
  struct Case {
    std::string name, word_sum, specimen;
    std::vector<std::string> labels;
  } cases[] = {
      {"same specimen and target",
       "re:P + act:B -> react:B",
       "react:B",
       {"explore specimen word <b>&lt;react&gt;</b>", act, react_sum}},
      {"target differs in case",
       "re:P + act:B -> react:B",
       "React:B",
       {"explore specimen word <b>&lt;React&gt;</b>",
        "explore active word sum target <b>&lt;react&gt;</b>", act, react_sum}},
      {"blank specimen, invalid sum",
       "ing:S + act:B -> acting:B",
       ":B",
       {"explore active word sum target <b>&lt;acting&gt;</b>", act}},
      {"specimen alone, invalid sum",
       "ing:S + hope:U -> hoping:U",
       "hope:B",
       {"explore specimen word <b>&lt;hope&gt;</b>",
        "explore active word sum target &lt;hoping&gt;"}},
      {"two bases, invalid sum",
       "ing:S + black:B + bird:B -> blackbird:B",
       "blackbird:B",
       {"explore specimen word <b>&lt;blackbird&gt;</b>",
        "explore <b>&lt;black&gt;</b> as a base or target word",
        "explore <b>&lt;bird&gt;</b> as a base or target word"}},
  };
  for (const Case& c : cases) {
    // The specimen ":B" means a blank word and is built directly as a base piece without text.
    const auto specimen = c.specimen == ":B"
                              ? LVCore::make_lexical_piece(LVCore::Piece(LVCore::base_kind))
                              : LVCore::quick_lexical_piece(c.specimen);
    // The pivot is act:B in all cases, yet act is offered only where the word sum contains it as a
    // base.
    SignpostDisplay display = signpost(LVUserLogic::make_probe_context(
        LVProbeTest::british_analyser(), specimen, LVCore::quick_lexical_piece("act:B"),
        std::make_shared<LVCore::WordSum>(LVCore::quick_word_sum(c.word_sum))));
    EXPECT_EQ(labels(display), c.labels) << c.name;
  }
}

// A new session: nothing of the investigation to offer, so an example word and a pool word.
TEST(SignpostDisplay, OffersAnExampleAndAPoolWordWhenNothingElseCanBe) {
  const auto context = LVUserLogic::make_probe_context(
      LVProbeTest::british_analyser(), LVSession::make_default_anchor_word(),
      LVSession::make_default_pivot_element(),
      std::make_shared<LVCore::WordSum>(
          LVSession::make_default_word_sum(LVSession::make_default_pivot_element())));
  SignpostDisplay display = signpost(context);
  const auto options = display.options();
  // Must stop the test on failure, because the lines below dereference the first and the second
  // option.
  ASSERT_EQ(options->size(), 2u);
  const std::string example = (*options->begin())->label();
  const std::string random = (*std::next(options->begin()))->label();
  // Only the start of the label is compared, as the word after it is drawn and not fixed by the
  // test.
  EXPECT_TRUE(example.starts_with("explore the safe example word <b>&lt;")) << example;
  EXPECT_TRUE(random.starts_with("explore the dangerously random word <b>&lt;")) << random;
  // Cuts the drawn word out of the label to build the expected id. Adding 4 steps over "&lt;", and
  // the length is the distance between the two marks less those 4. In "&lt;act&gt;" the marks are
  // at 0 and 7, so 3 characters from position 4 give act and the id "explore_act:B".
  EXPECT_EQ((*options->begin())->option_id(),
            "explore_" +
                example.substr(example.find("&lt;") + 4,
                               example.find("&gt;") - example.find("&lt;") - 4) +
                ":B");
  // The pointers are compared: a second call must return the list already drawn, or the page's
  // words could change while it is being read.
  EXPECT_EQ(display.options(), options); // drawn once for the page's life

  // The same seed draws the same words; one generator draws on.
  SignpostDisplay again = signpost(context);
  EXPECT_EQ(labels(again), labels(display));
  // Both picks share this generator, and the first must advance it. If pick_random worked on a
  // copy, the two draws would be the same.
  const auto random_source = seeded();
  std::vector<std::string> draws;
  for (int draw = 0; draw < 2; ++draw)
    draws.push_back(LVUserLogic::pick_random(LVProbeTest::british_example_pool(), *random_source));
  EXPECT_NE(draws[0], draws[1]);
}

TEST(SignpostDisplay, OffersNothingWhenBothListsAreEmpty) {
  // The language keeps its patterns but has an empty lexical store. Together with the empty pool
  // and the empty word sum this leaves no source for an option.
  const auto analyser = std::make_shared<LVCore::Analyser>(std::make_shared<LVCore::LanguageStore>(
      std::make_shared<LVCore::PatternStore_En_BR>(), std::make_shared<LVCore::LexicalStore>()));
  const auto context = LVUserLogic::make_probe_context(
      analyser, LVSession::make_default_anchor_word(), LVSession::make_default_pivot_element(),
      std::make_shared<LVCore::WordSum>());
  SignpostDisplay display({}, std::make_shared<LVCore::PieceList>(), context, seeded());
  EXPECT_EQ(display.option_count(), 0u);
  // The footer does not depend on the options: the navigation is still written, in a paragraph.
  EXPECT_EQ(display.footer(), p(display.write_navigation()));
}

TEST(SignpostDisplay, SmallTextsAndItsPage) {
  SignpostDisplay display = signpost(british_context());
  EXPECT_EQ(display.option_id(), "opening_page");
  EXPECT_EQ(display.title(), "Quillo home page");
  EXPECT_EQ(display.label(), "Quillo home page");
  EXPECT_EQ(display.option_phrase(), "");
  EXPECT_EQ(display.intro(), "<p>Quillo can help you find new ideas for building word sums. Press "
                             "<a href=\"lv://command/probe/help\">Help</a> to learn more.</p>");
  EXPECT_EQ(display.write_body(), "<p>What would you like to do next?</p>");
  EXPECT_EQ(display.after_options(), "");
  EXPECT_FALSE(display.offers_show_all());

  const auto page = LVUserLogic::make_signpost_page({}, LVProbeTest::british_example_pool(),
                                                    british_context(), seeded());
  // The page takes the display's option id as its key, so the id is also the name under which a
  // history would list this page.
  EXPECT_EQ(page->page_key(), "opening_page");
  EXPECT_TRUE(std::dynamic_pointer_cast<LVUserLogic::ProbeChoicePage>(page));
}

TEST(SignpostDisplay, NeedsItsContextAndRandomSource) {
  const std::string unit = "src/UserLogic/ProbeSignpostDisplay: ";
  // Construction stands outside error_of, so it has to accept the null. The check comes only when
  // the options are asked for.
  SignpostDisplay no_context({}, LVProbeTest::british_example_pool(), nullptr, seeded());
  EXPECT_EQ(error_of([&] { no_context.options(); }), unit + "probe_context_M is null!");
  SignpostDisplay no_random({}, LVProbeTest::british_example_pool(), british_context(), nullptr);
  EXPECT_EQ(error_of([&] { no_random.options(); }), unit + "random_M is null!");

  LVUserLogic::ProbeRandom random(1);
  // A null list and an empty one are refused separately, each with its own message, as there is
  // nothing to draw from in either.
  EXPECT_EQ(error_of([&] { LVUserLogic::pick_random(nullptr, random); }), unit + "list_A is null!");
  EXPECT_EQ(
      error_of([&] { LVUserLogic::pick_random(std::make_shared<LVCore::PieceList>(), random); }),
      unit + "!list_A->empty() failed!");
}

} // namespace

} // namespace lvtest_file::probe_signpost_test
