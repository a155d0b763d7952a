/*
 * Builds word matrices from a bracket notation, edits or copies them, and compares the result as
 * text and by the identity of its elements. In the notation, square brackets enclose one box of
 * cells, round brackets after it hold the boxes beyond it, and spaces part the roots. One Elements
 * table per test gives the same object for the same name, while a name such as a#2 gives another
 * object that reads as a. Failure cases check the message and, in many tests, that the matrix
 * still reads as before.
 */
#include "src/Core/WordMatrix.h"

#include "src/Core/WordFamily.h"
#include "src/Core/WordSum.h"

#include "matrix_test_support.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace lvtest_file::word_matrix_test {

namespace {

using namespace LVCore;
using matrix_test::Element;
using matrix_test::Elements;
using matrix_test::message_of;
using matrix_test::side_of;
using matrix_test::side_text;
using Index = WordMatrixIndex;

WordMatrix matrix_of(Elements& elements_A, const std::string& left_A, const std::string& right_A,
                     const std::string& pivot_A = "p") {
  WordMatrix::Body body;
  body.pivot = elements_A(pivot_A);
  body.left_sub_matrix = side_of(left_A, elements_A);
  body.right_sub_matrix = side_of(right_A, elements_A);
  return WordMatrix(body);
}

// Both sides, as "left = right".
std::string sides(const WordMatrix& matrix_A) {
  return side_text(matrix_A.body().left_sub_matrix) + " = " +
         side_text(matrix_A.body().right_sub_matrix);
}

// The text between the square brackets is left open. The unit in front tells which part refused
// the call: WordMatrix for null arguments, WordMatrixBody for places that do not exist.
void expect_located(const std::function<void()>& action_A, const std::string& unit_A,
                    const std::string& message_A) {
  const std::string message = message_of(action_A);
  EXPECT_TRUE(message.starts_with(unit_A + " [")) << message;
  EXPECT_TRUE(message.ends_with("] " + message_A)) << message;
}

WordSum word_sum_of(const std::vector<Element>& elements_A) {
  std::list<WordSumTerm> terms;
  for (const Element& element : elements_A)
    terms.emplace_back(element);
  return WordSum(terms, std::make_shared<LexicalPiece>());
}

TEST(WordMatrix, StartsWithAPivotAlone) {
  const WordMatrix blank;
  ASSERT_NE(blank.pivot(), nullptr);
  EXPECT_TRUE(blank.pivot()->is_blank());
  EXPECT_EQ(blank.to_text(), "=");
  EXPECT_EQ(blank.cell_count(Index()), 1u);
  EXPECT_EQ(blank.element(Index()), blank.pivot());
  EXPECT_NE(WordMatrix().pivot(), blank.pivot());

  const Element act = quick_lexical_piece("act:B");
  WordMatrix matrix(act);
  EXPECT_EQ(matrix.pivot(), act);
  EXPECT_EQ(matrix.to_text(), "=");

  expect_located([] { WordMatrix{Element()}; }, "src/Core/WordMatrix", "pivot_A is null!");
  expect_located([&] { matrix.set_pivot(nullptr); }, "src/Core/WordMatrix", "pivot_A is null!");
  EXPECT_EQ(matrix.pivot(), act);

  // A body read back from a file holds no null pivot and no null cell.
  WordMatrix::Body body;
  expect_located([&] { WordMatrix{body}; }, "src/Core/WordMatrix", "body_A.pivot is null!");
  body.pivot = act;
  body.right_sub_matrix.push_back({act});
  // A box with no cells is accepted and counts as 0 in the shape; a null inside a box is what gets
  // refused.
  body.right_sub_matrix.push_back({}, MatrixForest());
  EXPECT_EQ(WordMatrix(body).to_text(), "=1()0()");
  body.left_sub_matrix.push_back({nullptr});
  expect_located([&] { WordMatrix{body}; }, "src/Core/WordMatrix",
                 "!holds_null_cell(body_A) failed!");
}

TEST(WordMatrix, PlaceLookups) {
  Elements elements;
  WordMatrix matrix = matrix_of(elements, "[x]", "[a,b]([c] [d]) [e]");
  struct Case {
    Index index;
    const char* name;
    std::size_t cells;
  };
  // The cell count belongs to the whole box, so it is 2 for b even though the index names one
  // cell. Side 7 is not refused and finds a on the right.
  const Case cases[] = {
      {Index(), "p", 1},          {Index(1, {0}, 1), "b", 2}, {Index(1, {0, 1}, 0), "d", 1},
      {Index(1, {1}, 0), "e", 1}, {Index(0, {0}, 0), "x", 1}, {Index(7, {0}, 0), "a", 2},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(matrix.element(c.index), elements(c.name)) << c.name;
    EXPECT_EQ(matrix.element_at(c.index), elements(c.name)) << c.name;
    EXPECT_EQ(matrix.cell_count(c.index), c.cells) << c.name;
  }
  for (const Index& nowhere : {Index(1, {2}, 0), Index(1, {0}, 2), Index(1, {0, 2}, 0),
                               Index(1, {1, 0}, 0), Index(0, {0}, 1)}) {
    expect_located([&] { matrix.element(nowhere); }, "src/Core/WordMatrixBody",
                   "Container index out of range.");
    expect_located([&] { matrix.element_at(nowhere); }, "src/Core/WordMatrixBody",
                   "Container index out of range.");
  }
  expect_located(
      [&] {
        matrix.cell_count(Index(1, {0, 0, 0}, 0));
      },
      "src/Core/WordMatrixBody", "Container index out of range.");
}

TEST(WordMatrix, SideEditsRefuseThePivotIndexAndChangeNothing) {
  Elements elements;
  WordMatrix matrix = matrix_of(elements, "[x]", "[a]");
  // These calls need a side, and the pivot index fails on asking for it, which is why the message
  // is the bare one without a unit. Reading and replacing an element do accept the pivot index, so
  // they are not in this list.
  const std::vector<std::function<void()>> edits{
      [&] { matrix.insert_element(Index(), elements("y")); },
      [&] { matrix.add_blank_element(Index()); },
      [&] { matrix.remove_element(Index()); },
      [&] { matrix.add_blank_branch(Index()); },
      [&] { matrix.add_blank_cell_outward(Index()); },
      [&] { matrix.add_blank_cell_inward(Index()); },
  };
  for (const auto& edit : edits) {
    EXPECT_EQ(message_of(edit), "Invalid matrix side index request.");
    EXPECT_EQ(sides(matrix), "[x] = [a]");
    EXPECT_EQ(matrix.pivot(), elements("p"));
  }
}

TEST(WordMatrix, InsertReplaceAndRemoveCells) {
  Elements elements;
  WordMatrix matrix = matrix_of(elements, "[x]", "[a,b]([c])");
  // A cell position equal to the box's size appends: [a,b] has two cells, so y goes in at 2, and z
  // at 0 then moves the other three up.
  matrix.insert_element(Index(1, {0}, 2), elements("y"));
  matrix.insert_element(Index(1, {0}, 0), elements("z"));
  matrix.add_blank_element(Index(1, {0, 0}, 0).next_cell());
  EXPECT_EQ(sides(matrix), "[x] = [z,a,b,y]([c,_])");
  expect_located([&] { matrix.insert_element(Index(1, {0}, 5), elements("y")); },
                 "src/Core/WordMatrixBody", "Container index out of range.");
  expect_located([&] { matrix.insert_element(Index(1, {0}, 0), nullptr); }, "src/Core/WordMatrix",
                 "element_A is null!");
  expect_located([&] { matrix.insert_element(Index(1, {1}, 0), elements("y")); },
                 "src/Core/WordMatrixBody", "Container index out of range.");

  // Only the place named changes, even where the same object stands elsewhere.
  matrix.insert_element(Index(0, {0}, 1), elements("a"));
  matrix.replace_element(Index(1, {0}, 1), elements("q"));
  EXPECT_EQ(sides(matrix), "[x,a] = [z,q,b,y]([c,_])");
  matrix.replace_element(Index(), elements("r"));
  EXPECT_EQ(matrix.pivot(), elements("r"));
  expect_located([&] { matrix.replace_element(Index(1, {0}, 0), nullptr); }, "src/Core/WordMatrix",
                 "other_A is null!");
  // Replacing needs a cell that is there, so position 4 is refused in a box of four, though
  // inserting would accept it.
  expect_located([&] { matrix.replace_element(Index(1, {0}, 4), elements("y")); },
                 "src/Core/WordMatrixBody", "Container index out of range.");

  matrix.remove_element(Index(1, {0}, 1));
  EXPECT_EQ(sides(matrix), "[x,a] = [z,b,y]([c,_])");
  expect_located([&] { matrix.remove_element(Index(1, {0}, 3)); }, "src/Core/WordMatrixBody",
                 "Container index out of range.");
  EXPECT_EQ(sides(matrix), "[x,a] = [z,b,y]([c,_])");
}

TEST(WordMatrix, RemovingAPlaceKeepsWhatStoodBeyondIt) {
  Elements elements;
  WordMatrix matrix = matrix_of(elements, "[p1] [x]([c1]([d]) [c2]) [q1]", "[a]([b]([c]))");
  // The box of x held one cell, so the box goes and its children c1 and c2 take its position among
  // the roots, between p1 and q1, with d still beyond c1. Dropping the whole tree would lose three
  // more elements.
  matrix.remove_element(Index(0, {1}, 0));
  EXPECT_EQ(sides(matrix), "[p1] [c1]([d]) [c2] [q1] = [a]([b]([c]))");
  matrix.remove_element(Index(1, {0, 0}, 0));
  EXPECT_EQ(sides(matrix), "[p1] [c1]([d]) [c2] [q1] = [a]([c])");
  // Whatever cell position the index names, a place of one cell goes whole.
  matrix.remove_element(Index(1, {0}, 9));
  EXPECT_EQ(sides(matrix), "[p1] [c1]([d]) [c2] [q1] = [c]");
  expect_located([&] { matrix.remove_element(Index(1, {1}, 0)); }, "src/Core/WordMatrixBody",
                 "Container index out of range.");
}

TEST(WordMatrix, BlankBranchesAndCells) {
  Elements elements;
  WordMatrix matrix = matrix_of(elements, "", "[a] [b]");
  // The first call finds the left side empty and makes one blank root; the second finds two roots
  // on the right and puts a single blank between them and the pivot, so a and b become its
  // children.
  matrix.add_blank_cell_at_pivot(0);
  EXPECT_EQ(matrix.to_text(), "()1=1()1()");
  matrix.add_blank_cell_at_pivot(1);
  EXPECT_EQ(matrix.to_text(), "()1=1(1()1())");
  EXPECT_EQ(sides(matrix), "[_] = [_]([a] [b])");
  EXPECT_NE(matrix.element(Index(0, {0}, 0)), matrix.element(Index(1, {0}, 0)));
  EXPECT_TRUE(matrix.element(Index(1, {0}, 0))->is_blank());

  matrix = matrix_of(elements, "", "[a] [b]");
  // A new branch takes the position that the last path number names, and a number equal to the
  // count of siblings appends: 2 appends after a and b, then 0 goes in front. In the other order
  // the append would need 3.
  matrix.add_blank_branch(Index(1, {2}, 0));
  matrix.add_blank_branch(Index(1, {0}, 0));
  EXPECT_EQ(sides(matrix), " = [_] [a] [b] [_]");
  expect_located([&] { matrix.add_blank_branch(Index(1, {5}, 0)); }, "src/Core/WordMatrixBody",
                 "Container index out of range.");
  // first_child and next_sibling check nothing, so they can name places still to be filled: a has
  // no children yet, and takes its first at 0 and its second at 1.
  matrix.add_blank_branch(Index(1, {1}, 0).first_child());
  matrix.add_blank_branch(Index(1, {1, 0}, 0).next_sibling());
  EXPECT_EQ(sides(matrix), " = [_] [a]([_] [_]) [b] [_]");
  expect_located(
      [&] {
        // Only the last path number may point just past the end. Here b has no child 0, so the new
        // branch would have no parent.
        matrix.add_blank_branch(Index(1, {2, 0, 0}, 0));
      },
      "src/Core/WordMatrixBody", "Container index out of range.");

  // Outward: between the node and what stood beyond it; inward: in the node's place.
  matrix = matrix_of(elements, "[x,y]([z])", "[a] [b]([c] [d])");
  matrix.add_blank_cell_outward(Index(1, {0}, 0));
  matrix.add_blank_cell_outward(Index(1, {1}, 0));
  EXPECT_EQ(sides(matrix), "[x,y]([z]) = [a]([_]) [b]([_]([c] [d]))");
  // The index names cell y, yet the whole box [x,y] moves under the blank together with z; a box
  // is not split.
  matrix.add_blank_cell_inward(Index(0, {0}, 1));
  EXPECT_EQ(sides(matrix), "[_]([x,y]([z])) = [a]([_]) [b]([_]([c] [d]))");
  matrix.add_blank_cell_inward(Index(1, {1, 0, 1}, 0));
  EXPECT_EQ(sides(matrix), "[_]([x,y]([z])) = [a]([_]) [b]([_]([c] [_]([d])))");
  expect_located([&] { matrix.add_blank_cell_inward(Index(1, {2}, 0)); }, "src/Core/WordMatrixBody",
                 "Container index out of range.");
  expect_located(
      [&] {
        matrix.add_blank_cell_outward(Index(0, {0, 1}, 0));
      },
      "src/Core/WordMatrixBody", "Container index out of range.");

  // Every blank is an object of its own.
  std::vector<Element> blanks;
  matrix.for_each_cell([&](const Element& cell_A) {
    if (cell_A->is_blank())
      blanks.push_back(cell_A);
  });
  ASSERT_EQ(blanks.size(), 4u);
  for (std::size_t first = 0; first < blanks.size(); ++first)
    for (std::size_t second = first + 1; second < blanks.size(); ++second)
      EXPECT_NE(blanks[first], blanks[second]);
}

TEST(WordMatrix, EditsOfACopyStayInTheCopy) {
  Elements elements;
  const WordMatrix original = matrix_of(elements, "[x]([y]([z]))", "[a]([b]([c] [d]))");
  const std::string before = sides(original);

  // The edits by path go two or three boxes deep, and on both sides, so a copy that had its own
  // roots but still shared the boxes beyond them would be caught.
  std::vector<std::function<void(WordMatrix&)>> edits{
      [&](WordMatrix& m) {
        m.insert_element(Index(1, {0, 0, 1}, 1), elements("e"));
      },
      [&](WordMatrix& m) {
        m.replace_element(Index(0, {0, 0, 0}, 0), elements("e"));
      },
      [&](WordMatrix& m) {
        m.remove_element(Index(1, {0, 0}, 0));
      },
      [&](WordMatrix& m) {
        m.add_blank_branch(Index(0, {0, 0, 1}, 0));
      },
      [&](WordMatrix& m) {
        m.add_blank_cell_outward(Index(1, {0, 0, 0}, 0));
      },
      [&](WordMatrix& m) {
        m.add_blank_cell_inward(Index(0, {0, 0}, 0));
      },
      [&](WordMatrix& m) { m.add_blank_cell_at_pivot(1); },
      [&](WordMatrix& m) { m.add_terms({elements("e")}, {elements("f")}); },
      [&](WordMatrix& m) { m.replace_element_everywhere(elements("c"), elements("e")); },
  };
  for (const auto& edit : edits) {
    // Each edit starts from a new copy and must change its text; if it did nothing, an unchanged
    // source would prove nothing.
    WordMatrix copy(original);
    edit(copy);
    EXPECT_NE(sides(copy), before);
    EXPECT_EQ(sides(original), before);
    // And the other way round: a copy taken before an edit keeps the old value.
    WordMatrix edited(original);
    WordMatrix kept;
    kept = edited;
    edit(edited);
    EXPECT_EQ(sides(kept), before);
  }
}

TEST(WordMatrix, AddTermsHangsOneChainPerSide) {
  Elements elements;
  WordMatrix matrix = matrix_of(elements, "", "");
  matrix.add_terms({}, {});
  EXPECT_EQ(matrix.to_text(), "=");
  matrix.add_terms({}, {elements("c"), elements("d")});
  EXPECT_EQ(sides(matrix), " = [c]([d])");
  // The left terms come in word order, so the last one stands nearest the pivot: a, b becomes
  // [b]([a]), while c, d becomes [c]([d]). The chain already on the right is repeated, not merged,
  // because adding terms does not simplify.
  matrix.add_terms({elements("a"), elements("b")}, {elements("c"), elements("d")});
  EXPECT_EQ(sides(matrix), "[b]([a]) = [c]([d]) [c]([d])");
  EXPECT_EQ(matrix.to_text(), "(()1)1=1(1())1(1())");

  // The null is on the right while the left list is good, so this also shows that a refusal leaves
  // no left chain behind.
  expect_located([&] { matrix.add_terms({elements("a")}, {nullptr}); }, "src/Core/WordMatrix",
                 "element is null!");
  EXPECT_EQ(sides(matrix), "[b]([a]) = [c]([d]) [c]([d])");
}

TEST(WordMatrix, SimplifiedAndIsolatedCopiesShareThePivot) {
  Elements elements;
  const WordMatrix matrix = matrix_of(elements, "[re] [re]", "[ing]([ly]) [ed,s]([ly])");
  // Simplifying merges boxes whose children agree: ing, ed and s each have ly beyond them, so they
  // come to share one box, in sorted order, and the two re roots become one. Isolating goes the
  // other way: ed and s get a box each, both with ly beyond, and the double re is left alone.
  const WordMatrix simple = matrix.simplified();
  EXPECT_EQ(sides(simple), "[re] = [ed,ing,s]([ly])");
  EXPECT_EQ(simple.pivot(), matrix.pivot());
  const WordMatrix isolated = matrix.isolated();
  EXPECT_EQ(sides(isolated), "[re] [re] = [ing]([ly]) [ed]([ly]) [s]([ly])");
  EXPECT_EQ(isolated.pivot(), matrix.pivot());
  EXPECT_EQ(sides(matrix), "[re] [re] = [ing]([ly]) [ed,s]([ly])");

  // The function gets the roots of a side and returns the new ones. Inserting at the front
  // reverses the roots but keeps the cells and children of each.
  WordMatrix reversed = matrix.transformed([](const MatrixForest& side_A) {
    MatrixForest result;
    for (const MatrixTree& tree : side_A)
      result.insert(result.begin(), tree.value, tree.children);
    return result;
  });
  EXPECT_EQ(reversed.pivot(), matrix.pivot());
  EXPECT_EQ(sides(reversed), "[re] [re] = [ed,s]([ly]) [ing]([ly])");
  reversed.add_blank_cell_outward(Index(1, {0, 0}, 0));
  EXPECT_EQ(sides(matrix), "[re] [re] = [ing]([ly]) [ed,s]([ly])");
}

// Expand and every simplification make the isolated copy, which boxes of several cells one
// beyond another multiply; its cells are counted without making it, so that a copy too large to
// make can be told, and the count stops at the largest number rather than wrapping round.
TEST(WordMatrix, CountsTheIsolatedCopysCellsWithoutMakingIt) {
  // A cell is counted once for each way through the boxes before it: in [a,b]([c,d]([e,f])) there
  // are 2 cells, then 2 times 2, then 4 times 2, 14 in all. An empty box must multiply by 1 and
  // not by 0, or c and d would vanish from the last case.
  const struct {
    const char* left;
    const char* right;
    std::size_t cells;
  } cases[] = {
      {"", "", 0},
      {"[re] [re]", "[ing]([ly]) [ed,s]([ly])", 8},
      {"", "[a,b]([c,d]([e,f]))", 2 + 4 + 8},
      {"[a,b,c]([d]) [e]", "[f]([g,h]([i]))", 3 + 3 + 1 + 1 + 2 + 2},
      // A box without cells goes, and what stands beyond it moves nearer, as many times as before.
      {"", "[a,b]([]([c] [d]))", 2 + 2 + 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.left) + " = " + c.right);
    Elements elements;
    const WordMatrix matrix = matrix_of(elements, c.left, c.right);
    EXPECT_EQ(matrix.isolated_cell_count(), c.cells);
    std::size_t made = 0;
    matrix.isolated().for_each_cell([&](const Element&) { ++made; });
    // The walk also visits the pivot, which the count leaves out.
    EXPECT_EQ(made, c.cells + 1);
  }

