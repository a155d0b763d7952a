#include "src/UserLogic/ReferenceTree.h"
#include "src/UserLogic/ReferenceTreeControl.h"

#include "cell_support.h"
#include "src/Core/LexicalStore.h"
#include "src/Exception/BaseException.h"
#include "test_support.h"
#include "tests/support/failing_buffer.h"
#include "tests/support/shipped_data.h"
#include "tests/support/temporary_folder.h"
#include "tests/support/time_limit.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace lvtest_file::reference_tree_test {

namespace {

using namespace LVUserLogic;
using namespace LVUserLogicTest;
namespace fs = std::filesystem;

const std::string data_error = "runtime: Error reading reference tree data: ";

// The failure of the text read as the file "tree.txt" at line line_A.
std::string at_line(int line_A, const std::string& reason_A) {
  return data_error + "\"tree.txt\", line " + std::to_string(line_A) + ": " + reason_A;
}

// A tree in one line: an element as its quick-piece text, a heading as its text, the children of
// either in braces.
std::string outline(const ReferenceItems& items_A) {
  std::string text;
  for (const auto& tree : items_A) {
    if (!text.empty())
      text += ' ';
    const auto& piece = tree.value.piece();
    text += piece ? LVCore::quick_piece_text(*piece) : tree.value.text();
    if (!tree.children.empty())
      text += '{' + outline(tree.children) + '}';
  }
  return text;
}

template <class Read>
std::string outcome(Read read_A) {
  try {
    return outline(read_A());
  } catch (const LVException::RuntimeError& error) {
    return "runtime: " + error.message();
  } catch (const LVException::LogicError& error) {
    return "logic: " + error.message();
  }
}

TEST(ReferenceTree, EachLineIsAHeadingOrAnElement) {
  struct Case {
    const char* line;
    std::string text;
    std::string piece;
  };
  const Case cases[] = {
      {"Prefixes", "Prefixes", "none"},
      {"Bases  ", "Bases  ", "none"},
      {"re:P", "re-", "re:P"},
      {"ing:S1$", "-ing", "ing:S1$"},
      {"o:C", "-o-", "o:C"},
      {"make:BE", "make", "make:BE"},
      {"e:T", "e", "e:T$"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const ReferenceTreeItem item = parse_reference_line(c.line);
    EXPECT_EQ(item.text(), c.text);
    EXPECT_EQ(item.piece() ? LVCore::quick_piece_text(*item.piece()) : "none", c.piece);
  }
  // Alone, a broken element raises the notation's own error; the file's reader words it.
  EXPECT_EQ(error_of([] { parse_reference_line("a:P:c"); }), "Bad format for quick_piece()");
}

TEST(ReferenceTree, TextReadsAsAnOutlineOrFailsWithTheReason) {
  const std::string no_type = "\" after its colon is not an element type such as P, B, C, S or T.";
  struct Case {
    const char* text;
    std::string expected;
  };
  const Case cases[] = {
      {"", ""},
      {"# only\n# comments\n", ""},
      {"Prefixes\n  re:P\n  un:P\nBases\n  act:B\n", "Prefixes{re:P un:P} Bases{act:B}"},
      // Headings and elements mix at any level; a deeper line opens one level, however deep.
      {"re:P\n\tpre:P\n        Assimilated\nend", "re:P{pre:P{Assimilated}} end"},
      // Windows line ends read the same.
      {"Prefixes\r\n  re:P\r\n  un:P\r\nBases\r\n", "Prefixes{re:P un:P} Bases"},
      // An empty line is a gap, not the end: the lines after it are read.
      {"Prefixes\n  re:P\n\n  un:P\n\r\nBases\n", "Prefixes{re:P un:P} Bases"},
      // Each failure names its line in the file, empty lines and comments counted.
      {"  Prefixes\nBases\n", at_line(1, "irregular indents.")},
      {"Prefixes\n    re:P\n  un:P\n", at_line(3, "irregular indents.")},
      {"# c\r\nPrefixes\n\n    re:P\n# c\n\r\n  un:P\n", at_line(7, "irregular indents.")},
      {"Prefixes\n  \nBases\n", at_line(2, "unexpected blank line.")},
      // A broken element says what is wrong with it in words, never the reader's own names.
      {"Prefixes\n  re:Q\n", at_line(2, "\"re:Q\" is not an element: \"Q" + no_type)},
      {"Prefixes\n\n  re:P:x\n",
       at_line(3, "\"re:P:x\" is not an element: it holds a third part after another colon.")},
      // A colon makes the line an element, heading or not.
      {"Note: prefixes\n",
       at_line(1, "\"Note: prefixes\" is not an element: \" prefixes" + no_type)},
      // A heading, as an element, holds nothing that would turn the tree's text around, hide in
      // it or break it, and only text.
      {"Heads\n\n  Head\u202Eing one\n", at_line(3, "it holds a text direction control (U+202E).")},
      {"Head\xFF\xFEing\n", at_line(1, "it holds bytes that are not UTF-8 (FF FE).")},
      {"Prefixes\n  Head\ting\r\n", at_line(2, "it holds a control character (U+0009).")},
      {"Prefixes\n  re\u202E:P\n", at_line(2, "it holds a text direction control (U+202E).")},
      {"Heads\n  Head\u2028ing one\n",
       at_line(2, "it holds a line or paragraph separator (U+2028).")},
      {"Heads\n\n  Heading one\u2029\n",
       at_line(3, "it holds a line or paragraph separator (U+2029).")},
      {"Prefixes\n  re:P\n  Join\u2060er\n  \uFFFF\n",
       at_line(4, "it holds a noncharacter (U+FFFF).")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::istringstream in(c.text);
    EXPECT_EQ(outcome([&] { return read_reference_items(in, "tree.txt"); }), c.expected);
  }
}

TEST(ReferenceTree, AStreamThatFailsBeforeItsEndIsAnError) {
  lvtest::FailingBuffer buffer("Prefixes\n  re:P\n");
  std::istream in(&buffer);
  EXPECT_EQ(outcome([&] { return read_reference_items(in, "tree.txt"); }),
            data_error + "\"tree.txt\" could not be read to its end.");
}

// Records, in order, the calls of the view.
class RecordingTreeView : public ReferenceTreeControl {
public:
  using ReferenceTreeControl::ReferenceTreeControl;
  Calls calls;

  void open_item(const ReferenceTreeItem& item_A) override {
    calls.push_back("open " + item_A.text());
  }
  void end_tree() override { calls.push_back("end"); }
  void close_item() override { calls.push_back("close"); }
  void tree_done() override { calls.push_back("done"); }
  void begin_tree() override { calls.push_back("begin"); }
};

// A data folder of the test's own, with the reference tree file that the test writes.
class DataFolder {
public:
  DataFolder() { fs::create_directories(folder_M / "data"); }

  void write_tree(const std::string& text_A) const {
    fs::remove_all(file());
    std::ofstream(file(), std::ios::binary) << text_A;
  }
  fs::path file() const { return reference_tree_file(folder_M / "data"); }

private:
  lvtest::TemporaryFolder folder_M;
};

// A tree of the file file_A with its view.
struct TreeFixture {
  explicit TreeFixture(const fs::path& file_A)
      : tree(make_reference_tree(make_block_context(signals), file_A)) {
    tree->attach_control(view);
  }

  std::shared_ptr<BlockSignals> signals = std::make_shared<BlockSignals>();
  std::shared_ptr<ReferenceTree> tree;
  std::shared_ptr<RecordingTreeView> view = std::make_shared<RecordingTreeView>(tree);
};

TEST(ReferenceTree, LoadingShowsTheFileInTheView) {
  DataFolder layout;
  layout.write_tree("# The outline\nH\n  a:B\n  b:B\n");
  TreeFixture f(layout.file());
  EXPECT_TRUE(f.tree->items().empty());
  f.view->load_tree();
  const Calls shown{"begin", "open H", "open a", "close", "open b",
                    "close", "close",  "end",    "done"};
  EXPECT_EQ(f.view->calls, shown);
  // Loading again clears the view and builds the same tree.
  f.view->calls.clear();
  f.view->load_tree();
  EXPECT_EQ(f.view->calls, shown);

  layout.write_tree("# nothing but a comment\n");
  f.view->calls.clear();
  f.view->load_tree();
  EXPECT_EQ(f.view->calls, (Calls{"begin", "end", "done"}));

  // Without a view the tree is read and kept all the same.
  layout.write_tree("H\n");
  const auto tree = make_reference_tree(make_block_context(f.signals), layout.file());
  tree->load();
  EXPECT_EQ(outline(tree->items()), "H");
}

TEST(ReferenceTree, AFailedLoadKeepsTheTreeAndTheViewAsTheyWere) {
  DataFolder layout;
  layout.write_tree("H\n  a:B\n");
  TreeFixture f(layout.file());
  f.view->load_tree();
  f.view->calls.clear();

  const std::string not_opened =
      "runtime: Error reading gallery reference file: couldn't open file \"" +
      layout.file().string() +
      "\": no such file or directory. \n\nIf this keeps happening, try re-installing Lorvane.";
  const std::string in_file = data_error + "\"" + layout.file().string() + "\", ";
  struct Case {
    const char* what;
    std::function<void()> damage;
    std::string expected;
  };
  const Case cases[] = {
      {"a broken element", [&] { layout.write_tree("H\n  a:Q\n"); },
       in_file +
           "line 2: \"a:Q\" is not an element: \"Q\" after its colon is not an element type such "
           "as P, B, C, S or T."},
      {"an indented first line", [&] { layout.write_tree("# comment\n\n  H\n"); },
       in_file + "line 3: irregular indents."},
      {"a heading that turns the text around", [&] { layout.write_tree("H\n  Head\u202Eing\n"); },
       in_file + "line 2: it holds a text direction control (U+202E)."},
      {"no file", [&] { fs::remove(layout.file()); }, not_opened},
      // A folder in the file's place is an error naming it, not an empty tree; a named pipe is
      // never waited for, and neither an endless device nor a file over the outline's bound of
      // 1 MiB is read.
      {"a folder", [&] { fs::create_directory(layout.file()); },
       data_error + "couldn't open file \"" + layout.file().string() + "\": it is a folder."},
      {"a named pipe", [&] { ASSERT_EQ(::mkfifo(layout.file().c_str(), 0600), 0); },
       data_error + "couldn't open file \"" + layout.file().string() + "\": it is not a file."},
      {"a link to an endless device", [&] { fs::create_symlink("/dev/zero", layout.file()); },
       data_error + "couldn't open file \"" + layout.file().string() + "\": it is not a file."},
      {"a file one byte over its bound",
       [&] { layout.write_tree("H\n" + std::string(1024 * 1024 - 2, 'x') + "\n"); },
       data_error + "couldn't read file \"" + layout.file().string() +
           "\": it is larger than 1 MiB."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.damage();
    const lvtest::TimeLimit no_hang(20, c.what);
    EXPECT_EQ(outcome([&] {
                f.view->load_tree();
                return f.tree->items();
              }),
              c.expected);
    EXPECT_EQ(outline(f.tree->items()), "H{a:B}");
    EXPECT_TRUE(f.view->calls.empty());
    fs::remove_all(layout.file());
  }
}

TEST(ReferenceTree, SelectingAnItemFillsTheSelectionCell) {
  TreeFixture f(reference_tree_file(lvtest::shipped_data()));
  const std::shared_ptr<Block> cell = f.tree->selection_block();
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->container(), f.tree);
  EXPECT_EQ(cell->signals(), f.signals);
  EXPECT_EQ(cell->current_state().policy(), reference_term_policy());
  EXPECT_TRUE(cell->is_default());

  // Before the toolkit gives the view the cell's control, selecting does nothing.
  f.view->select_item(parse_reference_line("make:B1E"));
  EXPECT_TRUE(cell->is_default());

  const auto cell_view = std::make_shared<RecordingBlockControl>(cell);
  cell->attach_control(cell_view);
  f.view->set_selection_control(cell_view);
  const ReferenceTreeItem make = parse_reference_line("make:B1E");
  f.view->select_item(make);
  EXPECT_EQ(cell->current_state().term().text(), "make:B1E");
  EXPECT_FALSE(cell_view->calls.empty());
  // Each selection is a new element, so that what the user drags away stays theirs.
  const auto first = cell->current_state().term().element();
  f.view->select_item(make);
  EXPECT_NE(cell->current_state().term().element(), first);

  f.view->select_item(parse_reference_line("Prefixes"));
  EXPECT_EQ(cell->current_state().term().lemma_form(), "");
  EXPECT_EQ(cell->current_state().term().kind(), LVCore::unknown_kind);
}

TEST(ReferenceTree, TheShippedTreeReadsWholeAndHoldsKnownElements) {
  const fs::path shipped_file = reference_tree_file(lvtest::shipped_data());
  TreeFixture f(shipped_file);
  ASSERT_NO_THROW(f.view->load_tree());

  std::vector<std::string> headings;
  for (const auto& top : f.tree->items())
    headings.push_back(top.value.text());
  EXPECT_EQ(headings, (std::vector<std::string>{"Prefixes", "Suffixes", "Connecting vowels",
                                                "Final silent e", "Bases"}));

  // Every line of the file is in the view, and every element is one the program knows.
  std::ifstream file(shipped_file);
  std::size_t item_lines = 0;
  for (std::string line; std::getline(file, line);)
    item_lines += !line.empty() && line[0] != '#' ? 1 : 0;
  std::size_t opened = 0;
  for (const std::string& call : f.view->calls)
    opened += call.starts_with("open ") ? 1 : 0;
  EXPECT_EQ(opened, item_lines);

  const auto store = LVCore::make_lexical_store("en-BR", lvtest::shipped_data());
  std::size_t elements = 0;
  std::vector<const ReferenceItems*> levels{&f.tree->items()};
  while (!levels.empty()) {
    const ReferenceItems& level = *levels.back();
    levels.pop_back();
    for (const auto& tree : level) {
      levels.push_back(&tree.children);
      const auto& piece = tree.value.piece();
      if (!piece)
        continue;
      ++elements;
      // The program never counts a final silent e among its known elements.
      if (piece->kind() != LVCore::terminator_kind) {
        EXPECT_TRUE(store->is_known_element(*piece)) << tree.value.text();
      }
    }
  }
  EXPECT_GE(elements, 300u);
}

} // namespace

} // namespace lvtest_file::reference_tree_test
