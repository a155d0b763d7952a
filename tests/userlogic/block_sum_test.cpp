/*
 * Tests the row of cells that shows the active word sum and makes the commands that edit it. A
 * fixture holds a session state, a row built on its holders and a command manager; each test
 * changes the sum or runs a command from the row, then compares the sum, the cells or the recorded
 * view calls. The row does not follow the sum by itself: after a change it must be refreshed
 * before its cells can be used for another edit. Commands that do not apply come back as null,
 * while edits on an outdated row raise an error.
 */
#include "src/UserLogic/BlockSum.h"

#include "cell_support.h"
#include "src/Session/SessionManager.h"
#include "src/Session/SessionState.h"
#include "src/UserLogic/BlockSumControl.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace lvtest_file::block_sum_test {

namespace {

using namespace LVUserLogic;
using namespace LVUserLogicTest;
using LVCore::quick_term;

std::string spelling(const LVCore::LexicalPiece& element_A) {
  return element_A.is_blank() ? "_" : element_A.spelling();
}

// "re + act + ion -> reaction", "_" for a blank element.
std::string spellings(const LVCore::WordSum& word_sum_A) {
  // A blank element adds "_" rather than nothing, so text is empty only before the first term, and
  // that is what decides whether " + " is put in front. An empty sum with a blank result reads "
  // -> _".
  std::string text;
  for (const LVCore::WordSumTerm& term : word_sum_A.expression())
    text += (text.empty() ? "" : " + ") + spelling(*term.element());
  return text + " -> " + spelling(*word_sum_A.result());
}

// Logs the drawing calls that the base class makes from update, in order, so a test can compare
// the whole sequence at once. The overrides are private because only the base class is meant to
// call them.
class RecordingSumControl : public BlockSumControl {
public:
  using BlockSumControl::BlockSumControl;
  Calls calls;

private:
  static std::string name(const std::shared_ptr<Block>& cell_A) {
    return spelling(*cell_A->current_state().term().element());
  }
  void add_plus() override { calls.push_back("plus"); }
  void add_target_block(const std::shared_ptr<Block>& cell_A) override {
    calls.push_back("target " + name(cell_A));
  }
  void add_arrow() override { calls.push_back("arrow"); }
  void add_block(const std::shared_ptr<Block>& cell_A) override {
    calls.push_back("block " + name(cell_A));
  }
  void relayout() override { calls.push_back("relayout"); }
  void clear() override { calls.push_back("clear"); }
  void update_finished() override { calls.push_back("finished"); }
};

// The active word sum "re + act + ion -> reaction" whose act is the working element.
struct BlockSumFixture {
  BlockSumFixture() {
    // The middle term is built on the state's own pivot element object, not on a copy spelled
    // "act"; the row recognizes the working element by that identity. The sum is assigned into the
    // existing holder, because row was already constructed with that holder.
    state->pivot_element()->set_piece(LVCore::quick_piece("act:B"));
    *state->current_word_sum() = LVCore::WordSum(
        {quick_term("re:P"), LVCore::WordSumTerm(state->pivot_element()), quick_term("ion:S")},
        LVCore::quick_lexical_piece("reaction:B"));
    // A row that has just been made has no cells and no target until its first refresh.
    refresh();
  }
  void refresh() { row->refresh(state->pivot_element(), state->current_word_sum()); }
  // The index must be below the number of cells, since std::next is not checked. Refreshing the
  // row replaces its cells, so a reference from here must not be kept across a refresh.
  const Block& cell(std::size_t index_A) const {
    return **std::next(row->blocks().begin(), static_cast<std::ptrdiff_t>(index_A));
  }
  // A failed ASSERT_NE returns from this helper only, which keeps a null command from being used,
  // but the calling test goes on. The row is not refreshed here; a caller that wants to edit again
  // through its cells must do that first.
  void run(std::unique_ptr<LVSession::Command> command_A) {
    ASSERT_NE(command_A, nullptr);
    EXPECT_EQ(command_A->description(), "change to word sum");
    manager->execute(std::move(command_A));
  }
  // Reads the session's word sum and not the row, so the result is current even while the cells
  // are outdated.
  std::string active() const { return spellings(*state->current_word_sum()); }