  // 2 to the 65th and more on one side, and two such sides.
  std::string chain;
  // Each pass wraps the string in one more box, giving 65 nested boxes of two cells. Their copies
  // add up to 2 + 4 + ... + 2^65 = 2^66 - 2, which a 64-bit size_t would wrap to SIZE_MAX - 1, so
  // the exact comparison tells a stopped count from a wrapped one.
  for (int box = 0; box < 65; ++box)
    chain = "[_,_]" + (chain.empty() ? "" : "(" + chain + ")");
  Elements elements;
  EXPECT_EQ(matrix_of(elements, "", chain).isolated_cell_count(), SIZE_MAX);
  // Two stopped counts added plainly would wrap as well, again to SIZE_MAX - 1, so the sum of the
  // sides must stop too.
  EXPECT_EQ(matrix_of(elements, chain, chain).isolated_cell_count(), SIZE_MAX);
}

// What adding a word sum or a family simplifies: the chains added, nothing merged yet.
TEST(WordMatrix, TheChainsBeforeTheyAreSimplified) {
  Elements elements;
  const Element pivot = elements("p"), a = elements("a"), c = elements("c");
  const WordMatrix matrix = matrix_of(elements, "", "[c]");
  EXPECT_EQ(sides(matrix.with_word_sum(word_sum_of({a, pivot, c}))), "[a] = [c] [c]");
  WordFamily family;
  family.insert_sorted(word_sum_of({pivot, c}));
  family.insert_sorted(word_sum_of({a, pivot}));
  EXPECT_EQ(sides(matrix.with_word_family(family)), "[a] = [c] [c]");
  EXPECT_EQ(sides(matrix), " = [c]");
}

