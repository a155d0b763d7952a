/*
 * Checks the HTML table that write_matrix_table prints for a word matrix, once as exact text and
 * once by its geometry. Short shape strings become forests for the left and right side,
 * matrix_table puts them round a pivot, and cell and pivot_cell build the expected markup. The
 * exact tests compare whole tables, so a changed space or line break in the writer fails them. The
 * geometric test parses the printed table instead and places the cells on a grid, which shows
 * whether the row and column spans fit together for uneven sides.
 */
#include "src/UserLogic/WriteMarkup/WriteMarkup.h"
#include "src/UserLogic/WriteMarkup/WriteMarkupDetail.h"

#include "src/Core/LexicalPiece.h"
#include "src/Core/WordMatrix.h"
#include "src/Core/WordSum.h"
#include "src/Exception/BaseException.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace lvtest_file::matrix_table_test {

namespace {

using namespace LVUserLogic;
using LVUserLogic::Detail::ElementList;
using LVUserLogic::Detail::MatrixForest;

// Reads a side's shape: each letter is a node holding one suffix of that spelling, and the
// letters in parentheses after it are its children. "a(b(d)c)" is a with the children b and c,
// b with the child d.
MatrixForest side_forest(const std::string& shape_A, std::size_t& position_A) {
  MatrixForest trees;
  // A closing parenthesis ends this level but is not consumed here; the caller that opened the
  // level steps over it.
  while (position_A < shape_A.size() && shape_A[position_A] != ')') {
    // The letter becomes the spelling and S its kind, so "b" gives the piece "b:S", alone in its
    // node.
    ElementList cells{LVCore::quick_lexical_piece(std::string(1, shape_A[position_A]) + ":S")};
    ++position_A;
    MatrixForest children;
    if (position_A < shape_A.size() && shape_A[position_A] == '(') {
      ++position_A;
      // The position is shared by reference, so the recursion carries on in the same string. For
      // "a(b(d)c)" the call after "a(" reads b with its child d, then c, and returns at the last
      // parenthesis.
      children = side_forest(shape_A, position_A);
      ++position_A;
    }
    trees.push_back(cells, children);
  }
  return trees;
}

// Starts a fresh reading at the first letter. An empty shape gives an empty forest, which stands
// for a side without any affixes.
MatrixForest side_forest(const std::string& shape_A) {
  std::size_t position = 0;
  return side_forest(shape_A, position);
}

// Fills the matrix body directly instead of adding word sums, so a test can choose any shape for
// either side, also one that would take many word sums to build.
std::string matrix_table(const std::shared_ptr<LVCore::LexicalPiece>& pivot_A,
                         const MatrixForest& left_A, const MatrixForest& right_A) {
  LVCore::WordMatrix::Body body;
  body.pivot = pivot_A;
  body.left_sub_matrix = left_A;
  body.right_sub_matrix = right_A;
  std::ostringstream out;
  write_matrix_table(out, LVCore::WordMatrix(body));
  return out.str();
}

std::string matrix_table_of(const LVCore::WordMatrix& matrix_A) {
  std::ostringstream out;
  write_matrix_table(out, matrix_A);
  return out.str();
}

// The pivot is fixed to "port:B", which is why pivot_cell has the bold port as its default.
std::string matrix_table(const std::string& left_A, const std::string& right_A) {
  return matrix_table(LVCore::quick_lexical_piece("port:B"), side_forest(left_A),
                      side_forest(right_A));
}

// The attribute text goes in verbatim, so callers must pass the writer's exact spacing: a trailing
// blank after align when there is no span, and two blanks before a span.
std::string cell(const std::string& attributes_A, const std::string& spelling_A) {
  return "<td " + attributes_A + ">\n<font size = \"+2\">\n<br>\n &nbsp; " + spelling_A +
         " &nbsp; <br>\n</font>\n</td>\n";
}

// The pivot's rowspan is written even when it is 1, unlike the other cells, which leave out a span
// of 1.
std::string pivot_cell(int rows_A, const std::string& pivot_A = "<b>port</b>") {
  return "<td  rowspan=\"" + std::to_string(rows_A) + "\">\n<font size = \"+4\"><br>\n &nbsp; " +
         pivot_A + " &nbsp; <br>\n</font>\n</td>\n";
}

const std::string table_start = "<table border=\"4\" summary=\"matrix table\">\n<tbody>\n";
const std::string table_end = "</tbody>\n</table>\n";

// Lays the table out as a browser does, each cell in the next free slot of its row, and answers
// the number of slots each row fills and the column in which the pivot lands.
struct Grid {
  std::vector<std::size_t> row_widths;
  // Counted from zero, so it equals the number of columns that the left side takes up.
  std::size_t pivot_column = 0;
};

// The number in `name="N"` inside a tag's attribute text, or 1 when the attribute is missing.
std::size_t span(const std::string& attributes_A, const std::string& name_A) {
  // The 2 skips the equals sign and the opening quote, and stoul stops at the closing quote: for
  // rowspan="3" it reads 3.
  const auto at = attributes_A.find(name_A + "=\"");
  return at == std::string::npos ? 1 : std::stoul(attributes_A.substr(at + name_A.size() + 2));
}

Grid lay_out(const std::string& table_A) {
  Grid grid;
  // Keyed by row and column. A tall cell marks slots in rows that have not been read yet, so later
  // rows find them occupied.
  std::map<std::pair<std::size_t, std::size_t>, bool> taken;
  std::size_t row = 0;
  for (auto row_start = table_A.find("<tr>\n"); row_start != std::string::npos;
       row_start = table_A.find("<tr>\n", row_start + 1), ++row) {
    const std::string cells =
        table_A.substr(row_start, table_A.find("</tr>\n", row_start) - row_start);
    std::size_t column = 0;
    for (auto cell_start = cells.find("<td"); cell_start != std::string::npos;
         cell_start = cells.find("<td", cell_start + 1)) {
      const auto tag_end = cells.find('>', cell_start);
      // The 3 skips the opening "<td", which leaves just the attributes up to the closing bracket
      // of the tag.
      const std::string attributes = cells.substr(cell_start + 3, tag_end - cell_start - 3);
      const std::size_t rows = span(attributes, "rowspan");
      const std::size_t columns = span(attributes, "colspan");
      // A slot held by a cell from a row above is passed over. If a cell in column 0 spans three
      // rows, the first cell of the second row lands in column 1. The lookup also inserts a false
      // entry for each free slot it probes.
      while (taken[{row, column}])
        ++column;
      // The pivot is recognised by its larger font, since the other cells use "+2".
      const std::string pivot_font = "\n<font size = \"+4\">";
      if (cells.compare(tag_end + 1, pivot_font.size(), pivot_font) == 0)
        grid.pivot_column = column;
      // Two cells claiming the same slot mark it once, so an overlap does not add to the row's
      // width.
      for (std::size_t i = 0; i < rows; ++i)
        for (std::size_t j = 0; j < columns; ++j)
          taken[{row + i, column + j}] = true;
      column += columns;
    }
  }
  grid.row_widths.assign(row, 0);
  // Entries that are false come from probing, and rows past the last one come from spans that
  // reach too far down; neither may count as a filled slot.
  for (const auto& [place, is_taken] : taken)
    if (is_taken && place.first < row)
      ++grid.row_widths[place.first];
  return grid;
}

TEST(MatrixTable, BothSidesEmptyGiveTheParagraphWhateverThePivot) {
  EXPECT_EQ(matrix_table("", ""), "<p>No matrix found.</p>\n");
}

// In re + act the pivot stands second, so "re" goes to the left side; in act + ion it stands
// first, so "ion" goes to the right.
TEST(MatrixTable, WalksTheMatrixOfTheWordSums) {
  const auto act = LVCore::quick_lexical_piece("act:B");
  const auto re = LVCore::quick_lexical_piece("re:P");
  const auto ion = LVCore::quick_lexical_piece("ion:S");
  LVCore::WordMatrix matrix(act);
  matrix.add_word_sum(LVCore::WordSum({LVCore::WordSumTerm(re), LVCore::WordSumTerm(act)},
                                      LVCore::quick_lexical_piece("react:B")));
  matrix.add_word_sum(LVCore::WordSum({LVCore::WordSumTerm(act), LVCore::WordSumTerm(ion)},
                                      LVCore::quick_lexical_piece("action:B")));
  EXPECT_EQ(matrix_table_of(matrix), table_start + "<tr>\n" + cell("align=\"right\" ", "re") +
                                         pivot_cell(1, "<b>act</b>") +
                                         cell("align=\"left\" ", "ion") + "</tr>\n" + table_end);
}

TEST(MatrixTable, PivotVisitRefusesAMissingPivot) {
  const Detail::MatrixWalkRecord record;
  try {
    record.visit_pivot(nullptr);
    ADD_FAILURE() << "nothing thrown";
  } catch (const LVException::LogicError& error) {
    const std::string message = error.message();
    // The message starts with a source location in front of the bracket. Cutting it off keeps the
    // test independent of file and line.
    EXPECT_EQ(message.substr(message.find(']')), "] pivot_A is null!");
  }
}

TEST(MatrixTable, ShorterSideStretchesDownBesidePivot) {
  // The right side needs three rows and the left one, so the table has three. The single left cell
  // and the pivot span them all, and the second and third row hold right cells alone.
  EXPECT_EQ(matrix_table("a", "bcd"),
            table_start + "<tr>\n" + cell("align=\"right\"  rowspan=\"3\"", "a") + pivot_cell(3) +
                cell("align=\"left\" ", "b") + "</tr>\n<tr>\n" + cell("align=\"left\" ", "c") +
                "</tr>\n<tr>\n" + cell("align=\"left\" ", "d") + "</tr>\n" + table_end);
}

// Node a holds two leaves, d and c, and therefore spans two rows. The side is three columns deep;
// c sits in the second column and spans the remaining two.
TEST(MatrixTable, SpansFollowTheShapeOfTheSide) {
  // The first child of a node stands in its row; a leaf reaches the side's outer edge.
  EXPECT_EQ(matrix_table("", "a(b(d)c)"),
            table_start + "<tr>\n" + pivot_cell(2) + cell("align=\"left\"  rowspan=\"2\"", "a") +
                cell("align=\"left\" ", "b") + cell("align=\"left\" ", "d") + "</tr>\n<tr>\n" +
                cell("align=\"left\"  colspan=\"2\"", "c") + "</tr>\n" + table_end);
  // The left side is the mirror image: the outermost cell comes first.
  EXPECT_EQ(matrix_table("a(b(d)c)", ""),
            table_start + "<tr>\n" + cell("align=\"right\" ", "d") + cell("align=\"right\" ", "b") +
                cell("align=\"right\"  rowspan=\"2\"", "a") + pivot_cell(2) + "</tr>\n<tr>\n" +
                cell("align=\"right\"  colspan=\"2\"", "c") + "</tr>\n" + table_end);
}

TEST(MatrixTable, CellsListEveryElementAndAnEmptyPivotShowsQuestionMarks) {
  MatrixForest right;
  right.push_back({LVCore::quick_lexical_piece("ness:S"), LVCore::quick_lexical_piece("act:B"),
                   LVCore::make_lexical_piece(LVCore::Piece(LVCore::suffix_kind))});
  EXPECT_EQ(
      matrix_table(LVCore::make_lexical_piece(LVCore::Piece(LVCore::base_kind)), MatrixForest(),
                   right),
      table_start + "<tr>\n" + pivot_cell(1, "<b>??\?</b>") +
          "<td align=\"left\" >\n<font size = \"+2\">\n<br>\n"
          " &nbsp; ness &nbsp; <br>\n &nbsp; <b>act</b> &nbsp; <br>\n &nbsp; ??? &nbsp; <br>\n"
          "</font>\n</td>\n</tr>\n" +
          table_end);
}

TEST(MatrixTable, EveryRowFillsEveryColumnOfBothSides) {
  struct Case {
    const char* left;
    const char* right;
    std::size_t left_columns;
    std::size_t right_columns;
  };
  // The shorter side's last row may begin below the top of a cell that encloses it (b below a,
  // or c below a); that enclosing cell must reach down too.
  const Case cases[] = {
      {"a", "bcd", 1, 1},
      {"a(bc)", "xyzw", 2, 1},
      {"xyzw", "a(bc)", 1, 2},
      {"a(b(cd))", "vwxyz", 3, 1},
      {"vwxyz", "a(b(cd)e)", 1, 3},
      {"a(b(d)c)e", "x", 3, 1},
      {"a(bc)d(ef)", "u(v(w(x)))", 2, 4},
      {"", "a(bc)", 0, 2},
      {"pq", "", 1, 0},
  };
  for (const auto& c : cases) {
    const std::string table = matrix_table(c.left, c.right);
    const Grid grid = lay_out(table);
    // The 1 is the pivot's own column. For "a(bc)" against "xyzw" that makes 2 + 1 + 1 = 4 slots
    // in each of the four rows.
    const std::size_t width = c.left_columns + 1 + c.right_columns;
    // Without any rows the loop below would check nothing and pass.
    ASSERT_FALSE(grid.row_widths.empty()) << c.left << " = " << c.right;
    for (std::size_t row = 0; row < grid.row_widths.size(); ++row)
      EXPECT_EQ(grid.row_widths[row], width)
          << c.left << " = " << c.right << ", row " << row + 1 << "\n"
          << table;
    EXPECT_EQ(grid.pivot_column, c.left_columns) << c.left << " = " << c.right;
  }
}

TEST(MatrixTable, SpellingsAreEscaped) {
  MatrixForest left;
  left.push_back({LVCore::quick_lexical_piece("<s>:S")});
  const auto pivot =
      LVCore::make_lexical_piece(LVCore::Piece("a&b", LVCore::make_piece_character(2)));
  const std::string table = matrix_table(pivot, left, MatrixForest());
  EXPECT_NE(table.find(" &nbsp; &lt;s&gt; &nbsp; <br>\n"), std::string::npos) << table;
  EXPECT_NE(table.find(" &nbsp; <b>a&amp;b</b> &nbsp; <br>\n"), std::string::npos) << table;
  // The raw spelling must not turn up anywhere, even if an escaped copy is present as well.
  EXPECT_EQ(table.find("<s>"), std::string::npos) << table;
}

} // namespace

} // namespace lvtest_file::matrix_table_test
