/*
 * Checks the lookups in one side of a word matrix, the comparison and list form of such sides, and
 * the transforms that rearrange them. A side is a forest: a node holds a list of cells, and its
 * children stand one step farther from the pivot. Tests write sides as text, where [a,b]([c]) is a
 * node with two cells and one child, and a#2 is a second element spelled like a. Within one
 * Elements object a name leads to the same element again, which matters because cells are compared
 * as objects and not by spelling.
 */
#include "src/Core/WordMatrixBody.h"

#include "matrix_test_support.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace lvtest_file::word_matrix_body_test {

namespace {

using namespace LVCore;
using matrix_test::Element;
using matrix_test::Elements;
using matrix_test::message_of;
using matrix_test::side_text;

void expect_out_of_range(const std::function<void()>& action_A) {
  const std::string message = message_of(action_A);
  EXPECT_TRUE(message.starts_with("src/Core/WordMatrixBody [")) << message;
  EXPECT_TRUE(message.ends_with("] Container index out of range.")) << message;
}

TEST(WordMatrixBody, LookupsCheckEveryStep) {
  Elements elements;
  MatrixForest side = side_of("[a]([b] [c,d]) [e]", elements);

  // Index {0, 1} goes to the first root, [a], and then to its second child, [c,d]. The last
  // argument says that the final step must name an existing tree.
  auto found = Detail::find_node(side, {0, 1}, true);
  EXPECT_EQ(found.tree->value, (MatrixCellList{elements("c"), elements("d")}));
  EXPECT_EQ(*Detail::find_cell(found.tree->value, 1, true), elements("d"));
  // With two cells, place 2 is the end and is allowed when no existing cell is demanded; place 3
  // is out of range even then.
  EXPECT_EQ(Detail::find_cell(found.tree->value, 2, false), found.tree->value.end());
  expect_out_of_range([&] { Detail::find_cell(found.tree->value, 2, true); });
  expect_out_of_range([&] { Detail::find_cell(found.tree->value, 3, false); });

  // One past the last tree of a level is a place only when the last step need not name a tree.
  found = Detail::find_node(side, {2}, false);
  EXPECT_EQ(found.trees, &side);
  EXPECT_EQ(found.tree, side.end());
  found = Detail::find_node(side, {0, 2}, false);
  EXPECT_EQ(found.tree, found.trees->end());
  EXPECT_EQ(found.trees->size(), 2u);
  expect_out_of_range([&] { Detail::find_node(side, {2}, true); });
  expect_out_of_range([&] { Detail::find_node(side, {3}, false); });
  expect_out_of_range([&] { Detail::find_node(side, {1, 1}, false); });
  // Only the last step may stand one past the end; root 2 does not exist, so there is nothing to
  // go down into.
  expect_out_of_range([&] { Detail::find_node(side, {2, 0}, false); });
  expect_out_of_range([&] { Detail::find_tree(side, {0, 2}); });
  EXPECT_EQ(Detail::find_tree(side, {0, 1}).value.size(), 2u);

  for (const auto& action : std::vector<std::function<void()>>{
           [&] { Detail::find_node(side, {}, false); }, [&] { Detail::find_tree(side, {}); }})
    EXPECT_EQ(message_of(action), "Unexpected word matrix index at pivot.");
  EXPECT_EQ(side_text(side), "[a]([b] [c,d]) [e]");
}

TEST(WordMatrixBody, LookupsForAChangeLeaveCopiesAlone) {
  Elements elements;
  const MatrixForest original = side_of("[a]([b]([c]))", elements);
  MatrixForest copy = original;
  // The copy may share its nodes with the original, so a lookup for writing has to separate the
  // whole path of three levels before the cell is added; otherwise d would show up in both.
  Detail::find_node(copy, {0, 0, 0}, true).tree->value.push_back(elements("d"));
  EXPECT_EQ(side_text(copy), "[a]([b]([c,d]))");
  EXPECT_EQ(side_text(original), "[a]([b]([c]))");
}

TEST(WordMatrixBody, ForestsAreEqualOnlyWithTheSameObjectsInTheSameOrder) {
  Elements elements;
  struct Case {
    const char* first;
    const char* second;
    bool equal;
  };
  // Equality is strict in this table: a different order of cells or trees, a second element of the
  // same spelling, or one extra tree or child makes two forests unequal.
  const Case cases[] = {
      {"", "", true},
      {"[a,b]([c] [d])", "[a,b]([c] [d])", true},
      {"[a,b]([c] [d])", "[a,b]([c] [x])", false},
      {"[a,b]([c] [d])", "[a,b]([d] [c])", false},
      {"[a]([c]) [b]", "[b] [a]([c])", false},
      {"[a,b]", "[b,a]", false},
      {"[a]", "[a#2]", false},
      {"[a]([b])", "[a]", false},
      {"[a]([b])", "[a]([b]) [c]", false},
  };
  for (const Case& c : cases) {
    const MatrixForest first = side_of(c.first, elements);
    EXPECT_EQ(Detail::forests_equal(first, side_of(c.second, elements)), c.equal)
        << c.first << " | " << c.second;
    EXPECT_TRUE(Detail::forests_equal(first, first));
  }
}

TEST(WordMatrixBody, ListFormKeepsTreesInOrder) {
  Elements elements;
  const MatrixForest side = side_of("[a,b]([c]) [d]", elements);
  MatrixForestPairs pairs;
  save_matrix_forest(side, pairs);
  ASSERT_EQ(pairs.size(), 2u);
  EXPECT_EQ(pairs.front().first, (MatrixCellList{elements("a"), elements("b")}));
  EXPECT_EQ(side_text(pairs.front().second), "[c]");

  // Loading appends to what the forest already holds, so the target starts with [x] to show that
  // it stays in front.
  MatrixForest loaded = side_of("[x]", elements);
  load_matrix_forest(pairs, loaded);
  EXPECT_EQ(side_text(loaded), "[x] [a,b]([c]) [d]");
  EXPECT_EQ(loaded.cbegin()->value.front(), elements("x"));
  EXPECT_EQ(std::next(loaded.cbegin())->value.front(), elements("a"));
}

TEST(WordMatrixBody, SideTransforms) {
  using Transform = MatrixForest (*)(const MatrixForest&);
  struct Case {
    Transform transform;
    const char* input;
    const char* output;
  };
  // isolate gives each cell a node of its own, merge unites siblings with identical cell lists and
  // sorts them, and group joins the cells of siblings whose children are equal. simplify has the
  // effect of the three in that order: [ing]([ly]) [ed]([ly]) is sorted to [ed]([ly]) [ing]([ly]),
  // and then the equal continuations give [ed,ing]([ly]).
  const Transform isolate = Detail::isolate_side;
  const Transform merge = Detail::merge_equal_cells;
  const Transform group = Detail::group_equal_continuations;
  const Transform simplify = Detail::simplify_side;
  // Uniting nodes on one level can open up work on the next. For [a]([b]) [a]([c]), merging the
  // two a nodes makes b and c siblings, and as neither has children they are grouped into [b,c].
  // In the longer case with x and y, b ends with [x,y] beyond it and c with [x], so these two stay
  // apart.
  const Case cases[] = {
      {isolate, "", ""},
      {merge, "", ""},
      {group, "", ""},
      {simplify, "", ""},
      {isolate, "[x,y]([z])", "[x]([z]) [y]([z])"},
      {group, "[x]([z]) [y]([z])", "[x,y]([z])"},
      {isolate, "[ed,ing]([ly])", "[ed]([ly]) [ing]([ly])"},
      {isolate, "[a,b]([c,d]([e]))", "[a]([c]([e]) [d]([e])) [b]([c]([e]) [d]([e]))"},
      // Several words that share what stands next to the pivot.
      {merge, "[ing] [ed] [ing]([ly])", "[ed] [ing]([ly])"},
      {group, "[ed] [ing]([ly])", "[ed] [ing]([ly])"},
      {simplify, "[ing] [ed] [ing]([ly])", "[ed] [ing]([ly])"},
      {merge, "[ing]([ly]) [ed]([ly])", "[ed]([ly]) [ing]([ly])"},
      {simplify, "[ing]([ly]) [ed]([ly])", "[ed,ing]([ly])"},
      {simplify, "[a]([b]) [a]([c])", "[a]([b,c])"},
      {simplify, "[a]([c]) [a]([b])", "[a]([b,c])"},
      {simplify, "[a]([b]([x])) [a]([b]([y]) [c]([x]))", "[a]([b]([x,y]) [c]([x]))"},
      // Equal spellings are still two elements: never merged, but grouped.
      {merge, "[x]([z]) [x#2]([z])", "[x]([z]) [x]([z])"},
      {simplify, "[x]([z]) [x#2]([z])", "[x,x]([z])"},
      // Merging takes only identical cell lists.
      {merge, "[a,b]([c]) [a,b]([e]) [a]([d])", "[a]([d]) [a,b]([c] [e])"},
      // Grouping keeps every cell of a node that holds several.
      {group, "[a]([z]) [b,c]([z])", "[a,b,c]([z])"},
      // A place without cells goes; what stands beyond it moves one step nearer, and is kept.
      {isolate, "[]([a]([b]) [c]) [d]", "[a]([b]) [c] [d]"},
      {simplify, "[a]([]([b]))", "[a]([b])"},
      {merge, "[]([a]) []([b])", "[]([a] [b])"},
      {group, "[a] []", "[a]"},
  };
  for (const Case& c : cases) {
    Elements elements;
    const MatrixForest input = side_of(c.input, elements);
    const std::string before = side_text(input);
    EXPECT_EQ(side_text(c.transform(input)), c.output) << c.input;
    EXPECT_EQ(side_text(input), before);
  }

  // Two elements of one spelling keep the order of the objects themselves, which the heap decides.
  Elements elements;
  const MatrixForest input = side_of("[x]([z]) [x#2]([y])", elements);
  // Both elements are printed as x, so the text tells them apart by what follows: z goes with the
  // first object and y with the second.
  const bool x_first = elements("x").owner_before(elements("x#2"));
  EXPECT_EQ(side_text(simplify(input)), x_first ? "[x]([z]) [x]([y])" : "[x]([y]) [x]([z])");
}

TEST(WordMatrixBody, TransformsKeepTheObjectsAndShareContinuations) {
  Elements elements;
  const MatrixForest input = side_of("[ing]([ly]) [ed]([ly])", elements);
  const MatrixForest output = Detail::simplify_side(input);
  ASSERT_EQ(output.size(), 1u);
  const MatrixTree& root = *output.cbegin();
  EXPECT_EQ(root.value, (MatrixCellList{elements("ed"), elements("ing")}));
  EXPECT_EQ(root.children.cbegin()->value.front(), elements("ly"));

  // The isolated trees share their continuation until one of them changes.
  const MatrixForest isolated = Detail::isolate_side(side_of("[x,y]([z]([w]))", elements));
  // Comparing addresses shows that [x] and [y] lead to one stored [z] node and not to two equal
  // copies.
  EXPECT_EQ(&*isolated.cbegin()->children.cbegin(),
            &*std::next(isolated.cbegin())->children.cbegin());
}

// Every way of reading a side outward from the pivot: one cell from each node along a path from
// a root to a leaf. A node without cells adds nothing. The transforms may rearrange a side but
// must keep exactly these readings.
std::set<std::vector<LexicalPiece*>> readings(const MatrixForest& side_A) {
  std::set<std::vector<LexicalPiece*>> result;
  for (const MatrixTree& tree : side_A) {
    std::set<std::vector<LexicalPiece*>> beyond = readings(tree.children);
    if (beyond.empty())
      beyond.insert({});
    for (const auto& rest : beyond) {
      if (tree.value.empty())
        result.insert(rest);
      for (const MatrixCell& cell : tree.value) {
        std::vector<LexicalPiece*> reading{cell.get()};
        reading.insert(reading.end(), rest.begin(), rest.end());
        result.insert(reading);
      }
    }
  }
  return result;
}

std::size_t cell_total(const MatrixForest& side_A) {
  std::size_t total = 0;
  kiv::for_each_element(side_A, [&](const MatrixCell&) { ++total; });
  return total;
}

TEST(WordMatrixBody, TransformsKeepEveryReadingOfARandomSide) {
  // A fixed seed makes the same sides come up in each run, so a failing round can be repeated.
  std::mt19937 random(20240611);
  Elements elements;
  const std::vector<std::string> names{"a", "b", "c", "a#2", "d", "_"};
  for (int round = 0; round < 300; ++round) {
    // A random side of up to three levels, some cells shared, some places without cells.
    std::function<MatrixForest(int)> grow = [&](int depth_A) {
      MatrixForest trees;
      const int count =
          depth_A == 0 ? 1 + static_cast<int>(random() % 4) : static_cast<int>(random() % 3);
      for (int tree = 0; tree < count; ++tree) {
        MatrixCellList cells;
        // On average one place in five gets no cells, three in five get one, and one in five gets
        // two.
        for (int cell = std::array{0, 1, 1, 1, 2}[random() % 5]; cell > 0; --cell)
          cells.push_back(elements(names[random() % names.size()]));
        trees.push_back(cells, depth_A < 2 ? grow(depth_A + 1) : MatrixForest());
      }
      return trees;
    };
    const MatrixForest side = grow(0);
    const auto expected = readings(side);
    const MatrixForest isolated = Detail::isolate_side(side);
    const MatrixForest merged = Detail::merge_equal_cells(isolated);
    const MatrixForest simplified = Detail::simplify_side(side);
    EXPECT_EQ(readings(isolated), expected) << side_text(side);
    EXPECT_EQ(readings(merged), expected) << side_text(side);
    EXPECT_EQ(readings(Detail::group_equal_continuations(side)), expected) << side_text(side);
    EXPECT_EQ(readings(Detail::merge_equal_cells(side)), expected) << side_text(side);
    EXPECT_EQ(readings(simplified), expected) << side_text(side);
    // Simplifying again changes nothing more.
    EXPECT_EQ(side_text(Detail::simplify_side(simplified)), side_text(simplified));
    // Isolating leaves one cell per place, and simplifying never makes more cells than that.
    EXPECT_LE(cell_total(simplified), cell_total(isolated));
  }
}

TEST(WordMatrixBody, TransformsOfADeepSideNeedNoDeepStack) {
  constexpr int depth = 20000;
  Elements elements;
  MatrixForest chain;
  for (int level = 0; level < depth; ++level) {
    MatrixForest nearer;
    // The chain grows toward the pivot: what exists so far becomes the children of a new root. No
    // node has a sibling and each holds one cell, so there is nothing to merge or group and
    // simplifying must give the chain back.
    Detail::append_cell_tree(nearer, elements(level % 2 ? "a" : "b"), chain);
    chain.swap(nearer);
  }
  MatrixForest longer = chain;
  Detail::append_cell_tree(Detail::find_node(longer, {0}, true).tree->children, elements("c"),
                           MatrixForest());
  // These start with the opposite of the expected values, so the checks fail if the work below is
  // never run.
  bool same = false;
  bool different = true;
  std::size_t cells = 0;
  // A recursion that goes down one call per level would need 20000 nested calls here. The
  // simplified forest is also destroyed inside this function, so its cleanup has to manage on the
  // small stack too.
  matrix_test::run_on_small_stack([&] {
    const MatrixForest simplified = Detail::simplify_side(chain);
    same = Detail::forests_equal(simplified, chain);
    different = Detail::forests_equal(chain, longer);
    kiv::for_each_element(simplified, [&](const MatrixCell&) { ++cells; });
  });
  EXPECT_TRUE(same);
  EXPECT_FALSE(different);
  EXPECT_EQ(cells, std::size_t{depth});
}

} // namespace

} // namespace lvtest_file::word_matrix_body_test