TEST(WordMatrix, AddingWordSums) {
  Elements elements;
  const Element pivot = elements("p");
  const auto a = elements("a"), b = elements("b"), c = elements("c"), d = elements("d");
  struct Case {
    std::vector<Element> terms;
    const char* sides;
    const char* shape;
  };
  // What stands before the pivot goes to the left and what follows it to the right. A sum without
  // the pivot goes to the left whole, with its last term nearest the pivot, so a, b, c becomes
  // [c]([b]([a])).
  const Case cases[] = {
      {{a, b, pivot, c, d}, "[b]([a]) = [c]([d])", "(()1)1=1(1())"},
      {{a, b, c}, "[c]([b]([a])) = ", "((()1)1)1="},
      {{pivot, c}, " = [c]", "=1()"},
      {{a, pivot}, "[a] = ", "()1="},
      {{}, " = ", "="},
      // Only the first term holding the pivot splits the sum.
      {{a, pivot, b, pivot}, "[a] = [b]([p])", "()1=1(1())"},
  };
  for (const Case& c : cases) {
    WordMatrix matrix(pivot);
    matrix.add_word_sum(word_sum_of(c.terms));
    EXPECT_EQ(sides(matrix), c.sides);
    EXPECT_EQ(matrix.to_text(), c.shape);
  }

  // A second sum merges with the first where they agree.
  WordMatrix matrix(pivot);
  // After two sums the right holds c once, with b and d sharing the box beyond it, since neither
  // has anything further out. The third sum brings d as a root; it stays a box apart from c
  // because c has children and d has none.
  matrix.add_word_sum(word_sum_of({a, pivot, c, d}));
  matrix.add_word_sum(word_sum_of({a, pivot, c, b}));
  matrix.add_word_sum(word_sum_of({pivot, d}));
  EXPECT_EQ(sides(matrix), "[a] = [c]([b,d]) [d]");
  // A sum of equal but other objects stands beside them.
  matrix.add_word_sum(word_sum_of({elements("a#2"), pivot}));
  // Merging goes by object, not by spelling, so a#2 is kept; it joins the box of a because neither
  // has anything beyond it.
  EXPECT_EQ(sides(matrix), "[a,a] = [c]([b,d]) [d]");
}

