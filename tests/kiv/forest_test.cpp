/*
 * Checks a forest, an ordered run of trees that each hold a value and a forest of children:
 * reading it from indented text, copying, changing, releasing and walking it. The tests build one
 * with read or push_back, act on it and compare the result, often as the string outline makes.
 * Copies share levels until one side changes, so sharing is inspected through cbegin or a const
 * reference, and changes go through begin.
 */
#include "kiv/forest.h"

#include <gtest/gtest.h>

#include <list>
#include <sstream>
#include <string>
#include <vector>

namespace lvtest_file::forest_test {

namespace {

using text_forest = kiv::forest<std::string>;

std::string identity(const std::string& text_A) {
  return text_A;
}

// The shape and values of a forest in one line: "a(b c(d)) e".
std::string outline(const text_forest& trees_A) {
  std::string text;
  for (const auto& tree : trees_A) {
    if (!text.empty())
      text += ' ';
    text += tree.value;
    if (!tree.children.empty())
      text += '(' + outline(tree.children) + ')';
  }
  return text;
}

// Fills the caller's forest, so trees read before an exception stay visible there; read returns by
// value and would lose them.
void read_into(const std::string& text_A, text_forest& trees_A) {
  std::istringstream in(text_A);
  kiv::read_forest(in, trees_A, identity);
}

text_forest read(const std::string& text_A) {
  text_forest trees;
  read_into(text_A, trees);
  return trees;
}

TEST(ForestRead, IndentationGivesTheShape) {
  // A tab counts as one column, like a space, so b after a space and c after a tab are siblings. A
  // '#' in the first column skips the line without closing the open levels, an empty line stops
  // the reading, and a carriage return is dropped at a line's end but kept inside it.
  const struct {
    const char* text;
    const char* shape;
  } cases[] = {
      {"", ""},
      {"\nPrefixes\n", ""},
      {"a\nb\nc", "a b c"},
      {"Prefixes\n  re:P\n  un:P\nBases\n  act:B\n", "Prefixes(re:P un:P) Bases(act:B)"},
      {"a\n    b\n        c\nd\n", "a(b(c)) d"},
      // A deeper line opens one level, however much deeper it is.
      {"a\n      b\n       c\n", "a(b(c))"},
      {"a\n b\n\tc\n", "a(b c)"},
      {"a\n  b\n# not a tree\n  c\n", "a(b c)"},
      {"a\n  # indented, so a tree\n", "a(# indented, so a tree)"},
      {"a\n  b\n\n  c\nd\n", "a(b)"},
      {"a  \n  b\t\n", "a  (b\t)"},
      // Text written on Windows reads the same; its blank line still ends the text.
      {"a\r\n  b\r\n\r\nc\r\n", "a(b)"},
      {"a\nb\rc\n", "a b\rc"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(outline(read(c.text)), c.shape) << '"' << c.text << '"';
}

TEST(ForestRead, FailuresKeepWhatWasRead) {
  // A line may go back only to an indent that is still open: after indents 0 and 4, indent 2
  // matches neither. The first tree has to stand at indent 0, and a comment before it opens no
  // level.
  const struct {
    const char* text;
    const char* message;
    const char* shape_before;
  } cases[] = {
      {"a\n    b\n  c\n", "irregular indents", "a(b)"},
      {"a\n   \nb\n", "unexpected blank line", "a"},
      {"a\n\t \r\n", "unexpected blank line", "a"},
      {"  a\nb\n", "irregular indents", ""},
      {"# heading comment\n\tx\n", "irregular indents", ""},
  };
  for (const auto& c : cases) {
    std::istringstream in(c.text);
    text_forest trees;
    try {
      kiv::read_forest(in, trees, identity);
      ADD_FAILURE() << "no error for \"" << c.text << '"';
    } catch (const kiv::forest_read_error& error) {
      EXPECT_STREQ(error.what(), c.message) << '"' << c.text << '"';
    }
    EXPECT_EQ(outline(trees), c.shape_before) << '"' << c.text << '"';
  }
}

TEST(ForestRead, HugeLinesAreReadOrRefusedLikeShortOnes) {
  const std::string long_text(1 << 20, 'x');
  EXPECT_EQ(outline(read("a\n  " + long_text + "\n")), "a(" + long_text + ")");

  std::istringstream blanks("a\n" + std::string(1 << 20, ' ') + "\n");
  text_forest trees;
  EXPECT_THROW(kiv::read_forest(blanks, trees, identity), kiv::forest_read_error);

  // The open indents are 0, 2 and 1048576, so d at indent 1 fits none of them.
  std::istringstream misaligned("a\n  b\n" + std::string(1 << 20, ' ') + "c\n d\n");
  try {
    kiv::read_forest(misaligned, trees, identity);
    ADD_FAILURE() << "no error";
  } catch (const kiv::forest_read_error& error) {
    EXPECT_STREQ(error.what(), "irregular indents");
  }
}

TEST(ForestRead, StopsAtTheEmptyLineAndConvertsEachLine) {
  // The reader must take the empty line and nothing after it, so that the caller can go on with
  // the same stream: the next getline gives 3.
  std::istringstream in("1\n  2\n\n3\n");
  kiv::forest<int> numbers;
  kiv::read_forest(in, numbers, [](const std::string& text_A) { return std::stoi(text_A) * 10; });
  ASSERT_EQ(numbers.size(), 1u);
  EXPECT_EQ(numbers.begin()->value, 10);
  EXPECT_EQ(numbers.begin()->children.begin()->value, 20);
  std::string rest;
  std::getline(in, rest);
  EXPECT_EQ(rest, "3");

  std::istringstream bad("1\n  x\n");
  kiv::forest<int> partial;
  EXPECT_THROW(
      kiv::read_forest(bad, partial, [](const std::string& text_A) { return std::stoi(text_A); }),
      std::invalid_argument);
  EXPECT_EQ(partial.size(), 1u);
}

TEST(Forest, ACopySharesUntilEitherSideChanges) {
  // The reader went below "a" through a changing position, so original is no longer
  // shareable: a copy takes its own top level at once, and shares the level below.
  text_forest original;
  read_into("a\n  b\nc\n", original);
  text_forest copy(original);
  // Equal node addresses mean shared storage. Calling begin on the non-const copy would ask for a
  // changing position and separate the very level being compared.
  const text_forest& reader = original;
  EXPECT_NE(&*copy.cbegin(), &*reader.begin());
  EXPECT_EQ(&*copy.cbegin()->children.begin(), &*reader.begin()->children.begin());

  copy.begin()->children.begin()->value = "B";
  copy.push_back("d");
  EXPECT_EQ(outline(original), "a(b) c");
  EXPECT_EQ(outline(copy), "a(B) c d");

  // A shareable forest shares its top level with its copies until one of them changes.
  text_forest fresh;
  fresh.push_back("x");
  text_forest second(fresh);
  EXPECT_EQ(&*fresh.cbegin(), &*second.cbegin());
  second.begin()->value = "y";
  EXPECT_EQ(outline(fresh), "x");
  EXPECT_EQ(outline(second), "y");

  text_forest assigned;
  assigned = second;
  assigned.push_back("z");
  EXPECT_EQ(outline(second), "y");
  EXPECT_EQ(outline(assigned), "y z");
}

TEST(Forest, ChangingPositionsInsertAndSplice) {
  text_forest trees = read("a\nd\n");
  // This position stays on d through both changes: insert puts b before it, then splice moves c1
  // and c2 between b and d, leaving more empty.
  auto second = std::next(trees.begin());
  trees.insert(second, "b");
  text_forest more = read("c1\nc2\n");
  text_forest more_copy(more);
  trees.splice(second, more);
  EXPECT_EQ(outline(trees), "a b c1 c2 d");
  EXPECT_TRUE(more.empty());
  EXPECT_EQ(outline(more_copy), "c1 c2");
  EXPECT_EQ(trees.last()->value, "d");

  // Erasing through a changing position leaves the copies made before it alone.
  text_forest before_erase(trees);
  EXPECT_EQ(trees.erase(std::next(trees.begin()))->value, "c1");
  EXPECT_EQ(outline(trees), "a c1 c2 d");
  EXPECT_EQ(outline(before_erase), "a b c1 c2 d");

  text_forest empty;
  EXPECT_THROW(empty.last(), std::logic_error);
  EXPECT_THROW(trees.splice(trees.begin(), trees), std::logic_error);
}

TEST(Forest, ADeepForestGoesWithoutRecursion) {
  // Deep enough that letting go of one level per nested destructor call would exhaust the stack.
  constexpr int depth = 300000;
  text_forest chain;
  // Each round wraps the chain as the children of one new tree, so the top value ends as 299999
  // and the deepest is 0.
  for (int level = 0; level < depth; ++level) {
    text_forest nearer;
    nearer.push_back(std::to_string(level), chain);
    chain.swap(nearer);
  }
  // A copy shares the levels below the top; they stay whole when the chain goes.
  text_forest below = chain.cbegin()->children;
  // Only the top level loses its last owner here; below still holds the other 299999, whose top
  // value is 299998, and releases them at the end of the test.
  chain = text_forest();
  int levels = 0;
  for (const text_forest* level = &below; !level->empty(); level = &level->cbegin()->children)
    ++levels;
  EXPECT_EQ(levels, depth - 1);
  EXPECT_EQ(below.cbegin()->value, std::to_string(depth - 2));
}

// for_each_tree calls step for each tree of one level, and step walks the children itself. The
// depth travels in a new visitor per level, while the pointer lets them all append to one string.
struct pre_order_visitor {
  std::string* seen;
  int depth = 0;
  void step(const text_forest::node_type& tree_A) {
    *seen += std::to_string(depth) + tree_A.value + ' ';
    pre_order_visitor below{seen, depth + 1};
    kiv::for_each_tree(tree_A.children, below);
  }
};

// Taking the node as non-const makes the walk separate shared levels on its way down, so a copy
// can be renamed without touching its source.
struct renaming_visitor {
  void step(text_forest::node_type& tree_A) {
    tree_A.value += '!';
    kiv::for_each_tree(tree_A.children, *this);
  }
};

TEST(Forest, WalkersVisitEveryTreeInOrder) {
  text_forest trees = read("a\n  b\n  c\n    d\ne\n");
  std::string seen;
  kiv::for_each_tree(std::as_const(trees), pre_order_visitor{&seen});
  EXPECT_EQ(seen, "0a 1b 1c 2d 0e ");

  text_forest copy(trees);
  kiv::for_each_tree(copy, renaming_visitor{});
  EXPECT_EQ(outline(copy), "a!(b! c!(d!)) e!");
  EXPECT_EQ(outline(trees), "a(b c(d)) e");

  // With a container as the value, the walk gives a tree's own elements before its children's: p
  // and q, then s from the child, then r.
  kiv::forest<std::list<char>> lists;
  lists.push_back({'p', 'q'});
  lists.begin()->children.push_back({'s'});
  lists.push_back({'r'});
  std::string elements;
  kiv::for_each_element(std::as_const(lists), [&](const char& c) { elements += c; });
  EXPECT_EQ(elements, "pqsr");

  kiv::forest<std::list<char>> shared(lists);
  kiv::for_each_element(shared, [](char& c) { c = static_cast<char>(c - 'a' + 'A'); });
  elements.clear();
  kiv::for_each_element(std::as_const(shared), [&](const char& c) { elements += c; });
  EXPECT_EQ(elements, "PQSR");
  elements.clear();
  kiv::for_each_element(std::as_const(lists), [&](const char& c) { elements += c; });
  EXPECT_EQ(elements, "pqsr");
}

} // namespace

} // namespace lvtest_file::forest_test
