/*
 * Turns a word matrix into an HTML table in two passes. First the matrix hands its pivot and trees
 * to a walk record, which makes one cell per node, places it in a row of its side and adds up row
 * spans from the leaves inward. Then the layout stretches the shorter side and writes the rows,
 * with the left side mirrored and the pivot in the middle. The steps share their state through the
 * record's pointers, and each entered node must be left again before the walk moves on to its
 * sibling. Output starts only after the walk has ended.
 */
#include "src/UserLogic/WriteMarkup/WriteMarkup.h"
#include "src/UserLogic/WriteMarkup/WriteMarkupDetail.h"

#include "src/Common/Matrix.h"
#include "src/Core/WordMatrix.h"
#include "src/Exception/LocatedError.h"

#include <algorithm>
#include <cstddef>

namespace LVUserLogic {

namespace Detail {

namespace {

std::uint32_t row_count(const TableData& side_A) {
  return static_cast<std::uint32_t>(side_A.side_rows.size());
}

} // namespace

// Every member is allocated here, since the steps dereference them without a test. The flag starts
// as true so that the very first node opens a row.
MatrixWalkRecord::MatrixWalkRecord()
    : pivot_copy(std::make_shared<LVCore::LexicalPiece>()),
      left_side(std::make_shared<TableData>()), right_side(std::make_shared<TableData>()),
      open_cells(std::make_shared<OpenCells>()), new_row(std::make_shared<bool>(true)) {}

bool MatrixWalkRecord::visit_pivot(const Element& pivot_A) const {
  return copy_pivot_element(pivot_copy, pivot_A);
}

void MatrixWalkRecord::visit_tree(const MatrixTree& tree_A, unsigned side_A) const {
  matrix_table_step(tree_A, *this, side_A);
}

TableData& MatrixWalkRecord::side(unsigned side_A) const {
  LV_REQUIRE(write_markup_unit, side_A == left_side_index || side_A == right_side_index);
  return side_A == left_side_index ? *left_side : *right_side;
}

void matrix_table_step(const MatrixTree& tree_A, const MatrixWalkRecord& record_A,
                       unsigned side_A) {
  // The walk keeps its own stack: a matrix read from someone's session file may be nested deeper
  // than the call stack would bear. When a node's entry answers no, the levels below it are
  // counted out unseen and the node itself is still left.
  std::size_t unseen_levels = 0;
  LVCommon::walk_tree(
      tree_A,
      [&](const MatrixTree& node_A) {
        // Suppose a node answers no: the count becomes 1, entering its child makes it 2, leaving
        // the child brings it back to 1, and leaving the node itself resets it to 0 and closes it.
        // While every entry answers yes the count stays at 0.
        if (unseen_levels > 0)
          ++unseen_levels;
        else if (!enter_matrix_node(record_A, node_A, side_A))
          unseen_levels = 1;
      },
      [&](const MatrixTree&) {
        if (unseen_levels > 1) {
          --unseen_levels;
          return;
        }
        unseen_levels = 0;
        leave_matrix_node(record_A);
      });
}

bool enter_matrix_node(const MatrixWalkRecord& record_A, const MatrixTree& tree_A,
                       unsigned side_A) {
  TableData& side = record_A.side(side_A);
  // A first child follows its parent directly and stays in the parent's row; a node entered after
  // another was left starts a new one. A root with two leaves thus gives two rows: the root with
  // its first leaf, then the second leaf alone.
  if (*record_A.new_row) {
    side.side_rows.emplace_back();
    *record_A.new_row = false;
  }
  // The stack holds only the ancestors at this point, so a tree's root gets depth 1.
  const auto depth = static_cast<std::uint32_t>(record_A.open_cells->size() + 1);
  auto cell = std::make_shared<TableCell>();
  cell->leaf_depth = depth;
  cell->cell_elements = tree_A.value;
  record_A.open_cells->push(cell);
  side.side_rows.back().push_back(cell);
  side.side_columns = std::max(side.side_columns, depth);
  // Cuts the path back to the ancestors before this cell joins it. Entering a node of depth 2
  // after one of depth 3 keeps one entry and adds this one. The parent is already in the path, so
  // the resize never adds empty pointers.
  side.bottom_cells.resize(depth - 1);
  side.bottom_cells.push_back(cell);
  return true;
}

void leave_matrix_node(const MatrixWalkRecord& record_A) {
  auto& open_cells = *record_A.open_cells;
  LV_REQUIRE(write_markup_unit, !open_cells.empty());
  const auto cell = open_cells.top();
  // A span still at 0 means no child has reported, so the node is a leaf and takes one row. Other
  // nodes already hold the sum of their children's spans.
  if (cell->row_span == 0)
    cell->row_span = 1;
  open_cells.pop();
  if (!open_cells.empty()) {
    // The parent grows by the finished span, so two leaves give it 2. Its depth mark is cleared
    // because its children fill the columns further out, and it must not get a column span.
    const auto& parent = open_cells.top();
    parent->row_span += cell->row_span;
    parent->leaf_depth = 0;
  }
  *record_A.new_row = true;
}

void write_matrix_cell(std::ostream& out_A, const std::shared_ptr<TableCell>& cell_A,
                       std::uint32_t side_columns_A, bool right_side_A) {
  LV_REQUIRE_NOT_NULL(write_markup_unit, cell_A);
  // Both sides are aligned towards the pivot, which stands to the right of the left side and to
  // the left of the right side.
  std::string attributes = right_side_A ? "align=\"left\" " : "align=\"right\" ";
  if (cell_A->row_span > 1)
    attributes += " rowspan=\"" + decimal(cell_A->row_span) + '"';
  // A leaf short of the outer edge is widened to reach it: at depth 1 in a side of 3 columns it
  // spans 3 - 1 + 1 = 3. Depth 0 marks a cell with children, which keeps a single column.
  if (cell_A->leaf_depth != 0 && cell_A->leaf_depth < side_columns_A)
    attributes += " colspan=\"" + decimal(side_columns_A - cell_A->leaf_depth + 1) + '"';
  write_open_tag(out_A, "td", attributes, true);
  write_open_tag(out_A, "font", "size = \"+2\"", true);
  out_A << "<br>\n";
  for (const auto& element : cell_A->cell_elements)
    write_spelling_line(out_A, element);
  write_close_tag(out_A, "font", true);
  write_close_tag(out_A, "td", true);
}

void write_matrix_layout(std::ostream& out_A, const MatrixWalkRecord& record_A) {
  TableData& left = *record_A.left_side;
  TableData& right = *record_A.right_side;
  const std::uint32_t rows = std::max(row_count(left), row_count(right));
  // Only the side trees count here: a matrix with a pivot but no trees on either side also gets
  // the paragraph.
  if (rows == 0) {
    write_element(out_A, "p", "", "No matrix found.");
    return;
  }
  write_open_tag(out_A, "table", "border=\"4\" summary=\"matrix table\"", true);
  write_open_tag(out_A, "tbody", "", true);

  // The shorter side reaches down beside the pivot: every cell whose bottom edge is the side's
  // last row grows, the enclosing cells of that row too, so that no column of the side is left
  // without a cell in the rows below.
  for (TableData* side : {&left, &right}) {
    if (side->side_rows.empty())
      continue;
    // With 2 rows on the left and 5 on the right, the left side's bottom cells each grow by 3. The
    // longer side gets 0 and stays as it is.
    const std::uint32_t missing_rows = rows - row_count(*side);
    for (const auto& cell : side->bottom_cells)
      add_row_span(cell, missing_rows);
  }

  auto left_row = left.side_rows.begin();
  auto right_row = right.side_rows.begin();
  for (std::uint32_t row = 1; row <= rows; ++row) {
    write_open_tag(out_A, "tr", "", true);
    if (left_row != left.side_rows.end()) {
      // A row is stored from the pivot outwards, so the left side is written backwards to put its
      // innermost cell beside the pivot.
      for (auto cell = left_row->rbegin(); cell != left_row->rend(); ++cell)
        write_matrix_cell(out_A, *cell, left.side_columns, false);
      ++left_row;
    }
    // The pivot is a single cell in the first row that spans all rows. Later rows must leave it
    // out, or their right-hand cells would shift by a column.
    if (row == 1) {
      write_open_tag(out_A, "td", " rowspan=\"" + decimal(rows) + '"', true);
      write_element(out_A, "font", "size = \"+4\"",
                    "<br>\n &nbsp; " +
                        bold_text(record_A.pivot_copy->spelling(), unknown_spelling_text) +
                        " &nbsp; <br>\n");
      write_close_tag(out_A, "td", true);
    }
    if (right_row != right.side_rows.end()) {
      for (const auto& cell : *right_row)
        write_matrix_cell(out_A, cell, right.side_columns, true);
      ++right_row;
    }
    write_close_tag(out_A, "tr", true);
  }
  write_close_tag(out_A, "tbody", true);
  write_close_tag(out_A, "table", true);
}

} // namespace Detail

void write_matrix_table(std::ostream& out_A, const LVCore::WordMatrix& matrix_A) {
  const Detail::MatrixWalkRecord record;
  // The whole walk must finish before the layout starts, because spans and column counts are final
  // only then.
  matrix_A.accept(record);
  Detail::write_matrix_layout(out_A, record);
}

} // namespace LVUserLogic