TEST(WordMatrix, AddingAWordFamily) {
  // Each element is made once and used in several sums. Made anew for each word, the two re
  // objects would count as different and would not merge.
  const Element act = quick_lexical_piece("act:B");
  const Element re = quick_lexical_piece("re:P");
  const Element ion = quick_lexical_piece("ion:S");
  const Element ive = quick_lexical_piece("ive:S");
  const Element ly = quick_lexical_piece("ly:S");
  WordFamily family;
  family.insert_sorted(WordSum({WordSumTerm(re), WordSumTerm(act), WordSumTerm(ion)},
                               quick_lexical_piece("reaction:B")));
  family.insert_sorted(WordSum({WordSumTerm(act), WordSumTerm(ive), WordSumTerm(ly)},
                               quick_lexical_piece("actively:B")));
  family.insert_sorted(
      WordSum({WordSumTerm(re), WordSumTerm(act), WordSumTerm(ive), WordSumTerm(ly)},
              quick_lexical_piece("reactively:B")));
  family.insert_sorted(
      WordSum({WordSumTerm(act), WordSumTerm(ion)}, quick_lexical_piece("action:B")));

  WordMatrix matrix(act);
  matrix.add_word_family(family);
  EXPECT_EQ(sides(matrix), "[re] = [ion] [ive]([ly])");
  EXPECT_EQ(matrix.to_text(), "()1=1()1(1())");
  EXPECT_EQ(matrix.element(Index(1, {1, 0}, 0)), ly);

  // An empty family leaves the simplified matrix.
  matrix.add_terms({re}, {ion});
  EXPECT_EQ(sides(matrix), "[re] [re] = [ion] [ive]([ly]) [ion]");
  matrix.add_word_family(WordFamily());
  EXPECT_EQ(sides(matrix), "[re] = [ion] [ive]([ly])");
  EXPECT_EQ(matrix.pivot(), act);
}

