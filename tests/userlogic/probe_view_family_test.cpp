/*
 * Checks the Ideas Probe page that lists a word family, by comparing the HTML it writes with exact
 * strings. Each display is built from a probe context and a piece in quick-piece notation, then
 * asked for its body, title, label and option id. The body depends on the show-all switch, so one
 * display is read before and after switching. Most cases share the British context; the escaping
 * case builds an analyser over its own word pool, and the last case checks the errors for a
 * missing context or analyser.
 */
#include "src/UserLogic/ProbeViewFamilyDisplay.h"

#include "src/Core/LanguageStore.h"
#include "src/Core/LexicalStore.h"
#include "src/Core/PatternStore.h"

#include "british_probe.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace lvtest_file::probe_view_family_test {

namespace {

using LVProbeTest::british_context;
using LVProbeTest::p;
using LVUserLogicTest::error_of;

// Builds the whole body expected when words are found. The count brings its own leading space, so
// " (5 words)" gives "argue (5 words):" inside the markup and "" puts the colon right after the
// element. Each word must end in <br>, as nothing is added between the list and the next
// paragraph.
std::string found(const std::string& element_A, const std::string& count_A,
                  const std::string& words_A) {
  return p("Quillo suggests looking in this list for family members built from " + element_A +
           count_A + ":") +
         "<br><br>" + words_A +
         p("Use this list to help you find new word sums or to check that the base makes sense.") +
         p("Remember to look for words whose meaning is connected with " + element_A + ".");
}

// argue has four words next to it in the piece web and five in all: the count shows from five.
TEST(ViewFamilyDisplay, ShowsTheNearerWordsUntilShowAllIsSwitchedOn) {
  LVUserLogic::ViewFamilyDisplay display({}, british_context(), LVCore::quick_piece("argue:B"));
  EXPECT_TRUE(display.offers_show_all());
  const std::string element = "<b>&lt;argue&gt;</b>";
  const std::string near = found(element, "", "arguable<br>argued<br>argues<br>arguing<br>");
  EXPECT_EQ(display.write_body(), near);
  display.set_show_all(true);
  // The fifth word, arguably, takes its place in the order rather than being added at the end.
  EXPECT_EQ(display.write_body(), found(element, " (5 words)",
                                        "arguable<br>arguably<br>argued<br>argues<br>arguing<br>"));
  // Switching back must give the first body again, so the wider search may leave nothing behind in
  // the display.
  display.set_show_all(false);
  EXPECT_EQ(display.write_body(), near);
}

TEST(ViewFamilyDisplay, OffersNoChoiceWhenBothSearchesFindAsMany) {
  LVUserLogic::ViewFamilyDisplay acorn({}, british_context(), LVCore::quick_piece("acorn:B"));
  EXPECT_FALSE(acorn.offers_show_all());
  EXPECT_EQ(acorn.write_body(), found("<b>&lt;acorn&gt;</b>", "", "acorns<br>"));

  // With no family at all the body is a different text, without a list or a count, so found()
  // can't build it.
  LVUserLogic::ViewFamilyDisplay none({}, british_context(), LVCore::quick_piece("zzk:B"));
  EXPECT_FALSE(none.offers_show_all());
  EXPECT_EQ(none.write_body(),
            p("Quillo can't find any other family members built from <b>&lt;zzk&gt;</b>.") +
                p("If you're looking for a base, you probably need to try something else; or try "
                  "to analyse <b>&lt;zzk&gt;</b> further.") +
                p("Remember to look for words whose meaning is connected with "
                  "<b>&lt;zzk&gt;</b>."));
}

TEST(ViewFamilyDisplay, SmallTexts) {
  LVUserLogic::ViewFamilyDisplay display({}, british_context(), LVCore::quick_piece("act:B"));
  EXPECT_EQ(display.option_id(), "view_family_act");
  EXPECT_EQ(display.title(), "Search family for <b>&lt;act&gt;</b>");
  EXPECT_EQ(display.label(), "Word Family Search");
  EXPECT_EQ(display.option_phrase(), "search for a word family built from <b>&lt;act&gt;</b>");
  EXPECT_EQ(display.intro(), "");
  EXPECT_EQ(display.footer(),
            p("Leave or <a href=\"lv://command/probe/close\">Close</a> the Ideas Probe to "
              "continue; or move <a href=\"lv://command/probe/backward\">Back</a> to try other "
              "ideas."));
  // Only the end of the count is matched, so the test doesn't depend on how many words the family
  // has.
  EXPECT_NE(display.write_body().find(" words):"), std::string::npos); // a large family: counted
  EXPECT_TRUE(display.action()->is_null());

  LVUserLogic::ViewFamilyDisplay as_unknown({}, british_context(), LVCore::quick_piece("act:U"));
  EXPECT_EQ(as_unknown.option_id(), "view_family_act"); // one page for one spelling
  LVUserLogic::ViewFamilyDisplay blank({}, british_context(), LVCore::Piece(LVCore::base_kind));
  EXPECT_EQ(blank.option_id(), "view_family_");
  EXPECT_EQ(blank.title(), "Search family for &lt;???&gt;");
}

// The word pool is a data file: its words reach the page as text, never as markup.
TEST(ViewFamilyDisplay, WritesTheWordsOfThePoolEscaped) {
  auto pool = std::make_shared<LVCore::PieceList>();
  for (const char* word : {"act", "acted", "act&ed", "act<s>"})
    LVCore::insert_in_pool_order(*pool, LVCore::make_piece_of_kind(word, LVCore::base_kind));
  const auto analyser = std::make_shared<LVCore::Analyser>(
      std::make_shared<LVCore::LanguageStore>(std::make_shared<LVCore::PatternStore_En_BR>(),
                                              std::make_shared<LVCore::LexicalStore>(pool)));
  // Writing the body needs only the analyser, so the other parts of the context stay null.
  LVUserLogic::ViewFamilyDisplay display(
      {}, LVUserLogic::make_probe_context(analyser, nullptr, nullptr, nullptr),
      LVCore::quick_piece("act:B"));
  const std::string body = display.write_body();
  // The leading <br><br> pins the start of the list: act, though in the pool, is not listed as its
  // own relative, and act&ed comes before acted although it was inserted later.
  EXPECT_NE(body.find("<br><br>act&amp;ed<br>acted<br>"), std::string::npos) << body;
  EXPECT_EQ(body.find("act<s>"), std::string::npos) << body;
}

TEST(ViewFamilyDisplay, NeedsAContextWithAnAnalyser) {
  const LVCore::Piece act = LVCore::quick_piece("act:B");
  // error_of drops the line number from a located error, so the expected text names only the unit
  // and the message.
  EXPECT_EQ(error_of([&] { LVUserLogic::ViewFamilyDisplay({}, nullptr, act); }),
            "src/UserLogic/ProbeViewFamilyDisplay: probe_context_M is null!");
  // Here the context exists but its analyser is null, and the error comes from the context's unit,
  // not the display's.
  const auto no_analyser = LVUserLogic::make_probe_context(nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(error_of([&] { LVUserLogic::ViewFamilyDisplay({}, no_analyser, act); }),
            "src/UserLogic/ProbeContext: result is null!");
}

} // namespace

} // namespace lvtest_file::probe_view_family_test
