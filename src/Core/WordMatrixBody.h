#pragma once

#include "kiv/forest.h"
#include "src/Core/LexicalPiece.h"
#include "src/Core/WordMatrixIndex.h"

#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <utility>

namespace LVCore {

// One side of a word matrix: trees whose nodes hold the elements that stand in one place, their
// children standing one step farther from the pivot. Cells are the element objects themselves and
// are compared by identity.
using MatrixCell = std::shared_ptr<LexicalPiece>;
using MatrixCellList = std::list<MatrixCell>;
using MatrixForest = kiv::forest<MatrixCellList>;
using MatrixTree = MatrixForest::node_type;
// A side as the session file keeps it: one pair per top-level tree, its cells and its children.
using MatrixForestPairs = std::list<std::pair<MatrixCellList, MatrixForest>>;

// Appends one pair per top-level tree of side_A, in order.
void save_matrix_forest(const MatrixForest& side_A, MatrixForestPairs& pairs_A);
// Appends one tree per pair to side_A, in order.
void load_matrix_forest(const MatrixForestPairs& pairs_A, MatrixForest& side_A);

namespace Detail {

// A tree of a side and the level of trees it belongs to, or that level's end: where a new tree
// would be inserted. Both stay valid while the side is changed through them.
struct NodePosition {
  MatrixForest* trees;
  MatrixForest::iterator tree;
};

// The tree that path_A names. Every step must name an existing tree, except that the last may
// name the end of its level when must_name_tree_A is false. An empty path raises "Unexpected
// word matrix index at pivot."; a step out of range raises "Container index out of range.". The
// levels passed become the side's own (unshared), so that the caller may change them.
NodePosition find_node(MatrixForest& side_A, const WordMatrixIndex::Path& path_A,
                       bool must_name_tree_A);
// One step of find_node: from the tree at current_A down to its child step_A, or, on the first
// step (current_A at the end of its level), to the root step_A of that level.
void step_into(std::uint32_t step_A, NodePosition& current_A, bool must_name_tree_A);
// find_node for reading: every step must name a tree, and nothing is unshared.
const MatrixTree& find_tree(const MatrixForest& side_A, const WordMatrixIndex::Path& path_A);

// The cell at position_A, or, when must_name_cell_A is false, possibly the end of the list.
// Raises "Container index out of range." otherwise.
MatrixCellList::iterator find_cell(MatrixCellList& cells_A, std::uint32_t position_A,
                                   bool must_name_cell_A);
MatrixCellList::const_iterator find_cell(const MatrixCellList& cells_A, std::uint32_t position_A);

// Orders cell lists by their first cells with lexical_piece_less. An empty list comes before
// every other list and is not ordered before another empty one.
bool first_cell_less(const MatrixCellList& first_A, const MatrixCellList& second_A) noexcept;
// The same number of trees, pairwise holding the same cell objects in the same order, with equal
// children.
bool forests_equal(const MatrixForest& first_A, const MatrixForest& second_A);

// Appends a tree holding a copy of cells_A (the same objects) with a copy of children_A below it.
void append_tree(MatrixForest& target_A, const MatrixCellList& cells_A,
                 const MatrixForest& children_A);
void append_cell_tree(MatrixForest& target_A, const MatrixCell& cell_A,
                      const MatrixForest& children_A);

// The side transforms. Each builds a new side and leaves its input alone, and none loses a cell.
//
// One tree per cell, each with a copy of its node's continuation. A node without cells has no tree
// of its own; its continuation moves one step nearer to the pivot.
MatrixForest isolate_side(const MatrixForest& side_A);
// Siblings holding the same cell list become one tree that continues with all their
// continuations, merged in turn; siblings come out in the order of their first cells.
MatrixForest merge_equal_cells(const MatrixForest& side_A);
// Siblings followed by equal continuations become one tree holding all their cells in sibling
// order.
MatrixForest group_equal_continuations(const MatrixForest& side_A);
// Isolates, merges equal cells, then groups equal continuations: the chains that word sums add
// become a chart.
MatrixForest simplify_side(const MatrixForest& side_A);

// The number of cells that isolate_side gives, counted without building it: each cell once for
// every way to its node through one cell of each node nearer to the pivot. Boxes of several cells
// one beyond another multiply the ways, so the count can be far beyond what could be built; it
// stops at the largest std::size_t.
std::size_t isolated_cell_count(const MatrixForest& side_A);

} // namespace Detail

} // namespace LVCore