// The automatic update would keep exactly the matrices that the family makes. Alike elements (a
// and a#2 read the same) stand in the order of their addresses, which another run of the program
// does not keep, so either order of them is the family's.
TEST(WordMatrix, IsMadeByTheFamilyWhenTheAutomaticUpdateWouldKeepIt) {
  Elements elements;
  WordFamily family;
  // Here a, a#2 and b have nothing before them and share a left box; c and c#2 carry x and y and
  // so keep boxes of their own; d and e share the box on the right.
  for (const std::vector<std::string>& sum : {std::vector<std::string>{"a", "p", "d"},
                                              {"a#2", "p", "e"},
                                              {"b", "p"},
                                              {"x", "c", "p"},
                                              {"y", "c#2", "p"}}) {
    std::vector<Element> terms;
    for (const std::string& name : sum)
      terms.push_back(elements(name));
    family.insert_sorted(word_sum_of(terms));
  }
  // Exchanging a with a#2, or the box of c with that of c#2, still counts as made by the family.
  // The false cases are b before a, the boxes in another order, a missing b, an extra blank, a#3
  // as a foreign object, x and y exchanged, e nested beyond d, and empty sides.
  const std::pair<std::string, bool> cases[] = {
      {"[a,a#2,b] [c]([x]) [c#2]([y]) = [d,e]", true},
      {"[a#2,a,b] [c#2]([y]) [c]([x]) = [d,e]", true},
      {"[b,a,a#2] [c]([x]) [c#2]([y]) = [d,e]", false},
      {"[c]([x]) [c#2]([y]) [a,a#2,b] = [d,e]", false},
      {"[a,a#2] [c]([x]) [c#2]([y]) = [d,e]", false},
      {"[a,a#2,b] [c]([x]) [c#2]([y]) = [d,e,_]", false},
      {"[a,a#3,b] [c]([x]) [c#2]([y]) = [d,e]", false},
      {"[a,a#2,b] [c]([y]) [c#2]([x]) = [d,e]", false},
      {"[a,a#2,b] [c]([x]) [c#2]([y]) = [d]([e])", false},
      {" = ", false},
  };

  for (const auto& [text, made] : cases) {
    const std::size_t equals = text.find(" = ");
    EXPECT_EQ(
        matrix_of(elements, text.substr(0, equals), text.substr(equals + 3)).is_made_by(family),
        made)
        << text;
  }
  EXPECT_TRUE(matrix_of(elements, "", "").is_made_by(WordFamily()));
}

