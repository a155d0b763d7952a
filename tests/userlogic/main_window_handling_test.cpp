/*
 * Raises the main window's signals and checks that each becomes one undoable step covering the
 * word family, the active word sum, the specimen word and the matrix. The rig fills a family,
 * builds its matrix by a command, updates the views and then connects the handlers. That first
 * command stays at the bottom of the history, so finding its description again after one undo
 * shows that a request added exactly one step. Signals carry the window as a weak pointer, and a
 * request for a window that has gone must do nothing.
 */
#include "src/UserLogic/MainWindowHandling.h"

#include "src/Core/LexicalPiece.h"
#include "src/Core/WordFamily.h"
#include "src/Core/WordMatrix.h"
#include "src/Core/WordSum.h"
#include "src/Session/Command.h"
#include "src/Session/CoreCommands.h"
#include "src/UserLogic/BlockMatrix.h"
#include "src/UserLogic/MainWindowSignals.h"
#include "src/UserLogic/WordFamilyList.h"

#include "main_window_support.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace lvtest_file::main_window_handling_test {

namespace {

using LVUserLogic::MainWindowSignals;
using LVUserLogicTest::error_of;
using LVUserLogicTest::MainWindowRig;

// The six signals, each raised once for the window given.
const std::vector<std::pair<
    std::string,
    std::function<void(MainWindowSignals&, const std::weak_ptr<LVUserLogic::MainWindow>&)>>>
    raisers = {
        {"add",
         [](auto& s, const auto& w) {
           // The window arrives as a weak pointer, so the same raiser serves a living window and
           // one that has been destroyed.
           s.add_family_sum(w, LVCore::quick_word_sum("act:B + or:S -> actor:B"));
         }},
        {"change", [](auto& s, const auto& w) { s.change_to_family_sum(w, 0, false); }},
        {"replace",
         [](auto& s, const auto& w) {
           s.replace_family_sum(w, 0, LVCore::quick_word_sum("act:B + or:S -> actor:B"));
         }},
        {"remove", [](auto& s, const auto& w) { s.remove_family_sum(w, 0); }},
        {"remove all", [](auto& s, const auto& w) { s.remove_all_family_sums(w); }},
        {"automatic",
         [](auto& s, const auto& w) {
           // This flag belongs to the call and not to the block matrix, and it starts as true, so
           // that switching it off is a real change.
           s.set_automatic_matrix(w, std::make_shared<bool>(true), false);
         }},
};

// A window whose family holds react and action, with the matrix made from them and both shown,
// and the main window's signals connected.
struct FamilyRig : MainWindowRig {
  FamilyRig() {
    // The sums go in directly and not through commands, so undo can never take the starting family
    // away.
    auto& family = *state().word_family();
    // The list sorts its sums: action comes first although it is inserted second. In the tests row
    // 0 is therefore action and row 1 is react.
    family.insert_sorted(LVCore::quick_word_sum("re:P + act:B -> react:B"));
    family.insert_sorted(LVCore::quick_word_sum("act:B + ion:S -> action:B"));
    session().execute(window->block_matrix()->make_automatic_update_command(state().word_family()));
    // The list on screen must agree with the family before a signal is raised, because a request
    // that names a row is refused when the two differ.
    window->update_views();
    LVUserLogic::connect_main_window_handling(signals, window->session_manager(),
                                              user_configuration);
  }

  // Each result is followed by a blank, so the starting family reads "action react " with a blank
  // at the end.
  std::string results() const {
    std::string text;
    for (const LVCore::WordSum& sum : state().word_family()->word_sums())
      text += sum.result()->spelling() + " ";
    return text;
  }
  // The matrix that the family gives, around the working element.
  std::string matrix_of_family() const {
    // Only the pivot is taken from the matrix under test; the rest is worked out again from the
    // family. Comparing the two texts thus shows whether a request left the matrix in step with
    // the family.
    LVCore::WordMatrix matrix(state().word_matrix()->body().pivot);
    for (const LVCore::WordSum& sum : state().word_family()->word_sums())
      matrix.add_word_sum(sum);
    return matrix.simplified().to_text();
  }

