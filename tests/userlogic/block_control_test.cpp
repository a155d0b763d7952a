/*
 * Checks both directions of a BlockControl: what it tells its view about a cell, and what it
 * raises when the user asks for something. A RecordingBlockControl writes the view calls into its
 * own list, while record_signals writes whatever comes out of the signal set into the fixture's
 * list, so the tests compare plain strings. Requests travel from the control through the signals,
 * and queries go to the cell, its policy and its container. The later tests take away the model,
 * the container or the signals one at a time, to fix which calls then answer no and which raise an
 * error.
 */
#include "src/UserLogic/BlockControl.h"

#include "cell_support.h"
#include "src/UserLogic/LVDynamic.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace lvtest_file::block_control_test {

namespace {

using namespace LVUserLogic;
using namespace LVUserLogicTest;
using LVCore::quick_term;
using CellRef = const std::weak_ptr<Block>&;

// The leading blank lets flags be appended one after another, as in "add_vertical cell true
// false".
std::string flag(bool value_A) {
  return value_A ? " true" : " false";
}

// A weak pointer that was never set and one whose cell has died both read " no cell", since lock()
// gives null for either.
std::string cell_name(CellRef cell_A) {
  return cell_A.lock() ? " cell" : " no cell";
}

// Every signal writes its name, its arguments and whether its cell lives.
void record_signals(BlockSignals& signals_A, Calls& calls_A) {
  // The handlers hold calls_A by reference, so that list must live as long as these signals can
  // still be raised.
  signals_A.add_beside.connect([&](CellRef cell, bool before) {
    calls_A.push_back("add_beside" + cell_name(cell) + flag(before));
  });
  signals_A.add_vertical.connect([&](CellRef cell, bool above, bool box) {
    calls_A.push_back("add_vertical" + cell_name(cell) + flag(above) + flag(box));
  });
  // The one handler here that gives an answer. Its true is what can_merge_duplicates passes back
  // in the tests below.
  signals_A.may_merge_duplicates.connect([&](CellRef cell) {
    calls_A.push_back("may_merge_duplicates" + cell_name(cell));
    return true;
  });
  signals_A.check_cell.connect(
      [&](CellRef cell) { calls_A.push_back("check_cell" + cell_name(cell)); });
  signals_A.clear_cell.connect(
      [&](CellRef cell) { calls_A.push_back("clear_cell" + cell_name(cell)); });
  signals_A.change_element.connect([&](CellRef cell, const LVCore::Piece& piece, bool share) {
    calls_A.push_back("change_element" + cell_name(cell) + " " + LVCore::quick_piece_text(piece) +
                      flag(share));
  });
  signals_A.merge_duplicates.connect(
      [&](CellRef cell) { calls_A.push_back("merge_duplicates" + cell_name(cell)); });
  signals_A.remove_cell.connect(
      [&](CellRef cell) { calls_A.push_back("remove_cell" + cell_name(cell)); });
  // Only the spelling is written, so a dropped "ness:S" reads "ness" and its kind goes unchecked.
  signals_A.drop_term.connect([&](CellRef cell, const LVCore::WordSumTerm& term) {
    calls_A.push_back("drop_term" + cell_name(cell) + " " + term.lemma_form());
  });
  signals_A.finish_edit_in_place.connect([&](CellRef cell, bool value) {
    calls_A.push_back("finish_edit_in_place" + cell_name(cell) + flag(value));
  });
  signals_A.edit_in_place.connect(
      [&](CellRef cell) { calls_A.push_back("edit_in_place" + cell_name(cell)); });
  signals_A.edit_cell.connect(
      [&](CellRef cell) { calls_A.push_back("edit_cell" + cell_name(cell)); });
}

struct BlockControlFixture {
  // The control gets its signals from the cell, while the recorder listens on the fixture's own
  // set. A recorded call therefore also shows that the cell hands out the set its container was
  // built with.
  explicit BlockControlFixture(const BlockPolicyPtr& policy_A, const LVCore::WordSumTerm& term_A) {
    cell = container->make_cell(policy_A, term_A);
    control = std::make_shared<RecordingBlockControl>(cell);
    control->set_signals(cell->signals());
    record_signals(*signals, calls);
  }
  // Must stay above container: members are initialised in declaration order, and the container is
  // built from this pointer.
  std::shared_ptr<BlockSignals> signals = std::make_shared<BlockSignals>();
  std::shared_ptr<RecordingContainer> container = make_recording_container(signals);
  std::shared_ptr<Block> cell;
  std::shared_ptr<RecordingBlockControl> control;
  Calls calls;
};

TEST(BlockControl, UpdateShowsWhatThePolicySaysInItsOrder) {
  BlockControlFixture f(anchor_word_policy(), anchor_word_policy()->default_term());
  f.control->update();
  // The order matters to the next test too, which picks entries by position: 4 is the text style
  // and 6 the label.
  EXPECT_EQ(f.control->calls,
            (Calls{"end editing", "detail specimen word - your starting point for investigation",
                   "status specimen word", "colour 1", "text style 0", "wide", "label START HERE!",
                   "after update", "refresh"}));
}

// Hyphens stand where the kind joins: after a prefix, before a suffix, on both sides of a
// connector, and nowhere on a base. An empty spelling stays empty under simple_term_policy, while
// the other two policies put their own words in its place. Control characters come out as a
// backslash, x and two hex digits, so a tab becomes \x09.
TEST(BlockControl, TheLabelIsTheHyphenatedSpellingOrTheEmptyText) {
  struct Case {
    BlockPolicyPtr policy;
    LVCore::WordSumTerm term;
    std::string label;
    // Under simple_term_policy a base has style 2 and the other kinds have style 1; the two labels
    // supplied by a policy have style 0.
    std::string text_style;
  };
  const std::vector<Case> cases = {
      {simple_term_policy(), quick_term("un:P"), "label un-", "text style 1"},
      {simple_term_policy(), quick_term("o:C"), "label -o-", "text style 1"},
      {simple_term_policy(), quick_term("ness:S"), "label -ness", "text style 1"},
      {simple_term_policy(), quick_term("act:B"), "label act", "text style 2"},
      {simple_term_policy(), quick_term("e:T"), "label e", "text style 1"},
      {simple_term_policy(), LVCore::make_term("", 0), "label ", "text style 1"},
      {target_word_policy(), LVCore::make_term("", 2), "label target word", "text style 0"},
      {pivot_element_policy(), LVCore::make_term("", 1), "label working prefix", "text style 0"},
      // An older session file may hold a tab or a line break in a spelling.
      {simple_term_policy(), LVCore::make_term("re\tact\n", 2), "label re\\x09act\\x0A",
       "text style 2"},
  };
  for (const Case& c : cases) {
    auto container = make_recording_container();
    RecordingBlockControl control(container->make_cell(c.policy, c.term));
    control.update();
    // Asserted, not just expected, because the indexing below would read past the end of a shorter
    // list.
    ASSERT_EQ(control.calls.size(), 9u);
    EXPECT_EQ(control.calls[4], c.text_style);
    EXPECT_EQ(control.calls[6], c.label);
  }
}

TEST(BlockControl, EachRaiserRaisesItsSignalForTheCell) {
  struct Case {
    // Raisers without arguments are listed as member pointers; the others need a lambda to supply
    // theirs.
    std::function<void(BlockControl&)> raise;
    // The word "nothing" stands for an empty list of calls.
    std::string call;
  };
  const std::vector<Case> cases = {
      {&BlockControl::add_cell_before, "add_beside cell true"},
      {&BlockControl::add_cell_after, "add_beside cell false"},
      {&BlockControl::add_cell_above, "add_vertical cell true false"},
      {&BlockControl::add_cell_below, "add_vertical cell false false"},
      {&BlockControl::add_box_above, "add_vertical cell true true"},
      {&BlockControl::add_box_below, "add_vertical cell false true"},
      {&BlockControl::check_cell, "check_cell cell"},
      {&BlockControl::clear_cell, "clear_cell cell"},
      {&BlockControl::merge_duplicates, "merge_duplicates cell"},
      {&BlockControl::remove_cell, "remove_cell cell"},
      {[](BlockControl& c) { c.paste_term(quick_term("ness:S")); }, "drop_term cell ness"},
      {[](BlockControl& c) { c.drop_term(quick_term("un:P")); }, "drop_term cell un"},
      {[](BlockControl& c) { c.finish_edit_in_place(true); }, "finish_edit_in_place cell true"},
      {&BlockControl::edit_in_place, "edit_in_place cell"},
      {&BlockControl::edit_cell, "edit_cell cell"},
      {[](BlockControl& c) { c.set_role(LVCore::suffix_kind, false); },
       "change_element cell act:S false"},
      {[](BlockControl& c) { c.set_role(LVCore::prefix_kind, true); },
       "change_element cell act:P true"},
      {[](BlockControl& c) { c.set_role(LVCore::base_kind, true); }, "nothing"},
      {[](BlockControl& c) { c.move_away(true); }, "nothing"},
      {[](BlockControl& c) { c.move_away(false); }, "remove_cell cell"},
  };
  for (const Case& c : cases) {
    // The term carries markers, and set_role to a suffix sends plain "act:S", so they are not
    // carried over to the new kind. Setting the base role on this base raises nothing, even with
    // sharing on.
    BlockControlFixture f(simple_term_policy(), LVCore::quick_term_as_written("act:B1$"));
    c.raise(*f.control);
    EXPECT_EQ(f.calls, c.call == "nothing" ? Calls{} : Calls{c.call}) << c.call;
  }
}

TEST(BlockControl, ACellThatMayNotBeRemovedStaysAfterADrag) {
  BlockControlFixture f(simple_term_policy(), quick_term("act:B"));
  // Makes the container refuse. In the table above the same move_away(false) got through and
  // raised remove_cell.
  f.container->answer = false;
  f.control->move_away(false);
  EXPECT_TRUE(f.calls.empty());
  EXPECT_EQ(f.container->asked, Calls{"remove"});
}

TEST(BlockControl, TheQueriesPassOnTheCellsAndThePolicysAnswers) {
  BlockControlFixture f(gallery_block_policy(), quick_term("act:B"));
  f.container->answer = false;
  // can_add_beside, can_add_vertical, can_check, can_set_role, can_clear, is_editable, can_remove,
  // shares_edits, can_merge_duplicates
  std::string answers;
  // A braced list is evaluated from left to right, so the digits keep the order named above.
  for (bool answer :
       {f.control->can_add_beside(), f.control->can_add_vertical(), f.control->can_check(),
        f.control->can_set_role(), f.control->can_clear(), f.control->is_editable(),
        f.control->can_remove(), f.control->shares_edits(), f.control->can_merge_duplicates()})
    answers += answer ? '1' : '0';
  // Read in that order: no to adding beside, adding vertically, clearing and removing; yes to
  // checking, setting the role, editing, sharing edits and merging.
  EXPECT_EQ(answers, "001101011");
  // Of the nine queries, only the merge query raises a signal.
  EXPECT_EQ(f.calls, Calls{"may_merge_duplicates cell"});
}

TEST(BlockControl, TheMergeQueryAsksTheCellsOwnSignals) {
  BlockControlFixture f(simple_term_policy(), quick_term("act:B"));
  auto other = std::make_shared<BlockSignals>();
  // This set would answer no. The expected yes can only come from the cell's own set, so
  // set_signals on the control redirects its raisers but not this query.
  other->may_merge_duplicates.connect([](CellRef) { return false; });
  f.control->set_signals(other);
  EXPECT_TRUE(f.control->can_merge_duplicates());
}

TEST(BlockControl, WithoutAModelQueriesAnswerNoAndRaisersSendNoCell) {
  BlockControlFixture f(simple_term_policy(), quick_term("act:B"));
  // The fixture serves only for its recorded signal set; the control under test has no cell at
  // all.
  RecordingBlockControl bare(nullptr);
  bare.set_signals(f.signals);
  for (bool answer : {bare.can_add_beside(), bare.can_add_vertical(), bare.can_check(),
                      bare.can_set_role(), bare.can_clear(), bare.is_editable(), bare.can_remove(),
                      bare.shares_edits(), bare.can_merge_duplicates()})
    EXPECT_FALSE(answer);
  bare.clear_cell();
  bare.add_cell_after();
  // Just two entries: the merge query above raised nothing either, as it had no cell to ask about.
  EXPECT_EQ(f.calls, (Calls{"clear_cell no cell", "add_beside no cell false"}));
  const std::string no_model = "src/UserLogic/BlockControl: model_M is null!";
  // Unlike the plain raisers, set_role and update have to read the cell, so they fail without one.
  EXPECT_EQ(error_of([&] { bare.set_role(LVCore::suffix_kind, true); }), no_model);
  EXPECT_EQ(error_of([&] { bare.update(); }), no_model);
}

// A view can outlive the window's models (after a failed start, its cells stay on the screen
// while the box says why): its cell's container is then gone, and every query answers no instead
// of raising at every idle cycle.
TEST(BlockControl, OnceTheCellsContainerIsGoneQueriesAnswerNo) {
  BlockControlFixture f(gallery_block_policy(), quick_term("act:B"));
  // The fixture still holds the cell, so the control keeps its model and loses only the container
  // behind it.
  f.container.reset();
  for (bool answer :
       {f.control->can_add_beside(), f.control->can_add_vertical(), f.control->can_check(),
        f.control->can_set_role(), f.control->can_clear(), f.control->is_editable(),
        f.control->can_remove(), f.control->shares_edits(), f.control->can_merge_duplicates()})
    EXPECT_FALSE(answer);
  // With the container alive, the same policy and term raised may_merge_duplicates; now even that
  // stays silent.
  EXPECT_TRUE(f.calls.empty());
}

TEST(BlockControl, RaisingBeforeTheSignalsAreSetIsAnError) {
  auto container = make_recording_container();
  RecordingBlockControl control(container->make_cell(simple_term_policy(), quick_term("act:B")));
  const std::string no_signals = "src/UserLogic/BlockControl: signals_M is null!";
  EXPECT_EQ(error_of([&] { control.add_cell_before(); }), no_signals);
  EXPECT_EQ(error_of([&] { control.drop_term(quick_term("un:P")); }), no_signals);
  // A suffix differs from the cell's base kind, so a signal is due; asking for the base role would
  // return without needing the signals.
  EXPECT_EQ(error_of([&] { control.set_role(LVCore::suffix_kind, true); }), no_signals);
  EXPECT_EQ(error_of([&] { control.move_away(false); }), no_signals);
}

TEST(BlockControl, TheBlockContextHoldsTheOneSignalSet) {
  auto signals = std::make_shared<BlockSignals>();
  auto block_context = make_block_context(signals);
  // Compares pointers, so the context must hold this very set and not a copy.
  EXPECT_EQ(block_context->get<LVDynamic::block_signals_tag>(), signals);
  EXPECT_EQ(block_context->size(), 1u);
}

} // namespace

} // namespace lvtest_file::block_control_test