TEST(WordMatrix, ReplacingAnElementEverywhereGoesByIdentity) {
  Elements elements;
  WordMatrix matrix = matrix_of(elements, "[p,x]([p])", "[a,p]([x#2]) [x]");
  const Element n = elements("n");
  // One call covers the pivot and the cells at any depth on both sides, four places here. The
  // object x#2 reads as x but is left alone when x is replaced below.
  matrix.replace_element_everywhere(elements("p"), n);
  EXPECT_EQ(matrix.pivot(), n);
  EXPECT_EQ(sides(matrix), "[n,x]([n]) = [a,n]([x]) [x]");
  matrix.replace_element_everywhere(elements("x"), elements("y"));
  EXPECT_EQ(sides(matrix), "[n,y]([n]) = [a,n]([x]) [y]");
  EXPECT_EQ(matrix.element(Index(1, {0, 0}, 0)), elements("x#2"));

  const WordMatrix before = matrix;
  matrix.replace_element_everywhere(elements("absent"), elements("z"));
  std::vector<Element> cells_before, cells_after;
  before.for_each_cell([&](const Element& cell_A) { cells_before.push_back(cell_A); });
  matrix.for_each_cell([&](const Element& cell_A) { cells_after.push_back(cell_A); });
  EXPECT_EQ(cells_after, cells_before);
  EXPECT_EQ(matrix.to_text(), before.to_text());

  expect_located([&] { matrix.replace_element_everywhere(elements("a"), nullptr); },
                 "src/Core/WordMatrix", "new_element_A is null!");
  EXPECT_EQ(sides(matrix), "[n,y]([n]) = [a,n]([x]) [y]");
}

