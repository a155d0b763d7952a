/*
 * Sends requests to a main window through its control and checks what each leaves behind in the
 * log, the questions shown, the undo history, the word family, the word matrix and the layout
 * requests. The tests build a ListenerRig of their own, put a known state into it, often with
 * seed, make the request and then read the rig's recorders. Since a question is answered inside
 * the request that asks it, answers have to be queued in rig.message beforehand. Family sums are
 * addressed by their position in the sorted family, so the order that seed produces matters to the
 * expected values.
 */
#include "src/UserLogic/MainWindowListener.h"

#include "src/Core/LexicalPiece.h"
#include "src/Core/WordFamily.h"
#include "src/Core/WordMatrix.h"
#include "src/Core/WordSum.h"
#include "src/Session/Command.h"
#include "src/UserLogic/Block.h"
#include "src/UserLogic/MainStateEnquirer.h"
#include "src/UserLogic/MainWindowSignals.h"
#include "src/UserLogic/ReferenceTree.h"
#include "src/UserLogic/ReferenceTreeControl.h"
#include "src/UserLogic/ReferenceTreeItem.h"

#include "cell_support.h"
#include "main_window_support.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace lvtest_file::main_window_listener_test {

namespace {

using LVUserLogicTest::error_of;
using LVUserLogicTest::ListenerRig;
using Lines = std::vector<std::string>;

// These values serve alone as queued answers or default button, and or-ed together as the set of
// buttons a question offers.
constexpr int yes = LVUserLogic::UserMessage::yes;
constexpr int no = LVUserLogic::UserMessage::no;
constexpr int cancel = LVUserLogic::UserMessage::cancel;

// The working element act with the active word sum given, a family of actor and react, and the
// matrix made from the family; shown once, with nothing to undo.
void seed(ListenerRig& rig_A, const std::string& active_A = "re:P + act:B -> react:B") {
  // The state is written directly instead of through session commands, which is why the undo
  // history stays empty.
  auto& state = rig_A.state();
  state.pivot_element()->set_piece(LVCore::quick_piece("act:B"));
  *state.current_word_sum() = LVCore::quick_word_sum(active_A);
  // Sorted insertion puts actor at index 0 and react at index 1. Requests such as
  // remove_family_sum(1) and the expected result strings rely on that order.
  state.word_family()->insert_sorted(LVCore::quick_word_sum("act:B + or:S -> actor:B"));
  state.word_family()->insert_sorted(LVCore::quick_word_sum("re:P + act:B -> react:B"));
  // The matrix starts from the pivot element, so the pivot must have its piece by now. It is built
  // aside, and its simplified form is then assigned into the state's own matrix object.
  LVCore::WordMatrix matrix(state.pivot_element());
  for (const LVCore::WordSum& sum : state.word_family()->word_sums())
    matrix.add_word_sum(sum);
  *state.word_matrix() = matrix.simplified();
  // The views take over the seeded state first; draining the log after that means a test sees only
  // the lines of its own request.
  rig_A.window->update_views();
  rig_A.log->take_lines();
}

// Joins the result words in family order with a space after each, so the seeded family gives
// "actor react " and an empty one gives "".
std::string results(const ListenerRig& rig_A) {
  std::string text;
  for (const LVCore::WordSum& sum : rig_A.state().word_family()->word_sums())
    text += sum.result()->spelling() + " ";
  return text;
}

// Runs the requests from a table and compares the exact log lines and the description of the step
// that Undo would take back.
TEST(MainWindowListener, LogsEachRequestThenPassesItOn) {
  struct Case {
    std::string name;
    std::function<void(LVUserLogic::MainWindowControl&)> request;
    Lines lines;
    std::string done;
  };
  // Clearing, adding or replacing with the active word sum logs that sum ahead of the request's
  // own line. Copying a family sum over it does not.
  const std::string sum = "  SUM re:P1 + act:B1$ -> react:B1$";
  // Requests count family sums from 0 while the log counts from 1: remove_family_sum(1) is logged
  // as sum 2. Undo and redo have an empty history here, so their rows expect no description.
  const std::vector<Case> cases = {
      {"clear_word_matrix",
       [](auto& c) { c.clear_word_matrix(); },
       {"  Clear word matrix."},
       "change to word matrix"},
      {"isolate_matrix_cells",
       [](auto& c) { c.isolate_matrix_cells(); },
       {"  Isolate word matrix cells."},
       "change to word matrix"},
      {"simplify_word_matrix",
       [](auto& c) { c.simplify_word_matrix(); },
       {"  Simplify word matrix."},
       "change to word matrix"},
      {"update_matrix_from_family",
       [](auto& c) { c.update_matrix_from_family(); },
       {"  Update word matrix from word family."},
       "change to word matrix"},
      {"add_active_word_sum_to_matrix",
       [](auto& c) { c.add_active_word_sum_to_matrix(); },
       {sum, "  Add active word sum to word matrix."},
       "change to word matrix"},
      {"request_undo", [](auto& c) { c.request_undo(); }, {"  Request undo."}, ""},
      {"request_redo", [](auto& c) { c.request_redo(); }, {"  Request redo."}, ""},
      {"clear_active_word_sum",
       [](auto& c) { c.clear_active_word_sum(); },
       {sum, "  Clear active word sum."},
       "change to word sum"},
      {"remove_all_family_sums",
       [](auto& c) { c.remove_all_family_sums(); },
       {"  Remove all sums from word family."},
       "change to word family"},
      {"remove_family_sum",
       [](auto& c) { c.remove_family_sum(1); },
       {"  Remove word family sum 2."},
       "change to word family"},
      {"replace_family_sum",
       [](auto& c) { c.replace_family_sum(0); },
       {sum, "  Replace word family sum 1"},
       "replace word family sum"},
      {"copy_family_sum_to_active copy",
       [](auto& c) { c.copy_family_sum_to_active(0, true); },
       {"  Copy or move word family sum 1 to active word sum."},
       "change to word family sum"},
      {"copy_family_sum_to_active move",
       [](auto& c) { c.copy_family_sum_to_active(1, false); },
       {"  Copy or move word family sum 2 to active word sum."},
       "change to word family sum"},
  };
  for (const Case& c : cases) {
    // A fresh rig for each row keeps the description left by one request from being taken for that
    // of the next.
    ListenerRig rig;
    seed(rig);
    c.request(rig.control());
    EXPECT_EQ(rig.log->take_lines(), c.lines) << c.name;
    EXPECT_EQ(rig.session().next_undo_description(), c.done) << c.name;
  }
  // Each request of the listener's list has its row, named by the request (and, after a space,
  // the case), unless its questions have tests of their own.
  std::set<std::string> covered = {"toggle_automatic_matrix", "post_active_word_sum",
                                   "inspect_active_word_sum"};
  // The name is cut at its first space, so the copy and move rows both count for
  // copy_family_sum_to_active. A name without a space is kept whole, because find then gives npos.
  for (const Case& c : cases)
    covered.insert(c.name.substr(0, c.name.find(' ')));
  // Walking the listener's own list makes this fail as soon as a request is added there without a
  // row above or an entry in covered.
  for (const std::string_view request : LVUserLogic::Detail::MainWindowListener::request_names)
    EXPECT_EQ(covered.count(std::string(request)), 1u) << request << " has no row";
}

// While the matrix follows the family, a family request changes both in one step; while it does
// not, the family alone changes. A copy leaves the family as it is and goes the list's way.
TEST(MainWindowListener, RoutesFamilyRequestsByTheAutomaticMatrix) {
  struct Case {
    std::string name;
    std::function<void(LVUserLogic::MainWindowControl&)> request;
    std::string results;
  };
  // Replacing sum 0 turns actor into the active sum, whose result is react, hence "react react ".
  // Removing or moving sum 0 leaves just react, and posting adds a second react.
  const std::vector<Case> cases = {
      {"remove all", [](auto& c) { c.remove_all_family_sums(); }, ""},
      {"remove", [](auto& c) { c.remove_family_sum(0); }, "react "},
      {"replace", [](auto& c) { c.replace_family_sum(0); }, "react react "},
      {"move", [](auto& c) { c.copy_family_sum_to_active(0, false); }, "react "},
      {"copy", [](auto& c) { c.copy_family_sum_to_active(0, true); }, "actor react "},
      {"post", [](auto& c) { c.post_active_word_sum(); }, "actor react react "},
  };
  for (const bool automatic : {true, false}) {
    for (const Case& c : cases) {
      ListenerRig rig;
      // The extra or:S makes this sum differ from both family sums, so replacing or posting
      // changes the text of a matrix that follows the family.
      seed(rig, "re:P + act:B + or:S -> react:B");
      *rig.control().automatic_matrix_state() = automatic;
      // These are for the post: yes goes ahead although the sum does not rebuild react, and no
      // adds it beside the existing react instead of replacing that one.
      rig.message->answers = {yes, no};
      // The text is a snapshot taken before the request. It is compared once to see whether the
      // matrix was rebuilt and again after the undo.
      const std::string matrix = rig.state().word_matrix()->to_text();
      c.request(rig.control());
      EXPECT_EQ(results(rig), c.results) << c.name;
      const bool rebuilt = rig.state().word_matrix()->to_text() != matrix;
      // Copying is the exception even with the automatic matrix on, because the family it would be
      // rebuilt from has not changed.
      EXPECT_EQ(rebuilt, automatic && c.name != "copy") << c.name << " automatic " << automatic;
      // A single undo has to restore family and matrix together. If the rebuilt matrix were a step
      // of its own, one of the two checks below would fail.
      rig.window->undo();
      EXPECT_EQ(results(rig), "actor react ") << c.name;
      EXPECT_EQ(rig.state().word_matrix()->to_text(), matrix) << c.name;
    }
  }
}

// Posting asks whether to go ahead only when Quillo cannot rebuild the word sum, and what to do
// when the family has a sum for the same word; it posts the sum without its blank cells and then
// shows the word matrix layout, which a cancelled post leaves alone.
TEST(MainWindowListener, PostsTheActiveWordSumAfterItsQuestions) {
  // Both wordings of the first question, "may not be" and "isn't properly formed", contain this
  // sentence, so one search covers them.
  const std::string post_anyway = "Are you sure you want to post the word sum now?";
  struct Case {
    std::string active;
    std::vector<int> answers;
    std::vector<std::string> questions;
    Lines lines;
    std::string results;
  };
  // For a sum with the same target, yes replaces, no adds a second one and cancel changes nothing.
  // Replacing actor by an equal sum leaves the same results as cancelling, so only the log line
  // and the layout request tell these two apart. The last row asks twice: yes gets past the form
  // question, then no adds another react.
  const std::vector<Case> cases = {
      {"act:B + or:S -> actor:B",
       {yes},
       {"same target"},
       {"Replace existing word sum in word family sums by active word sum."},
       "actor react "},
      {"act:B + or:S -> actor:B",
       {no},
       {"same target"},
       {"Add active word sum to word family sums."},
       "actor actor react "},
      {"act:B + or:S -> actor:B",
       {cancel},
       {"same target"},
       {"Cancel post active word sum to word family sums."},
       "actor react "},
      {"re:P + act:B + ing:S -> reacting:B",
       {},
       {},
       {"Add active word sum to word family sums."},
       "actor react reacting "},
      {"re:P + act:B -> reacted:B",
       {no},
       {"may not be properly formed"},
       {"Cancel post active word sum."},
       "actor react "},
      {"re:P + act:B -> reacted:B",
       {yes},
       {"may not be properly formed"},
       {"Add active word sum to word family sums."},
       "actor react reacted "},
      {"act:B + re:P -> react:B",
       {yes, no},
       {"isn't properly formed", "same target"},
       {"Add active word sum to word family sums."},
       "actor react react "},
  };
  for (const Case& c : cases) {
    ListenerRig rig;
    seed(rig, c.active);
    rig.message->answers.assign(c.answers.begin(), c.answers.end());
    // The text is taken before the post, because a sum that is added makes way for the next one in
    // the same object.
    Lines expected = {"  SUM " + rig.state().current_word_sum()->text(),
                      "  Try to post active word sum."};
    rig.control().post_active_word_sum();

    for (const std::string& line : c.lines)
      expected.push_back("  " + line);
    EXPECT_EQ(rig.log->take_lines(), expected) << c.active;
    // This has to be an assertion that ends the test: the loop below indexes shown by the number
    // of expected questions.
    ASSERT_EQ(rig.message->shown.size(), c.questions.size()) << c.active;
    for (std::size_t i = 0; i < c.questions.size(); ++i) {
      const auto& shown = rig.message->shown[i];
      // An entry is a fragment of the text. For the form question the common sentence is looked
      // for here and the particular wording a few lines down.
      EXPECT_NE(shown.text.find(c.questions[i] == "same target" ? "same target" : post_anyway),
                std::string::npos)
          << c.active;
      EXPECT_NE(shown.text.find(c.questions[i]), std::string::npos) << shown.text;
      EXPECT_EQ(shown.caption, "Lorvane");
      EXPECT_EQ(shown.kind, LVUserLogic::UserMessage::warning);
      // The two questions differ in their buttons too: the same-target one offers three and passes
      // 0 as default, the form one offers Yes and No with No as default.
      const bool same_target = c.questions[i] == "same target";
      EXPECT_EQ(shown.buttons, same_target ? yes | no | cancel : yes | no) << shown.text;
      EXPECT_EQ(shown.default_button, same_target ? 0 : no) << shown.text;
    }
    EXPECT_EQ(results(rig), c.results) << c.active;
    // Whether the sum was posted is read from the last expected line, since the cancelled rows
    // begin with "Cancel" instead.
    const bool posted = c.lines.back().starts_with("Add") || c.lines.back().starts_with("Replace");
    EXPECT_EQ(rig.layout_requests, posted ? Lines{"view layout 3"} : Lines{}) << c.active;
  }
}

TEST(MainWindowListener, PostsWithoutBlankCellsAndKeepsThemInTheActiveWordSum) {
  ListenerRig rig;
  seed(rig);
  // With react gone from the family, the post finds no sum for the same word and asks nothing, so
  // no answer is queued.
  rig.state().word_family()->erase(1);
  auto& active = *rig.state().current_word_sum();
  // This is a copy of the terms; the active sum changes only when set_expression hands the longer
  // list back.
  auto terms = active.expression();
  terms.insert(terms.begin(), LVCore::WordSumTerm());
  terms.push_back(LVCore::WordSumTerm());
  active.set_expression(terms);
  rig.window->update_views();
  rig.control().post_active_word_sum();
  EXPECT_EQ(results(rig), "actor react ");
  // Of the four terms, blank, re, act and blank, the two with an element were posted. Index 1 is
  // react, sorted after actor.
  EXPECT_EQ(rig.state().word_family()->at(1).expression().size(), 2u);
  // Adding starts the next word sum; undoing it gives back the active one, blank cells and all.
  rig.window->undo();
  // active still refers to the state's own word sum, so it shows what the undo put back.
  EXPECT_EQ(active.expression().size(), 4u);
}

// An empty cell of the active word sum holds no element: added to the word matrix, the sum puts
// no box there for it, nor a cell in the gallery (which shows its one blank cell only when the
// investigation has no other element).
TEST(MainWindowListener, AddsNoEmptyCellOfTheActiveWordSumToTheMatrix) {
  struct Case {
    std::string prefix, suffix;
    Lines matrix, gallery;
  };
  // The gallery does not list the pivot act. With prefix and suffix both empty it has nothing else
  // to show and falls back to its blank cell "_".
  const std::vector<Case> cases = {
      {"", "ion:S", {"act", "ion"}, {"ion"}},
      {"re:P", "", {"act", "re"}, {"re"}},
      {"", "", {"act"}, {"_"}},
  };
  // An empty string stands for an empty cell and becomes a term without a piece.
  const auto term = [](const std::string& quick_A) {
    return quick_A.empty() ? LVCore::WordSumTerm()
                           : LVCore::WordSumTerm(LVCore::quick_piece(quick_A));
  };
  for (const Case& c : cases) {
    ListenerRig rig;
    rig.set_pivot("act:B");
    const auto& pivot = rig.state().pivot_element();
    rig.state().current_word_sum()->set_expression(
        {term(c.prefix), LVCore::WordSumTerm(pivot), term(c.suffix)});
    rig.window->update_views();
    rig.control().add_active_word_sum_to_matrix();
    // The matrix view and the gallery are read next, so they have to be refreshed after the
    // request.
    rig.window->update_views();
    EXPECT_EQ(rig.matrix_view->cells, c.matrix) << c.prefix << c.suffix;
    Lines gallery;
    for (const auto& cell : rig.window->block_gallery()->blocks())
      gallery.push_back(LVUserLogicTest::shown_cell(cell));
    EXPECT_EQ(gallery, c.gallery) << c.prefix << c.suffix;
  }
}

// Checks the setting through the control, the enquirer and the block matrix flag, which have to
// agree, and the undo step that each switch makes.
TEST(MainWindowListener, SwitchesTheAutomaticMatrixAfterSayingWhatItMeans) {
  ListenerRig rig;
  seed(rig);
  rig.control().toggle_automatic_matrix(false);
  EXPECT_FALSE(rig.control().automatic_matrix_on());
  EXPECT_FALSE(rig.control().main_state_enquirer()->automatic_matrix_on());
  EXPECT_EQ(rig.session().next_undo_description(), "automatic word matrix off");
  rig.control().toggle_automatic_matrix(true);
  EXPECT_TRUE(*rig.window->block_matrix()->automatic_update_flag());
  EXPECT_EQ(rig.session().next_undo_description(), "automatic word matrix on");

  EXPECT_EQ(rig.log->take_lines(),
            (Lines{"  Select automatic word matrix off.", "  Select automatic word matrix on."}));
  ASSERT_EQ(rig.message->shown.size(), 2u);
  EXPECT_EQ(rig.message->shown[0].text,
            "Switching off automatic matrix update lets you make\nyour own changes to the Word "
            "Matrix.\n\nYou will need to update the matrix yourself after any changes to the Word "
            "Sum Family.");
  EXPECT_EQ(rig.message->shown[1].text,
            "The matrix will be updated to match the Word Sum Family.\n\nAny changes you made to "
            "the Word Matrix yourself are replaced; Undo on the Edit menu brings them back.");
  // Both messages only inform and offer OK alone, so no answers need queuing.
  for (const auto& shown : rig.message->shown) {
    EXPECT_EQ(shown.kind, LVUserLogic::UserMessage::information);
    EXPECT_EQ(shown.caption, "Lorvane");
    EXPECT_EQ(shown.buttons, LVUserLogic::UserMessage::ok);
  }
}

TEST(MainWindowListener, ShowsTheWordSumPageBeforeCopyingToIt) {
  ListenerRig rig;
  seed(rig);
  rig.control().copy_family_sum_to_active(0, true);
  // The word sum page is not on screen after seeding, so copying asks for it.
  EXPECT_EQ(rig.layout_requests, (Lines{"page 3 on"}));

  // Emptying the record lets the last check see only what the second copy asks for: nothing, as
  // this layout already includes the page.
  rig.layout_requests.clear();
  rig.window->main_layout()->view_layout(LVUserLogic::LVLayout::building_word_sum);
  rig.window->update_views();
  rig.control().copy_family_sum_to_active(0, true);
  EXPECT_TRUE(rig.layout_requests.empty());
}

// Until the toolkit installs its own, a question answers Cancel unseen and lines go nowhere: a
// post that must ask is cancelled, and the switch of the automatic matrix still goes ahead.
TEST(MainWindowListener, StartsWithAMessageThatCancelsAndALogThatDrops) {
  ListenerRig rig;
  // The sum does not rebuild reacted, so posting it must ask first.
  seed(rig, "re:P + act:B -> reacted:B");
  // Null removes the rig's recorders and brings back the built-in message and log.
  rig.control().set_user_message(nullptr);
  rig.control().set_user_log(nullptr);
  rig.control().post_active_word_sum();
  EXPECT_EQ(results(rig), "actor react ");
  rig.control().toggle_automatic_matrix(false);
  EXPECT_FALSE(rig.control().automatic_matrix_on());
  // The old recorder has stayed empty since seed drained it, so neither request still wrote to it.
  EXPECT_TRUE(rig.log->lines.empty());
}

// A command whose undo fails stays on top of the done stack, invalid: Undo is then not offered.
class UndoFails : public LVSession::Command {
public:
  UndoFails() : Command("undo fails") {}

private:
  // Doing must succeed, or the command would not get onto the done stack for its undo to fail
  // there.
  bool do_impl() override { return true; }
  bool undo_impl() override { return false; }
};

TEST(MainWindowListener, OffersUndoAndRedoOnlyWhenTheyWouldAct) {
  ListenerRig rig;
  auto& control = rig.control();
  EXPECT_FALSE(control.can_undo());
  EXPECT_FALSE(control.can_redo());
  rig.window->set_specimen_word("sign");
  EXPECT_TRUE(control.can_undo());
  control.request_undo();
  EXPECT_FALSE(control.can_undo());
  EXPECT_TRUE(control.can_redo());

  // The failing command goes on top of an empty done stack, so the later false from can_undo comes
  // from its invalid state and not from an older step.
  rig.session().execute(std::make_unique<UndoFails>());
  EXPECT_THROW(control.request_undo(), std::runtime_error);
  EXPECT_FALSE(control.can_undo());
  // Control and window have to hold the same state object, or requests would act on one
  // investigation and the views show another.
  EXPECT_EQ(control.session_state(), rig.window->session_state());
}

// Fills in the drawing steps with empty bodies, so that selecting and loading in the base class
// can run without a toolkit.
class SilentTreeView : public LVUserLogic::ReferenceTreeControl {
public:
  using ReferenceTreeControl::ReferenceTreeControl;

private:
  void open_item(const LVUserLogic::ReferenceTreeItem&) override {}
  void end_tree() override {}
  void close_item() override {}
  void tree_done() override {}
  void begin_tree() override {}
};

TEST(MainWindowListener, PassesReferenceTreeRequestsToItsView) {
  ListenerRig rig;
  const auto& tree = rig.window->reference_tree();
  auto view = std::make_shared<SilentTreeView>(tree);
  // The selection control works on the tree's own selection block, which is how a selection made
  // through the view can be read back from the tree.
  view->set_selection_control(
      std::make_shared<LVUserLogicTest::RecordingBlockControl>(tree->selection_block()));
  rig.control().set_reference_tree_control(view);

  rig.control().select_reference_item(LVUserLogic::ReferenceTreeItem(LVCore::quick_piece("re:P")));
  // The lemma form leaves out the kind, so re:P is read back as "re".
  EXPECT_EQ(tree->selection_block()->current_state().term().lemma_form(), "re");
  // The fixture has no reference tree file: the failure reaches the caller.
  EXPECT_THROW(rig.control().load_reference_tree(), std::runtime_error);
}

} // namespace

} // namespace lvtest_file::main_window_listener_test
