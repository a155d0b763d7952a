/*
 * Checks the displays that tell the user how to make a word sum or a base the active one,
 * comparing their texts as exact HTML. A display keeps its own show-all setting but reads the
 * probe context anew at each write_body, so tests change the word sum or the session between two
 * writes and expect the text to follow. Expected bodies are put together from an opening, list
 * items with or without notes, and closing paragraphs after the list.
 */
#include "src/UserLogic/ProbeActivateDisplays.h"

#include "kiv/markup.h"
#include "src/Session/SessionState.h"

#include "british_probe.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace lvtest_file::probe_activate_displays_test {

namespace {

using LVProbeTest::british_context;
using LVProbeTest::p;
using LVUserLogicTest::error_of;

// The kind after the colon decides the expected HTML: the parts marked B are bold in react_html,
// the one marked P is not.
const std::string react = "re:P + act:B -> react:B";
const std::string react_html =
    "&nbsp;re&nbsp;&nbsp;<font size=\"+1\" color=\"blue\">+</font>&nbsp;&nbsp;<b>act</b>&nbsp;"
    "&nbsp;<font size=\"+1\" color=\"blue\">--></font>&nbsp;&nbsp;<b>react</b>&nbsp;";

// These texts do not depend on show-all or on which word sum is active. The action is null, as the
// advice leads to no further page, and show-all is offered but starts off.
TEST(ActivateWordSumDisplay, SmallTexts) {
  LVUserLogic::ActivateWordSumDisplay display({}, british_context(react),
                                              LVCore::quick_word_sum(react));
  EXPECT_EQ(display.option_id(), "activate_re:P1 + act:B1$ -> react:B1$");
  EXPECT_EQ(display.title(), "Activate " + react_html);
  EXPECT_EQ(display.label(), "Activate Word Sum");
  EXPECT_EQ(display.option_phrase(), "make this the active word sum:" + p(react_html));
  EXPECT_EQ(display.intro(),
            p("You've chosen to make this your active word sum:<br>" + react_html));
  EXPECT_EQ(display.footer(),
            p("Leave or <a href=\"lv://command/probe/close\">Close</a> the Ideas Probe to "
              "continue; or move <a href=\"lv://command/probe/backward\">Back</a> to try other "
              "ideas."));
  EXPECT_TRUE(display.action()->is_null());
  EXPECT_TRUE(display.offers_show_all());
  EXPECT_FALSE(display.shows_all());
}

// The notes of the list show with show-all; the closing paragraphs only while the word sum is
// not the active one, as the context holds it when the page is written.
TEST(ActivateWordSumDisplay, BodyFollowsShowAllAndTheActiveWordSum) {
  const auto item = [](const std::string& text) { return "<li>" + text + "</li>"; };
  const std::string first = item("you recognise the working base as a valid base element or word;");
  // Held without its semicolon, because a note goes between the text and the semicolon: "text;"
  // when brief, "text<br>note;" with show-all.
  const std::string meaning =
      "the meaning of the finished word is related to its separate parts, especially the base";
  const std::string meaning_note = "(a dictionary with etymologies will help show you the "
                                   "historical meaning of a base element or word)";
  const std::string family =
      "there is a believable word family built from the base, with related meanings";
  const std::string family_note = "(a simple test is to try to create a new, related word by "
                                  "replacing a prefix or suffix, or use the Ideas Probe)";
  // These two items have no notes, so they read the same in both forms of the body.
  const std::string last = item("you recognise all the prefixes and suffixes;") +
                           item("the joins fit in with expected suffixing patterns.");
  const std::string opening = p("Before you do, try to be sure:");
  const std::string brief =
      opening + "<ul>" + first + item(meaning + ";") + item(family + ";") + last + "</ul>";
  const std::string noted = opening + "<ul>" + first + item(meaning + "<br>" + meaning_note + ";") +
                            item(family + "<br>" + family_note + ";") + last + "</ul>";
  const std::string edit =
      p("You'll need to edit the active word sum in the main Lorvane screen.") +
      p("When you do, don't forget to check if any other word sums in your Word Sum Family are "
        "affected by the changes.");

  // The context shares this object, so assigning through the pointer further down changes what the
  // display reads without a new context or display.
  const auto active = std::make_shared<LVCore::WordSum>(LVCore::quick_word_sum(react));
  const auto context = LVUserLogic::make_probe_context(
      LVProbeTest::british_analyser(), LVCore::quick_lexical_piece("react:B"),
      LVCore::quick_lexical_piece("act:B"), active);
  // The display gets a word sum of its own, equal to the active one but a separate object. The
  // closing paragraphs stay away, so the two are compared by content and not by identity.
  LVUserLogic::ActivateWordSumDisplay display({}, context, LVCore::quick_word_sum(react));
  EXPECT_EQ(display.write_body(), brief);
  display.set_show_all(true);
  EXPECT_EQ(display.write_body(), noted);

  *active = LVCore::quick_word_sum("act:B + ion:S -> action:B"); // changed in the main screen
  // Show-all is still on here, so the notes and the closing paragraphs appear together; the next
  // step turns off only the notes.
  EXPECT_EQ(display.write_body(), noted + edit);
  display.set_show_all(false);
  EXPECT_EQ(display.write_body(), brief + edit);
}

// The two needs are checked at different times. A null context is refused by the constructor,
// while a context without an active word sum is accepted there and fails only when the body is
// written, with an error from the context.
TEST(ActivateWordSumDisplay, NeedsAContextAndItsActiveWordSum) {
  EXPECT_EQ(error_of([] {
              LVUserLogic::ActivateWordSumDisplay({}, nullptr, LVCore::quick_word_sum(react));
            }),
            "src/UserLogic/ProbeActivateDisplays: probe_context_M is null!");
  EXPECT_EQ(
      error_of([] { LVUserLogic::ActivateBaseDisplay({}, nullptr, LVCore::quick_piece("act:B")); }),
      "src/UserLogic/ProbeActivateDisplays: probe_context_M is null!");
  const auto context =
      LVUserLogic::make_probe_context(LVProbeTest::british_analyser(), nullptr, nullptr, nullptr);
  LVUserLogic::ActivateWordSumDisplay display({}, context, LVCore::quick_word_sum(react));
  EXPECT_EQ(error_of([&] { display.write_body(); }), "src/UserLogic/ProbeContext: result is null!");
}

TEST(ActivateBaseDisplay, SmallTexts) {
  LVUserLogic::ActivateBaseDisplay display({}, british_context(), LVCore::quick_piece("act:B"));
  EXPECT_EQ(display.option_id(), "activate_act:B");
  EXPECT_EQ(display.title(), "Activate Base <b>&lt;act&gt;</b>");
  EXPECT_EQ(display.label(), "Activate Working Base");
  EXPECT_EQ(display.option_phrase(), "make this the working base:" + p("<b>&lt;act&gt;</b>"));
  EXPECT_EQ(display.intro(), p("You've chosen to make <b>&lt;act&gt;</b> your working base."));
  EXPECT_EQ(display.footer(),
            p("Leave or <a href=\"lv://command/probe/close\">Close</a> the Ideas Probe to "
              "continue; or move <a href=\"lv://command/probe/backward\">Back</a> to try other "
              "ideas."));
  EXPECT_TRUE(display.action()->is_null());
  EXPECT_TRUE(display.offers_show_all());
  EXPECT_FALSE(display.shows_all());
}

// The specimen item only for a specimen word other than the element; the closing paragraphs
// only while the element is not the working element; the hints with show-all.
TEST(ActivateBaseDisplay, BodyFollowsTheSpecimenTheWorkingElementAndShowAll) {
  const auto item = [](const std::string& text) { return "<li>" + text + "</li>"; };
  // Takes the element as finished HTML, since its form depends on the kind: act:B is bold, while
  // re:P is plain and shown with a hyphen.
  const auto valid = [&](const std::string& e) {
    return item("you recognise " + e + " as a valid base element or word;");
  };
  const std::string specimen = "the meaning of the specimen word is related to this as the base";
  const std::string specimen_hint = "(a dictionary with etymologies will help show you the "
                                    "historical meaning of a base element or word)";
  const std::string family =
      "there is a believable word family built from the base, with related meanings";
  const std::string family_hint = "(a simple test is to try to create a new, related word by "
                                  "adding a prefix or suffix, or use the Ideas Probe)";
  const std::string opening = p("Before you do this, try to be sure:");
  const std::string edit =
      p("You'll need to edit the working base in the main Lorvane screen.") +
      p("When you do, don't forget to check if any word sums in your Word Sum Family are "
        "affected by the changes.");
  const std::string act = "<b>&lt;act&gt;</b>";
  // The pivot is the working element. The two comparisons differ in strictness: for act:B, a
  // specimen act:U counts as the same word and its item is left out, but a pivot act:U counts as
  // another element, so the closing paragraphs appear.
  struct Case {
    std::string element, specimen, pivot;
    bool show_all;
    std::string body;
  } cases[] = {
      {"act:B", "reacting:B", "act:B", false,
       opening + "<ul>" + valid(act) + item(specimen + ";") + item(family + ";") + "</ul>"},
      {"act:B", "reacting:B", "act:B", true,
       opening + "<ul>" + valid(act) + item(specimen + "<br>" + specimen_hint + ";") +
           item(family + "<br>" + family_hint + ";") + "</ul>"},
      {"act:B", "act:U", "react:B", false,
       opening + "<ul>" + valid(act) + item(family + ";") + "</ul>" + edit},
      {"act:B", "reacting:B", "act:U", false,
       opening + "<ul>" + valid(act) + item(specimen + ";") + item(family + ";") + "</ul>" + edit},
      {"re:P", "reacting:B", "act:B", false,
       opening + "<ul>" + valid("&lt;re-&gt;") + item(specimen + ";") + item(family + ";") +
           "</ul>" + edit},
  };
  for (const Case& c : cases) {
    // The word sum is the same in each case, so differences in the body come from the element, the
    // specimen, the pivot and show-all alone.
    LVUserLogic::ActivateBaseDisplay display(
        {}, british_context("act:B -> act:B", c.specimen, c.pivot), LVCore::quick_piece(c.element));
    display.set_show_all(c.show_all);
    EXPECT_EQ(display.write_body(), c.body) << c.element << " " << c.specimen << " " << c.pivot;
  }

  // A specimen piece with a kind but no text counts as no specimen, although it differs from the
  // element. The word sum may be null here, as this body never asks for it, unlike that of
  // ActivateWordSumDisplay.
  const auto blank_specimen = LVUserLogic::make_probe_context(
      LVProbeTest::british_analyser(), LVCore::make_lexical_piece(LVCore::Piece(LVCore::base_kind)),
      LVCore::quick_lexical_piece("act:B"), nullptr);
  LVUserLogic::ActivateBaseDisplay blank({}, blank_specimen, LVCore::quick_piece("act:B"));
  EXPECT_EQ(blank.write_body(), opening + "<ul>" + valid(act) + item(family + ";") + "</ul>");
}

// The dialog stays open while the user works in the main screen: a page written later reads the
// investigation as it then is, not the objects it held when the probe was opened.
TEST(ActivatePages, ReadTheInvestigationAsItIsWhenWritten) {
  auto state = std::make_shared<LVSession::SessionState>(LVSession::make_new_session_state());
  state->set_anchor_word(LVCore::quick_lexical_piece("reacting:B"));
  state->set_pivot_element(LVCore::quick_lexical_piece("act:B"));
  state->set_current_word_sum(std::make_shared<LVCore::WordSum>(LVCore::quick_word_sum(react)));
  // Built from the session state instead of single objects, so the context can look up the present
  // ones at each write.
  const auto context = LVUserLogic::make_probe_context(LVProbeTest::british_analyser(), state);
  LVUserLogic::ActivateBaseDisplay base({}, context, LVCore::quick_piece("act:B"));
  LVUserLogic::ActivateWordSumDisplay word_sum({}, context, LVCore::quick_word_sum(react));
  // The closing paragraphs come after the list, so a body that ends with the list has none: the
  // working element and the active word sum both match at this point.
  EXPECT_TRUE(base.write_body().ends_with("</ul>"));
  EXPECT_TRUE(word_sum.write_body().ends_with("</ul>"));

  // The setters put new objects in the state instead of changing the old ones. A context that had
  // kept the earlier pointers would still see act:B and the first word sum, and the checks below
  // would fail.
  state->set_pivot_element(LVCore::quick_lexical_piece("react:B"));
  state->set_current_word_sum(
      std::make_shared<LVCore::WordSum>(LVCore::quick_word_sum("act:B + ion:S -> action:B")));
  // The specimen now equals the element of the base display, so its item must go from the list as
  // well.
  state->set_anchor_word(LVCore::quick_lexical_piece("act:B"));
  EXPECT_FALSE(base.write_body().ends_with("</ul>"));
  EXPECT_EQ(base.write_body().find("specimen word"), std::string::npos);
  EXPECT_FALSE(word_sum.write_body().ends_with("</ul>"));
  EXPECT_EQ(LVUserLogic::probe_anchor_word(context), state->anchor_word());
}

// The semicolon is added by append_list_item, after the note if there is one. The flag alone
// decides whether the note is written: an empty note with the flag set still gives the line break,
// as in "be sure<br>;".
TEST(AppendListItem, ShowsTheNoteOnlyWhenAsked) {
  struct Case {
    std::string note;
    bool show;
    std::string item;
  } cases[] = {
      {"(why)", false, "<li>be sure;</li>"},
      {"(why)", true, "<li>be sure<br>(why);</li>"},
      {"", true, "<li>be sure<br>;</li>"},
  };
  for (const Case& c : cases) {
    // New for each case, as items are appended and str would otherwise return the earlier ones
    // too.
    kiv::markup list;
    LVUserLogic::append_list_item(list, "be sure", c.note, c.show);
    EXPECT_EQ(list.str(), c.item);
  }
}

} // namespace

} // namespace lvtest_file::probe_activate_displays_test
