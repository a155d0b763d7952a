/*
 * Tests a single cell: its state, the questions it answers and the term it carries. What a cell
 * allows depends on its policy, its term and its container, so most tests place cells in a
 * recording container whose answer is fixed and whose log shows which questions reached it. The
 * cell shares its element object with others, and several tests compare element pointers rather
 * than spellings for that reason. A cell does not keep its container alive, so the container must
 * outlive any question passed on to it.
 */
#include "src/UserLogic/Block.h"

#include "cell_support.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace lvtest_file::block_test {

namespace {

using namespace LVUserLogic;
using namespace LVUserLogicTest;
using LVCore::quick_term;

TEST(BlockState, APolicyIsAlwaysThere) {
  const BlockState state;
  EXPECT_EQ(state.policy(), simple_term_policy());
  EXPECT_TRUE(state.term().is_blank());

  const std::string no_policy = "src/UserLogic/BlockState: policy_M is null!";
  EXPECT_EQ(error_of([] { BlockState{nullptr}; }), no_policy);
  EXPECT_EQ(error_of([] { BlockState(nullptr, quick_term("act:B")); }), no_policy);
  // Starts from a policy other than the default, so that the last check can tell a kept policy
  // from one that was reset.
  BlockState kept(anchor_word_policy());
  EXPECT_EQ(error_of([&] { kept.set_policy(nullptr); }),
            "src/UserLogic/BlockState: policy_A is null!");
  EXPECT_EQ(kept.policy(), anchor_word_policy());
}

TEST(Block, ACellMadeFromAPolicyStartsWithItsDefaultTerm) {
  auto container = make_recording_container();
  auto cell = container->make_cell(anchor_word_policy());
  EXPECT_EQ(cell->current_state().policy(), anchor_word_policy());
  EXPECT_TRUE(cell->is_default());
  EXPECT_TRUE(cell->current_state().character().f_flag());
  EXPECT_FALSE(cell->can_check());
  // The container would answer true, so the refusal comes from the cell itself: its term is still
  // the default one and there is nothing to clear.
  EXPECT_FALSE(cell->can_clear());
  EXPECT_EQ(container->asked, Calls{"clear"}); // an editable policy asks the container first
}

TEST(Block, TheQueriesAskTheContainerOnlyWhenThePolicyAllows) {
  struct Case {
    BlockPolicyPtr policy;
    bool container_answer;
    // For example, the simple policy with a refusing container gives "10000": can_check does not
    // involve the container, and the other four take its answer. The fixed policy gives "00111"
    // because it rules out clearing without asking.
    std::string answers; // can_check, can_clear, can_remove, can_add_vertical, can_add_beside
    Calls asked;
  };
  const Calls every = {"clear", "remove", "add vertical", "add beside"};
  const Calls not_clear = {"remove", "add vertical", "add beside"};
  const std::vector<Case> cases = {
      {simple_term_policy(), true, "11111", every},
      {simple_term_policy(), false, "10000", every},
      {fixed_block_policy(), true, "00111", not_clear},
      {reference_term_policy(), false, "00000", not_clear},
  };
  for (const Case& c : cases) {
    auto container = make_recording_container();
    container->answer = c.container_answer;
    auto cell = container->make_cell(c.policy, quick_term("act:B"));
    std::string answers;
    // The items of a braced list are evaluated from left to right, so the container is asked in
    // the order written here, which the comparison of asked depends on.
    for (bool answer : {cell->can_check(), cell->can_clear(), cell->can_remove(),
                        cell->can_add_vertical(), cell->can_add_beside()})
      answers += answer ? '1' : '0';
    EXPECT_EQ(answers, c.answers);
    EXPECT_EQ(container->asked, c.asked);
  }
}

TEST(Block, SetTermTakesTheElementObjectAndShowsIt) {
  auto container = make_recording_container();
  auto cell = container->make_cell(simple_term_policy());
  const LVCore::WordSumTerm term = quick_term("act:B");
  cell->set_term(term); // no control yet: nothing to show, nothing raised

  auto control = std::make_shared<RecordingBlockControl>(cell);
  cell->attach_control(control);
  LVCore::WordSumTerm modified = quick_term("run:B");
  modified.add_modifier(LVCore::make_double_modifier('n'));
  cell->set_term(modified);
  // The cell keeps the element object it was given and not a copy, which lets a change made
  // elsewhere show up in the cell.
  EXPECT_EQ(cell->current_state().term().element(), modified.element());
  EXPECT_EQ(cell->current_state().term().text(), modified.text());
  EXPECT_TRUE(std::find(control->calls.begin(), control->calls.end(), "label run") !=
              control->calls.end());

  // The cell is not told of this change. The next update reads the spelling from the shared
  // element and so shows "ran" without another set_term.
  modified.element()->set_piece(LVCore::quick_piece("ran:B")); // the object changes elsewhere
  control->calls.clear();
  control->update();
  EXPECT_TRUE(std::find(control->calls.begin(), control->calls.end(), "label ran") !=
              control->calls.end());
}

TEST(Block, ACopiedCellCarriesItsElementOnlyWhenThePolicyLinksIt) {
  struct Case {
    BlockPolicyPtr policy;
    bool same_element;
  };
  for (const Case& c : {Case{simple_term_policy(), true}, Case{gallery_block_policy(), true},
                        Case{anchor_word_policy(), false}, Case{pivot_element_policy(), false},
                        Case{target_word_policy(), false}, Case{reference_term_policy(), false}}) {
    auto container = make_recording_container();
    LVCore::WordSumTerm term = quick_term("act:B");
    term.add_modifier(LVCore::make_double_modifier('t'));
    auto cell = container->make_cell(c.policy, term);
    const LVCore::WordSumTerm carried = cell->transfer_term();
    // With a linking policy the carried term points to the same element, so later changes to it
    // reach both places; otherwise the copy gets an element of its own. The text, with its letter
    // modifier, is the same either way.
    EXPECT_EQ(carried.element() == term.element(), c.same_element);
    EXPECT_EQ(carried.text(), term.text());
  }
}

TEST(Block, CellsTakeTheSignalsOfTheirBlockContext) {
  auto signals = std::make_shared<BlockSignals>();
  auto container = make_recording_container(signals);
  EXPECT_EQ(container->make_cell(simple_term_policy())->signals(), signals);
  EXPECT_EQ(container->make_cell(pivot_element_policy())->signals(), signals);

  // A context without a set gives each cell a set of its own.
  auto bare = std::make_shared<kiv::dynamic_context>();
  Block first(container, bare);
  Block second(container, bare);
  // The two cells share one context, yet a handler connected to one would not hear the other,
  // because each made its own set.
  EXPECT_NE(first.signals(), signals);
  EXPECT_NE(first.signals(), second.signals());

  EXPECT_EQ(error_of([&] { Block(container, nullptr); }),
            "src/UserLogic/Block: block_context_A is null!");
}

TEST(Block, ACellWhoseContainerIsGoneCannotAskIt) {
  auto container = make_recording_container();
  auto cell = container->make_cell(simple_term_policy(), quick_term("act:B"));
  // The test held the only owning pointer; the cell has just a weak one, so the container is
  // destroyed here.
  container.reset();
  EXPECT_THROW(cell->container(), std::bad_weak_ptr);
  EXPECT_THROW(cell->can_remove(), std::bad_weak_ptr);
  EXPECT_TRUE(cell->can_check()); // the policy alone still answers
}

} // namespace

} // namespace lvtest_file::block_test
