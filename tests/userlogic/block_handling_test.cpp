/*
 * Checks what the handlers connected to the cell signals do to a session when a cell asks for a
 * change, an edit, a merge or an inspection. A rig builds a main window on a small state and
 * connects the handlers to editors with scripted views; a test raises a signal for a cell and then
 * reads the state, the undo list or the probe dialog's log. Cells belong to the current view, so a
 * test fetches them again after update_views. Changes are also undone, to show that a request made
 * the expected number of steps.
 */
#include "src/UserLogic/BlockHandling.h"

#include "src/Core/LexicalPiece.h"
#include "src/Core/WordFamily.h"
#include "src/Core/WordMatrix.h"
#include "src/Core/WordSum.h"
#include "src/Session/SessionManager.h"
#include "src/Session/SessionState.h"
#include "src/UserLogic/Block.h"
#include "src/UserLogic/BlockMatrix.h"
#include "src/UserLogic/BlockPolicy.h"
#include "src/UserLogic/BlockSignals.h"
#include "src/UserLogic/BlockSum.h"
#include "src/UserLogic/EditBlockDialog.h"
#include "src/UserLogic/EditBlockDialogControl.h"
#include "src/UserLogic/EditBlockOverlay.h"
#include "src/UserLogic/EditBlockOverlayControl.h"
#include "src/UserLogic/ReferenceTree.h"

#include "cell_support.h"
#include "main_window_support.h"
#include "probe_test_support.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace lvtest_file::block_handling_test {

namespace {

using LVUserLogic::Block;
using LVUserLogicTest::error_of;
using LVUserLogicTest::MainWindowRig;

// An edit dialog whose user types a spelling and keeps it.
class TypingDialogView : public LVUserLogic::EditBlockDialogControl {
public:
  using EditBlockDialogControl::EditBlockDialogControl;
  // Set by the test before the dialog runs; spelling() hands it back as if the user had entered
  // it.
  std::string typed;

  // True stands for a user who accepts the dialog, so the typed spelling is applied.
  bool run_modal() override { return true; }
  // The edited cell holds re, a prefix, so keeping this kind means that an edit changes the
  // spelling alone.
  int role_index() override { return LVCore::prefix_kind; }
  // The setters ignore what the dialog proposes, so the answers come from the fixed values and
  // from typed.
  void set_role_index(int, bool) override {}
  void set_share(bool, bool) override {}
  void set_spelling(const std::string&) override {}
  void set_title(const std::string&) override {}
  bool share() override { return false; }
  std::string spelling() override { return typed; }
};

// An in-place editor that notes where it opened, with the user's typing.
class TypingOverlayView : public LVUserLogic::EditBlockOverlayControl {
public:
  using EditBlockOverlayControl::EditBlockOverlayControl;
  std::string typed;
  // Counts openings, so that a test can tell one opening from several.
  int opened = 0;

  void close() override {}
  void open_on_block(const std::shared_ptr<LVUserLogic::BasicControl>&) override { ++opened; }
  bool confirm_unfinished_changes() override { return true; }
  // Stays true after the first opening, as close() and finish() leave the count alone.
  bool is_open() override { return opened > 0; }
  bool has_changes() override { return true; }
  void finish(bool) override {}
  int role_index() override { return LVCore::prefix_kind; }
  void set_role_index(int, bool) override {}
  void set_share(bool, bool) override {}
  void set_spelling(const std::string&) override {}
  bool share() override { return false; }
  void update_layout() override {}
  std::string spelling() override { return typed; }
};

// The main window with re + act -> react as its active word sum on the working element act, a
// family holding react with an re of its own, the matrix made from it, and every cell signal
// connected as at start-up; shown once, with nothing to undo.
struct CellRig : MainWindowRig {
  // The body runs after the members below are initialised, so the editors, their views and the
  // probe already exist here. quick_lexical_piece is called separately for each re, which makes
  // two objects spelt alike, while both word sums share the one working element. The merge test
  // rests on this difference.
  CellRig() {
    auto& state = this->state();
    state.pivot_element()->set_piece(LVCore::quick_piece("act:B"));
    *state.current_word_sum() =
        LVCore::WordSum({LVCore::WordSumTerm(LVCore::quick_lexical_piece("re:P")),
                         LVCore::WordSumTerm(state.pivot_element())},
                        LVCore::quick_lexical_piece("react:B"));
    state.word_family()->insert_sorted(
        LVCore::WordSum({LVCore::WordSumTerm(LVCore::quick_lexical_piece("re:P")),
                         LVCore::WordSumTerm(state.pivot_element())},
                        LVCore::quick_lexical_piece("react:B")));
    // The matrix is built around the state's own working element and then assigned into the
    // existing matrix object, so whoever holds a pointer to that object sees the new content.
    LVCore::WordMatrix matrix(state.pivot_element());
    matrix.add_word_sum(state.word_family()->at(0));
    *state.word_matrix() = matrix;
    // The cells are made from the state here; without it, sum_cell would not find re and act.
    window->update_views();
    LVUserLogic::connect_block_handlers(
        *window->block_signals(), window->session_manager(), window->session_state(),
        window->block_matrix()->automatic_update_flag(), window->analyser(), edit_dialog,
        edit_overlay, probe.dialog);
    edit_dialog->attach_control(dialog_view);
    edit_overlay->attach_control(overlay_view);
  }

