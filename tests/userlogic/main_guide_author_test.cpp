/*
 * Checks the HTML advice that MainGuideAuthor writes, both as one guide for the main window and as
 * separate pop-ups. The author puts its questions to an AbstractMainStateEnquirer.
 * NewInvestigation has them answered from a new session, stores and a layout, so a test changes
 * the layout and asks again, while ScriptedEnquirer answers from a GuideAnswers that a test fills
 * in to reach a state directly. Tests of fixed wording compare strings built by the small HTML
 * helpers; tests of which advice appears, and in what order, reduce each paragraph to its first
 * words with keys_of.
 */
#include "src/UserLogic/MainGuideAuthor.h"

#include "src/Core/LanguageStore.h"
#include "src/Core/LexicalStore.h"
#include "src/Core/PatternStore.h"
#include "src/Session/SessionState.h"
#include "src/UserLogic/MainLayout.h"

#include "recording_layout_control.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace lvtest_file::main_guide_author_test {

namespace {

using namespace LVUserLogic::LVLayout;
using LVUserLogic::AbstractMainStateEnquirer;
using LVUserLogic::MainGuideAuthor;
using LVUserLogicTest::RecordingLayoutControl;
using Keys = std::vector<std::string>;

// The guide's HTML spelt out once, so that the exact-text tests below read as the page does.
const std::string quillo = "<img src=\"quillo-16.png\" alt=\"Quillo image\"/>: ";
const std::string pointer_image = "<img src=\"ideas-arrow-16.png\" alt=\"Ideas pointer\"/>";

// Wraps one piece of advice as a paragraph with the pause class and Quillo's image in front. The
// newline after the closing tag is part of the expected text, and keys_of searches for it to find
// where a paragraph ends.
std::string advice(const std::string& text_A) {
  return "<p class=\"pause\">" + quillo + text_A + "</p>\n";
}
// A heading has neither the pause class nor the image; the emphasis is passed in with the text,
// strong for a section and em for the ideas line.
std::string heading(const std::string& text_A) {
  return "<p>" + text_A + "</p>\n";
}
// The id ends at the quote that closes the address, which is where the test of the menu commands
// cuts it out again.
std::string link(const std::string& id_A, const std::string& text_A) {
  return "<a href=\"lv://command/menu/" + id_A + "\">" + text_A + "</a>";
}
// The same command is linked twice, once round the icon and once round the label, joined by a
// non-breaking space. The icon's alt text is the command id, not the label.
std::string help_image(const std::string& icon_A, const std::string& id_A,
                       const std::string& label_A) {
  return link(id_A, "<img src=\"" + icon_A + "\" alt=\"" + id_A + "\"/>") + "&nbsp;" +
         link(id_A, label_A);
}
// These constants are initialised from top to bottom. advice() reads quillo, and later texts read
// introduction and probe_link, so moving a text above one it uses would build it from a string not
// yet constructed.
const std::string ideas_heading = heading("<em>Ideas on what to do next</em>");
const std::string building_word_sum_link =
    help_image("analysis-layout.png", "ID_VIEW_ANALYSIS_LAYOUT_ITEM", "Building Word Sum");
const std::string probe_link = help_image("ideas-16.png", "ID_VIEW_PROBE_ITEM", "Ideas Probe");
const std::string introduction = link("ID_HELP_INTRODUCTION", "Introduction to Lorvane");
const std::string getting_started =
    advice("To begin, choose a specimen word to explore, perhaps by using a base you already "
           "recognise.") +
    advice("You can then create word sums for your specimen and related words.");
// Advice for an investigation that has no word yet. The caller names the cell: the guide's Active
// Word Sum section says target, the specimen pop-up says specimen, and the rest is the same.
std::string choose_a_word(const std::string& word_A) {
  return advice("Choose a word that you are interested in, or you are having trouble with, or "
                "which has been given to you to explore.") +
         advice("Double-click on the " + word_A +
                " cell to write the word you want to investigate.") +
         advice("When you've written your word in the " + word_A +
                " cell, close the cell editor by pressing ENTER.") +
         advice("To see some of Quillo's suggested words to explore, click the " + probe_link +
                ".") +
         advice("Find out more about Specimen Words and Word Sums in the " + introduction +
                " on the web.");
}
const std::string findings_layout =
    advice("Switch to the " +
           help_image("findings-layout.png", "ID_VIEW_FINDINGS_LAYOUT_ITEM", "Findings Log") +
           " layout to view your results so far.");

// A new investigation in a main window whose layout view records what it is asked.
struct NewInvestigation : LVUserLogicTest::LayoutWithView {
  // The base and the author are built before this body runs, so the author already has the layout
  // when the initial one is chosen. It shares that layout, which is why a later view_layout on
  // i.layout changes what the next write_main_guide returns.
  NewInvestigation() { layout->view_initial_layout(); }

