/*
 * Compares the HTML written for the element table and the word table with expected text. Two
 * helpers turn short inputs into a set of elements or a word family, run the writer on a string
 * stream and return what it wrote. Expected tables are put together from an opening, cells and a
 * shared ending, so a changed space or line break in a writer fails a test.
 */
#include "src/UserLogic/WriteMarkup/WriteMarkup.h"
#include "src/UserLogic/WriteMarkup/WriteMarkupDetail.h"

#include "src/Core/LexicalPiece.h"

#include <gtest/gtest.h>

#include <list>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace lvtest_file::table_markup_test {

namespace {

using namespace LVUserLogic;
using LVCore::LexicalPiece;
using LVCore::Piece;
using LVCore::WordFamily;
using LVCore::WordSum;
using LVCore::WordSumTerm;
using Element = std::shared_ptr<LexicalPiece>;

Element table_element(const std::string& quick_piece_A) {
  return LVCore::quick_lexical_piece(quick_piece_A);
}

std::string element_table(const std::set<Element>& elements_A) {
  std::ostringstream out;
  write_element_table(out, elements_A);
  return out.str();
}

std::string word_table(const std::vector<std::string>& results_A) {
  WordFamily family;
  // The sums differ only in their result, as the one term is x:B each time. The result's Piece is
  // built directly, so an empty string or one with angle brackets can be given as it stands.
  for (const auto& result : results_A)
    family.insert_sorted(
        WordSum({WordSumTerm(table_element("x:B"))},
                LVCore::make_lexical_piece(Piece(result, LVCore::make_piece_character(2)))));
  std::ostringstream out;
  write_word_table(out, table_element("x:B"), family);
  return out.str();
}

const std::string element_heading_row =
    "<table border=\"1\" summary=\"element table\">\n<tbody>\n<tr>\n"
    "<th valign=\"top\"> &nbsp; <b>Unknown<br>Type</b> &nbsp; </th>"
    "<th valign=\"top\"> &nbsp; <b>Prefixes</b> &nbsp; </th>"
    "<th valign=\"top\"> &nbsp; <b>Bases</b> &nbsp; </th>"
    "<th valign=\"top\"> &nbsp; <b>Connecting<br>Vowels</b> &nbsp; </th>"
    "<th valign=\"top\"> &nbsp; <b>Suffixes</b> &nbsp; </th></tr>\n<tr>\n";
const std::string table_markup_end = "</tr>\n</tbody>\n</table>\n";

TEST(ElementTable, EmptySetGivesOnlyTheParagraph) {
  EXPECT_EQ(element_table({}), "<p>No elements found.</p>\n");
}

TEST(ElementTable, FinalSilentEElementsCountButAreNotListed) {
  std::string empty_cells;
  // One bare cell for each of the five headings: the set is not empty, so a table is written and
  // not the paragraph, yet e:T adds no line to it.
  for (int column = 0; column < 5; ++column)
    empty_cells += "<td valign=\"top\">\n</td>\n";
  EXPECT_EQ(element_table({table_element("e:T")}),
            element_heading_row + empty_cells + table_markup_end);
}

TEST(ElementTable, ElementsStandInTheirKindsColumnSortedBySpelling) {
  // The set orders shared pointers by address, not spelling, so the sorted columns must come from
  // the writer. The two port elements are separate members for the same reason, and both are
  // listed.
  const auto port = table_element("port:B");
  const auto port_again = table_element("port:B");
  const std::set<Element> elements = {table_element("zap:U"),
                                      table_element("re:P"),
                                      table_element("ex:P"),
                                      port,
                                      port_again,
                                      table_element("act:B"),
                                      table_element("o:C"),
                                      table_element("ness:S"),
                                      table_element("e:T")};
  EXPECT_EQ(element_table(elements),
            element_heading_row +
                "<td valign=\"top\">\n &nbsp; zap &nbsp; <br>\n</td>\n"
                "<td valign=\"top\">\n &nbsp; ex- &nbsp; <br>\n &nbsp; re- &nbsp; <br>\n</td>\n"
                "<td valign=\"top\">\n &nbsp; <b>act</b> &nbsp; <br>\n"
                " &nbsp; <b>port</b> &nbsp; <br>\n &nbsp; <b>port</b> &nbsp; <br>\n</td>\n"
                "<td valign=\"top\">\n &nbsp; -o- &nbsp; <br>\n</td>\n"
                "<td valign=\"top\">\n &nbsp; -ness &nbsp; <br>\n</td>\n" +
                table_markup_end);
}

TEST(WordTable, EmptyFamilyGivesOnlyTheParagraph) {
  EXPECT_EQ(word_table({}), "<p>No words added to word family.</p>\n");
}

TEST(WordTable, WordsGroupByTheirFirstThreeLetters) {
  const std::string open = "<table border=\"1\" summary=\"word table\">\n<tbody>\n<tr>\n";
  // The words must be given in the order expected, as nothing is sorted here. Unlike an element
  // table's cell, this one has no line break after its tags.
  auto cell = [](const std::vector<std::string>& words) {
    std::string text = "<td valign=\"top\">";
    for (const auto& word : words)
      text += " &nbsp; <b>" + word + "</b> &nbsp; <br>\n";
    return text + "</td>";
  };
  // All three begin with act and so share one cell, in spelling order and not in the order given.
  EXPECT_EQ(word_table({"active", "act", "action"}),
            open + cell({"act", "action", "active"}) + table_markup_end);
  // A repeated result shows once; an empty one falls under the empty key, first of all.
  EXPECT_EQ(word_table({"act", "", "act", "at"}),
            open + cell({"???"}) + cell({"act"}) + cell({"at"}) + table_markup_end);
  // A row holds five cells, so the sixth key, fff, opens a second row, which is not filled up with
  // empty cells.
  EXPECT_EQ(word_table({"aaa", "bbb", "ccc", "ddd", "eee", "fff"}),
            open + cell({"aaa"}) + cell({"bbb"}) + cell({"ccc"}) + cell({"ddd"}) + cell({"eee"}) +
                "</tr>\n<tr>\n" + cell({"fff"}) + table_markup_end);
}

TEST(WordTable, SpellingsAreEscaped) {
  EXPECT_NE(word_table({"<i>x"}).find(" &nbsp; <b>&lt;i&gt;x</b> &nbsp; <br>\n"),
            std::string::npos);
}

} // namespace

} // namespace lvtest_file::table_markup_test