  // The cells of the active word sum, the result's last.
  std::shared_ptr<Block> sum_cell(std::size_t index_A) const {
    // Index 0 is re and index 1 is the working element act. The index is not checked, so it must
    // be below the number of cells.
    return *std::next(window->block_sum()->blocks().begin(), index_A);
  }
  std::shared_ptr<Block> result_cell() const { return window->block_sum()->target_block(); }
  std::shared_ptr<Block> reference_cell() const {
    return window->reference_tree()->selection_block();
  }
  LVUserLogic::BlockSignals& signals() const { return *window->block_signals(); }
  std::string active() const { return state().current_word_sum()->text(); }

  // Each editor is declared before its view, because the view's initialiser takes the editor.
  std::shared_ptr<LVUserLogic::EditBlockDialog> edit_dialog =
      std::make_shared<LVUserLogic::EditBlockDialog>();
  std::shared_ptr<LVUserLogic::EditBlockOverlay> edit_overlay =
      std::make_shared<LVUserLogic::EditBlockOverlay>();
  std::shared_ptr<TypingDialogView> dialog_view = std::make_shared<TypingDialogView>(edit_dialog);
  std::shared_ptr<TypingOverlayView> overlay_view =
      std::make_shared<TypingOverlayView>(edit_overlay);
  LVProbeTest::DialogRig probe;
};

// What a drop (or a paste) does follows the cell's policy: the working element's cell changes the
// element everywhere, a term cell changes alone, the specimen cell and the result take the word.
TEST(BlockHandling, DropsChangeTheCellAsItsPolicySays) {
  // The cell and the value to look at are given as functions, because each run builds a new rig
  // and neither exists before that.
  struct Case {
    std::string name;
    std::function<std::shared_ptr<Block>(const CellRig&)> cell;
    std::string dropped;
    std::function<std::string(const CellRig&)> seen;
    std::string expected, done;
  };
  const auto specimen = [](const CellRig& r) { return r.state().anchor_word()->spelling(); };
  const auto pivot = [](const CellRig& r) { return r.state().pivot_element()->spelling(); };
  const auto first_term = [](const CellRig& r) {
    return r.state().current_word_sum()->expression().front().lemma_form();
  };
  const auto result = [](const CellRig& r) {
    return r.state().current_word_sum()->result()->spelling();
  };
  // The undo text tells the two kinds of change apart: a term and the result change the word sum
  // only, while the working element and the specimen are shared and change wherever they are used.
  const std::vector<Case> cases = {
      {"term", [](const CellRig& r) { return r.sum_cell(0); }, "un:P", first_term, "un",
       "change to word sum"},
      {"working element", [](const CellRig& r) { return r.sum_cell(1); }, "sign:B", pivot, "sign",
       "shared change to element or word"},
      {"specimen", [](const CellRig& r) { return r.window->specimen_block(); }, "signal:B",
       specimen, "signal", "shared change to element or word"},
      {"result", [](const CellRig& r) { return r.result_cell(); }, "reacts:B", result, "reacts",
       "change to word sum"},
  };
  // Runs the four cases as a drop and then as a paste, each on a fresh rig, so that no step
  // carries over into the next run.
  for (const bool place : {false, true}) {
    for (const Case& c : cases) {
      CellRig rig;
      // Read before the request, as the value that one undo must bring back.
      const std::string before = c.seen(rig);
      const LVCore::WordSumTerm term(LVCore::quick_piece(c.dropped));
      if (place)
        rig.signals().place_term(c.cell(rig), term);
      else
        rig.signals().drop_term(c.cell(rig), term);
      EXPECT_EQ(c.seen(rig), c.expected) << c.name;
      EXPECT_EQ(rig.session().next_undo_description(), c.done) << c.name;
      rig.window->undo();
      EXPECT_EQ(c.seen(rig), before) << c.name;
    }
  }
  // The working element changed in one object, seen by the family and the matrix too.
  CellRig rig;
  rig.signals().drop_term(rig.sum_cell(1), LVCore::WordSumTerm(LVCore::quick_piece("sign:B")));
  // The family's word sum is re + act and holds the same working element object, so its last term
  // now reads sign although the drop was made on another word sum.
  EXPECT_EQ(rig.state().word_family()->at(0).expression().back().lemma_form(), "sign");
  EXPECT_EQ(rig.state().word_matrix()->body().pivot->spelling(), "sign");
}

// Requests that would change nothing in the investigation make no step: the Undo and Re-do lists
// stay as they were.
TEST(BlockHandling, RequestsThatChangeNothingMakeNoStep) {
  struct Case {
    std::string name;
    std::function<void(CellRig&)> request;
  };
  // The reference cell is outside the investigation, the working element can't be removed, and the
  // specimen takes no neighbour, so each request must be turned down without leaving a trace.
  const std::vector<Case> cases = {
      {"drop on the reference cell",
       [](CellRig& r) {
         r.signals().drop_term(r.reference_cell(),
                               LVCore::WordSumTerm(LVCore::quick_piece("un:P")));
       }},
      {"paste on the reference cell",
       [](CellRig& r) {
         r.signals().place_term(r.reference_cell(),
                                LVCore::WordSumTerm(LVCore::quick_piece("un:P")));
       }},
      {"merge without duplicates", [](CellRig& r) { r.signals().merge_duplicates(r.sum_cell(1)); }},
      {"merge of a default cell",
       [](CellRig& r) { r.signals().merge_duplicates(r.window->specimen_block()); }},
      {"add beside the specimen",
       [](CellRig& r) { r.signals().add_beside(r.window->specimen_block(), true); }},
      {"add above a term",
       [](CellRig& r) { r.signals().add_vertical(r.sum_cell(0), true, false); }},
      {"remove the working element", [](CellRig& r) { r.signals().remove_cell(r.sum_cell(1)); }},
  };
  for (const Case& c : cases) {
    CellRig rig;
    // One change made and undone leaves something to re-do and nothing to undo. With that start, a
    // request that wrongly makes a step shows up as an entry to undo.
    rig.window->set_specimen_word("sign");
    rig.window->undo();
    // Noted after the undo, so that it is the text the cell has just before the request.
    const std::string reference_term = rig.reference_cell()->current_state().term().text();
    c.request(rig);
    EXPECT_TRUE(rig.session().can_redo()) << c.name;
    EXPECT_FALSE(rig.session().can_undo()) << c.name;
    EXPECT_EQ(rig.reference_cell()->current_state().term().text(), reference_term) << c.name;
  }
}

// Duplicates are other element objects spelt as the cell's, of its kind; merging puts the cell's
// element in their places as one step, and never replaces the working element.
TEST(BlockHandling, MergesDuplicatesIntoTheCellsElement) {
  CellRig rig;
  const auto cell = rig.sum_cell(0);
  struct Query {
    std::string name;
    std::shared_ptr<Block> cell;
    bool answer;
  };
  // Only the first cell qualifies: the family's re is another object with its spelling and kind.
  // The working element is one shared object, so act has no duplicate although it stands in both
  // word sums.
  const std::vector<Query> queries = {
      {"term with a duplicate in the family", cell, true},
      {"working element", rig.sum_cell(1), false},
      {"specimen", rig.window->specimen_block(), false},
      {"result", rig.result_cell(), false},
      {"reference", rig.reference_cell(), false},
  };
  for (const Query& q : queries)
    EXPECT_EQ(rig.signals().may_merge_duplicates(q.cell), q.answer) << q.name;

  const auto element = cell->current_state().term().element();
  const auto family_re = rig.state().word_family()->at(0).expression().front().element();
  // The two must differ beforehand, or the merge would have nothing to replace and the checks
  // after it would prove nothing.
  ASSERT_NE(family_re, element);
  rig.signals().merge_duplicates(cell);
  EXPECT_EQ(rig.session().next_undo_description(), "element replacement");
  EXPECT_EQ(rig.state().word_family()->at(0).expression().front().element(), element);
  // The working element keeps its place in the active word sum.
  EXPECT_EQ(rig.state().current_word_sum()->expression().back().element(),
            rig.state().pivot_element());
  // The views are refreshed and the cell fetched anew, so the question is asked of a current cell.
  // With the family now using the same re, no duplicate is left.
  rig.window->update_views();
  EXPECT_FALSE(rig.signals().may_merge_duplicates(rig.sum_cell(0)));
  rig.window->undo();
  // Undo brings back the very object that was replaced, not just an element spelt like it.
  EXPECT_EQ(rig.state().word_family()->at(0).expression().front().element(), family_re);
}

TEST(BlockHandling, InspectOpensTheProbeOnTheCellsElement) {
  struct Case {
    std::string name;
    std::function<std::shared_ptr<Block>(const CellRig&)> cell;
    std::string page_kind;
  };
  // The page depends on the element's kind: the result and the working element, both of kind B,
  // open an explore page, while the prefix re opens an affix check.
  const std::vector<Case> cases = {
      {"result", [](const CellRig& r) { return r.result_cell(); }, "explore_"},
      {"term", [](const CellRig& r) { return r.sum_cell(0); }, "check_affix_"},
      {"working element", [](const CellRig& r) { return r.sum_cell(1); }, "explore_"},
  };
  for (const Case& c : cases) {
    CellRig rig;
    const auto cell = c.cell(rig);
    rig.signals().check_cell(cell);
    // Guards the call to front() below, which needs at least one page.
    ASSERT_FALSE(rig.probe.dialog->path_pages().empty()) << c.name;
    EXPECT_EQ(rig.probe.dialog->path_pages().front()->page_key(),
              c.page_kind + LVCore::quick_piece_text(cell->current_state().term().piece()))
        << c.name;
    EXPECT_EQ(rig.probe.take_log().back(), "show") << c.name;
    // Looking at an element is not a change, so it must leave nothing to undo.
    EXPECT_FALSE(rig.session().can_undo()) << c.name;
  }
}

// A cell replaced by a refresh may still be named by a request from its view: nothing happens.
TEST(BlockHandling, RequestsForACellThatHasGoneDoNothing) {
  CellRig rig;
  // Only a weak reference is kept, so the refresh drops the last owner. Holding a shared_ptr here
  // would keep the cell alive and defeat the test.
  std::weak_ptr<Block> gone = rig.sum_cell(0);
  rig.window->update_views();
  // Makes sure that the cell is really gone; otherwise the requests below would act on a live
  // cell.
  ASSERT_TRUE(gone.expired());
  auto& signals = rig.signals();
  const LVCore::WordSumTerm term(LVCore::quick_piece("un:P"));
  signals.add_beside(gone, true);
  signals.add_vertical(gone, true, true);
  // The one request that returns an answer must say no for a missing cell.
  EXPECT_FALSE(signals.may_merge_duplicates(gone));
  signals.clear_cell(gone);
  signals.change_element(gone, LVCore::quick_piece("un:P"), true);
  signals.merge_duplicates(gone);
  signals.remove_cell(gone);
  signals.drop_term(gone, term);
  signals.place_term(gone, term);
  signals.check_cell(gone);
  EXPECT_FALSE(rig.session().can_undo());
  // An empty log shows that check_cell did not open the probe dialog either.
  EXPECT_TRUE(rig.probe.take_log().empty());
}

TEST(BlockHandling, TheEditorsChangeTheCell) {
  CellRig rig;
  const auto first_term = [&] {
    return rig.state().current_word_sum()->expression().front().lemma_form();
  };
  // The text must be set before the request, since the edit is over by the time edit_cell returns.
  rig.dialog_view->typed = "un";
  rig.signals().edit_cell(rig.sum_cell(0));
  EXPECT_EQ(first_term(), "un");
  // Brings the cells up to date with the first edit before the next one is fetched.
  rig.window->update_views();

  // The in-place editor opens over the cell's own view.
  const auto cell = rig.sum_cell(0);
  const auto cell_view = std::make_shared<LVUserLogicTest::RecordingBlockControl>(cell);
  cell->attach_control(cell_view);
  rig.overlay_view->typed = "de";
  // This only opens the editor; the typed text reaches the word sum when finish_edit_in_place is
  // called with true.
  rig.signals().edit_in_place(cell);
  EXPECT_EQ(rig.overlay_view->opened, 1);
  rig.signals().finish_edit_in_place(cell, true);
  EXPECT_EQ(first_term(), "de");
  // Each edit made one step, so two undos lead from de through un back to re.
  rig.window->undo();
  rig.window->undo();
  EXPECT_EQ(first_term(), "re");
}

TEST(BlockHandling, NeedsTheSessionManager) {
  LVUserLogic::BlockSignals signals;
  // The message names CommandHandler, which is where the null manager is refused, although other
  // arguments are null too.
  EXPECT_EQ(error_of([&] {
              LVUserLogic::connect_block_handlers(
                  signals, nullptr, std::make_shared<LVSession::SessionState>(),
                  std::make_shared<bool>(true), nullptr,
                  std::make_shared<LVUserLogic::EditBlockDialog>(),
                  std::make_shared<LVUserLogic::EditBlockOverlay>(), nullptr);
            }),
            "src/UserLogic/CommandHandler: session_manager_M is null!");
  // The failure comes before these signals are connected, so they are left without a half-made set
  // of handlers.
  EXPECT_EQ(signals.drop_term.num_slots(), 0u);
  EXPECT_EQ(signals.check_cell.num_slots(), 0u);
}

} // namespace

} // namespace lvtest_file::block_handling_test
