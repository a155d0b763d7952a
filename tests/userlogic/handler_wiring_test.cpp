#include "src/UserLogic/CommandHandler.h"

#include "src/Core/LexicalPiece.h"
#include "src/Core/WordFamily.h"
#include "src/Core/WordSum.h"
#include "src/UserLogic/BlockSignals.h"
#include "src/UserLogic/FindingsLogSignals.h"
#include "src/UserLogic/MainLayout.h"
#include "src/UserLogic/MainWindowSignals.h"
#include "src/UserLogic/UserLogicContext.h"

#include "main_window_support.h"
#include "test_support.h"
#include "tests/support/shipped_data.h"
#include "tests/support/temporary_folder.h"

#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace lvtest_file::handler_wiring_test {

namespace {

using LVUserLogicTest::error_of;
using LVUserLogicTest::HeadlessToolkit;

// The user logic started on the small data of a fixture, its user configuration in a temporary
// folder, the toolkit's side built without a toolkit, and every handler wired.
struct WiredRig {
  WiredRig() {
    context->initialise({"--config", (folder / "user.xml").string()}, folder.path().string());
    LVUserLogic::wire_user_logic(*context, toolkit);
    toolkit.window->start();
    toolkit.window->update_views();
  }

  std::string investigation() const {
    const auto& state = *toolkit.window->session_state();
    return state.anchor_word()->spelling() + " | " + state.current_word_sum()->text() + " | " +
           std::to_string(state.word_family()->size()) + " | " + state.word_matrix()->to_text();
  }

  lvtest::TemporaryFolder folder;
  std::shared_ptr<LVUserLogic::UserLogicContext> context =
      LVUserLogic::create_user_logic_context(lvtest::fixture_folders("lexical", "complete"));
  HeadlessToolkit toolkit{*context};
};

// Requests raised from a cell, the word matrix, the word family list and the main window each
// reach their handler, and their commands land on the one done stack in order; undoing them all
// gives back the investigation as it started.
TEST(HandlerWiring, EveryViewsRequestsLandOnOneHistory) {
  WiredRig rig;
  auto& toolkit = rig.toolkit;
  auto& window = *toolkit.window;
  const std::string start = rig.investigation();

  const auto& cells = window.block_sum()->blocks();
  window.block_signals()->drop_term(cells.front(),
                                    LVCore::WordSumTerm(LVCore::quick_piece("re:P")));
  toolkit.handle_refresh_requests();
  window.block_signals()->drop_term(*std::next(cells.begin()),
                                    LVCore::WordSumTerm(LVCore::quick_piece("act:B")));
  toolkit.handle_refresh_requests();
  window.block_signals()->drop_term(window.block_sum()->target_block(),
                                    LVCore::WordSumTerm(LVCore::quick_piece("react:B")));
  toolkit.handle_refresh_requests();
  toolkit.window_control->post_active_word_sum();
  toolkit.handle_refresh_requests();
  toolkit.window_control->toggle_automatic_matrix(false);
  toolkit.handle_refresh_requests();
  toolkit.matrix_view->clear_matrix();
  toolkit.handle_refresh_requests();
  toolkit.family_view->copy_sum(0, true);
  toolkit.handle_refresh_requests();
  EXPECT_EQ(toolkit.word_sum_view->shown, "re + act -> react");
  EXPECT_EQ(toolkit.family_view->lines.size(), 1u);

  const std::vector<std::string> expected = {
      "change to word family sum", "change to word matrix", "automatic word matrix off",
      "adding word family sum",    "change to word sum",    "shared change to element or word",
      "change to word sum"};
  std::vector<std::string> undone;
  while (window.session_manager()->can_undo()) {
    undone.push_back(window.session_manager()->next_undo_description());
    toolkit.window_control->request_undo();
  }
  EXPECT_EQ(undone, expected);
  EXPECT_EQ(rig.investigation(), start);
}

TEST(HandlerWiring, RememberingTheFindingsSectionsWritesTheUserConfigurationOnce) {
  WiredRig rig;
  const auto path = rig.folder / "user.xml";
  ASSERT_FALSE(std::filesystem::exists(path));
  rig.toolkit.findings_view->set_show_flag(2, false);
  EXPECT_FALSE(std::filesystem::exists(path));
  rig.toolkit.findings_view->commit_show_flags();
  const std::string written = lvtest::file_text(path);
  EXPECT_NE(written.find("<findings_log>"), std::string::npos) << written;
  EXPECT_NE(written.find("<specimen>false</specimen>"), std::string::npos) << written;
}

// The wiring runs in a fixed order and stops at the first part that is missing: what came before
// stays connected, nothing after it is.
TEST(HandlerWiring, StopsAtAMissingViewWithTheEarlierStepsConnected) {
  const auto context =
      LVUserLogic::create_user_logic_context(lvtest::fixture_folders("lexical", "complete"));
  HeadlessToolkit toolkit(*context);
  toolkit.window_control->set_layout_control(nullptr);
  EXPECT_EQ(error_of([&] { LVUserLogic::wire_user_logic(*context, toolkit); }),
            "src/UserLogic/CommandHandler: layout_control is null!");
  EXPECT_EQ(toolkit.window_control->signals()->remove_all_family_sums.num_slots(), 1u);
  EXPECT_EQ(toolkit.window->block_signals()->drop_term.num_slots(), 0u);
}

} // namespace

} // namespace lvtest_file::handler_wiring_test