TEST(WordMatrix, WalksSeeThePivotThenTheLeftThenTheRight) {
  Elements elements;
  const WordMatrix matrix = matrix_of(elements, "[a,b]([c]) [d]", "[e]([f,g])");
  std::string cells;
  matrix.for_each_cell([&](const Element& cell_A) { cells += cell_A->spelling(); });
  EXPECT_EQ(cells, "pabcdefg");

  // What the table writer relies on: the pivot first, then each root tree with its side.
  struct Recorder {
    // The log is shared rather than held in the visitor, so the entries reach the test even if
    // accept works on a copy.
    std::shared_ptr<std::vector<std::string>> log;
    bool visit_pivot(const Element& pivot_A) {
      log->push_back(pivot_A->spelling());
      return true;
    }
    // Called for root trees only, so c, f and g do not appear: 0a1 is side 0, first cell a, one
    // child. A visitor that needs the rest has to walk the children itself.
    void visit_tree(const MatrixTree& tree_A, unsigned side_A) {
      log->push_back(std::to_string(side_A) + tree_A.value.front()->spelling() +
                     std::to_string(tree_A.children.size()));
    }
  };
  auto log = std::make_shared<std::vector<std::string>>();
  matrix.accept(Recorder{log});
  EXPECT_EQ(*log, (std::vector<std::string>{"p", "0a1", "0d0", "1e1"}));
}

