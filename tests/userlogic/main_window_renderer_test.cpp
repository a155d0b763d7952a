#include "src/UserLogic/MainWindowRenderer.h"

#include "src/Core/LexicalPiece.h"
#include "src/Core/WordSum.h"
#include "src/Session/CoreCommands.h"
#include "src/UserLogic/MainWindow.h"
#include "src/UserLogic/WordFamilyList.h"

#include "main_window_support.h"
#include "test_support.h"
#include "tests/support/temporary_folder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace lvtest_file::main_window_renderer_test {

namespace {

using LVUserLogicTest::error_of;
using LVUserLogicTest::MainWindowRig;
using LVUserLogicTest::RecordingRenderer;

TEST(MainWindowRenderer, WritesTheTitleAndTheFileNames) {
  struct Case {
    std::string pivot, specimen, user, file;
    std::string title, file_name;
  };
  const std::vector<Case> cases = {
      {"", "", "", "", "Lorvane", "investigation.xlv"},
      {"", "signature", "", "", "signature : Lorvane", "signature.xlv"},
      {"sign", "", "", "", "sign : Lorvane", "sign.xlv"},
      {"sign", "signature", "Jo", "sign--signature.xlv",
       "sign : signature : Lorvane [Jo: sign--signature.xlv]", "sign--signature.xlv"},
      {"", "", "Jo", "", "Lorvane [Jo]", "investigation.xlv"},
      {"", "", "", "x.xlv", "Lorvane [x.xlv]", "x.xlv"},
      {"sign", "signature", "", "x.xlv", "sign : signature : Lorvane [x.xlv]", "x.xlv"},
  };
  lvtest::TemporaryFolder folder;
  for (const Case& c : cases) {
    MainWindowRig rig;
    if (!c.pivot.empty())
      rig.set_pivot(c.pivot + ":B");
    if (!c.specimen.empty())
      rig.window->set_specimen_word(c.specimen);
    if (!c.user.empty())
      rig.window->set_user(c.user);
    if (!c.file.empty())
      rig.window->save_session_as((folder / c.file).string(), true);
    rig.window->update_views();
    EXPECT_EQ(rig.renderer->title, c.title);
    EXPECT_EQ(rig.renderer->file_name, c.file_name) << c.title;
  }
}

// Spellings and names as older session files may hold them, and file names as the user gives
// them: none turns the title around or breaks it.
TEST(MainWindowRenderer, ShowsSpellingsAndNamesInTheTitleInTheShownForm) {
  lvtest::TemporaryFolder folder;
  MainWindowRig rig;
  rig.window->save_session_as((folder / "ab\xE2\x80\xAE"
                                        "cd.xlv")
                                  .string(),
                              true);
  rig.set_pivot("si\tgn:B");
  const auto& specimen = rig.state().anchor_word();
  rig.session().execute(LVSession::make_element_edit(
      specimen, *specimen, LVCore::LexicalPiece(LVCore::quick_piece("sig\nnature:B"))));
  rig.session().execute(LVSession::make_set_user_command(rig.window->session_state(), "Jo\r"));
  rig.window->update_views();
  EXPECT_EQ(rig.renderer->title, "si\\x09gn : sig\\x0Anature : Lorvane [Jo\\x0D: "
                                 "ab\\xE2\\x80\\xAEcd.xlv]");
}

TEST(MainWindowRenderer, UpdatesTheViewInItsOrder) {
  MainWindowRig rig;
  rig.window->update_views();
  EXPECT_EQ(
      rig.renderer->take_calls(),
      (std::vector<std::string>{"title Lorvane", "file name investigation.xlv", "not modified",
                                "redo Re-do next recorded action", "undo Undo previous action",
                                "word sum buttons", "word table", "complete"}));
  EXPECT_NE(rig.renderer->word_table.find("No words added to word family."), std::string::npos);

  rig.session().execute(rig.window->word_family_list()->make_add_sum_command(
      LVCore::quick_word_sum("re:P + act:B -> react:B")));
  rig.window->update_views();
  EXPECT_NE(rig.renderer->word_table.find("react"), std::string::npos);
  EXPECT_TRUE(rig.renderer->modified);
}

TEST(MainWindowRenderer, NamesTheNextUndoAndRedo) {
  MainWindowRig rig;
  auto& window = *rig.window;
  window.clear_active_word_sum();
  window.update_views();
  EXPECT_EQ(rig.renderer->undo_text, "Undo change to word sum");
  EXPECT_EQ(rig.renderer->redo_text, "Re-do next recorded action");

  window.undo();
  window.update_views();
  EXPECT_EQ(rig.renderer->undo_text, "Undo previous action");
  EXPECT_EQ(rig.renderer->redo_text, "Re-do change to word sum");

  window.set_specimen_word("sign");
  window.update_views();
  EXPECT_EQ(rig.renderer->undo_text, "Undo shared change to element or word");
  EXPECT_EQ(rig.renderer->redo_text, "Re-do next recorded action");
}

// Each change of the session asks for its own refresh, later: nothing is drawn from inside the
// session manager.
TEST(MainWindowRenderer, AsksForOneRefreshPerChange) {
  MainWindowRig rig;
  auto& window = *rig.window;
  window.set_specimen_word("sign");
  window.clear_active_word_sum();
  window.undo();
  EXPECT_EQ(rig.renderer->refresh_requests, 3);
  EXPECT_TRUE(rig.renderer->calls.empty());

  window.undo();
  window.undo(); // nothing left to undo
  EXPECT_EQ(rig.renderer->refresh_requests, 4);
}

// The session manager tells one observer: the last renderer made. A renderer that goes leaves
// the observer of a later one in place, and one that goes while it is told leaves none, so that a
// change is never reported to a renderer that has gone.
TEST(MainWindowRenderer, TheLastRendererMadeIsTold) {
  MainWindowRig rig;
  auto& window = *rig.window;
  auto second = std::make_shared<RecordingRenderer>(rig.window);
  window.set_specimen_word("sign");
  EXPECT_EQ(rig.renderer->refresh_requests, 0);
  EXPECT_EQ(second->refresh_requests, 1);

  rig.renderer.reset();
  window.set_specimen_word("signal");
  EXPECT_EQ(second->refresh_requests, 2);

  second.reset();
  EXPECT_EQ(window.session_manager()->observer(), nullptr);
  EXPECT_EQ(error_of([&] { window.set_specimen_word("signet"); }),
            "src/Session/SessionManager: observer_M is null!");
  EXPECT_EQ(rig.state().anchor_word()->spelling(), "signal");
}

// The renderer holds the window, the window its session manager and the manager the renderer's
// observer, which does not hold the renderer: once the toolkit lets go of both, both go.
TEST(MainWindowRenderer, KeepsNothingAliveInACycle) {
  std::weak_ptr<LVUserLogic::MainWindow> window;
  std::weak_ptr<RecordingRenderer> renderer;
  {
    MainWindowRig rig;
    rig.window->set_specimen_word("sign");
    window = rig.window;
    renderer = rig.renderer;
  }
  EXPECT_TRUE(window.expired());
  EXPECT_TRUE(renderer.expired());
}

TEST(MainWindowRenderer, NeedsAMainWindow) {
  EXPECT_EQ(error_of([] { RecordingRenderer renderer(nullptr); }),
            "src/UserLogic/MainWindowRenderer: main_window_A is null!");
}

} // namespace

} // namespace lvtest_file::main_window_renderer_test
