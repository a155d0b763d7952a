/*
 * Exercises the pages that report findings on a single element, affix, connector, word, base or
 * whole word sum. A test builds a display from a probe context and the item to inspect, then
 * compares its body, small texts and footer with exact HTML put together by the helpers below. The
 * body is a run of findings in a fixed order, chosen by where the spelling is listed, its kind,
 * its syllables and its analyses. The word-sum and base pages also lead on to an activate action,
 * while the element and word pages have a null action and a footer that offers Close. Two free
 * functions that write parts of the word-sum page, and the one that looks for likely analyses, are
 * tested directly.
 */
#include "src/UserLogic/ProbeCheckDisplays.h"

#include "kiv/markup.h"
#include "src/Core/ValidateWordSum.h"
#include "src/Core/WordSumTerm.h"
#include "src/UserLogic/ProbeLink.h"

#include "british_probe.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace lvtest_file::probe_check_displays_test {

namespace {

using LVProbeTest::british_analyser;
using LVProbeTest::british_context;
using LVProbeTest::p;
using LVUserLogicTest::error_of;

// Wraps each text in its own paragraph, in the order given. Nothing is escaped here, so the cases
// spell out entities such as &lt; themselves, and the comparison thereby also checks the display's
// escaping.
std::string paragraphs(const std::vector<std::string>& texts_A) {
  std::string html;
  for (const std::string& text : texts_A)
    html += p(text);
  return html;
}

// Shared by the unknown-role, affix and connector pages, which offer no way forward and so name
// only Close.
const std::string close_footer =
    p("Leave or <a href=\"lv://command/probe/close\">Close</a> the Ideas Probe to continue.");
// These two marks fill a cell in the element tables. The green one also appears in the connecting
// vowel table and in the sentence below the element table that explains it.
const std::string known = "<i><font color=\"green\">known</font></i>";
const std::string unknown = "<i><font color=\"red\">unknown</font></i>";

// Quillo's findings on an element of undecided kind, by where its spelling is listed and whether
// it is a single syllable.
TEST(CheckUnknownRoleDisplay, FindingsFollowTheListsAndTheSyllables) {
  const auto kind = [](const std::string& e) {
    return "You should decide what type of element " + e +
           " is, eg. whether it's a prefix, base or suffix.";
  };
  const auto no_match = [](const std::string& e) {
    return "The element " + e + " doesn't match any spelling in Quillo's list.";
  };
  // The leading space is part of the expected text. This advice stands as a paragraph of its own
  // here, whereas the word and word-sum pages run the same sentence on after the finding.
  const std::string advice = " Check your spelling in a dictionary; or try a different spelling.";
  const auto split = [](const std::string& e) {
    return "Consider if you can analyse " + e + " into smaller parts.";
  };
  struct Case {
    LVCore::Piece element;
    std::vector<std::string> body;
  } cases[] = {
      {LVCore::quick_piece("act:U"),
       {"The element &lt;act&gt; matches a spelling in Quillo's element list.",
        kind("&lt;act&gt;")}},
      {LVCore::quick_piece("sank:U"),
       {"The element &lt;sank&gt; matches a spelling in Quillo's word list.",
        kind("&lt;sank&gt;")}},
      {LVCore::quick_piece("reacting:U"),
       {"The element &lt;reacting&gt; matches a spelling in Quillo's word list.",
        split("&lt;reacting&gt;"), kind("&lt;reacting&gt;")}},
      {LVCore::quick_piece("zzk:U"), {no_match("&lt;zzk&gt;"), advice, kind("&lt;zzk&gt;")}},
      {LVCore::quick_piece("blorpity:U"),
       {no_match("&lt;blorpity&gt;"), advice, split("&lt;blorpity&gt;"), kind("&lt;blorpity&gt;")}},
      {LVCore::quick_piece("a<b&c:U"),
       {no_match("&lt;a&lt;b&amp;c&gt;"), advice, kind("&lt;a&lt;b&amp;c&gt;")}},
      {LVCore::Piece(LVCore::unknown_kind), {no_match("&lt;???&gt;"), advice, kind("&lt;???&gt;")}},
  };
  for (const Case& c : cases) {
    LVUserLogic::CheckUnknownRoleDisplay display({}, british_context(), c.element);
    EXPECT_EQ(display.write_body(), paragraphs(c.body)) << c.element.lemma_form();
  }
}

TEST(CheckUnknownRoleDisplay, SmallTexts) {
  // The id carries the spelling with its kind, "sank:U", while the visible texts show the spelling
  // alone in escaped angle brackets.
  LVUserLogic::CheckUnknownRoleDisplay display({}, british_context(),
                                               LVCore::quick_piece("sank:U"));
  EXPECT_EQ(display.option_id(), "check_element_sank:U");
  EXPECT_EQ(display.title(), "Inspect Element &lt;sank&gt;");
  EXPECT_EQ(display.label(), "Inspect Element &lt;sank&gt;");
  EXPECT_EQ(display.option_phrase(), "inspect element &lt;sank&gt;");
  EXPECT_EQ(display.intro(),
            p("Here are Quillo's findings to help you decide if &lt;sank&gt; is a valid "
              "element."));
  EXPECT_EQ(display.footer(), close_footer);
  // A null action goes with the closing footer: the page reports on the element but has nothing to
  // activate.
  EXPECT_TRUE(display.action()->is_null());
  EXPECT_FALSE(display.offers_show_all());
}

TEST(CheckAffixDisplay, FindingsFollowTheAffixListsTheKindAndTheSyllables) {
  const auto no_match = [](const std::string& e) {
    return "The element " + e + " doesn't match any spelling in Quillo's list.";
  };
  // The plural is made by adding "es" to the kind, so the same sentence serves for prefixes and
  // suffixes.
  const auto dictionary = [](const std::string& kind) {
    return " Check your spelling in a dictionary with " + kind + "es; or try a different spelling.";
  };
  // Expected for unlisted suffixes only: zat gets this line and zu, an unlisted prefix, does not.
  // A listed suffix such as ness does not get it either.
  const std::string joins = "Look out for the effects of joins and connecting vowels on spelling.";
  struct Case {
    std::string element;
    std::vector<std::string> body;
  } cases[] = {
      {"re:P", {"The prefix &lt;re-&gt; matches a spelling in Quillo's affix list."}},
      {"ness:S", {"The suffix &lt;-ness&gt; matches a spelling in Quillo's affix list."}},
      {"zu:P", {no_match("&lt;zu-&gt;"), dictionary("prefix")}},
      {"zappa:P",
       {no_match("&lt;zappa-&gt;"), dictionary("prefix"),
        "Consider if you can analyse prefix &lt;zappa-&gt; into smaller parts."}},
      {"zat:S", {no_match("&lt;-zat&gt;"), dictionary("suffix"), joins}},
      {"ilty:S",
       {no_match("&lt;-ilty&gt;"), dictionary("suffix"), joins,
        "Consider if you can analyse suffix &lt;-ilty&gt; into smaller parts."}},
  };
  // A listed affix yields a single paragraph. For the unlisted suffix ilty the order is no match,
  // dictionary, joins, then the hint to split, the last because it has more than one syllable.
  for (const Case& c : cases) {
    LVUserLogic::CheckAffixDisplay display({}, british_context(), LVCore::quick_piece(c.element));
    EXPECT_EQ(display.write_body(), paragraphs(c.body)) << c.element;
  }
}

TEST(CheckAffixDisplay, SmallTexts) {
  // The hyphen shows the side on which an affix joins: re- for a prefix, -ness for a suffix. The
  // last case passes a base to the affix page, which accepts it and words its texts by the piece's
  // real kind, although the id still begins with check_affix.
  struct Case {
    std::string element, option_id, title, option_phrase, intro;
  } cases[] = {
      {"re:P", "check_affix_re:P", "Inspect Prefix &lt;re-&gt;", "inspect &lt;re-&gt; as a prefix",
       "Here are Quillo's findings to help you decide if &lt;re-&gt; is a valid prefix."},
      {"ness:S", "check_affix_ness:S", "Inspect Suffix &lt;-ness&gt;",
       "inspect &lt;-ness&gt; as a suffix",
       "Here are Quillo's findings to help you decide if &lt;-ness&gt; is a valid suffix."},
      {"act:B", "check_affix_act:B", "Inspect Element <b>&lt;act&gt;</b>",
       "inspect <b>&lt;act&gt;</b> as a base element or word",
       "Here are Quillo's findings to help you decide if <b>&lt;act&gt;</b> is a valid base "
       "element or word."},
  };
  for (const Case& c : cases) {
    LVUserLogic::CheckAffixDisplay display({}, british_context(), LVCore::quick_piece(c.element));
    EXPECT_EQ(display.option_id(), c.option_id);
    EXPECT_EQ(display.title(), c.title);
    EXPECT_EQ(display.label(), c.title);
    EXPECT_EQ(display.option_phrase(), c.option_phrase);
    EXPECT_EQ(display.intro(), p(c.intro));
    EXPECT_EQ(display.footer(), close_footer);
  }
}

TEST(CheckConnectorDisplay, OnlyTheFourConnectingVowelsAreInTheList) {
  // The vowels must be listed in the order u, o, i, e. The mark comes before the piece in these
  // rows, the reverse of the word-sum element table, so the row helper further down can't be used
  // for them.
  std::string table = "<table><tbody>";
  for (const char* vowel : {"u", "o", "i", "e"})
    table += std::string("<tr><td valign=\"top\">") + known + "</td><td valign=\"top\">&lt;-" +
             vowel + "-&gt;</td><td>connecting vowel</td></tr>";
  table += "</tbody></table>";
  // The whole list follows only when the vowel isn't in it; a listed vowel gets one sentence and
  // no table.
  const auto not_listed = [&](const std::string& e) {
    return paragraphs({"The element " + e +
                           " isn't in Quillo's connecting vowel list. It isn't a valid connecting "
                           "vowel.",
                       "Here is Quillo's list of connecting vowels:"}) +
           table;
  };
  const LVCore::PieceCharacter connector(LVCore::connector_kind);
  struct Case {
    std::string spelling;
    std::string body;
  } cases[] = {
      {"u", p("The element &lt;-u-&gt; is in Quillo's connecting vowel list.")},
      {"o", p("The element &lt;-o-&gt; is in Quillo's connecting vowel list.")},
      {"i", p("The element &lt;-i-&gt; is in Quillo's connecting vowel list.")},
      {"e", p("The element &lt;-e-&gt; is in Quillo's connecting vowel list.")},
      {"a", not_listed("&lt;-a-&gt;")},
      {"y", not_listed("&lt;-y-&gt;")},
      {"O", not_listed("&lt;-O-&gt;")},
      {"oo", not_listed("&lt;-oo-&gt;")},
      {"", not_listed("&lt;???&gt;")},
  };
  for (const Case& c : cases) {
    LVUserLogic::CheckConnectorDisplay display({}, british_context(),
                                               LVCore::Piece(c.spelling, connector));
    EXPECT_EQ(display.write_body(), c.body) << c.spelling;
  }

  // The label is general, "Inspect Connecting Vowel", whereas the title and the option phrase name
  // the vowel itself.
  LVUserLogic::CheckConnectorDisplay display({}, british_context(), LVCore::Piece("o", connector));
  EXPECT_EQ(display.option_id(), "check_connector_o:C");
  EXPECT_EQ(display.title(), "Inspect Connector &lt;-o-&gt;");
  EXPECT_EQ(display.label(), "Inspect Connecting Vowel");
  EXPECT_EQ(display.option_phrase(), "inspect &lt;-o-&gt; as a connecting vowel");
  EXPECT_EQ(display.intro(), p("Here are Quillo's findings to help you decide if &lt;-o-&gt; is a "
                               "valid connecting vowel."));
  EXPECT_EQ(display.footer(), close_footer);
}

// re:P + act:B -> react:B as the word sum markup writes it.
const std::string check_react_html =
    "&nbsp;re&nbsp;&nbsp;<font size=\"+1\" color=\"blue\">+</font>&nbsp;&nbsp;<b>act</b>&nbsp;"
    "&nbsp;<font size=\"+1\" color=\"blue\">--></font>&nbsp;&nbsp;<b>react</b>&nbsp;";
// The links and the reminder are shared by several tests below. The reminder is about whether the
// meanings of a word sum add up; the base page has a different one, defined in its own test.
const std::string forward_link = "<a href=\"lv://command/probe/forward\">Forward</a>";
const std::string back_link = "<a href=\"lv://command/probe/backward\">Back</a>";
const std::string reminder = "<p><i>Don't forget to check the meanings add up!</i></p>";

// Both helpers below use this line. They differ in whether it falls after the closing paragraph
// tag or before it, a difference that an exact comparison would catch.
std::string level_line(const std::string& level_A) {
  return "<br><i>" + level_A + "</i></br>";
}

// The option phrase's word sum: its paragraph, then its level.
std::string rated(const std::string& word_sum_html_A, const std::string& level_A) {
  return p(word_sum_html_A) + level_line(level_A);
}

// The findings' rating paragraph: the level on the line below the word sum, inside the paragraph.
std::string rating(const std::string& word_sum_html_A, const std::string& level_A) {
  return p(word_sum_html_A + level_line(level_A));
}

// With no rows it still gives the heading, an empty table and the closing note, which the test of
// a word sum without terms relies on.
std::string elements(const std::vector<std::string>& rows_A) {
  std::string html = p("The suggested word sum has elements:") + "<table><tbody>";
  for (const std::string& row : rows_A)
    html += row;
  return html + "</tbody></table>" + p("The elements marked " + known + " are in Quillo's list.");
}

// Columns run piece, mark, description. The description goes in as given, so text holding angle
// brackets must already be escaped.
std::string row(const std::string& piece_A, const std::string& mark_A,
                const std::string& description_A) {
  return "<tr><td valign=\"top\">" + piece_A + "</td><td valign=\"top\">" + mark_A + "</td><td>" +
         description_A + "</td></tr>";
}

TEST(CheckWordSumDisplay, SmallTextsAndTheWayOn) {
  const auto word_sum = LVCore::quick_word_sum("re:P + act:B -> react:B");
  LVUserLogic::CheckWordSumDisplay display({}, british_context(), word_sum);
  // The id and the action's id use the word sum's full text, in which act:B has become act:B1$.
  // The prefix check_ or activate_ tells the two apart.
  EXPECT_EQ(display.option_id(), "check_re:P1 + act:B1$ -> react:B1$");
  EXPECT_EQ(display.title(), "Inspect " + check_react_html);
  EXPECT_EQ(display.label(), "Inspect Word Sum Structure");
  EXPECT_EQ(display.option_phrase(),
            "inspect the structure of word sum:" + rated(check_react_html, "very likely"));
  EXPECT_EQ(display.intro(), p("Use this to help to check your word sum."));
  EXPECT_EQ(display.footer(),
            p("Press " + forward_link + " if you wish to make this your active word sum; or move " +
              back_link + " to try other ideas."));
  // This page has a real action: Forward leads to making the word sum active, and the footer and
  // the instruction both say so.
  EXPECT_EQ(display.action()->option_id(), "activate_re:P1 + act:B1$ -> react:B1$");
  EXPECT_EQ(display.write_instruction(),
            "Press " + forward_link + " to make this the active word sum:" + p(check_react_html) +
                ".");
  EXPECT_FALSE(display.offers_show_all());

  // The terms re and act give react, so the target ract doesn't follow from them and the level
  // drops from "very likely" to "very unlikely". Only the end of the phrase is compared, since the
  // markup before it is covered above.
  LVUserLogic::CheckWordSumDisplay unlikely({}, british_context(),
                                            LVCore::quick_word_sum("re:P + act:B -> ract:B"));
  EXPECT_TRUE(unlikely.option_phrase().ends_with("<br><i>very unlikely</i></br>"));
}

TEST(CheckWordSumDisplay, FindingsFollowTheRatingAndTheDiagnosis) {
  const std::string fits = "This word sum fits in with the spelling patterns that Quillo knows "
                           "about.";
  const std::string basic = "This word sum fits in with some basic spelling patterns that Quillo "
                            "knows about, but may need more thought.";
  // This concerns the target, not the elements. It is expected for ract and zorbing, whose
  // spellings aren't listed, after the element table and before the reminder.
  const auto not_in_pool = [](const std::string& piece) {
    return p("The word " + piece +
             " doesn't match any spelling in Quillo's list. Check your spelling in a "
             "dictionary; or try a different spelling.");
  };
  // The expected markup comes from the function the application itself offers, so these cases
  // check where the word sum stands and not how it is written. The react case uses the literal
  // string instead and so fixes the markup.
  const auto html = [](const std::string& text) {
    return LVUserLogic::word_sum_html(LVCore::quick_word_sum(text));
  };
  const std::string base = "base element or word";
  // The parts come in one order: verdict, rating, diagnosis messages, element table, remarks on
  // the target, reminder. Verdict and level are separate findings: ract gets the mild "basic"
  // verdict yet is rated "very unlikely". For zorbing the unlisted base is marked unknown and the
  // level is "unlikely", but no diagnosis message appears. The sentence that all elements match
  // comes only with the full verdict, so blackbird lacks it although both its bases are known.
  struct Case {
    std::string word_sum;
    std::string body;
  } cases[] = {
      {"re:P + act:B -> react:B",
       paragraphs({fits, "All the elements match spellings in Quillo's list."}) +
           rating(check_react_html, "very likely") +
           elements({row("&lt;re-&gt;", known, "prefix"), row("<b>&lt;act&gt;</b>", known, base)}) +
           reminder},
      {"re:P + act:B -> ract:B",
       p(basic) + rating(html("re:P + act:B -> ract:B"), "very unlikely") +
           // The message is outside text to the page: escaped, its apostrophe too.
           p("The word sum doesn&#39;t seem to resolve to &lt;ract&gt;. Check your spellings or "
             "your joins.") +
           elements({row("&lt;re-&gt;", known, "prefix"), row("<b>&lt;act&gt;</b>", known, base)}) +
           not_in_pool("<b>&lt;ract&gt;</b>") + reminder},
      {"ing:S + hope:B -> hoping:B",
       p("This word sum doesn't fit in with the spelling patterns that Quillo knows about:") +
           rating(html("ing:S + hope:B -> hoping:B"), "very unlikely") +
           p("The word sum may be unfinished.") +
           p("The first element is a suffix in your word sum. Check the order of prefixes, bases, "
             "connectors and suffixes.") +
           elements(
               {row("&lt;-ing&gt;", known, "suffix"), row("<b>&lt;hope&gt;</b>", known, base)}) +
           reminder},
      {"black:B + bird:B -> blackbird:B",
       p("This word sum fits in with the spelling patterns that Quillo knows about; but Quillo "
         "finds it hard to work with this particular kind of sum, so you may wish to double-check "
         "it") +
           rating(html("black:B + bird:B -> blackbird:B"), "possible") +
           elements({row("<b>&lt;black&gt;</b>", known, base),
                     row("<b>&lt;bird&gt;</b>", known, base)}) +
           p("The target is a compound word.") + reminder},
      {"zorb:B + ing:S -> zorbing:B", p(basic) +
                                          rating(html("zorb:B + ing:S -> zorbing:B"), "unlikely") +
                                          elements({row("<b>&lt;zorb&gt;</b>", unknown, base),
                                                    row("&lt;-ing&gt;", known, "suffix")}) +
                                          not_in_pool("<b>&lt;zorbing&gt;</b>") + reminder},
  };
  for (const Case& c : cases) {
    LVUserLogic::CheckWordSumDisplay display({}, british_context(),
                                             LVCore::quick_word_sum(c.word_sum));
    EXPECT_EQ(display.write_body(), c.body) << c.word_sum;
    // The second call must give the same text, so writing the body may not add to the result of an
    // earlier call.
    EXPECT_EQ(display.write_body(), c.body) << c.word_sum << " (written again)";
  }
}

TEST(CheckWordSumDisplay, AWordSumWithoutTermsStillShowsItsEmptyTable) {
  // An empty word sum must neither throw nor skip the table. The beginning and the table with its
  // reminder are compared, while the rating and messages between them are left open; the body is
  // printed on failure to show what was there.
  LVUserLogic::CheckWordSumDisplay display({}, british_context(), LVCore::WordSum());
  const std::string body = display.write_body();
  EXPECT_TRUE(body.starts_with(p("This word sum doesn't fit in with the spelling patterns that "
                                 "Quillo knows about:")));
  EXPECT_NE(body.find(elements({}) + reminder), std::string::npos) << body;
}

// A term's row: its HTML, the mark of the lexical store's is_known, and its kind, escaped.
TEST(AppendTermRow, DescribesTheTermsKindOrItsBlank) {
  // The mark and the kind are independent. The spelling act is known even though its kind is
  // undecided, and a silent e is described properly but marked unknown. A blank base gets the
  // advice for a blank term instead of its kind.
  struct Case {
    LVCore::WordSumTerm term;
    std::string row;
  } cases[] = {
      {LVCore::WordSumTerm(LVCore::Piece(LVCore::base_kind)),
       row("&lt;???&gt;", unknown, "blank - remove it or fill in the correct element")},
      {LVCore::quick_term("act:U"),
       row("&lt;act&gt;", known, "unknown type - try to decide what it should be")},
      {LVCore::quick_term("zorb:B"), row("<b>&lt;zorb&gt;</b>", unknown, "base element or word")},
      {LVCore::quick_term("e:T"), row("&lt;e&gt;", unknown, "final single silent &lt;e&gt;")},
      {LVCore::quick_term("o:C"), row("&lt;-o-&gt;", known, "connecting vowel")},
  };
  for (const Case& c : cases) {
    // The function appends to what it is given, so each case starts with fresh markup to hold one
    // row alone.
    kiv::markup rows;
    LVUserLogic::append_term_row(rows, c.term, british_analyser()->language_store());
    EXPECT_EQ(rows.str(), c.row) << c.term.text();
  }
}

TEST(AppendDiagnosisMessage, WritesTheExplanationAndAdviceEscapedButNeverTheTitle) {
  // Explanation and advice share one paragraph, joined by a space. The line break inside the
  // advice becomes a br tag, while the angle brackets and the ampersand are escaped, so the break
  // is the only markup that comes out of the text.
  kiv::markup body;
  LVUserLogic::append_diagnosis_message(
      body, LVCore::DiagnosisMessage("<Title>", "Resolves to <ract> & more.", "Check\nit."));
  EXPECT_EQ(body.str(), "<p>Resolves to &lt;ract&gt; &amp; more. Check<br>it.</p>");
}

TEST(CheckWordDisplay, FindingsFollowThePoolAndTheAnalyses) {
  const auto no_match = [](const std::string& w) {
    return "The word " + w +
           " doesn't match any spelling in Quillo's list. Check your spelling in a dictionary; or "
           "try a different spelling.";
  };
  const auto in_pool = [](const std::string& w) {
    return "The word " + w + " matches a spelling in Quillo's word list.";
  };
  // This one sentence replaces the longer verdict as soon as any likely analysis exists, however
  // many there are.
  const std::string suggests = "Quillo can suggest one or more possible analyses.";
  // Used for act, which is listed, and for zzk, which isn't: the verdict on the analyses doesn't
  // depend on whether the spelling was found in the pool.
  const auto base_morpheme = [](const std::string& w) {
    return std::vector<std::string>{"No likely analysis found.",
                                    "The word " + w + " is probably a base morpheme."};
  };
  const auto bound = [](const std::string& w) {
    return std::vector<std::string>{
        "No analysis found, but Quillo can often miss analyses with bound bases.",
        "The word " + w + " may be a free base or may contain a smaller, bound base."};
  };
  // Puts the pool finding in front of the verdict, since the page reports on the list before the
  // analyses. Both arguments are copies, so the insertion leaves the caller's values alone.
  const auto then = [](std::string first, std::vector<std::string> rest) {
    rest.insert(rest.begin(), first);
    return rest;
  };
  // Bold marks a base: react:B is expected in bold, while walked:U, of undecided kind, is plain.
  // The kind changes the look and not the finding, as walked:U is still matched in the word list
  // and still gets suggestions.
  struct Case {
    std::string word;
    std::vector<std::string> body;
  } cases[] = {
      // Likely through a joined analysis (rated 5), and through a direct one only (3).
      {"react:B", {in_pool("<b>&lt;react&gt;</b>"), suggests}},
      {"camera:B", {in_pool("<b>&lt;camera&gt;</b>"), suggests}},
      {"walked:U", {in_pool("&lt;walked&gt;"), suggests}},
      // Known base without analyses; unknown single syllable; several syllables, analyses all
      // rated below "possible".
      {"act:B", then(in_pool("<b>&lt;act&gt;</b>"), base_morpheme("<b>&lt;act&gt;</b>"))},
      {"zzk:B", then(no_match("<b>&lt;zzk&gt;</b>"), base_morpheme("<b>&lt;zzk&gt;</b>"))},
      {"strength:U", then(in_pool("&lt;strength&gt;"), bound("&lt;strength&gt;"))},
      {"blorpity:B", then(no_match("<b>&lt;blorpity&gt;</b>"), bound("<b>&lt;blorpity&gt;</b>"))},
  };
  for (const Case& c : cases) {
    LVUserLogic::CheckWordDisplay display({}, british_context(), LVCore::quick_piece(c.word));
    EXPECT_EQ(display.write_body(), paragraphs(c.body)) << c.word;
  }

  // The whole-word page has no action to go forward to, but unlike the element pages its footer
  // offers Back as well as Close.
  LVUserLogic::CheckWordDisplay display({}, british_context(), LVCore::quick_piece("react:B"));
  EXPECT_EQ(display.option_id(), "check_word_react:B");
  EXPECT_EQ(display.title(), "Inspect Word <b>&lt;react&gt;</b>");
  EXPECT_EQ(display.label(), "Inspect Whole Word");
  EXPECT_EQ(display.option_phrase(), "inspect <b>&lt;react&gt;</b> as a whole word");
  EXPECT_EQ(display.intro(), p("Here are Quillo's findings to help you decide if "
                               "<b>&lt;react&gt;</b> is a valid word."));
  EXPECT_EQ(display.footer(), p("Leave or <a href=\"lv://command/probe/close\">Close</a> the Ideas "
                                "Probe to continue; or move " +
                                back_link + " to try other ideas."));
  EXPECT_TRUE(display.action()->is_null());
}

TEST(HasLikelyAnalysis, AsksBothListsForALevelAbovePossible) {
  const auto& analyser = british_analyser();
  // A direct analysis rated 3 is enough for camera. The word tomato does have analyses, but its
  // best is rated 2, so the answer is false, as it is for act. An empty word gives false and no
  // error, whereas a null analyser is refused with a message naming the parameter.
  struct Case {
    std::string word;
    bool likely;
  } cases[] = {{"walked", true},  {"camera", true}, {"hoping", true},
               {"tomato", false}, {"act", false},   {"", false}};
  for (const Case& c : cases)
    EXPECT_EQ(LVUserLogic::has_likely_analysis(analyser, c.word), c.likely) << c.word;
  EXPECT_EQ(error_of([] { LVUserLogic::has_likely_analysis(nullptr, "act"); }),
            "src/UserLogic/ProbeCheckDisplays: analyser_A is null!");
}

// The findings on an element as a base, with the specimen word "reacting".
TEST(CheckBaseDisplay, FindingsFollowTheListsTheKindAndTheAnalyses) {
  const auto no_match = [](const std::string& e) {
    return "The element " + e + " doesn't match any spelling in Quillo's list.";
  };
  // Reused for every case here that has no likely analysis and isn't suspected of hiding a bound
  // base or of being too complex, whatever the element's kind.
  const auto probably = [](const std::string& e) {
    return std::vector<std::string>{"No likely analysis found.",
                                    "The element " + e + " is probably a base morpheme."};
  };
  // Asked of prefixes and suffixes. An element of undecided kind gets a different sentence, since
  // it has no type yet that could be wrong.
  const std::string not_base = "This element type isn't a base - try to decide if it should be.";
  // Follows the findings only when the element is part of the specimen word. With "reacting" that
  // holds for act, react, re and ing, but not for sank, strength, cauliflower or zu.
  const std::string reminder =
      "<p><i>Don't forget to check that the meaning is related to your target word!</i></p>";
  // Joins the findings on lists and kind to those on analyses before wrapping them, so that the
  // order of the paragraphs is fixed in one place.
  const auto body = [](std::vector<std::string> first, const std::vector<std::string>& rest) {
    first.insert(first.end(), rest.begin(), rest.end());
    return paragraphs(first);
  };
  // The kind decides which list is consulted: act:B is found in the base morpheme list, but act:U
  // is reported as matching nothing, although its spelling is the same. The verdict varies too:
  // strength is left open as a possible bound base, cauliflower is called probably not a base, and
  // react has analyses that count against it.
  struct Case {
    std::string element;
    std::string body;
  } cases[] = {
      {"act:B",
       body({"The element <b>&lt;act&gt;</b> matches a spelling in Quillo's base morpheme list."},
            probably("<b>&lt;act&gt;</b>")) +
           reminder},
      {"sank:B", body({"The element <b>&lt;sank&gt;</b> matches a spelling in Quillo's word list."},
                      probably("<b>&lt;sank&gt;</b>"))},
      {"strength:B",
       paragraphs({"The element <b>&lt;strength&gt;</b> matches a spelling in Quillo's word list.",
                   "No likely analysis found, but Quillo can often miss analyses with bound bases.",
                   "Try to decide if element <b>&lt;strength&gt;</b> is a base morpheme."})},
      {"cauliflower:B",
       paragraphs({"The element <b>&lt;cauliflower&gt;</b> matches a spelling in Quillo's word "
                   "list.",
                   "The element <b>&lt;cauliflower&gt;</b> is probably not a base morpheme.",
                   "No likely analysis found, but Quillo can fail with very complex words and "
                   "word-parts."})},
      {"react:B",
       paragraphs({"The element <b>&lt;react&gt;</b> matches a spelling in Quillo's word list.",
                   "Quillo can suggest one or more possible analyses, so <b>&lt;react&gt;</b> may "
                   "not be a base morpheme."}) +
           reminder},
      // A listed prefix is said to be in Quillo's affix list, not to match nothing.
      {"re:P", body({"The prefix &lt;re-&gt; matches a spelling in Quillo's affix list.", not_base},
                    probably("&lt;re-&gt;")) +
                   reminder},
      {"ing:S",
       body({"The suffix &lt;-ing&gt; matches a spelling in Quillo's affix list.", not_base},
            probably("&lt;-ing&gt;")) +
           reminder},
      {"zu:P", body({no_match("&lt;zu-&gt;"), not_base}, probably("&lt;zu-&gt;"))},
      {"act:U", body({no_match("&lt;act&gt;"),
                      "This has no element type - try to decide if it should be a base."},
                     probably("&lt;act&gt;")) +
                    reminder},
  };
  // The second argument sets the specimen word, on which the reminder depends. One context serves
  // all the cases, so they differ only in the element.
  const auto context = british_context("act:B -> act:B", "reacting:B");
  for (const Case& c : cases) {
    LVUserLogic::CheckBaseDisplay display({}, context, LVCore::quick_piece(c.element));
    EXPECT_EQ(display.write_body(), c.body) << c.element;
  }
}

TEST(CheckBaseDisplay, RemindsOfMeaningOnlyForAPartOfAnotherSpecimenWord) {
  // The element is act throughout and only the specimen changes. It is part of reacting, whether
  // that is given as a base or with undecided kind; it is the whole of act and so no part of
  // another word; and it isn't in zebra.
  struct Case {
    std::string specimen;
    bool reminder;
  } cases[] = {{"reacting:B", true}, {"act:B", false}, {"zebra:B", false}, {"reacting:U", true}};
  for (const Case& c : cases) {
    LVUserLogic::CheckBaseDisplay display({}, british_context("act:B -> act:B", c.specimen),
                                          LVCore::quick_piece("act:B"));
    EXPECT_EQ(display.write_body().ends_with("target word!</i></p>"), c.reminder) << c.specimen;
  }
  // A blank specimen must not count as containing the element, so no reminder is expected. The
  // context is built by hand here to hold a blank piece in place of a word.
  const auto blank_specimen = LVUserLogic::make_probe_context(
      british_analyser(), LVCore::make_lexical_piece(LVCore::Piece(LVCore::base_kind)), nullptr,
      nullptr);
  LVUserLogic::CheckBaseDisplay display({}, blank_specimen, LVCore::quick_piece("act:B"));
  EXPECT_FALSE(display.write_body().ends_with("target word!</i></p>"));
}

TEST(CheckBaseDisplay, SmallTextsAndTheWayOn) {
  // The base page mirrors the word-sum page: an activate action, an instruction that names it, and
  // a footer offering Forward and Back in place of Close.
  LVUserLogic::CheckBaseDisplay display({}, british_context(), LVCore::quick_piece("act:B"));
  EXPECT_EQ(display.option_id(), "check_base_act:B");
  EXPECT_EQ(display.title(), "Inspect Base <b>&lt;act&gt;</b>");
  EXPECT_EQ(display.label(), "Inspect Base");
  EXPECT_EQ(display.option_phrase(), "inspect <b>&lt;act&gt;</b> as a base");
  EXPECT_EQ(display.intro(),
            p("Here are Quillo's findings to help you decide if <b>&lt;act&gt;</b> is a base."));
  EXPECT_EQ(display.footer(),
            p("Press " + forward_link + " if you wish to make this your working base; or move " +
              back_link + " to try other ideas."));
  EXPECT_EQ(display.action()->option_id(), "activate_act:B");
  EXPECT_EQ(display.write_instruction(),
            "Press " + forward_link + " to make this the working base:" + p("<b>&lt;act&gt;</b>") +
                ".");
  EXPECT_FALSE(display.offers_show_all());
}

TEST(CheckDisplays, RefuseAMissingContextBeforeReadingIt) {
  const std::string unit = "src/UserLogic/ProbeCheckDisplays: ";
  // A context that exists but holds no analyser. It passes the null check, so the error comes from
  // the context when a constructor asks it for the analyser.
  const auto no_analyser = LVUserLogic::make_probe_context(nullptr, nullptr, nullptr, nullptr);
  const LVCore::Piece piece = LVCore::quick_piece("act:U");
  const LVCore::WordSum word_sum = LVCore::quick_word_sum("re:P + act:B -> react:B");
  // Wrapping each constructor in a function lets one loop put all five pages through the same two
  // failures. The pages differ in type and in their last argument, so the lambdas supply the piece
  // or the word sum.
  struct Case {
    std::string name;
    std::function<void(const LVUserLogic::ProbeContext&)> make;
  } cases[] = {
      {"unknown role",
       [&](const auto& context) { LVUserLogic::CheckUnknownRoleDisplay({}, context, piece); }},
      {"affix", [&](const auto& context) { LVUserLogic::CheckAffixDisplay({}, context, piece); }},
      {"word sum",
       [&](const auto& context) { LVUserLogic::CheckWordSumDisplay({}, context, word_sum); }},
      {"word", [&](const auto& context) { LVUserLogic::CheckWordDisplay({}, context, piece); }},
      {"base", [&](const auto& context) { LVUserLogic::CheckBaseDisplay({}, context, piece); }},
  };
  for (const Case& c : cases) {
    // A null context must be reported under this unit's own name, which shows that the check comes
    // before any use of the context.
    EXPECT_EQ(error_of([&] { c.make(nullptr); }), unit + "probe_context_M is null!") << c.name;
    EXPECT_EQ(error_of([&] { c.make(no_analyser); }), "src/UserLogic/ProbeContext: result is null!")
        << c.name;
  }
  // The connector page stands outside the loop because its second outcome differs: it still
  // refuses a null context but accepts one without an analyser.
  EXPECT_EQ(error_of([&] { LVUserLogic::CheckConnectorDisplay({}, nullptr, piece); }),
            unit + "probe_context_M is null!");
  EXPECT_EQ(error_of([&] { LVUserLogic::CheckConnectorDisplay({}, no_analyser, piece); }),
            "nothing thrown"); // it reads no store
}

} // namespace

} // namespace lvtest_file::probe_check_displays_test
