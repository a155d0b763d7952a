/*
 * Checks the rules for doing and undoing a command, first on single scripted commands and then on
 * composites that own a list of them. The scripted commands write each step that is reached into a
 * shared log and can be told to succeed, answer false or throw, so the tests compare both the
 * flags and the exact order of steps. An answer of false makes a command invalid, while an
 * exception leaves its flags as they were. A composite whose step fails reverses the children
 * already dealt with, so it ends as wholly done or wholly undone.
 */
#include "src/Session/Command.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace lvtest_file::command_test {

namespace {

using namespace LVSessionTest;
using LVSession::CompositeCommand;
using Outcome = ScriptedCommand::Outcome;
using Lines = std::vector<std::string>;

TEST(Command, GuardsKeepTheFlags) {
  const Log log = make_log();
  auto command = scripted("a", log);
  EXPECT_EQ(command->description(), "a");
  EXPECT_FALSE(command->is_done());
  EXPECT_TRUE(command->is_valid());

  EXPECT_FALSE(command->undo_command()); // never done: the step is not called
  EXPECT_TRUE(command->do_command());
  EXPECT_FALSE(command->do_command()); // already done
  EXPECT_TRUE(command->is_done());
  EXPECT_TRUE(command->is_valid());
  EXPECT_TRUE(command->undo_command());
  EXPECT_FALSE(command->is_done());
  // Five calls but two entries: the refused ones returned false without reaching the step, and
  // none of them made the command invalid.
  EXPECT_EQ(*log, (Lines{"do a", "undo a"}));
}

TEST(Command, AFalseStepMakesItInvalidForGood) {
  const Log log = make_log();
  auto failing_do = scripted("a", log);
  failing_do->do_outcome = Outcome::answer_false;
  EXPECT_FALSE(failing_do->do_command());
  EXPECT_FALSE(failing_do->is_valid());
  EXPECT_FALSE(failing_do->is_done());
  // An invalid command refuses both directions before its step is called, which the log at the end
  // shows: a appears there only once.
  EXPECT_FALSE(failing_do->do_command());
  EXPECT_FALSE(failing_do->undo_command());

  auto failing_undo = scripted("b", log);
  failing_undo->undo_outcome = Outcome::answer_false;
  ASSERT_TRUE(failing_undo->do_command());
  EXPECT_FALSE(failing_undo->undo_command());
  EXPECT_FALSE(failing_undo->is_valid());
  // A failed undo does not clear the done flag, as the step's effect was not taken back. The
  // command is then done and invalid, and can move neither way.
  EXPECT_TRUE(failing_undo->is_done());
  EXPECT_FALSE(failing_undo->undo_command());
  EXPECT_EQ(*log, (Lines{"do a", "do b", "undo b"}));
}

TEST(Command, AnExceptionLeavesTheFlags) {
  const Log log = make_log();
  auto command = scripted("a", log);
  command->do_outcome = Outcome::raise;
  EXPECT_THROW(command->do_command(), std::runtime_error);
  EXPECT_FALSE(command->is_done());
  EXPECT_TRUE(command->is_valid());

  // The same command is used again: after the exception it is still valid and not done, so it can
  // be tried once more without a reset.
  command->do_outcome = Outcome::succeed;
  command->undo_outcome = Outcome::raise;
  ASSERT_TRUE(command->do_command());
  EXPECT_THROW(command->undo_command(), std::runtime_error);
  EXPECT_TRUE(command->is_done());
  EXPECT_TRUE(command->is_valid());
}

// With no children there is no step to fail, so both calls succeed and only the done flag changes.
TEST(CompositeCommand, EmptyCompositeToggles) {
  auto composite = CompositeCommand::make("nothing");
  EXPECT_EQ(composite->description(), "nothing");
  EXPECT_TRUE(composite->do_command());
  EXPECT_TRUE(composite->is_done());
  EXPECT_TRUE(composite->undo_command());
  EXPECT_FALSE(composite->is_done());
}

TEST(CompositeCommand, DoesInOrderAndUndoesInReverse) {
  const Log log = make_log();
  auto composite = CompositeCommand::make("abc");
  for (const char* name : {"a", "b", "c"})
    composite->add(scripted(name, log));
  ASSERT_TRUE(composite->do_command());
  ASSERT_TRUE(composite->undo_command());
  // The second do is a redo: it runs the children in their first order again, which needs each of
  // them to have been left undone and valid.
  ASSERT_TRUE(composite->do_command());
  EXPECT_EQ(*log,
            (Lines{"do a", "do b", "do c", "undo c", "undo b", "undo a", "do a", "do b", "do c"}));
  for (const auto& child : composite->children())
    EXPECT_TRUE(child->is_done() && child->is_valid());
}

// A step that holds a large command is large, wherever the command stands in it.
TEST(CompositeCommand, IsLargeWhenAChildIs) {
  const Log log = make_log();
  // The false round shows that the answer comes from the child and is not simply true for any
  // nested step. In the true round the mark sits two levels down, on a command inside the inner
  // composite.
  for (const bool large : {false, true}) {
    auto inner = CompositeCommand::make("inner");
    auto child = scripted("b", log);
    if (large)
      child->mark_large();
    inner->add(std::move(child));
    auto step = CompositeCommand::make_step(scripted("a", log), std::move(inner));
    EXPECT_EQ(step->is_large(), large);
  }
}

// A composite whose child fails takes back, last first, what it had already done, so that the
// investigation is left as it was.
TEST(CompositeCommand, AFailedDoTakesBackTheDoneChildren) {
  struct Case {
    const char* name;
    Outcome b_outcome;
    // The last field is the validity expected of b as well as of the composite, because the
    // composite takes the same course as its failing child.
    bool throws;
    bool composite_valid;
  };
  for (const Case& test_case : {Case{"b answers false", Outcome::answer_false, false, false},
                                Case{"b throws", Outcome::raise, true, true}}) {
    SCOPED_TRACE(test_case.name);
    const Log log = make_log();
    auto composite = CompositeCommand::make("abc");
    auto a = scripted("a", log);
    auto b = scripted("b", log);
    auto c = scripted("c", log);
    b->do_outcome = test_case.b_outcome;
    // The composite takes over the commands below and leaves these unique pointers empty, so the
    // checks need plain pointers. They stay good while the composite lives, and must be taken
    // before the moves.
    ScriptedCommand* const a_view = a.get();
    ScriptedCommand* const b_view = b.get();
    composite->add(std::move(a));
    composite->add(std::move(b));
    composite->add(std::move(c));

    if (test_case.throws)
      EXPECT_THROW(composite->do_command(), std::runtime_error);
    else
      EXPECT_FALSE(composite->do_command());
    // The child b is not undone because its own step never succeeded, and c is not reached. Only
    // a, which was done, is taken back.
    EXPECT_EQ(*log, (Lines{"do a", "do b", "undo a"}));
    EXPECT_FALSE(a_view->is_done());
    EXPECT_TRUE(a_view->is_valid());
    EXPECT_FALSE(b_view->is_done());
    EXPECT_EQ(b_view->is_valid(), test_case.composite_valid);
    EXPECT_FALSE(composite->is_done());
    EXPECT_EQ(composite->is_valid(), test_case.composite_valid);

    if (test_case.throws) {
      // Nothing is left half done, so the same composite can run whole once the cause is gone.
      b_view->do_outcome = Outcome::succeed;
      log->clear();
      EXPECT_TRUE(composite->do_command());
      EXPECT_EQ(*log, (Lines{"do a", "do b", "do c"}));
    }
  }
}

// The inner composite first takes back b and answers false; the outer one then takes back a. The
// inner one is not undone a second time by the outer, and d never starts.
TEST(CompositeCommand, ANestedFailureUnwindsEveryLevel) {
  const Log log = make_log();
  auto inner = CompositeCommand::make("inner");
  inner->add(scripted("b", log));
  auto c = scripted("c", log);
  c->do_outcome = Outcome::answer_false;
  inner->add(std::move(c));
  auto outer = CompositeCommand::make("outer");
  outer->add(scripted("a", log));
  outer->add(std::move(inner));
  outer->add(scripted("d", log));

  EXPECT_FALSE(outer->do_command());
  EXPECT_EQ(*log, (Lines{"do a", "do b", "do c", "undo b", "undo a"}));
  EXPECT_FALSE(outer->is_valid());
}

// The same holds the other way: a failed undo does again what it had undone, so the composite,
// still on the done stack, still describes the investigation.
TEST(CompositeCommand, AFailedUndoRestoresTheUndoneChildren) {
  for (Outcome outcome : {Outcome::answer_false, Outcome::raise}) {
    const Log log = make_log();
    auto composite = CompositeCommand::make("abc");
    composite->add(scripted("a", log));
    auto b = scripted("b", log);
    b->undo_outcome = outcome;
    composite->add(std::move(b));
    composite->add(scripted("c", log));
    ASSERT_TRUE(composite->do_command());
    // Drops the entries of the successful do, so that the comparison below sees only the undo and
    // its repair.
    log->clear();

    if (outcome == Outcome::raise)
      EXPECT_THROW(composite->undo_command(), std::runtime_error);
    else
      EXPECT_FALSE(composite->undo_command());
    // Undo runs from the last child, so c is already undone when b fails and is done again. The
    // child a was not reached and is still done.
    EXPECT_EQ(*log, (Lines{"undo c", "undo b", "do c"}));
    EXPECT_TRUE(composite->is_done());
    // As with a failed do, only the answer of false costs the composite its validity; after an
    // exception the undo may be tried again.
    EXPECT_EQ(composite->is_valid(), outcome == Outcome::raise);
    for (const auto& child : composite->children())
      EXPECT_TRUE(child->is_done());
  }
}

TEST(CompositeCommand, AddRefusesAnEmptyPointer) {
  const Log log = make_log();
  auto composite = CompositeCommand::make("abc");
  composite->add(scripted("a", log));
  // The refusal comes before the list is changed, so the composite keeps its one child and can
  // take further ones.
  expect_located_error([&] { composite->add(nullptr); }, "src/Session/Command",
                       "copied_command is null!");
  EXPECT_EQ(composite->children().size(), 1u);

  std::unique_ptr<LVSession::Command> given = scripted("b", log);
  composite->add(std::move(given));
  EXPECT_EQ(given, nullptr); // taken over
  EXPECT_EQ(composite->children().size(), 2u);
}

} // namespace

} // namespace lvtest_file::command_test
