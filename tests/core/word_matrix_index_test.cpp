/*
 * Checks how an index names a place in a word matrix by side, path of child positions and cell,
 * with the pivot as the one place without a side. Indices are built directly or stepped from one
 * another, and the results are compared part by part. No matrix is involved, so a step may name a
 * place that stands nowhere; whether it exists is left to the matrix.
 */
#include "src/Core/WordMatrixIndex.h"

#include "matrix_test_support.h"

#include <gtest/gtest.h>

namespace lvtest_file::word_matrix_index_test {

namespace {

using LVCore::WordMatrixIndex;
using Path = WordMatrixIndex::Path;
using matrix_test::message_of;

TEST(WordMatrixIndex, ThePivotHasNoSide) {
  WordMatrixIndex moved(1, {0, 2}, 3);
  // An index that held a full place must read as the pivot again after a reset, with its cell back
  // at 0.
  moved.reset();
  for (const WordMatrixIndex& pivot : {WordMatrixIndex(), moved}) {
    EXPECT_TRUE(pivot.is_pivot());
    EXPECT_EQ(pivot.cell(), 0u);
    // The bare message: no unit and no line.
    EXPECT_EQ(message_of([&] { pivot.side(); }), "Invalid matrix side index request.");
  }

  const std::string message = message_of([] { WordMatrixIndex().next_sibling(); });
  EXPECT_TRUE(message.starts_with("src/Core/WordMatrixIndex [")) << message;
  EXPECT_TRUE(message.ends_with("] result.bin_M.size() is null!")) << message;

  // The pivot steps to the first root of the left side, and back.
  const WordMatrixIndex child = WordMatrixIndex().first_child();
  EXPECT_EQ(child.path(), Path{0});
  EXPECT_EQ(child.side(), 0u);
  EXPECT_TRUE(child.parent().is_pivot());
  EXPECT_TRUE(WordMatrixIndex().parent().is_pivot());
  EXPECT_EQ(WordMatrixIndex().parent().cell(), 0u);
}

TEST(WordMatrixIndex, SteppingMakesNewIndicesAndChecksNothing) {
  const WordMatrixIndex root = WordMatrixIndex::first_root(1);
  EXPECT_EQ(root.side(), 1u);
  EXPECT_EQ(root.path(), Path{0});
  EXPECT_EQ(root.cell(), 0u);

  // On a right side [a,b]([c] [d]) [e]: the index of d, its next sibling and its parent.
  const WordMatrixIndex d(1, {0, 1}, 0);
  const WordMatrixIndex b = root.next_cell();
  EXPECT_EQ(b.path(), Path{0});
  EXPECT_EQ(b.cell(), 1u);

  struct Case {
    WordMatrixIndex index;
    Path path;
    std::uint32_t cell;
  };
  // A step to a sibling raises the last path number and returns to cell 0, so {3, 1} at cell 4
  // becomes {3, 2} at cell 0; a step to the next cell keeps the path and turns 4 into 5.
  const Case cases[] = {
      {root.first_child().next_sibling(), {0, 1}, 0},
      {root.next_sibling(), {1}, 0},
      {d.next_sibling(), {0, 2}, 0},
      {d.parent(), {0}, 0},
      {WordMatrixIndex(1, {0, 1}, 4).next_cell(), {0, 1}, 5},
      {WordMatrixIndex(1, {3, 1}, 4).next_sibling(), {3, 2}, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.index.side(), 1u);
    EXPECT_EQ(c.index.path(), c.path);
    EXPECT_EQ(c.index.cell(), c.cell);
  }
  EXPECT_EQ(d.path(), (Path{0, 1}));
  EXPECT_EQ(d.cell(), 0u);

  WordMatrixIndex assigned;
  assigned.assign(1, {2, 0}, 1);
  WordMatrixIndex other = root;
  swap(assigned, other);
  EXPECT_EQ(other.path(), (Path{2, 0}));
  EXPECT_EQ(other.cell(), 1u);
  EXPECT_EQ(assigned.path(), Path{0});
}

} // namespace

} // namespace lvtest_file::word_matrix_index_test