  // Members are initialized in the order they are declared, and the initializer of row uses both
  // state and signals, so these two have to stay above it.
  std::shared_ptr<LVSession::SessionState> state =
      std::make_shared<LVSession::SessionState>(LVSession::make_new_session_state());
  std::shared_ptr<BlockSignals> signals = std::make_shared<BlockSignals>();
  std::shared_ptr<BlockSum> row = make_block_sum(state->pivot_element(), state->current_word_sum(),
                                                 make_block_context(signals));
  std::shared_ptr<LVSession::SessionManager> manager =
      std::make_shared<LVSession::SessionManager>(std::make_shared<NoObserver>());
};

TEST(BlockSum, EachTermHasACellAndTheWorkingElementCannotBeRemoved) {
  BlockSumFixture f;
  // A second term on the working element itself, and one that only spells like it.
  f.state->current_word_sum()->insert_term(3, LVCore::WordSumTerm(f.state->pivot_element()));
  // This term has an element object of its own. It gets the simple policy and can be removed,
  // although it is spelled like the working element.
  f.state->current_word_sum()->insert_term(4, quick_term("act:B"));
  f.refresh();
  ASSERT_EQ(f.row->blocks().size(), 5u);
  const std::vector<BlockPolicyPtr> policies = {simple_term_policy(), pivot_element_policy(),
                                                simple_term_policy(), pivot_element_policy(),
                                                simple_term_policy()};
  // One digit for each cell, '1' where removal is allowed. Cells 1 and 3 stand on the working
  // element, so both are '0'.
  const std::string removable = "10101";
  for (std::size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(f.cell(i).current_state().policy(), policies[i]) << i;
    EXPECT_EQ(f.row->can_remove(f.cell(i)), removable[i] == '1') << i;
    EXPECT_TRUE(f.row->can_add_beside(f.cell(i)));
    EXPECT_FALSE(f.row->can_add_vertical(f.cell(i)));
  }
  const Block& target = *f.row->target_block();
  EXPECT_EQ(target.current_state().policy(), target_word_policy());
  EXPECT_EQ(target.current_state().term().element(), f.state->current_word_sum()->result());
  EXPECT_FALSE(f.row->can_add_beside(target));
  EXPECT_FALSE(f.row->can_remove(target));
  // A command that does not apply is a null pointer, not an exception; callers have to check for
  // it.
  EXPECT_EQ(f.row->make_add_beside_command(target, true), nullptr);
  EXPECT_EQ(f.row->make_remove_command(f.cell(1)), nullptr);
}

// No session file may hold a longer sum: cells are added up to the bound, not beyond it.
TEST(BlockSum, ASumGrowsCellByCellOnlyAsLongAsAWordMayBe) {
  BlockSumFixture f;
  LVCore::WordSum& sum = *f.state->current_word_sum();
  // Stops one term below the bound, which leaves room for exactly one more cell.
  while (sum.expression().size() < LVCore::max_word_sum_terms - 1)
    sum.insert_term(0, quick_term("re:P"));
  f.refresh();
  ASSERT_TRUE(f.row->can_add_beside(f.cell(0)));
  f.run(f.row->make_add_beside_command(f.cell(0), false));
  // The command changed the sum but not the cells, so without this the next command would be
  // refused as not matching.
  f.refresh();
  ASSERT_EQ(f.row->blocks().size(), LVCore::max_word_sum_terms);
  EXPECT_FALSE(f.row->can_add_beside(f.cell(0)));
  EXPECT_EQ(f.row->make_add_beside_command(f.cell(0), true), nullptr);
  // Cell 0 is a "re" term and not the working element, so it may go, and that frees a place for
  // one more term.
  f.run(f.row->make_remove_command(f.cell(0)));
  f.refresh();
  EXPECT_TRUE(f.row->can_add_beside(f.cell(0)));
}

TEST(BlockSum, TheViewShowsTermsWithPlusSignsThenArrowAndTarget) {
  BlockSumFixture f;
  auto control = std::make_shared<RecordingSumControl>(f.row);
  // Three terms give two plus signs, since a plus stands only between terms. The layout is asked
  // for once, after everything has been added.
  control->update();
  EXPECT_EQ(control->calls, (Calls{"clear", "block re", "plus", "block act", "plus", "block ion",
                                   "arrow", "target reaction", "finished", "relayout"}));

  // From here on the row drives the control: refresh alone leads to the calls, with no update from
  // the test. The log is cleared so that only the calls from that refresh are compared.
  f.row->attach_control(control);
  control->calls.clear();
  *f.state->current_word_sum() = LVCore::WordSum();
  f.refresh();
  EXPECT_EQ(control->calls, (Calls{"clear", "arrow", "target _", "finished", "relayout"}));

  // A row never refreshed has no target yet and shows nothing.
  auto fresh = make_block_sum(f.state->pivot_element(), f.state->current_word_sum(),
                              make_block_context(f.signals));
  RecordingSumControl empty(fresh);
  empty.update();
  EXPECT_EQ(empty.calls, (Calls{"clear", "finished", "relayout"}));
}

TEST(BlockSum, EachEditIsOneUndoableChangeOfTheWordSum) {
  struct Case {
    std::string edit;
    // A function and not a finished command, because each case runs on a fixture of its own and
    // the command must come from that fixture's row.
    std::function<std::unique_ptr<LVSession::Command>(BlockSumFixture&)> make;
    std::string after;
  };
  // The last argument of make_add_beside_command chooses the side: false on cell 2 puts the blank
  // after "ion", true on cell 0 puts it before "re".
  const std::vector<Case> cases = {
      {"add after the last",
       [](BlockSumFixture& f) { return f.row->make_add_beside_command(f.cell(2), false); },
       "re + act + ion + _ -> reaction"},
      {"add before the first",
       [](BlockSumFixture& f) { return f.row->make_add_beside_command(f.cell(0), true); },
       "_ + re + act + ion -> reaction"},
      {"remove", [](BlockSumFixture& f) { return f.row->make_remove_command(f.cell(2)); },
       "re + act -> reaction"},
      {"change a term",
       [](BlockSumFixture& f) {
         return f.row->make_change_term_command(f.cell(0), quick_term("pro:P"));
       },
       "pro + act + ion -> reaction"},
      {"change the target",
       [](BlockSumFixture& f) {
         // Terms and target go through the same method; the row tells from the cell whether to
         // change a term or the result.
         return f.row->make_change_term_command(*f.row->target_block(), quick_term("action:B"));
       },
       "re + act + ion -> action"},
      {"clear a term", [](BlockSumFixture& f) { return f.row->make_clear_command(f.cell(0)); },
       "_ + act + ion -> reaction"},
  };
  for (const Case& c : cases) {
    BlockSumFixture f;
    // Kept to show that doing and undoing change the contents of the holder and never put another
    // holder into the state, since the row and other users keep pointers to it.
    const auto holder = f.state->current_word_sum();
    f.run(c.make(f));
    EXPECT_EQ(f.active(), c.after) << c.edit;
    f.manager->undo();
    EXPECT_EQ(f.active(), "re + act + ion -> reaction") << c.edit;
    EXPECT_EQ(f.state->current_word_sum(), holder); // the same holder throughout
  }
}

TEST(BlockSum, ClearingTheWorkingElementCellBlanksTheElementItself) {
  BlockSumFixture f;
  // Cell 1 shows the working element, so clearing it changes the shared element and not the word
  // sum. The command has another description for that reason, and f.run, which expects "change to
  // word sum", can't be used.
  auto command = f.row->make_clear_command(f.cell(1));
  ASSERT_NE(command, nullptr);
  EXPECT_EQ(command->description(), "shared change to element or word");
  f.manager->execute(std::move(command));
  EXPECT_TRUE(f.state->pivot_element()->is_blank());
}

TEST(BlockSum, AnEditOnARowThatNoLongerMatchesTheWordSumIsRefused) {
  BlockSumFixture f;
  // The row still has three cells while the sum now has four terms, so a cell's position no longer
  // tells which term it stands for.
  f.state->current_word_sum()->insert_blank_term(0); // changed, not yet refreshed
  const std::string stale = "Screen doesn't match current word sum.";
  EXPECT_EQ(error_of([&] { f.row->make_add_beside_command(f.cell(0), true); }), stale);
  EXPECT_EQ(error_of([&] { f.row->make_remove_command(f.cell(0)); }), stale);
  EXPECT_EQ(error_of([&] { f.row->make_change_term_command(f.cell(0), quick_term("un:P")); }),
            stale);
  // The target can never be removed, and this is decided before the row is compared with the sum,
  // so the answer is null and not the error.
  EXPECT_EQ(f.row->make_remove_command(*f.row->target_block()), nullptr); // refused first
}

TEST(BlockSum, OnlyTheRowsOwnTargetCellChangesTheResult) {
  BlockSumFixture f;
  // Shared pointers keep these cells alive after the refresh has replaced them in the row.
  const std::shared_ptr<Block> old_target = f.row->target_block();
  const std::shared_ptr<Block> old_term = f.row->blocks().front();
  f.refresh(); // both are now cells of an earlier refresh
  // The old target still shows the very element of the result, so comparing elements would not
  // expose it. The row must compare the cell itself, and it answers null for a cell it no longer
  // holds.
  EXPECT_EQ(old_target->current_state().term().element(), f.state->current_word_sum()->result());
  EXPECT_EQ(f.row->make_change_term_command(*old_target, quick_term("action:B")), nullptr);
  EXPECT_EQ(f.row->make_change_term_command(*old_term, quick_term("pro:P")), nullptr);
  EXPECT_EQ(f.row->make_add_beside_command(*old_term, true), nullptr);
  f.run(f.row->make_change_term_command(*f.row->target_block(), quick_term("action:B")));
  EXPECT_EQ(f.active(), "re + act + ion -> action");
}

TEST(BlockSum, ATermDroppedOnACellLandsAsOneUndoableCommand) {
  BlockSumFixture f;
  const CommandHandler handler(f.manager);
  // The drop passes from the view through the drop_term signal to this handler, which makes the
  // command for the cell and has it executed by the manager.
  connect_drop_handler(*f.signals, {f.state, std::make_shared<bool>(true)}, handler);
  RecordingBlockControl view(f.row->blocks().front());
  view.set_signals(f.row->blocks().front()->signals());

  view.drop_term(quick_term("pro:P"));
  EXPECT_EQ(f.active(), "pro + act + ion -> reaction");
  EXPECT_EQ(f.manager->next_undo_description(), "change to word sum");
  f.manager->undo();
  // One undo empties the history, which proves that the drop was a single command.
  EXPECT_FALSE(f.manager->can_undo());
  EXPECT_EQ(f.active(), "re + act + ion -> reaction");
}

TEST(BlockSum, NeedsTheSessionHolders) {
  BlockSumFixture f;
  const auto block_context = make_block_context(f.signals);
  EXPECT_EQ(error_of([&] { BlockSum(nullptr, f.state->current_word_sum(), block_context); }),
            "src/UserLogic/BlockSum: pivot_element_A is null!");
  EXPECT_EQ(error_of([&] { BlockSum(f.state->pivot_element(), nullptr, block_context); }),
            "src/UserLogic/BlockSum: current_word_sum_A is null!");
  // Refresh takes the holders anew and checks them just as the constructor does.
  EXPECT_EQ(error_of([&] { f.row->refresh(f.state->pivot_element(), nullptr); }),
            "src/UserLogic/BlockSum: current_word_sum_A is null!");
}

} // namespace

} // namespace lvtest_file::block_sum_test
