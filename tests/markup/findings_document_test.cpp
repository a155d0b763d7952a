/*
 * Pins the HTML of the findings page. A test fills a session state, picks sections by flags and
 * has findings() write the page into a string, which is compared either whole, between the fixed
 * page_start and page_end, or by the fragments that matter. The closing line carries the current
 * date, so expected text takes it from today_text(), whose own form the date tests check under a
 * locale that would spoil any carelessly written number.
 */
#include "src/UserLogic/WriteMarkup/WriteMarkup.h"
#include "src/UserLogic/WriteMarkup/WriteMarkupDetail.h"

#include "src/Core/WordFamily.h"
#include "src/Core/WordMatrix.h"
#include "src/Exception/BaseException.h"
#include "src/Session/SessionState.h"

#include <boost/date_time/gregorian/gregorian_types.hpp>
#include <gtest/gtest.h>

#include <list>
#include <locale>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace lvtest_file::findings_document_test {

namespace {

using namespace LVUserLogic;
using boost::gregorian::date;
using LVCore::WordSum;
using LVCore::WordSumTerm;

const std::string page_start =
    "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\""
    "\"http://www.w3.org/TR/html4/loose.dtd\">\n<html>\n<head>\n"
    "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">\n"
    "<title>Lorvane Findings</title>\n"
    "</head>\n<body>\n";
const std::string page_end = "</body>\n</html>\n";

// Sections serve as indexes into the flags. The vector has full length even for an empty list,
// because the writer refuses any other size; only({}) therefore asks for a page without sections.
std::vector<bool> only(std::initializer_list<FindingsSection> sections_A) {
  std::vector<bool> flags(findings_section_count, false);
  for (auto section : sections_A)
    flags[section] = true;
  return flags;
}

std::string findings(const LVSession::SessionState& state_A, const std::vector<bool>& flags_A) {
  std::ostringstream out;
  write_findings_document(out, state_A, flags_A);
  return out.str();
}

// The closing line of a session that has no user name; with one, the page says "Investigation by
// Ada on" instead.
std::string made_on_today() {
  return "<p>Investigation made on " + today_text() + ", using Lorvane.\n</p>\n";
}

std::shared_ptr<LVCore::LexicalPiece> element(const std::string& quick_piece_A) {
  return LVCore::quick_lexical_piece(quick_piece_A);
}

// Groups every digit, so that any number written through a stream of the global locale would
// show a separator.
class EveryDigitGrouped : public std::numpunct<char> {
protected:
  char do_thousands_sep() const override { return ','; }
  // A grouping string holds group sizes as character values, not digits, and its last size
  // repeats: "\1" means groups of one, so 2013 would come out as 2,0,1,3.
  std::string do_grouping() const override { return "\1"; }
};

// Makes a digit-grouping locale the program's global locale for one test.
class GroupingLocale {
public:
  // The locale owns the new facet by reference count, so nothing here deletes it. Setting the
  // global locale returns the former one, which is kept for the destructor.
  GroupingLocale()
      : previous_M(std::locale::global(std::locale(std::locale(), new EveryDigitGrouped))) {}
  // Runs however the test ends; otherwise later tests in the same program would inherit the
  // grouping.
  ~GroupingLocale() { std::locale::global(previous_M); }

private:
  std::locale previous_M;
};

TEST(FindingsDate, EnglishWeekdayDayMonthAndYear) {
  // Must stand before the calls under test, since a stream takes up the global locale when it is
  // constructed.
  GroupingLocale grouping;
  EXPECT_EQ(Detail::date_text(date(2013, 12, 12)), "Thursday 12 December 2013");
  EXPECT_EQ(Detail::date_text(date(2014, 1, 5)), "Sunday 5 January 2014");
  EXPECT_EQ(Detail::date_text(date(2000, 2, 29)), "Tuesday 29 February 2000");
}

TEST(FindingsDate, TodayIsTheLocalDate) {
  GroupingLocale grouping;
  // Midnight may pass during the test, so the day is read on both sides of the call and either
  // reading is accepted.
  const std::string before = Detail::date_text(boost::gregorian::day_clock::local_day());
  const std::string today = today_text();
  const std::string after = Detail::date_text(boost::gregorian::day_clock::local_day());
  EXPECT_TRUE(today == before || today == after) << today;
  EXPECT_EQ(today.find(','), std::string::npos) << today;
}

TEST(FindingsDocument, NewInvestigationWithEverySection) {
  const auto state = LVSession::make_new_session_state();
  // The h1 line shows here but on none of the pages with chosen sections below, so it depends on a
  // flag too.
  EXPECT_EQ(findings(state, std::vector<bool>(findings_section_count, true)),
            page_start +
                "<h1>Lorvane Findings</h1>\n"
                "<h2>The Investigation</h2>\n"
                "<p>Specimen word: &lt;<b>-none recorded-</b>&gt;</p>\n"
                "<p>Working base: &lt;<b>-none recorded-</b>&gt;</p>\n"
                "<h2>Word Matrix</h2>\n"
                "<p>No matrix found.</p>\n"
                "<h2>Word Family</h2>\n"
                "<p>No words added to word family.</p>\n"
                "<h2>Word Family Sums (0)</h2>\n"
                "<p>No word sums added to word family.</p>\n"
                "<h2>Your Elements (0)</h2>\n"
                "<p>No elements found.</p>\n" +
                made_on_today() + page_end);
}

TEST(FindingsDocument, ShowFlagsChooseTheSections) {
  const auto state = LVSession::make_new_session_state();
  EXPECT_EQ(findings(state, only({})), page_start + made_on_today() + page_end);
  // The specimen and the working element share one heading: either flag alone brings it, and both
  // together, as in the escaping test, still write it once.
  EXPECT_EQ(findings(state, only({pivot_element_section})),
            page_start +
                "<h2>The Investigation</h2>\n"
                "<p>Working base: &lt;<b>-none recorded-</b>&gt;</p>\n" +
                made_on_today() + page_end);
  EXPECT_EQ(findings(state, only({specimen_section})),
            page_start +
                "<h2>The Investigation</h2>\n"
                "<p>Specimen word: &lt;<b>-none recorded-</b>&gt;</p>\n" +
                made_on_today() + page_end);
}

TEST(FindingsDocument, ShowFlagsOfAnotherSizeAreRefusedBeforeWriting) {
  const auto state = LVSession::make_new_session_state();
  // No flags at all, then one too few and one too many around the expected seven.
  for (std::size_t size : {0u, 6u, 8u}) {
    std::ostringstream out;
    try {
      write_findings_document(out, state, std::vector<bool>(size, true));
      ADD_FAILURE() << "nothing thrown for " << size << " flags";
    } catch (const LVException::LogicError& error) {
      const std::string message = error.message();
      // Only the part from the first ']' on is compared, so the text before it may vary. A message
      // without a ']' makes substr throw, which also fails the test.
      EXPECT_EQ(message.substr(message.find(']')),
                "] show_flags_A.size() == findings_section_count failed!");
    }
    // The size is checked before any output, so a refused call leaves no half-written page.
    EXPECT_EQ(out.str(), "");
  }
}

TEST(FindingsDocument, WorkingElementIsLabelledByItsKind) {
  struct Case {
    std::shared_ptr<LVCore::LexicalPiece> element;
    const char* line;
  };
  // Prefix, base, connector and suffix have labels of their own; the pieces marked U and T fall
  // back to "element". Only a base is set in bold. The suffix without a spelling keeps its label
  // and shows the placeholder.
  const Case cases[] = {
      {element("zap:U"), "<p>Working element: &lt;zap&gt;</p>\n"},
      {element("un:P"), "<p>Working prefix: &lt;un&gt;</p>\n"},
      {element("port:B"), "<p>Working base: &lt;<b>port</b>&gt;</p>\n"},
      {element("o:C"), "<p>Working connector: &lt;o&gt;</p>\n"},
      {LVCore::make_lexical_piece(LVCore::Piece(LVCore::suffix_kind)),
       "<p>Working suffix: &lt;-none recorded-&gt;</p>\n"},
      {element("e:T"), "<p>Working element: &lt;e&gt;</p>\n"},
  };
  for (const auto& c : cases) {
    auto state = LVSession::make_new_session_state();
    state.set_pivot_element(c.element);
    EXPECT_EQ(findings(state, only({pivot_element_section})),
              page_start + "<h2>The Investigation</h2>\n" + c.line + made_on_today() + page_end);
  }
}

TEST(FindingsDocument, CountsEveryFamilySumButOnlyDistinctElementsWithASpelling) {
  auto state = LVSession::make_new_session_state();
  state.set_user("Ada");
  const auto act = element("act:B");
  auto family = std::make_shared<LVCore::WordFamily>();
  // The third term is blank. It belongs to the sum but must not be counted as an element.
  family->insert_sorted(
      WordSum({WordSumTerm(element("re:P")), WordSumTerm(act), WordSumTerm()}, element("react:B")));
  family->insert_sorted(
      WordSum({WordSumTerm(act), WordSumTerm(element("ion:S"))}, element("action:B")));
  state.set_word_family(family);
  // The matrix still holds the blank working element as its pivot: collected, but not shown.
  const std::string page = findings(state, only({word_family_sums_section, elements_section}));
  // The sum for "action" was inserted second yet is listed first, because the family keeps its
  // sums sorted.
  EXPECT_NE(page.find("<h2>Word Family Sums (2)</h2>\n&nbsp;<b>act</b>"), std::string::npos)
      << page;
  // The terms are re, act, a blank, act and ion: act counts once and the blank not at all, which
  // leaves 3. The resulting words react and action are not counted either.
  EXPECT_NE(page.find("<h2>Your Elements (3)</h2>\n<table"), std::string::npos) << page;
  EXPECT_NE(page.find("<p>Investigation by Ada on " + today_text() + ", using Lorvane.\n</p>\n"),
            std::string::npos)
      << page;
}

TEST(FindingsDocument, WritesTheTablesOfTheState) {
  auto state = LVSession::make_new_session_state();
  const auto act = element("act:B");
  state.set_pivot_element(act);
  auto family = std::make_shared<LVCore::WordFamily>();
  family->insert_sorted(
      WordSum({WordSumTerm(element("re:P")), WordSumTerm(act)}, element("react:B")));
  state.set_word_family(family);
  auto matrix = std::make_shared<LVCore::WordMatrix>(act);
  matrix->add_word_family(*family);
  state.set_word_matrix(matrix);

  // The expected tables come from the same writers that the page uses, so this test covers their
  // headings, order and arguments, not the markup inside them.
  std::ostringstream tables;
  write_matrix_table(tables, *matrix);
  tables << "<h2>Word Family</h2>\n";
  write_word_table(tables, act, *family);
  EXPECT_EQ(findings(state, only({word_matrix_section, word_table_section})),
            page_start + "<h2>Word Matrix</h2>\n" + tables.str() + made_on_today() + page_end);
}

// Someone else's session file must not bring markup, a script or a program link into the page.
TEST(FindingsDocument, UserNameAndSpellingsAreEscaped) {
  auto state = LVSession::make_new_session_state();
  state.set_user("<script>alert('x')</script> & co");
  state.set_anchor_word(LVCore::make_lexical_piece(
      LVCore::Piece("<a href=\"lv://command/menu/ID_QUIT\">", LVCore::make_piece_character(2))));
  state.set_pivot_element(
      LVCore::make_lexical_piece(LVCore::Piece("<i>", LVCore::make_piece_character(1))));
  // Each character is escaped exactly once: "&" becomes "&amp;", and the "&" of a finished "&lt;"
  // is not escaped again. The page's own angle brackets around a word are entities as well, so the
  // spelling "<i>" appears as "&lt;&lt;i&gt;&gt;".
  EXPECT_EQ(findings(state, only({specimen_section, pivot_element_section})),
            page_start +
                "<h2>The Investigation</h2>\n"
                "<p>Specimen word: &lt;<b>&lt;a "
                "href=&quot;lv://command/menu/ID_QUIT&quot;&gt;</b>&gt;</p>\n"
                "<p>Working prefix: &lt;&lt;i&gt;&gt;</p>\n"
                "<p>Investigation by &lt;script&gt;alert(&#39;x&#39;)&lt;/script&gt; &amp; co on " +
                today_text() + ", using Lorvane.\n</p>\n" + page_end);
}

} // namespace

} // namespace lvtest_file::findings_document_test