TEST(WordMatrix, MakingTheScreensGrid) {
  Elements elements;
  const WordMatrix matrix = matrix_of(elements, "[a,b]([c])", "[d]([e] [f])");
  LVCommon::Matrix<std::shared_ptr<std::string>> screen;
  const auto label = [](const Element& cell_A) {
    return std::make_shared<std::string>(cell_A->spelling());
  };
  matrix.make_cell_matrix(screen, label);
  EXPECT_EQ(LVCommon::matrix_to_text(screen), matrix.to_text());
  EXPECT_EQ(*screen.pivot, "p");
  const auto text = [](const std::shared_ptr<std::string>& cell_A) { return *cell_A; };
  EXPECT_EQ(matrix_test::side_text(screen.left_sub_matrix, text), "[a,b]([c])");
  EXPECT_EQ(matrix_test::side_text(screen.right_sub_matrix, text), "[d]([e] [f])");

  // A failing cell function leaves the screen's grid as it was.
  EXPECT_THROW(matrix.make_cell_matrix(screen,
                                       [](const Element& cell_A) -> std::shared_ptr<std::string> {
                                         // In walking order f is the last cell, so the throw comes
                                         // when nearly the whole grid is made. The cells before it
                                         // are null, so a grid filled in place would show in the
                                         // checks below.
                                         if (cell_A->spelling() == "f")
                                           throw std::runtime_error("no cell");
                                         return nullptr;
                                       }),
               std::runtime_error);
  EXPECT_EQ(*screen.pivot, "p");
  EXPECT_EQ(matrix_test::side_text(screen.right_sub_matrix, text), "[d]([e] [f])");

  WordMatrix(elements("q")).make_cell_matrix(screen, label);
  EXPECT_EQ(*screen.pivot, "q");
  EXPECT_EQ(LVCommon::matrix_to_text(screen), "=");
}

TEST(WordMatrix, ADeepMatrixNeedsNoDeepStack) {
  constexpr int depth = 20000;
  Elements elements;
  const Element pivot = elements("p");
  std::vector<Element> terms{pivot};
  // The terms after the pivot run b, a, b, a and end with a at 19999, so the deepest box holds a.
  for (int term = 0; term < depth; ++term)
    terms.push_back(elements(term % 2 ? "a" : "b"));
  const WordSum long_sum = word_sum_of(terms);
  Index deepest(1, Index::Path(depth, 0), 0);

  WordMatrix matrix(pivot);
  std::string shape;
  std::size_t cells = 0;
  LVCommon::Matrix<Element> screen;
  // Code that called itself once per box would need 20000 nested calls, which the small stack is
  // there to catch. The insertion puts c before the deepest a, and then each a turns into d, so
  // the deepest box ends as [c,d].
  matrix_test::run_on_small_stack([&] {
    matrix.add_word_sum(long_sum);
    matrix.insert_element(deepest, elements("c"));
    matrix.replace_element_everywhere(elements("a"), elements("d"));
    shape = matrix.to_text();
    matrix.for_each_cell([&](const Element&) { ++cells; });
    matrix.make_cell_matrix(screen, [](const Element& cell_A) { return cell_A; });
  });
  std::string expected = "=";
  for (int level = 0; level < depth; ++level)
    expected += level + 1 < depth ? "1(" : "2(";
  EXPECT_EQ(shape, expected + std::string(depth, ')'));
  // The 20000 terms after the pivot, the inserted c and the pivot itself make 20002.
  EXPECT_EQ(cells, std::size_t{depth} + 2);
  EXPECT_EQ(matrix.element(deepest), elements("c"));
  EXPECT_EQ(matrix.element(deepest.next_cell()), elements("d"));
  EXPECT_EQ(matrix.element(Index(1, {0, 0}, 0)), elements("d"));
  EXPECT_EQ(LVCommon::matrix_to_text(screen), shape);
}

} // namespace

} // namespace lvtest_file::word_matrix_test
