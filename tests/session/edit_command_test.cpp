/*
 * Checks the two general commands beneath the session's own ones. An edit command keeps an old and
 * a new value and writes one of them into a shared object, which stays the same object, so that
 * everything holding it sees the change. A function command calls one of two given functions for
 * each step.
 */
#include "src/Session/Command.h"

#include "src/Core/WordFamily.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace lvtest_file::edit_command_test {

namespace {

using namespace LVCore;
using LVSession::make_edit_command;
using LVSession::make_function_command;
using LVSessionTest::expect_located_error;

// The element is a term and the result of one sum and a term in the family, so a single edit has
// to show in all three places. The twin reads the same but is another object and must not change.
TEST(EditCommand, AnElementEditShowsWhereverTheObjectIsHeld) {
  const auto element = quick_lexical_piece_as_written("act:B");
  const auto twin = quick_lexical_piece_as_written("act:B"); // equal piece, another object
  const auto word_sum = std::make_shared<WordSum>(
      std::list<WordSumTerm>{quick_term_as_written("re:P"), WordSumTerm(element)}, element);
  WordFamily family;
  family.insert_sorted(WordSum({WordSumTerm(element), quick_term_as_written("ion:S")},
                               quick_lexical_piece_as_written("action:B")));
  family.insert_sorted(WordSum({WordSumTerm(twin)}, quick_lexical_piece_as_written("zz:B")));

  // A copy, taken before the edit runs: the object itself will be overwritten, and undo needs the
  // earlier value.
  const LexicalPiece old_value = *element;
  const LexicalPiece new_value(quick_piece("fact:B"));
  auto edit = make_edit_command(std::string("shared change to element or word"), element, old_value,
                                new_value);
  ASSERT_TRUE(edit->do_command());
  EXPECT_EQ(word_sum->text(), "re:P + fact:B -> fact:B");
  EXPECT_EQ(family.at(0).expression().front().element(), element); // still the same object
  EXPECT_EQ(family.at(0).expression().front().lemma_form(), "fact");
  EXPECT_EQ(twin->spelling(), "act");

  ASSERT_TRUE(edit->undo_command());
  EXPECT_EQ(word_sum->text(), "re:P + act:B -> act:B");
  EXPECT_EQ(family.at(0).expression().front().lemma_form(), "act");
}

// Every do gives the stored new value and every undo the stored old one, whatever the object
// holds at that moment.
TEST(EditCommand, RestoresTheStoredValues) {
  // The sum starts as a:B, which is neither of the stored values. The first undo must therefore
  // give old:B, not what the object held before the edit.
  const auto word_sum = std::make_shared<WordSum>(quick_word_sum_as_written("a:B -> a:B"));
  auto edit = make_edit_command(std::string("change to word sum"), word_sum,
                                quick_word_sum_as_written("old:B -> old:B"),
                                quick_word_sum_as_written("new:B -> new:B"));
  const WordSum* const object = word_sum.get();

  std::vector<std::string> seen;
  ASSERT_TRUE(edit->do_command());
  seen.push_back(word_sum->text());
  ASSERT_TRUE(edit->undo_command());
  seen.push_back(word_sum->text());
  ASSERT_TRUE(edit->do_command());
  seen.push_back(word_sum->text());
  EXPECT_EQ(seen, (std::vector<std::string>{"new:B -> new:B", "old:B -> old:B", "new:B -> new:B"}));
  EXPECT_EQ(word_sum.get(), object);
}

// The flag is set by hand between the steps to the value that the next step should give. A command
// that merely toggled it would then end on the wrong value.
TEST(EditCommand, TheFlagTakesTheStoredValue) {
  const auto flag = std::make_shared<bool>(false);
  auto edit = make_edit_command(std::string("automatic word matrix on"), flag, false, true);
  ASSERT_TRUE(edit->do_command());
  EXPECT_TRUE(*flag);
  *flag = false;
  ASSERT_TRUE(edit->undo_command());
  EXPECT_FALSE(*flag);
  *flag = true;
  ASSERT_TRUE(edit->do_command());
  EXPECT_TRUE(*flag);
}

TEST(EditCommand, RefusesAnEmptyHolder) {
  expect_located_error(
      [] {
        make_edit_command(std::string("change to word family"), std::shared_ptr<WordFamily>(),
                          WordFamily(), WordFamily());
      },
      "src/Session/Command", "current_value_holder_A is null!");
}

// The function for undo is passed first and the one for do second, so doing, undoing and doing
// again records show, restore, show.
TEST(FunctionCommand, CallsOneFunctionForEachStep) {
  std::vector<std::string> calls;
  auto command = make_function_command(
      std::string("view layout"), [&calls] { calls.push_back("restore"); },
      [&calls] { calls.push_back("show"); });
  EXPECT_EQ(command->description(), "view layout");
  ASSERT_TRUE(command->do_command());
  ASSERT_TRUE(command->undo_command());
  ASSERT_TRUE(command->do_command());
  EXPECT_EQ(calls, (std::vector<std::string>{"show", "restore", "show"}));
}

} // namespace

} // namespace lvtest_file::edit_command_test
