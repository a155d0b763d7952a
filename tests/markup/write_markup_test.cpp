/*
 * Checks the markup writers from single tags up to whole word sums, and the small operations on
 * elements and table cells that go with them. Most tests build elements from the quick notation,
 * pass a writer and its arguments to one helper that collects the output in a string, and compare
 * that string whole. The rules that recur are bold for bases, dashes that show an affix's kind in
 * some writers only, question marks for an empty spelling in some writers only, and escaping of
 * spellings. The null checks compare only the end of the error message.
 */
#include "src/UserLogic/WriteMarkup/WriteMarkup.h"
#include "src/UserLogic/WriteMarkup/WriteMarkupDetail.h"
#include "tests/support/logic_message.h"

#include "src/Core/LetterModifier.h"
#include "src/Exception/BaseException.h"

#include <gtest/gtest.h>

#include <functional>
#include <list>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace lvtest_file::write_markup_test {

namespace {

using namespace LVUserLogic;
using LVCore::LexicalPiece;
using LVCore::Piece;
using LVCore::WordFamily;
using LVCore::WordSum;
using LVCore::WordSumTerm;
using Element = std::shared_ptr<LexicalPiece>;

// The size is compared first because the subtraction is unsigned: with a text shorter than the
// ending it would wrap round to a huge position, and compare would throw.
bool ends_with(const std::string& text_A, const std::string& end_A) {
  return text_A.size() >= end_A.size() &&
         text_A.compare(text_A.size() - end_A.size(), end_A.size(), end_A) == 0;
}

Element markup_element(const std::string& quick_piece_A) {
  return LVCore::quick_lexical_piece(quick_piece_A);
}

// Gives an element that has a kind but no spelling, to reach the fallback texts.
Element blank(LVCore::ElementKind kind_A) {
  return LVCore::make_lexical_piece(Piece(kind_A));
}

// Runs a writer on a fresh stream and returns the text. The writer arrives as a function pointer,
// through which default arguments do not apply, so a call has to give every argument after the
// stream.
template <class Writer, class... Arguments>
std::string written(Writer writer_A, const Arguments&... arguments_A) {
  std::ostringstream out;
  writer_A(out, arguments_A...);
  return out.str();
}

// Wraps the elements as terms without modifiers; a test that needs a changed spelling has to build
// its WordSumTerm itself.
WordSum word_sum(const std::vector<Element>& terms_A, const Element& result_A) {
  std::list<WordSumTerm> terms;
  for (const auto& term : terms_A)
    terms.emplace_back(term);
  return WordSum(std::move(terms), result_A);
}

// Both separators carry their own pairs of &nbsp; on either side, so expected sums add only the
// single &nbsp; at the start and the end.
const std::string plus = "&nbsp;&nbsp;<font size=\"+1\" color=\"blue\">+</font>&nbsp;&nbsp;";
const std::string arrow = "&nbsp;&nbsp;<font size=\"+1\" color=\"blue\">--></font>&nbsp;&nbsp;";

TEST(WriteMarkupTags, WriteOpenAndCloseTagsAndElements) {
  using namespace LVUserLogic::Detail;
  // Empty attributes leave no space after the tag's name, and the last argument decides whether a
  // line break follows the tag.
  EXPECT_EQ(written(write_open_tag, "tr", "", false), "<tr>");
  EXPECT_EQ(written(write_open_tag, "table", "border=\"1\" summary=\"x\"", true),
            "<table border=\"1\" summary=\"x\">\n");
  EXPECT_EQ(written(write_close_tag, "td", false), "</td>");
  EXPECT_EQ(written(write_close_tag, "td", true), "</td>\n");
  // There is no line break argument here: one follows the closing tag, and none comes between the
  // opening tag and the text.
  EXPECT_EQ(written(write_element, "p", "", "text"), "<p>text</p>\n");
  EXPECT_EQ(written(write_element, "font", "size = \"+4\"", "x"), "<font size = \"+4\">x</font>\n");
}

// Affixes stand in a sum without their dashes, re and not re-, and only the base is bold.
TEST(WriteMarkupWordSum, WritesTermsPlusSignsArrowAndResult) {
  const auto re = markup_element("re:P");
  const auto read = markup_element("read:B");
  const auto reread = markup_element("reread:U");
  EXPECT_EQ(written(word_sum_markup, word_sum({re, read}, reread)),
            "&nbsp;re&nbsp;&nbsp;<font size=\"+1\" color=\"blue\">+</font>&nbsp;&nbsp;<b>read</b>"
            "&nbsp;&nbsp;<font size=\"+1\" color=\"blue\">--></font>&nbsp;&nbsp;reread&nbsp;");

  struct Case {
    const char* name;
    WordSum sum;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"no terms", word_sum({}, markup_element("act:B")),
       "&nbsp;<font size=\"+1\" color=\"blue\">--></font>&nbsp;&nbsp;<b>act</b>&nbsp;"},
      {"one term has no plus sign", word_sum({markup_element("act:B")}, markup_element("act:B")),
       "&nbsp;<b>act</b>" + arrow + "<b>act</b>&nbsp;"},
      {"blank base and blank suffix", word_sum({blank(2), blank(4)}, blank(0)),
       "&nbsp;<b>??\?</b>" + plus + "???" + arrow + "???&nbsp;"},
      {"connector and suffix plain",
       word_sum({markup_element("o:C"), markup_element("ness:S")}, blank(2)),
       "&nbsp;o" + plus + "ness" + arrow + "<b>??\?</b>&nbsp;"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(written(word_sum_markup, c.sum), c.expected) << c.name;
}

TEST(WriteMarkupWordSum, WritesTheElementsOwnSpellingNotTheChangedOne) {
  WordSumTerm make(markup_element("make:B"));
  make.add_modifier(LVCore::make_remove_modifier('e'));
  // Makes sure that the modifier took effect. Were the term still spelled make, the comparisons
  // below would pass without showing which spelling is written.
  ASSERT_EQ(make.spelling(), "mak");
  WordSum sum({make, WordSumTerm(markup_element("ing:S"))}, markup_element("making:B"));
  EXPECT_EQ(written(word_sum_markup, sum),
            "&nbsp;<b>make</b>" + plus + "ing" + arrow + "<b>making</b>&nbsp;");
  EXPECT_EQ(written(write_word_sum_line, sum),
            "&nbsp;<b>make</b>" + plus + "ing" + arrow + "<b>making</b>&nbsp;<br>\n");
}

TEST(WriteMarkupWordSum, FamilyListsEveryWordSumOrSaysThereIsNone) {
  EXPECT_EQ(written(write_family_word_sums, WordFamily()),
            "<p>No word sums added to word family.</p>\n");

  // react goes in before action but is expected after it: the lines follow the family's sorted
  // order, not the order of insertion.
  WordFamily family;
  family.insert_sorted(
      word_sum({markup_element("re:P"), markup_element("act:B")}, markup_element("react:B")));
  family.insert_sorted(
      word_sum({markup_element("act:B"), markup_element("ion:S")}, markup_element("action:B")));
  EXPECT_EQ(written(write_family_word_sums, family),
            "&nbsp;<b>act</b>" + plus + "ion" + arrow + "<b>action</b>&nbsp;<br>\n" + "&nbsp;re" +
                plus + "<b>act</b>" + arrow + "<b>react</b>&nbsp;<br>\n");
}

TEST(WriteMarkupLines, ElementWordAndSpellingLines) {
  // The dashes show where an element joins others: on both sides for a connecting vowel, after a
  // prefix, before a suffix. A base has none and is bold.
  EXPECT_EQ(written(write_element_line, markup_element("o:C")), " &nbsp; -o- &nbsp; <br>\n");
  EXPECT_EQ(written(write_element_line, markup_element("port:B")),
            " &nbsp; <b>port</b> &nbsp; <br>\n");
  EXPECT_EQ(written(write_element_line, markup_element("un:P")), " &nbsp; un- &nbsp; <br>\n");
  EXPECT_EQ(written(write_element_line, markup_element("ness:S")), " &nbsp; -ness &nbsp; <br>\n");
  // An empty spelling has no fallback here.
  EXPECT_EQ(written(write_element_line, blank(2)), " &nbsp; <b></b> &nbsp; <br>\n");

  EXPECT_EQ(written(write_bold_word_line, std::string("react")),
            " &nbsp; <b>react</b> &nbsp; <br>\n");
  // Unlike the element line above, this writer puts question marks in place of an empty word.
  EXPECT_EQ(written(write_bold_word_line, std::string()), " &nbsp; <b>??\?</b> &nbsp; <br>\n");

  // The spelling line leaves out the dashes, so un: P gives un here and un- in the element line.
  // Its fallback keeps the kind's style: bold for an empty base, plain for an empty suffix.
  EXPECT_EQ(written(write_spelling_line, markup_element("un:P")), " &nbsp; un &nbsp; <br>\n");
  EXPECT_EQ(written(write_spelling_line, markup_element("port:B")),
            " &nbsp; <b>port</b> &nbsp; <br>\n");
  EXPECT_EQ(written(write_spelling_line, blank(2)), " &nbsp; <b>??\?</b> &nbsp; <br>\n");
  EXPECT_EQ(written(write_spelling_line, blank(4)), " &nbsp; ??? &nbsp; <br>\n");

  // The second argument is used only when the text is empty; it is put in bold as well.
  EXPECT_EQ(bold_text("", none_recorded_text), "<b>-none recorded-</b>");
  EXPECT_EQ(bold_text("a&b", none_recorded_text), "<b>a&amp;b</b>");
}

TEST(WriteMarkupPiece, PieceBetweenAngleBrackets) {
  struct Case {
    const char* quick_piece;
    const char* expected;
  };
  // For a base the bold tags stand outside the escaped brackets, so the brackets are bold too. The
  // kind U gets neither dashes nor bold.
  const Case cases[] = {
      {"port:B", "<b>&lt;port&gt;</b>"}, {"re:P", "&lt;re-&gt;"},  {"i:C", "&lt;-i-&gt;"},
      {"ness:S", "&lt;-ness&gt;"},       {"zap:U", "&lt;zap&gt;"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(written(piece_markup, LVCore::quick_piece(c.quick_piece)), c.expected)
        << c.quick_piece;
  // An empty base is not in bold.
  EXPECT_EQ(written(piece_markup, Piece(LVCore::base_kind)), "&lt;???&gt;");
}

// A spelling typed by the learner or read from someone's session file must never become markup
// or a program link in a pane or the exported page.
TEST(WriteMarkupEscaping, SpellingsAreWrittenAsText) {
  // Holds the five characters that HTML text and attributes give a meaning to. The ampersand must
  // be replaced once only: escaping the finished text again would turn &lt; into &amp;lt;.
  const std::string hostile = "<a href=\"lv://command/menu/ID_X\">&'";
  const std::string escaped = "&lt;a href=&quot;lv://command/menu/ID_X&quot;&gt;&amp;&#39;";
  // The same spelling is tried as a base and as a suffix, since the writers treat the two
  // differently, with bold or with a dash. The kind is passed separately because this text has a
  // colon of its own, the sign that parts spelling and kind in the quick notation.
  const auto base = LVCore::make_lexical_piece(Piece(hostile, LVCore::make_piece_character(2)));
  const auto suffix = LVCore::make_lexical_piece(Piece(hostile, LVCore::make_piece_character(4)));

  EXPECT_EQ(written(write_element_line, base), " &nbsp; <b>" + escaped + "</b> &nbsp; <br>\n");
  EXPECT_EQ(written(write_element_line, suffix), " &nbsp; -" + escaped + " &nbsp; <br>\n");
  EXPECT_EQ(written(write_bold_word_line, hostile), " &nbsp; <b>" + escaped + "</b> &nbsp; <br>\n");
  EXPECT_EQ(written(write_spelling_line, suffix), " &nbsp; " + escaped + " &nbsp; <br>\n");
  EXPECT_EQ(written(word_sum_markup, word_sum({suffix}, base)),
            "&nbsp;" + escaped + arrow + "<b>" + escaped + "</b>&nbsp;");
  EXPECT_EQ(written(piece_markup, base->piece()), "<b>&lt;" + escaped + "&gt;</b>");
  EXPECT_EQ(written(piece_markup, suffix->piece()), "&lt;-" + escaped + "&gt;");
}

TEST(WriteMarkupOperations, CopyPivotElementTakesPieceAndGroupAndKeepsIdentity) {
  const auto pivot = markup_element("port:B");
  const auto target = std::make_shared<LexicalPiece>();
  // The address is kept to show that the copy fills the existing object, so other holders of the
  // same pointer see the new piece and group.
  const LexicalPiece* const target_object = target.get();
  EXPECT_TRUE(copy_pivot_element(target, pivot));
  EXPECT_EQ(target.get(), target_object);
  EXPECT_EQ(target->piece(), pivot->piece());
  EXPECT_EQ(target->group(), pivot->group());

  // A null pivot is refused before the target is touched: it still has the piece from the first
  // copy.
  EXPECT_TRUE(ends_with(lvtest::logic_message_of([&] { copy_pivot_element(target, nullptr); }),
                        "] pivot_A is null!"));
  EXPECT_EQ(target->piece(), pivot->piece());
}

TEST(WriteMarkupOperations, SmallOperationsOfTheTables) {
  const auto cell = std::make_shared<Detail::TableCell>();
  // The rows are added to the span that is there, not put in its place: 2 and 3 give 5.
  cell->row_span = 2;
  add_row_span(cell, 3);
  EXPECT_EQ(cell->row_span, 5u);

  EXPECT_TRUE(is_blank_element(blank(2)));
  EXPECT_FALSE(is_blank_element(markup_element("port:B")));
  EXPECT_EQ(result_piece(word_sum({markup_element("re:P")}, markup_element("react:B"))),
            LVCore::quick_piece("react:B"));

  EXPECT_TRUE(
      ends_with(lvtest::logic_message_of([] { add_row_span(nullptr, 1); }), "] cell_A is null!"));
  EXPECT_TRUE(ends_with(lvtest::logic_message_of([] { is_blank_element(nullptr); }),
                        "] element_A is null!"));
}

} // namespace

} // namespace lvtest_file::write_markup_test
