/*
 * Checks which edits a block container allows for a cell, and what the commands it makes do to the
 * cell's term. Most tests build a cell from a fixed container, a policy and a block context, ask
 * the container for a command and, where its effect matters, hand it to the session manager to run
 * or undo. The last test uses a recording container instead and never runs the command, so it sees
 * only what making one does.
 */
#include "src/UserLogic/BlockContainer.h"

#include "cell_support.h"
#include "src/Core/LetterModifier.h"
#include "src/Session/SessionManager.h"
#include "src/Session/SessionState.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <memory>

namespace lvtest_file::block_container_test {

namespace {

using namespace LVUserLogic;
using namespace LVUserLogicTest;
using LVCore::quick_term;

struct BlockContainerFixture {
  // Must stay declared above the container, whose initialiser reads it: members are initialised in
  // order of declaration.
  std::shared_ptr<kiv::dynamic_context> block_context =
      make_block_context(std::make_shared<BlockSignals>());
  std::shared_ptr<FixedBlockContainer> fixed = make_fixed_block_container(block_context);
  LVSession::SessionManager manager{std::make_shared<NoObserver>()};
};

TEST(BlockContainer, TheDefaultsAllowClearingAlone) {
  BlockContainerFixture f;
  const Block cell(f.fixed, simple_term_policy(), f.block_context);
  EXPECT_FALSE(f.fixed->can_add_beside(cell));
  EXPECT_FALSE(f.fixed->can_add_vertical(cell));
  EXPECT_FALSE(f.fixed->can_remove(cell));
  EXPECT_TRUE(f.fixed->can_clear(cell));
  // A refused edit gives a null command, not one that does nothing.
  EXPECT_EQ(f.fixed->make_add_beside_command(cell, true), nullptr);
  EXPECT_EQ(f.fixed->make_add_vertical_command(cell, false, true), nullptr);
  EXPECT_EQ(f.fixed->make_remove_command(cell), nullptr);
  EXPECT_EQ(f.fixed->block_context(), f.block_context);
  EXPECT_EQ(error_of([] { FixedBlockContainer{nullptr}; }),
            "src/UserLogic/BlockContainer: block_context_M is null!");
}

TEST(BlockContainer, ClearingTheSpecimenBlanksTheElementEverywhereAndUndoRestoresIt) {
  BlockContainerFixture f;
  const LVSession::SessionState state;
  *state.anchor_word() = *LVCore::quick_lexical_piece("react:B");
  // Read before the clear, so that the check after the undo compares with the original group.
  const auto group = state.anchor_word()->group();
  // The command is never given this term, so it can turn blank only through the word it shares
  // with the specimen.
  LVCore::WordSumTerm elsewhere(state.anchor_word()); // another place holding the object
  Block specimen(f.fixed, anchor_word_policy(), f.block_context);
  specimen.current_state().term() = LVCore::WordSumTerm(state.anchor_word());

  auto command = f.fixed->make_clear_command(specimen);
  ASSERT_NE(command, nullptr);
  // Read before the move below, which leaves the pointer null.
  EXPECT_EQ(command->description(), "shared change to element or word");
  f.manager.execute(std::move(command));
  EXPECT_TRUE(elsewhere.is_blank());
  EXPECT_TRUE(specimen.is_default());

  f.manager.undo();
  EXPECT_EQ(elsewhere.lemma_form(), "react");
  EXPECT_EQ(state.anchor_word()->group(), group);
}

TEST(BlockContainer, AFixedCellTakesOnlyTheValueOfANewTerm) {
  BlockContainerFixture f;
  Block cell(f.fixed, pivot_element_policy(), f.block_context);
  LVCore::WordSumTerm own = quick_term("act:B");
  own.add_modifier(LVCore::make_double_modifier('t'));
  cell.current_state().term() = own;
  LVCore::WordSumTerm given = quick_term("run:B");
  given.add_modifier(LVCore::make_double_modifier('n'));

  // Only the lemma comes from the given term: "act" with a double t becomes "run", still with the
  // double t, and the double n is dropped.
  f.manager.execute(f.fixed->make_set_term_command(cell, given));
  const LVCore::WordSumTerm& shown = cell.current_state().term();
  EXPECT_EQ(shown.element(), own.element());
  EXPECT_EQ(shown.lemma_form(), "run");
  // Stops the test before front() could read an empty ending.
  ASSERT_EQ(shown.ending().size(), 1u);
  EXPECT_EQ(LVCore::letter_modifier_id(shown.ending().front()), "double_t");
}

TEST(BlockContainer, ACellThatChangesThroughItsContainerIsClearedByTheContainersCommand) {
  auto container = make_recording_container();
  LVCore::WordSumTerm term = quick_term("act:B");
  auto cell = container->make_cell(simple_term_policy(), term);
  auto command = container->make_clear_command(*cell);
  ASSERT_NE(command, nullptr);
  EXPECT_EQ(command->description(), "change term");
  // Making the command has already passed the container one term, the policy's default, while the
  // cell still shows "act".
  ASSERT_EQ(container->changed_terms.size(), 1u);
  EXPECT_TRUE(simple_term_policy()->is_default_term(container->changed_terms.front()));
  EXPECT_EQ(cell->current_state().term().lemma_form(), "act"); // nothing runs yet
}

} // namespace

} // namespace lvtest_file::block_container_test
