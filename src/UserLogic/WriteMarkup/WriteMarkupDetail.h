#pragma once

#include "src/UserLogic/WriteMarkup/WriteMarkup.h"

#include "src/Core/WordMatrixBody.h"

#include <boost/date_time/gregorian/gregorian_types.hpp>

#include <array>
#include <cstdint>
#include <deque>
#include <list>
#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <stack>
#include <string>
#include <string_view>
#include <vector>

// The writers' own building blocks, shared by the unit's sources and its tests.
namespace LVUserLogic::Detail {

inline constexpr const char* write_markup_unit = "src/UserLogic/WriteMarkup";

// "<name attributes>", with a blank before non-empty attributes; a line feed when asked.
void write_open_tag(std::ostream& out_A, std::string_view name_A, std::string_view attributes_A,
                    bool newline_A);
void write_close_tag(std::ostream& out_A, std::string_view name_A, bool newline_A);
// The element with its content, always followed by a line feed.
void write_element(std::ostream& out_A, std::string_view name_A, std::string_view attributes_A,
                   std::string_view content_A);

// A number in decimal whatever the stream's or the program's locale: a locale that groups digits
// must not turn a row span or a year into "2,013".
std::string decimal(std::uint64_t number_A);

// "Thursday 12 December 2013": English names and plain decimal numbers, whatever the locale.
std::string date_text(const boost::gregorian::date& date_A);

using Element = LVCore::MatrixCell;
using ElementList = LVCore::MatrixCellList;
using MatrixForest = LVCore::MatrixForest;
using MatrixTree = LVCore::MatrixTree;

using KindGroups = std::array<std::vector<Element>, LVCore::element_kind_count>;
void add_element_by_kind(KindGroups& groups_A, const Element& element_A);

using WordGroups = std::map<std::string, std::set<std::string>>;
void add_word_to_group(WordGroups& groups_A, const LVCore::Piece& word_A);

// One cell of the matrix table while it is laid out.
struct TableCell {
  // Table rows the cell covers; 0 while the walk is inside its node.
  std::uint32_t row_span = 0;
  // The depth of the node (1 next to the pivot) while it has no child; 0 once it has one.
  std::uint32_t leaf_depth = 0;
  ElementList cell_elements;
};

using TableRow = std::list<std::shared_ptr<TableCell>>;

// One side of the matrix table while it is laid out.
struct TableData {
  std::list<TableRow> side_rows;
  // The greatest depth of a node, so the number of table columns the side takes.
  std::uint32_t side_columns = 0;
  // The cells whose bottom edge is the side's last row: the last tree, its last child, and so on
  // down. The walk keeps the path to the node entered last; at the end that is this path.
  std::vector<std::shared_ptr<TableCell>> bottom_cells;
};

using OpenCells = std::stack<std::shared_ptr<TableCell>, std::deque<std::shared_ptr<TableCell>>>;

// The state of one matrix-table walk, and the visitor that the word matrix hands its pivot and its
// trees. The walk copies the record into every step, so all its members are shared: every copy
// acts on the same layout.
struct MatrixWalkRecord {
  MatrixWalkRecord();

  bool visit_pivot(const Element& pivot_A) const;
  void visit_tree(const MatrixTree& tree_A, unsigned side_A) const;

  std::shared_ptr<LVCore::LexicalPiece> pivot_copy;
  std::shared_ptr<TableData> left_side;
  std::shared_ptr<TableData> right_side;
  // The cells of the nodes being walked, the innermost on top.
  std::shared_ptr<OpenCells> open_cells;
  // While set, the next node entered starts a new row of its side.
  std::shared_ptr<bool> new_row;

  TableData& side(unsigned side_A) const;
};

inline constexpr unsigned left_side_index = 0;
inline constexpr unsigned right_side_index = 1;

// Lays out one tree of a side: enters its node, lays out its children in order when the entry
// answers yes, leaves it.
void matrix_table_step(const MatrixTree& tree_A, const MatrixWalkRecord& record_A, unsigned side_A);
bool enter_matrix_node(const MatrixWalkRecord& record_A, const MatrixTree& tree_A, unsigned side_A);
void leave_matrix_node(const MatrixWalkRecord& record_A);
// The table made from a finished walk.
void write_matrix_layout(std::ostream& out_A, const MatrixWalkRecord& record_A);
void write_matrix_cell(std::ostream& out_A, const std::shared_ptr<TableCell>& cell_A,
                       std::uint32_t side_columns_A, bool right_side_A);

} // namespace LVUserLogic::Detail
