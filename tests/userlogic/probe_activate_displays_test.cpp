#include "src/UserLogic/ProbeActivateDisplays.h"

#include "kiv/markup.h"

#include "british_probe.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using LVProbeTest::british_context;
using LVUserLogicTest::error_of;

std::string p(const std::string& html_A) {
  return "<p>" + html_A + "</p>";
}

const std::string react = "re:P + act:B -> react:B";
const std::string react_html =
    "&nbsp;re&nbsp;&nbsp;<font size=\"+1\" color=\"blue\">+</font>&nbsp;&nbsp;<b>act</b>&nbsp;"
    "&nbsp;<font size=\"+1\" color=\"blue\">--></font>&nbsp;&nbsp;<b>react</b>&nbsp;";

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
  const std::string meaning =
      "the meaning of the finished word is related to its separate parts, especially the base";
  const std::string meaning_note = "(a dictionary with etymologies will help show you the "
                                   "historical meaning of a base element or word)";
  const std::string family =
      "there is a believable word family built from the base, with related meanings";
  const std::string family_note = "(a simple test is to try to create a new, related word by "
                                  "replacing a prefix or suffix, or use the Ideas Probe)";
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

  const auto active = std::make_shared<LVCore::WordSum>(LVCore::quick_word_sum(react));
  const auto context = LVUserLogic::make_probe_context(
      LVProbeTest::british_analyser(), LVCore::quick_lexical_piece("react:B"),
      LVCore::quick_lexical_piece("act:B"), active);
  LVUserLogic::ActivateWordSumDisplay display({}, context, LVCore::quick_word_sum(react));
  EXPECT_EQ(display.write_body(), brief);
  display.set_show_all(true);
  EXPECT_EQ(display.write_body(), noted);

  *active = LVCore::quick_word_sum("act:B + ion:S -> action:B"); // changed in the main screen
  EXPECT_EQ(display.write_body(), noted + edit);
  display.set_show_all(false);
  EXPECT_EQ(display.write_body(), brief + edit);
}

TEST(ActivateWordSumDisplay, NeedsAContextAndItsActiveWordSum) {
  EXPECT_EQ(error_of([] {
              LVUserLogic::ActivateWordSumDisplay({}, nullptr, LVCore::quick_word_sum(react));
            }),
            "src/UserLogic/ProbeActivateDisplays: probe_context_M is null!");
  const auto context =
      LVUserLogic::make_probe_context(LVProbeTest::british_analyser(), nullptr, nullptr, nullptr);
  LVUserLogic::ActivateWordSumDisplay display({}, context, LVCore::quick_word_sum(react));
  EXPECT_EQ(error_of([&] { display.write_body(); }), "src/UserLogic/ProbeContext: result is null!");
}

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
    kiv::markup list;
    LVUserLogic::append_list_item(list, "be sure", c.note, c.show);
    EXPECT_EQ(list.str(), c.item);
  }
}

} // namespace