  MainWindowSignals signals;
};

TEST(MainWindowHandling, EachFamilyRequestIsOneStepWithTheMatrix) {
  struct Case {
    std::string name;
    std::function<void(FamilyRig&)> raise;
    std::string description, results, active;
  };
  const LVCore::WordSum actor = LVCore::quick_word_sum("act:B + or:S -> actor:B");
  // Removing row 0 takes action away and leaves react, and replacing row 1 turns react into actor.
  // The last argument of change_to_family_sum decides between moving and copying: with false the
  // row leaves the family, with true it stays. An added actor is sorted in between action and
  // react.
  const std::vector<Case> cases = {
      {"remove one", [](FamilyRig& r) { r.signals.remove_family_sum(r.window, 0); },
       "change to word family", "react ", ""},
      {"remove all", [](FamilyRig& r) { r.signals.remove_all_family_sums(r.window); },
       "change to word family", "", ""},
      {"replace", [&](FamilyRig& r) { r.signals.replace_family_sum(r.window, 1, actor); },
       "replace word family sum", "action actor ", ""},
      {"move", [](FamilyRig& r) { r.signals.change_to_family_sum(r.window, 0, false); },
       "change to word family sum", "react ", "action"},
      {"copy", [](FamilyRig& r) { r.signals.change_to_family_sum(r.window, 1, true); },
       "change to word family sum", "action react ", "react"},
      {"add", [&](FamilyRig& r) { r.signals.add_family_sum(r.window, actor); },
       "adding word family sum", "action actor react ", ""},
  };
  for (const Case& c : cases) {
    // Each case gets a new rig, since the row numbers depend on the starting family.
    FamilyRig rig;
    const std::string results = rig.results();
    const std::string matrix = rig.state().word_matrix()->to_text();
    ASSERT_EQ(matrix, rig.matrix_of_family());

    c.raise(rig);
    EXPECT_EQ(rig.session().next_undo_description(), c.description) << c.name;
    EXPECT_EQ(rig.results(), c.results) << c.name;
    // An empty text means that the active word sum has no result, as expected unless a family sum
    // was moved or copied into it.
    EXPECT_EQ(rig.state().current_word_sum()->result()->spelling(), c.active) << c.name;
    EXPECT_EQ(rig.state().word_matrix()->to_text(), rig.matrix_of_family()) << c.name;

    // One undo has to restore family and matrix together. If the matrix update were a step of its
    // own, the family would still be changed here.
    rig.window->undo();
    EXPECT_EQ(rig.results(), results) << c.name;
    EXPECT_EQ(rig.state().word_matrix()->to_text(), matrix) << c.name;
    EXPECT_EQ(rig.session().next_undo_description(), "automatic word matrix update") << c.name;
  }
}

// A posted sum names the specimen word while there is none, in the same undoable step.
TEST(MainWindowHandling, APostedSumCanNameTheSpecimenWord) {
  struct Case {
    std::string specimen, result, specimen_after;
  };
  // A missing specimen takes the name of the result, an empty result has no name to give, and an
  // existing specimen is kept even when the result differs from it.
  const std::vector<Case> cases = {
      {"", "actor", "actor"},
      {"", "", ""},
      {"actress", "actor", "actress"},
  };
  for (const Case& c : cases) {
    FamilyRig rig;
    if (!c.specimen.empty()) {
      rig.window->set_specimen_word(c.specimen);
      rig.window->update_views();
    }
    const std::string matrix = rig.state().word_matrix()->to_text();
    // The terms come from the quick notation, but the result is built separately so that its
    // spelling can be empty.
    const LVCore::WordSum posted(
        LVCore::quick_word_sum("act:B + or:S -> act:B").expression(),
        LVCore::make_lexical_piece(LVCore::make_piece_of_kind(c.result, LVCore::base_kind)));
    rig.signals.add_family_sum(rig.window, posted);
    EXPECT_EQ(rig.state().anchor_word()->spelling(), c.specimen_after) << c.result;
    // The sum joins the family in every case, with or without a name for the specimen.
    EXPECT_EQ(rig.state().word_family()->size(), 3u);
    EXPECT_EQ(rig.session().next_undo_description(), "adding word family sum");

    rig.window->undo();
    // Naming the specimen belongs to the same step as adding the sum, so this one undo takes back
    // both.
    EXPECT_EQ(rig.state().anchor_word()->spelling(), c.specimen) << c.result;
    EXPECT_EQ(rig.state().word_family()->size(), 2u);
    EXPECT_EQ(rig.state().word_matrix()->to_text(), matrix);
  }
}

TEST(MainWindowHandling, SwitchesTheAutomaticMatrixAsOneStep) {
  FamilyRig rig;
  // The handler changes the value behind this shared pointer, so the test can watch the switch
  // through it.
  const auto flag = rig.window->block_matrix()->automatic_update_flag();
  const std::string from_family = rig.state().word_matrix()->to_text();

  rig.signals.set_automatic_matrix(rig.window, flag, false);
  EXPECT_FALSE(*flag);
  EXPECT_EQ(rig.session().next_undo_description(), "automatic word matrix off");
  // Switching off changes the flag alone; the matrix keeps what was last built from the family.
  EXPECT_EQ(rig.state().word_matrix()->to_text(), from_family);
  // Clearing the matrix while the automatic update is off makes it differ from the family, so that
  // the rebuild on switching on becomes visible.
  rig.session().execute(rig.window->block_matrix()->make_clear_matrix_command());
  const std::string cleared = rig.state().word_matrix()->to_text();
  ASSERT_NE(cleared, from_family);

  rig.signals.set_automatic_matrix(rig.window, flag, true);
  EXPECT_TRUE(*flag);
  EXPECT_EQ(rig.session().next_undo_description(), "automatic word matrix on");
  EXPECT_EQ(rig.state().word_matrix()->to_text(), from_family);

  // Asked again while on, it still rebuilds the matrix from the family.
  rig.session().execute(rig.window->block_matrix()->make_clear_matrix_command());
  rig.signals.set_automatic_matrix(rig.window, flag, true);
  EXPECT_EQ(rig.state().word_matrix()->to_text(), from_family);
  rig.window->undo();
  // The flag was already on before the repeated request, so undoing that request must leave it on
  // and bring back just the cleared matrix.
  EXPECT_TRUE(*flag);
  EXPECT_EQ(rig.state().word_matrix()->to_text(), cleared);

  // Four steps remain on the history at this point: off, clear, on, clear. Undoing the last two
  // reaches the state between the first clear and switching on, with the flag off and the matrix
  // empty of the family's sums.
  rig.window->undo(); // the clear
  rig.window->undo(); // on
  EXPECT_FALSE(*flag);
  EXPECT_EQ(rig.state().word_matrix()->to_text(), cleared);
  rig.window->undo(); // the first clear
  rig.window->undo(); // off
  EXPECT_TRUE(*flag);
  EXPECT_EQ(rig.state().word_matrix()->to_text(), from_family);
}

TEST(MainWindowHandling, EachSignalRunsOneHandlerWhileTheWindowLives) {
  // A new rig for each raiser keeps the undo check and the refresh count below independent of the
  // other signals.
  for (const auto& [name, raise] : raisers) {
    FamilyRig rig;
    // One slot means that connecting added a single handler; a second one would carry out each
    // request twice.
    EXPECT_EQ(rig.signals.add_family_sum.num_slots(), 1u);
    EXPECT_EQ(rig.signals.set_automatic_matrix.num_slots(), 1u);
    raise(rig.signals, rig.window);
    rig.window->undo();
    EXPECT_EQ(rig.session().next_undo_description(), "automatic word matrix update")
        << name << ": more than one step";

    std::weak_ptr<LVUserLogic::MainWindow> gone;
    {
      MainWindowRig other;
      // The other rig is destroyed at the closing brace, so the pointer then refers to a window
      // that did exist and has gone.
      gone = other.window;
    }
    raise(rig.signals, gone);
    EXPECT_EQ(rig.session().next_undo_description(), "automatic word matrix update") << name;
    // The count is taken after the signal for the dead window, so a handler that still asked for a
    // redraw would push it past three.
    EXPECT_EQ(rig.renderer->refresh_requests, 3) << name;
  }
}

TEST(MainWindowHandling, FailuresReachTheRaiserAndChangeNothing) {
  FamilyRig rig;
  // The family holds two sums, so row 2 is the first one past the end.
  EXPECT_EQ(error_of([&] { rig.signals.remove_family_sum(rig.window, 2); }),
            "src/UserLogic/WordFamilyList: Container index out of range.");
  // The family is emptied without updating the views, so the screen still lists two rows. Row 0
  // then passes the range check but no longer matches a sum in the family, which gives the second
  // message.
  rig.session().execute(rig.window->word_family_list()->make_remove_all_command());
  EXPECT_EQ(error_of([&] { rig.signals.remove_family_sum(rig.window, 0); }),
            "Screen doesn't match current word family.");
  // The newest step is still the direct removal above; neither failed request left anything on the
  // history.
  EXPECT_EQ(rig.session().next_undo_description(), "change to word family");
  EXPECT_EQ(rig.results(), "");
}

TEST(MainWindowHandling, NeedsTheSessionManagerAndTheUserConfiguration) {
  MainWindowSignals signals;
  EXPECT_EQ(error_of([&] {
              LVUserLogic::connect_main_window_handling(
                  signals, nullptr, std::make_shared<LVUserLogic::UserConfiguration>());
            }),
            "src/UserLogic/CommandHandler: session_manager_M is null!");
  // The null session manager stops the call before this signal gets a handler.
  EXPECT_EQ(signals.remove_all_family_sums.num_slots(), 0u);

  const auto session_manager = std::make_shared<LVSession::SessionManager>();
  EXPECT_EQ(error_of([&] {
              LVUserLogic::connect_main_window_handling(signals, session_manager, nullptr);
            }),
            "src/UserLogic/MainWindowHandling: user_configuration_M is null!");
  // The missing configuration is reported only after these signals are connected, so they keep
  // their handlers although the call throws.
  EXPECT_EQ(signals.add_family_sum.num_slots(), 1u);
  EXPECT_EQ(signals.set_automatic_matrix.num_slots(), 1u);
}

} // namespace

} // namespace lvtest_file::main_window_handling_test