  MainGuideAuthor author{LVUserLogic::make_main_state_enquirer(
      std::make_shared<LVSession::SessionState>(LVSession::make_new_session_state()),
      std::make_shared<LVCore::LanguageStore>(LVCore::make_pattern_store("en-BR"),
                                              std::make_shared<LVCore::LexicalStore>()),
      layout, std::make_shared<bool>(true))};
};

TEST(MainGuideAuthor, TheWholeGuideOfANewInvestigation) {
  NewInvestigation i;
  // Spelt out without advice() or help_image(), this text checks the HTML itself; the comparisons
  // further down rely on the helpers.
  EXPECT_EQ(i.author.write_main_guide(),
            "<p><strong>Getting Started</strong></p>\n"
            "<p class=\"pause\"><img src=\"quillo-16.png\" alt=\"Quillo image\"/>: "
            "Choose your specimen word or your working base, by first switching to the "
            "<a href=\"lv://command/menu/ID_VIEW_ANALYSIS_LAYOUT_ITEM\"><img "
            "src=\"analysis-layout.png\" alt=\"ID_VIEW_ANALYSIS_LAYOUT_ITEM\"/></a>&nbsp;"
            "<a href=\"lv://command/menu/ID_VIEW_ANALYSIS_LAYOUT_ITEM\">Building Word Sum</a> "
            "layout.</p>\n");

  // The word matrix layout shows the active word sum, the family sums and the matrix; the
  // gallery has no section.
  i.layout->view_layout(word_matrix);
  EXPECT_EQ(
      i.author.write_main_guide(),
      heading("<strong>Active Word Sum</strong>") + getting_started + choose_a_word("target") +
          heading("<strong>Word Family Sums</strong>") + getting_started +
          advice("Try to build up your list of word sums by filling in the Active Word Sum with "
                 "a new target word and posting to Word Family Sums.") +
          advice("The " + pointer_image +
                 "&nbsp;Next Steps Pointer for the Active Word Sum can help you work with your "
                 "word sum.") +
          findings_layout + heading("<strong>Word Matrix</strong>") + getting_started +
          advice("Find out more about the Word Matrices in the " + introduction + " on the web."));

  // The user's own layout gives an empty string here, not bare headings.
  i.layout->view_layout(own_layout);
  EXPECT_EQ(i.author.write_main_guide(), "");
}

TEST(MainGuideAuthor, ThePopUpOfTheSpecimenPointer) {
  NewInvestigation i;
  const std::string pointer_and_close =
      advice("For Quillo's suggestions on what to do at any time, click the nearest " +
             pointer_image + "&nbsp;Next Steps Pointer.") +
      advice("You can close the Next Steps text by clicking outside this box or by pressing the "
             "Escape key.");
  // The initial layout opens the pop-up with the ideas heading; the word matrix layout below
  // leaves it out but keeps the closing advice.
  EXPECT_EQ(i.author.specimen_hints(),
            ideas_heading + choose_a_word("specimen") + pointer_and_close);
  i.layout->view_layout(word_matrix);
  EXPECT_EQ(i.author.specimen_hints(), choose_a_word("specimen") + pointer_and_close);
  i.layout->view_or_hide_page(specimen_page, true);
  // The full stop in the searched text matters: the Word Family Sums section of this layout
  // mentions the Next Steps Pointer for the Active Word Sum, which would match without it. What
  // must be absent is the pop-up's closing advice, even with the specimen page shown.
  EXPECT_EQ(i.author.write_main_guide().find(pointer_image + "&nbsp;Next Steps Pointer."),
            std::string::npos);
}

TEST(MainGuideAuthor, TheFixedPopUps) {
  NewInvestigation i;
  const std::string findings =
      advice("Tick or untick the Show boxes to select what to include in your log.") +
      advice("Press " + link("ID_EXPORT_FINDINGS_ITEM", "Export...") +
             " to write the findings log to a file that you can then view with your web "
             "browser.") +
      advice("Press " + link("wxID_PRINT", "Print...") + " to print the findings log.");
  const std::string gallery =
      advice("Click on a plus to open a branch for Bases, Prefixes, Connecting Vowels or "
             "Suffixes.") +
      advice("When you find an element you want to use, click on it to select it.") +
      advice("You can then drag from the top cell into your active word sum.") +
      advice("A small number of Quillo's elements are built from more than one morpheme.") +
      advice("That's because you might prefer to use units of more than one morpheme in your "
             "word sums, especially if you're unsure of the full structure.") +
      advice("Always remember that Quillo can make mistakes, just like any reference you use.") +
      advice("Please tell us if you can prove that Quillo isn't right about an element!");
  // The heading opens a pop-up only in the two layouts for starting out, and never the Findings
  // Log's.
  for (MainLayoutNumber layout :
       {initial_layout, building_word_sum, word_matrix, findings_log, own_layout}) {
    // One author serves all five layouts, so its answers have to follow the layout at the time of
    // the call, not the one it was built with.
    i.layout->view_layout(layout);
    const bool starting_out = layout == initial_layout || layout == building_word_sum;
    EXPECT_EQ(i.author.findings_log_hints(), findings) << layout;
    EXPECT_EQ(i.author.reference_hints(), (starting_out ? ideas_heading : "") + gallery) << layout;
  }
}

// Fixed answers that a test sets, to reach each piece of advice.
struct GuideAnswers {
  bool specimen_in_family = false;
  bool pivot = false;
  bool specimen = false;
  bool target = false;
  // On by default, so a test that wants the matrix advice given only when it is off, such as
  // "Whenever you've added", must clear it.
  bool automatic = true;
  bool blank = false;
  bool initial = false;
  bool validates = false;
  bool refines = false;
  unsigned family = 0;
  // The word matrix layout is not one of the two for starting out, so pop-ups carry no ideas
  // heading unless a test picks one of those.
  MainLayoutNumber layout = word_matrix;
  // Read through page_shown. The pop-up tests leave it empty and still get their text;
  // write_main_guide needs it, so tests of the whole guide list the pages whose sections they
  // want.
  std::set<int> pages;
};

// Answers from the fields as they stand, without making them agree with each other: one test has a
// word sum that refines and validates while no specimen is set.
class ScriptedEnquirer : public AbstractMainStateEnquirer {
public:
  // Takes a copy of the answers, so changing a GuideAnswers afterwards has no effect on an
  // existing author. A test that alters one, as by setting pages, must build a new author from it.
  explicit ScriptedEnquirer(const GuideAnswers& answers_A) : a(answers_A) {}
  bool specimen_in_word_family() const override { return a.specimen_in_family; }
  // The rating is the one answer a test cannot set; it stays 3 in each state.
  int active_word_sum_rating() const override { return 3; }
  bool has_pivot_element() const override { return a.pivot; }
  bool has_specimen() const override { return a.specimen; }
  bool has_target() const override { return a.target; }
  bool automatic_matrix_on() const override { return a.automatic; }
  bool active_word_sum_blank() const override { return a.blank; }
  bool active_word_sum_is_initial() const override { return a.initial; }
  bool is_current_layout(MainLayoutNumber layout_A) const override { return a.layout == layout_A; }
  bool page_shown(MainPageNumber page_A) const override { return a.pages.count(page_A) > 0; }
  bool active_word_sum_validates() const override { return a.validates; }
  bool active_word_sum_has_refinement() const override { return a.refines; }
  unsigned word_family_size() const override { return a.family; }

private:
  GuideAnswers a;
};

MainGuideAuthor author(const GuideAnswers& answers_A) {
  return MainGuideAuthor(std::make_shared<ScriptedEnquirer>(answers_A));
}

// Each paragraph by its first words, the tags left out: "Double-click a cell".
Keys keys_of(const std::string& html_A) {
  Keys keys;
  // Each turn takes one paragraph, from its opening tag to the closing tag and newline, and then
  // searches on from start + 1. Order and repeats are kept, so the tests check the sequence of the
  // advice as well as its presence.
  for (auto start = html_A.find("<p"); start != std::string::npos;
       start = html_A.find("<p", start + 1)) {
    const auto open_end = html_A.find('>', start);
    const auto end = html_A.find("</p>\n", open_end);
    std::string text;
    bool in_tag = false;
    for (char c : html_A.substr(open_end + 1, end - open_end - 1)) {
      // Either bracket sets or clears in_tag and is itself dropped, so an image disappears
      // together with its alt text. Entities are not tags and stay, which is why some expected
      // keys contain a non-breaking space entity as part of a word.
      if (c == '<' || c == '>')
        in_tag = c == '<';
      else if (!in_tag)
        text += c;
    }
    // What is left of Quillo's image is the colon and space that follow it; without them the key
    // starts at the first word of the advice.
    if (text.starts_with(": "))
      text.erase(0, 2);
    std::string key;
    int words = 0;
    for (char c : text) {
      // The third space ends the key, so a text of three words, such as Active Word Sum, is kept
      // whole. A leading space counts too, which is why the paragraph that starts with one gives "
      // But usually," and only two words.
      if (c == ' ' && ++words == 3)
        break;
      key += c;
    }
    keys.push_back(key);
  }
  return keys;
}

// Starts from the defaults, applies the change and returns the result, so that a state can be
// written inside a table. The change has run before this returns, so a lambda may capture a loop
// variable by reference.
GuideAnswers with(const std::function<void(GuideAnswers&)>& change_A) {
  GuideAnswers answers;
  change_A(answers);
  return answers;
}

TEST(MainGuideAuthor, AdviceOnTheActiveWordSumFollowsItsState) {
  struct Case {
    const char* state;
    GuideAnswers answers;
    Keys keys;
  };
  // The second and third rows differ only in validates, which takes away "To see Quillo's".
  // Between the last two, the advice to switch layout moves from the end to the front. A key
  // cannot tell one "Switch to the" from another, since the layout's name lies beyond the third
  // word.
  const std::vector<Case> cases = {
      {"specimen chosen, nothing else",
       with([](GuideAnswers& a) {
         a.specimen = true;
         a.blank = true;
       }),
       {"Try to analyse", "Double-click a cell", "Build up your", "Find out more",
        "The *&nbsp;Warning Button", "Switch to the"}},
      {"target without working element, not validating",
       with([](GuideAnswers& a) { a.target = true; }),
       {"Try to work", "If your target", "The *&nbsp;Warning Button", "To see Quillo's",
        "Switch to the"}},
      {"target without working element, validating",
       with([](GuideAnswers& a) {
         a.target = true;
         a.validates = true;
       }),
       {"Try to work", "If your target", "The *&nbsp;Warning Button", "Switch to the"}},
      {"a word sum that refines",
       with([](GuideAnswers& a) {
         a.target = true;
         a.pivot = true;
         a.validates = true;
         a.refines = true;
       }),
       {"Always check that", "Use the &nbsp;Inspect", "Use the &nbsp;Inspect", "Don't forget to",
        "Add your word"}},
      {"the starting sum, two family sums, word matrix layout",
       with([](GuideAnswers& a) {
         a.specimen = true;
         a.pivot = true;
         a.initial = true;
         a.family = 2;
       }),
       {"Try to find", "To see Quillo's", "Switch to the"}},
      {"the starting sum, three family sums, building layout",
       with([](GuideAnswers& a) {
         a.specimen = true;
         a.pivot = true;
         a.initial = true;
         a.family = 3;
         a.layout = findings_log;
       }),
       {"Switch to the", "Try to find", "To see Quillo's"}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(keys_of(author(c.answers).word_sum_hints()), c.keys) << c.state;

  // Inside the whole guide nothing opens the section; alone, the starting-out layouts do.
  GuideAnswers alone = cases[0].answers;
  alone.layout = initial_layout;
  EXPECT_EQ(keys_of(author(alone).word_sum_hints()).front(), "Ideas on what");
  alone.pages = {word_sum_page};
  // In the initial layout two paragraphs come before this section, so its heading is at index 2.
  // The advice follows directly at index 3, without the ideas heading that opens the same section
  // as a pop-up.
  EXPECT_EQ(keys_of(author(alone).write_main_guide())[2], "Active Word Sum");
  EXPECT_EQ(keys_of(author(alone).write_main_guide())[3], "Try to analyse");
}

TEST(MainGuideAuthor, AdviceOnTheSpecimenFollowsLayoutAndFamily) {
  struct Case {
    bool known;
    MainLayoutNumber layout;
    Keys keys;
  };
  // A specimen already in the family loses "Try to analyse" and nothing else. The layout decides
  // the rest: the two for starting out give the ideas heading and two "Make sure that" paragraphs,
  // the others "Remember that you" and "To see Quillo's".
  const std::vector<Case> cases = {
      {true, initial_layout, {"Ideas on what", "Make sure that", "Make sure that"}},
      {true, word_matrix, {"Remember that you", "To see Quillo's"}},
      {false,
       building_word_sum,
       {"Ideas on what", "Make sure that", "Make sure that", "Try to analyse"}},
      {false,
       initial_layout,
       {"Ideas on what", "Make sure that", "Make sure that", "Try to analyse"}},
      {false, findings_log, {"Try to analyse", "Remember that you", "To see Quillo's"}},
  };
  for (const Case& c : cases) {
    const GuideAnswers answers = with([&](GuideAnswers& a) {
      a.specimen = true;
      a.specimen_in_family = c.known;
      a.layout = c.layout;
    });
    EXPECT_EQ(keys_of(author(answers).specimen_hints()), c.keys) << c.known << " " << c.layout;
  }
  // The keys of the initial and building layouts are the same, so the full text is needed to see
  // that the initial layout's advice sends the user to Building Word Sum first.
  const std::string hints = author(with([](GuideAnswers& a) {
                              a.specimen = true;
                              a.layout = initial_layout;
                            })).specimen_hints();
  EXPECT_NE(hints.find("Make sure that you know the meaning of your specimen word. If you're not "
                       "sure, then look it up in a dictionary or check it on the web."),
            std::string::npos);
  EXPECT_NE(hints.find("Try to analyse the specimen word, by first switching to the " +
                       building_word_sum_link + " layout."),
            std::string::npos);
}

TEST(MainGuideAuthor, AdviceOnTheFamilySumsAndTheMatrixFollowsTheFamilySize) {
  struct Case {
    unsigned family;
    bool automatic;
    Keys family_keys;
    Keys matrix_keys;
  };
  // The rows cover sizes 1, 2, 3 and 5. From 2 to 3 the family advice loses the Next Steps
  // paragraph and gains the two on removing sums; at 5 "Try to build" is gone. The two rows of
  // size 3 differ only in automatic: off, it adds "You can also" and "Whenever you've added" to
  // the matrix advice and leaves the family advice alone.
  const std::vector<Case> cases = {
      {1,
       false,
       {"Try to build", "The &nbsp;Next Steps", "Select a word", "Select a word", "Switch to the"},
       {"Use the word", "You can also", "Find out more"}},
      {2,
       true,
       {"Try to build", "The &nbsp;Next Steps", "Select a word", "Select a word", "Switch to the",
        "Switch to the"},
       {"Use the word", "Find out more"}},
      {3,
       false,
       {"Try to build", "Select a word", "Select a word", "Switch to the", "You can press",
        " But usually,", "Switch to the"},
       {"Use the word", "You can also", "Whenever you've added", "Switch to the", "Find out more"}},
      {3,
       true,
       {"Try to build", "Select a word", "Select a word", "Switch to the", "You can press",
        " But usually,", "Switch to the"},
       {"Use the word", "Switch to the", "Find out more"}},
      {5,
       false,
       {"Select a word", "Select a word", "Switch to the", "You can press", " But usually,",
        "Switch to the"},
       {"Use the word", "Whenever you've added", "Switch to the"}},
  };
  for (const Case& c : cases) {
    const MainGuideAuthor guide = author(with([&](GuideAnswers& a) {
      a.specimen = true;
      a.family = c.family;
      a.automatic = c.automatic;
      // This is neither the word matrix nor the Findings Log layout, so neither layout link is
      // left out: a family of 2 gets two "Switch to the" paragraphs here and one in the Findings
      // Log check below.
      a.layout = own_layout;
    }));
    EXPECT_EQ(keys_of(guide.word_sum_family_hints()), c.family_keys) << c.family;
    EXPECT_EQ(keys_of(guide.word_matrix_hints()), c.matrix_keys) << c.family;
  }

  // Remove All and File | New make one page of a pop-up: only the second ends it.
  const std::string three =
      author(with([](GuideAnswers& a) { a.family = 3; })).word_sum_family_hints();
  // keys_of drops the class attribute, so this compares the raw text. The first paragraph lacks
  // the pause class; the second has it, but starts with a space in place of Quillo's image.
  EXPECT_NE(three.find("<p>" + quillo + "You can press " +
                       link("ID_REMOVE_FAMILY_ALL", "Remove All") +
                       " to remove all family sums.</p>\n<p class=\"pause\"> But usually, you "
                       "will want to choose the " +
                       link("wxID_NEW", "File | New") +
                       " menu command to start a completely new investigation.</p>\n"),
            std::string::npos)
      << three;
  // In the Findings Log layout its layout link is left out; in the word matrix layout, the
  // word matrix layout's.
  EXPECT_EQ(keys_of(author(with([](GuideAnswers& a) {
                      a.specimen = true;
                      a.family = 2;
                      a.layout = findings_log;
                    })).word_sum_family_hints()),
            (Keys{"Try to build", "The &nbsp;Next Steps", "Select a word", "Select a word",
                  "Switch to the"}));
}

TEST(MainGuideAuthor, EveryLinkRunsACommandOfTheMenuTable) {
  // The main frame's commands that the guide may name.
  const std::set<std::string> commands = {"ID_VIEW_ANALYSIS_LAYOUT_ITEM",
                                          "ID_VIEW_WORD_MATRIX_LAYOUT_ITEM",
                                          "ID_VIEW_FINDINGS_LAYOUT_ITEM",
                                          "ID_VIEW_PROBE_ITEM",
                                          "ID_HELP_INTRODUCTION",
                                          "ID_CHECK_CELL",
                                          "ID_CHECK_WORD_SUM",
                                          "ID_POST_WORD_SUM",
                                          "ID_COPY_WORD_SUM",
                                          "ID_REPLACE_FAMILY_MEMBER",
                                          "ID_REMOVE_FAMILY_ALL",
                                          "ID_UPDATE_MATRIX",
                                          "ID_EXPORT_FINDINGS_ITEM",
                                          "wxID_NEW",
                                          "wxID_PRINT"};
  // A set, because many states, and the paired icon and label links, name the same command again
  // and again.
  std::set<std::string> named;
  std::string all_text;
  const std::string href = "href=\"lv://command/menu/";
  // Every combination of the answers that choose among the linked paragraphs, in a state that
  // allows the most of them (a family of three, the automatic matrix off, the initial layout,
  // whose own link the others lack), and a specimen word with nothing built yet.
  std::vector<GuideAnswers> states = {with([](GuideAnswers& a) {
    a.specimen = true;
    a.blank = true;
  })};
  // Each value of bits is one combination of six yes-or-no answers: 37 is 1 + 4 + 32, so pivot,
  // target and refines are true and the other three false. With the blank state above, that makes
  // 65 states.
  for (unsigned bits = 0; bits < 64; ++bits) {
    GuideAnswers a;
    a.pivot = bits & 1;
    a.specimen = bits & 2;
    a.target = bits & 4;
    a.initial = bits & 8;
    a.validates = bits & 16;
    a.refines = bits & 32;
    a.automatic = false;
    a.family = 3;
    a.layout = initial_layout;
    states.push_back(a);
  }
  // Taken by copy, so the pages can be set without touching the list.
  for (GuideAnswers a : states) {
    a.pages = {specimen_page, word_sum_page, word_sum_family_page, word_matrix_page,
               findings_log_page};
    const MainGuideAuthor guide = author(a);
    // The pop-ups are joined to the guide so that a link found in only one of them is collected as
    // well.
    const std::string text = guide.write_main_guide() + guide.specimen_hints() +
                             guide.reference_hints() + guide.word_sum_hints() +
                             guide.word_sum_family_hints() + guide.word_matrix_hints() +
                             guide.findings_log_hints();
    // href ends just before the command id, so the id runs from at + href.size() up to the next
    // quote.
    for (auto at = text.find(href); at != std::string::npos; at = text.find(href, at + 1)) {
      const auto id = at + href.size();
      named.insert(text.substr(id, text.find('"', id) - id));
    }
    // Keeping the text of all states means that a phrase found missing below is missing from each
    // of them, while a phrase that must be present needs only one.
    all_text += text;
  }
  // Equality works both ways: a link to a command outside the list fails, and so does a listed
  // command that no state links to. Adding or removing a linked command therefore means changing
  // the list.
  EXPECT_EQ(named, commands);
  // The texts as the program shows them, without the slips of their first wording.
  EXPECT_EQ(all_text.find("resuling"), std::string::npos);
  EXPECT_NE(all_text.find("then finishing with the resulting target word."), std::string::npos);
  EXPECT_NE(all_text.find("from the elements you already have.</p>"), std::string::npos);
}

TEST(MainGuideAuthor, AFailingQuestionReturnsNoText) {
  class Failing : public ScriptedEnquirer {
  public:
    using ScriptedEnquirer::ScriptedEnquirer;
    // Reached because the target and the word sum page set below lead the guide to ask about
    // refinement. The inherited constructor passes the answers on to ScriptedEnquirer, so only
    // this answer differs.
    bool active_word_sum_has_refinement() const override {
      throw std::runtime_error("analysis failed");
    }
  };
  const MainGuideAuthor guide(std::make_shared<Failing>(with([](GuideAnswers& a) {
    a.target = true;
    a.pages = {word_sum_page};
  })));
  // The exception passes through write_main_guide unchanged in type, so the caller gets no partly
  // written guide.
  EXPECT_THROW(guide.write_main_guide(), std::runtime_error);
  // A null enquirer is refused while the author is being constructed, before any question is
  // asked; the message names MainStateEnquirer, not the author.
  EXPECT_EQ(LVUserLogicTest::error_of([] { MainGuideAuthor empty(nullptr); }),
            "src/UserLogic/MainStateEnquirer: delegate_M is null!");
}

} // namespace

} // namespace lvtest_file::main_guide_author_test
