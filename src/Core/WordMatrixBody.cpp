#include "src/Core/WordMatrixBody.h"

#include "src/Common/Matrix.h"
#include "src/Exception/BaseException.h"
#include "src/Exception/LocatedError.h"

#include <boost/container_hash/hash.hpp>

#include <cstddef>
#include <cstdint>
#include <deque>
#include <iterator>
#include <limits>
#include <map>
#include <unordered_map>
#include <utility>
#include <vector>

namespace LVCore {

namespace {
constexpr const char* word_matrix_body_unit = "src/Core/WordMatrixBody";

template <class Iterator>
Iterator advanced(Iterator first_A, std::uint32_t steps_A) {
  return std::next(first_A, static_cast<std::ptrdiff_t>(steps_A));
}

// Appends a tree for each top-level tree of source_A, sharing what lies below it.
void append_trees(MatrixForest& target_A, const MatrixForest& source_A) {
  for (const MatrixTree& tree : source_A)
    Detail::append_tree(target_A, tree.value, tree.children);
}

// The continuation that the transforms collected for the node just left, taken off their stack.
template <class Collection>
Collection take_top(std::deque<Collection>& collected_A) {
  Collection top;
  top.swap(collected_A.back());
  collected_A.pop_back();
  return top;
}

} // namespace

void save_matrix_forest(const MatrixForest& side_A, MatrixForestPairs& pairs_A) {
  for (const MatrixTree& tree : side_A)
    pairs_A.emplace_back(tree.value, tree.children);
}

void load_matrix_forest(const MatrixForestPairs& pairs_A, MatrixForest& side_A) {
  for (const auto& [cells, children] : pairs_A)
    Detail::append_tree(side_A, cells, children);
}

namespace Detail {

NodePosition find_node(MatrixForest& side_A, const WordMatrixIndex::Path& path_A,
                       bool must_name_tree_A) {
  if (path_A.empty())
    throw LVException::LogicError("Unexpected word matrix index at pivot.");
  NodePosition current{&side_A, side_A.end()};
  for (auto step = path_A.begin(); step != path_A.end(); ++step)
    step_into(*step, current, std::next(step) != path_A.end() || must_name_tree_A);
  return current;
}

void step_into(std::uint32_t step_A, NodePosition& current_A, bool must_name_tree_A) {
  MatrixForest* trees = current_A.trees;
  if (current_A.tree != trees->end())
    trees = &current_A.tree->children;
  LV_CHECK_INDEX(word_matrix_body_unit, step_A, trees->size(), must_name_tree_A);
  current_A = {trees, advanced(trees->begin(), step_A)};
}

const MatrixTree& find_tree(const MatrixForest& side_A, const WordMatrixIndex::Path& path_A) {
  if (path_A.empty())
    throw LVException::LogicError("Unexpected word matrix index at pivot.");
  const MatrixForest* trees = &side_A;
  const MatrixTree* tree = nullptr;
  for (const std::uint32_t step : path_A) {
    if (tree)
      trees = &tree->children;
    LV_CHECK_INDEX(word_matrix_body_unit, step, trees->size(), true);
    tree = &*advanced(trees->begin(), step);
  }
  return *tree;
}

MatrixCellList::iterator find_cell(MatrixCellList& cells_A, std::uint32_t position_A,
                                   bool must_name_cell_A) {
  LV_CHECK_INDEX(word_matrix_body_unit, position_A, cells_A.size(), must_name_cell_A);
  return advanced(cells_A.begin(), position_A);
}

MatrixCellList::const_iterator find_cell(const MatrixCellList& cells_A, std::uint32_t position_A) {
  LV_CHECK_INDEX(word_matrix_body_unit, position_A, cells_A.size(), true);
  return advanced(cells_A.begin(), position_A);
}

bool first_cell_less(const MatrixCellList& first_A, const MatrixCellList& second_A) noexcept {
  if (first_A.empty() || second_A.empty())
    return first_A.empty() && !second_A.empty();
  return lexical_piece_less(first_A.front(), second_A.front());
}

bool forests_equal(const MatrixForest& first_A, const MatrixForest& second_A) {
  using Iterator = MatrixForest::const_iterator;
  // Levels compared so far are of equal size, so one end tells when both levels are done.
  struct Frame {
    Iterator first;
    Iterator first_end;
    Iterator second;
  };
  if (first_A.size() != second_A.size())
    return false;
  std::vector<Frame> open{{first_A.begin(), first_A.end(), second_A.begin()}};
  while (!open.empty()) {
    Frame& top = open.back();
    if (top.first == top.first_end) {
      open.pop_back();
      continue;
    }
    const MatrixTree& first = *top.first++;
    const MatrixTree& second = *top.second++;
    if (first.value != second.value || first.children.size() != second.children.size())
      return false;
    open.push_back({first.children.begin(), first.children.end(), second.children.begin()});
  }
  return true;
}

void append_tree(MatrixForest& target_A, const MatrixCellList& cells_A,
                 const MatrixForest& children_A) {
  target_A.push_back(cells_A, children_A);
}

void append_cell_tree(MatrixForest& target_A, const MatrixCell& cell_A,
                      const MatrixForest& children_A) {
  append_tree(target_A, MatrixCellList{cell_A}, children_A);
}

MatrixForest isolate_side(const MatrixForest& side_A) {
  MatrixForest output;
  // The isolated continuations of the nodes being walked, innermost last.
  std::deque<MatrixForest> collected;
  LVCommon::walk_forest(
      side_A, [&](const MatrixTree&) { collected.emplace_back(); },
      [&](const MatrixTree& tree_A) {
        const MatrixForest continuation = take_top(collected);
        MatrixForest& receiving = collected.empty() ? output : collected.back();
        // A place without cells goes, but what stands beyond it stays, one step nearer.
        if (tree_A.value.empty())
          append_trees(receiving, continuation);
        for (const MatrixCell& cell : tree_A.value)
          append_cell_tree(receiving, cell, continuation);
      });
  return output;
}

MatrixForest merge_equal_cells(const MatrixForest& side_A) {
  // Every level of the output stays ordered by first_cell_less, so a tree goes in at the lower
  // bound of its first cell, and only the tree there can hold the same cells: lexical_piece_less
  // never takes distinct objects for equal. Each level keeps the first tree of every run of equal
  // first cells in a map, so that the lower bound takes a search instead of a walk of the level.
  struct FirstCells {
    bool operator()(const MatrixCellList* first_A, const MatrixCellList* second_A) const noexcept {
      return first_cell_less(*first_A, *second_A);
    }
  };
  using Runs = std::map<const MatrixCellList*, MatrixForest::iterator, FirstCells>;
  MatrixForest output;
  std::unordered_map<const MatrixForest*, Runs> runs_of;
  // For each node being walked, the children of the output tree it went into.
  std::vector<MatrixForest*> receiving;
  LVCommon::walk_forest(
      side_A,
      [&](const MatrixTree& tree_A) {
        MatrixForest& trees = receiving.empty() ? output : *receiving.back();
        Runs& runs = runs_of[&trees];
        auto run = runs.lower_bound(&tree_A.value);
        MatrixForest::iterator position;
        if (run == runs.end() || first_cell_less(tree_A.value, *run->first)) {
          position = trees.insert(run == runs.end() ? trees.end() : run->second, tree_A.value);
          runs.emplace_hint(run, &position->value, position);
        } else if (position = run->second; position->value != tree_A.value) {
          position = trees.insert(position, tree_A.value);
          run->second = position;
        }
        receiving.push_back(&position->children);
      },
      [&](const MatrixTree&) { receiving.pop_back(); });
  return output;
}

namespace {

// A tree that the grouping has placed, with the number of its continuation.
struct Group {
  MatrixCellList cells;
  MatrixForest children;
  std::size_t children_number;
};

// The trees grouped so far at one level, and where each continuation went.
struct GroupLevel {
  std::vector<Group> groups;
  std::unordered_map<std::size_t, std::size_t> group_of_continuation;
};

// Numbers continuations so that two are equal by forests_equal exactly when their numbers are: a
// level is told by the objects of its trees' cells and the numbers of their continuations, which
// were numbered before it.
class ContinuationNumbers {
public:
  std::size_t number_of(const GroupLevel& level_A) {
    std::vector<std::uintptr_t> key;
    for (const Group& group : level_A.groups) {
      key.push_back(group.children_number);
      key.push_back(group.cells.size());
      for (const MatrixCell& cell : group.cells)
        key.push_back(reinterpret_cast<std::uintptr_t>(cell.get()));
    }
    return numbers_M.try_emplace(std::move(key), numbers_M.size()).first->second;
  }

private:
  std::unordered_map<std::vector<std::uintptr_t>, std::size_t,
                     boost::hash<std::vector<std::uintptr_t>>>
      numbers_M;
};

MatrixForest forest_of(const GroupLevel& level_A) {
  MatrixForest trees;
  for (const Group& group : level_A.groups)
    append_tree(trees, group.cells, group.children);
  return trees;
}

} // namespace

MatrixForest group_equal_continuations(const MatrixForest& side_A) {
  ContinuationNumbers numbers;
  // The levels being grouped, innermost last; the first receives the output's own trees.
  std::deque<GroupLevel> collected(1);
  LVCommon::walk_forest(
      side_A, [&](const MatrixTree&) { collected.emplace_back(); },
      [&](const MatrixTree& tree_A) {
        const GroupLevel continuation = std::move(collected.back());
        collected.pop_back();
        const std::size_t number = numbers.number_of(continuation);
        GroupLevel& receiving = collected.back();
        const auto [same, added] =
            receiving.group_of_continuation.try_emplace(number, receiving.groups.size());
        // Every cell joins the group, not only the first, so that nothing is lost from a node
        // that holds several.
        if (!added) {
          MatrixCellList& cells = receiving.groups[same->second].cells;
          cells.insert(cells.end(), tree_A.value.begin(), tree_A.value.end());
        } else {
          receiving.groups.push_back({tree_A.value, forest_of(continuation), number});
        }
      });
  return forest_of(collected.front());
}

MatrixForest simplify_side(const MatrixForest& side_A) {
  return group_equal_continuations(merge_equal_cells(isolate_side(side_A)));
}

std::size_t isolated_cell_count(const MatrixForest& side_A) {
  constexpr std::size_t most = std::numeric_limits<std::size_t>::max();
  const auto times = [](std::size_t first_A, std::size_t second_A) {
    return first_A != 0 && second_A > most / first_A ? most : first_A * second_A;
  };
  std::size_t count = 0;
  // The ways to the nodes being walked, innermost last: a node's cells each continue every way
  // that reaches it, and a node without cells passes its ways on as they are.
  std::vector<std::size_t> ways_beyond{1};
  LVCommon::walk_forest(
      side_A,
      [&](const MatrixTree& tree_A) {
        const std::size_t ways = ways_beyond.back();
        const std::size_t cells = tree_A.value.size();
        const std::size_t here = times(ways, cells);
        count = here > most - count ? most : count + here;
        ways_beyond.push_back(cells == 0 ? ways : here);
      },
      [&](const MatrixTree&) { ways_beyond.pop_back(); });
  return count;
}

} // namespace Detail

} // namespace LVCore
