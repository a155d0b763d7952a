/*
 * Checks a grid made of a pivot cell and a forest of cell lists on either side, together with the
 * functions that print, visit, walk and convert it. Grids are built from short texts in which
 * [a,b]([c]) is a node of two cells with one child node. Orders are checked by logging cell names
 * as they are met. The last test runs the walks on a very deep grid with little stack.
 */
#include "src/Common/Matrix.h"

#include "matrix_test_support.h"

#include <gtest/gtest.h>

#include <list>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace lvtest_file::matrix_grid_test {

namespace {

using Cell = std::shared_ptr<std::string>;
using Grid = LVCommon::Matrix<Cell>;
using Log = std::vector<std::string>;

// The pivot is named p in each grid, which makes it easy to spot in the logs. An empty text gives
// a side without trees.
Grid grid_of(const std::string& left_A, const std::string& right_A) {
  auto make = [](const std::string& name_A) { return std::make_shared<std::string>(name_A); };
  Grid grid;
  grid.pivot = make("p");
  grid.left_sub_matrix = matrix_test::SideReader<Cell, decltype(make)>(left_A, make).read();
  grid.right_sub_matrix = matrix_test::SideReader<Cell, decltype(make)>(right_A, make).read();
  return grid;
}

template <class T>
std::string side_text(const kiv::forest<std::list<T>>& side_A) {
  return matrix_test::side_text(side_A, [](const T& cell_A) { return *cell_A; });
}

TEST(MatrixGrid, ShapeTextCountsCellsAndNestsChildren) {
  const Grid empty;
  EXPECT_EQ(empty.pivot, nullptr);
  EXPECT_EQ(LVCommon::matrix_to_text(empty), "=");

  struct Case {
    const char* left;
    const char* right;
    const char* shape;
  };
  // Each node is written as its cell count, with its children in brackets before the count on the
  // left side and after it on the right. So [a,b]([c]) on the left becomes (()1)2, and
  // [a,b,c]([d]) on the right becomes 3(1()). Siblings keep their order on both sides.
  const Case cases[] = {
      {"", "", "="},
      {"[a,b]([c])", "[d] [e]", "(()1)2=1()1()"},
      {"", "[a,b,c]([d])", "=3(1())"},
      {"[a]([b]([c]) [d])", "", "((()1)1()1)1="},
      {"[]", "[]", "()0=0()"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(LVCommon::matrix_to_text(grid_of(c.left, c.right)), c.shape)
        << c.left << '|' << c.right;
}

// Records what it is shown in a log that all its copies share; answers the pivot as told.
struct RecordingVisitor {
  std::shared_ptr<Log> log;
  bool go_on = true;

  // Returning false ends the visit before either side is shown.
  bool visit_pivot(const Cell& pivot_A) {
    log->push_back("pivot " + *pivot_A);
    return go_on;
  }
  // Only root trees arrive here, with side 0 for left and 1 for right; children are counted but
  // not visited. front() needs a node with at least one cell, so this visitor can't be used on a
  // grid with [].
  void visit_tree(const Grid::Tree& tree_A, unsigned side_A) {
    log->push_back(std::to_string(side_A) + ' ' + *tree_A.value.front() + " with " +
                   std::to_string(tree_A.children.size()));
  }
};

TEST(MatrixGrid, VisitorSeesThePivotThenEachRootTreeSideBySide) {
  const Grid grid = grid_of("[a]([b]) [c]", "[d,e] [f]([g] [h])");
  auto log = std::make_shared<Log>();
  LVCommon::visit_matrix(grid, RecordingVisitor{log});
  EXPECT_EQ(*log, (Log{"pivot p", "0 a with 1", "0 c with 0", "1 d with 0", "1 f with 2"}));

  log->clear();
  LVCommon::visit_matrix(grid, RecordingVisitor{log, false});
  EXPECT_EQ(*log, Log{"pivot p"});
}

TEST(MatrixGrid, CellWalkGoesPivotLeftRightEachNodeBeforeItsChildren) {
  Log seen;
  auto record = [&](const Cell& cell_A) { seen.push_back(*cell_A); };
  LVCommon::for_each_matrix_cell(grid_of("[a,b]([c]([d]) [e]) [f]", "[g]([h])"), record);
  EXPECT_EQ(seen, (Log{"p", "a", "b", "c", "d", "e", "f", "g", "h"}));

  seen.clear();
  LVCommon::for_each_matrix_cell(grid_of("", ""), record);
  EXPECT_EQ(seen, Log{"p"});
}

TEST(MatrixGrid, ConversionKeepsTheShapeAndConvertsChildrenFirst) {
  const Grid source = grid_of("[a,b]([c]([d]) [e]) [f]", "[g,h]([i])");
  Log seen;
  LVCommon::Matrix<std::shared_ptr<int>> converted;
  LVCommon::build_block_matrix(source, converted, [&](const Cell& cell_A) {
    // The name is logged before the number is taken, so the pivot gets 1, d 2, c 3 and e 4. The
    // parents a and b follow as 5 and 6.
    seen.push_back(*cell_A);
    return std::make_shared<int>(static_cast<int>(seen.size()));
  });
  EXPECT_EQ(LVCommon::matrix_to_text(converted), LVCommon::matrix_to_text(source));
  EXPECT_EQ(seen, (Log{"p", "d", "c", "e", "a", "b", "f", "i", "g", "h"}));
  // Each cell stands in the place of its source cell: number the calls and read them back.
  EXPECT_EQ(*converted.pivot, 1);
  auto number = [](const std::shared_ptr<int>& cell_A) { return std::to_string(*cell_A); };
  EXPECT_EQ(matrix_test::side_text(converted.left_sub_matrix, number), "[5,6]([3]([2]) [4]) [7]");
  EXPECT_EQ(matrix_test::side_text(converted.right_sub_matrix, number), "[9,10]([8])");

  int calls = 0;
  // converted still holds the earlier result, so this also shows that the old sides are replaced,
  // not added to.
  LVCommon::build_block_matrix(grid_of("", ""), converted, [&](const Cell&) {
    ++calls;
    return std::make_shared<int>(0);
  });
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(LVCommon::matrix_to_text(converted), "=");
}

TEST(MatrixGrid, FailedConversionLeavesTheDestinationAsItWas) {
  Grid destination = grid_of("[x]", "[y]([z])");
  const Cell pivot = destination.pivot;
  const Grid source = grid_of("[a]([b])", "[c]");
  EXPECT_THROW(LVCommon::build_block_matrix(source, destination,
                                            [](const Cell& cell_A) {
                                              // c stands on the right side, so the failure comes
                                              // after the pivot and the left side have been
                                              // converted. None of that may show in the
                                              // destination.
                                              if (*cell_A == "c")
                                                throw std::runtime_error("no cell");
                                              return cell_A;
                                            }),
               std::runtime_error);
  EXPECT_EQ(destination.pivot, pivot);
  EXPECT_EQ(side_text(destination.left_sub_matrix), "[x]");
  EXPECT_EQ(side_text(destination.right_sub_matrix), "[y]([z])");
}

TEST(MatrixGrid, WalksOfADeepMatrixNeedNoDeepStack) {
  constexpr int depth = 20000;
  Grid grid;
  grid.pivot = std::make_shared<std::string>("p");
  // Builds from the inside out: each round puts the side so far below a new node, giving one chain
  // of 20000 nodes.
  for (int level = 0; level < depth; ++level) {
    Grid::Side nearer;
    nearer.push_back({std::make_shared<std::string>("c")}, grid.right_sub_matrix);
    grid.right_sub_matrix.swap(nearer);
  }
  std::string shape;
  int cells = 0;
  LVCommon::Matrix<Cell> converted;
  // A walk that called itself for each level would exhaust this stack. Building the grid and the
  // final checks stay outside it.
  matrix_test::run_on_small_stack([&] {
    shape = LVCommon::matrix_to_text(grid);
    LVCommon::for_each_matrix_cell(grid, [&](const Cell&) { ++cells; });
    LVCommon::build_block_matrix(grid, converted, [](const Cell& cell_A) { return cell_A; });
  });
  // Each level opens with 1( and the brackets all close at the end: two levels would give =1(1()).
  std::string expected = "=";
  for (int level = 0; level < depth; ++level)
    expected += "1(";
  EXPECT_EQ(shape, expected + std::string(depth, ')'));
  EXPECT_EQ(cells, depth + 1);
  EXPECT_EQ(LVCommon::matrix_to_text(converted), shape);
}

} // namespace

} // namespace lvtest_file::matrix_grid_test
