/*
 * Calls the operations of a main window directly and compares the session state, the data file
 * record and what the rig's renderer and layout view recorded. The changes made to words, the user
 * and the word sum are steps in the session history, so many tests undo or redo them and look at
 * the state again. The count of refresh requests shows whether an operation took effect: one that
 * is refused or has nothing to do must leave it alone. Saving clears the modified mark, which lets
 * later checks see who sets it again.
 */
#include "src/UserLogic/MainWindow.h"

#include "src/Core/LexicalPiece.h"
#include "src/Core/WordSum.h"
#include "src/Session/CoreCommands.h"
#include "src/UserLogic/FindingsLog.h"
#include "src/UserLogic/MainLayout.h"
#include "src/UserLogic/UserConfiguration.h"

#include "main_window_support.h"
#include "test_support.h"
#include "tests/support/temporary_folder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace lvtest_file::main_window_operations_test {

namespace {

using LVUserLogic::LVLayout::MainLayoutNumber;
using LVUserLogicTest::error_of;
using LVUserLogicTest::MainWindowRig;

TEST(MainWindowOperations, StartShowsTheInitialLayout) {
  MainWindowRig rig;
  rig.window->start();
  EXPECT_TRUE(rig.window->main_layout()->is_current_layout(LVUserLogic::LVLayout::initial_layout));
  // Only the first call is compared: the default pages have to be shown before the layout view is
  // asked for anything else.
  EXPECT_EQ(rig.layout_view->take_calls().front(), "show_default_pages 1");
  EXPECT_EQ(rig.layout_view->on_screen, "100000000010");
}

TEST(MainWindowOperations, UndoAndRedoOnlyWhatThereIs) {
  MainWindowRig rig;
  auto& window = *rig.window;
  window.undo();
  window.redo();
  // Neither call had a step to take, so no refresh was requested. From here the count goes to 1
  // for the new word, stays there for the empty redo, then to 2 for the undo and 3 for the redo.
  EXPECT_EQ(rig.renderer->refresh_requests, 0);

  window.set_specimen_word("sign");
  window.redo();
  EXPECT_EQ(rig.renderer->refresh_requests, 1);
  window.undo();
  EXPECT_EQ(rig.state().anchor_word()->spelling(), "");
  EXPECT_TRUE(rig.session().can_redo());
  window.redo();
  EXPECT_EQ(rig.state().anchor_word()->spelling(), "sign");
  EXPECT_EQ(rig.renderer->refresh_requests, 3);
}

// The specimen word takes the spelling as typed, always as a base, in the one object that every
// view of it holds.
TEST(MainWindowOperations, SetsTheSpecimenWordAsTyped) {
  MainWindowRig rig;
  // Keeps the pointer itself, so the comparison in the loop is of identity: a word replaced by a
  // new object would leave other holders with the old one.
  const auto specimen = rig.state().anchor_word();
  // Spaces and the hyphen must survive, and "ing" must stay a base although it looks like a
  // suffix. The empty string is accepted as well.
  for (const std::string spelling : {"signature", "", " Sign ", "re-act", "ing"}) {
    rig.window->set_specimen_word(spelling);
    EXPECT_EQ(rig.state().anchor_word(), specimen);
    EXPECT_EQ(specimen->spelling(), spelling);
    EXPECT_EQ(specimen->kind(), LVCore::base_kind) << spelling;
    EXPECT_EQ(rig.session().next_undo_description(), "shared change to element or word");
  }
}

TEST(MainWindowOperations, SigningOnOrOffMarksTheSessionModified) {
  lvtest::TemporaryFolder folder;
  const std::string file = (folder / "mine.xlv").string();
  struct Case {
    std::vector<std::string> names;
    std::string user, pathname;
  };
  // Signing on again under the same name still marks the session and keeps its file. An empty name
  // signs off and drops the path.
  const std::vector<Case> cases = {
      {{"Jo"}, "Jo", file},
      {{"Jo", "Jo"}, "Jo", file},
      {{"Jo", ""}, "", ""},
  };
  for (const Case& c : cases) {
    MainWindowRig rig;
    auto& window = *rig.window;
    // The first refresh is used up before the save, so the one after signing on is an ordinary
    // refresh that has to keep the mark.
    window.update_views();
    window.save_session_as(file, true);
    for (const std::string& name : c.names)
      window.set_user(name);
    EXPECT_EQ(rig.state().user(), c.user);
    EXPECT_EQ(window.data_file().pathname, c.pathname);
    EXPECT_TRUE(window.data_file().modified);
    EXPECT_EQ(rig.session().next_undo_description(), "sign on or sign off");
    // The next refresh keeps the mark rather than counting as the first.
    window.update_views();
    EXPECT_TRUE(rig.renderer->modified);
  }

  // A sign-on that cannot run changes neither the file name nor the mark.
  MainWindowRig rig;
  rig.window->save_session_as(file, true);
  // Without the renderer the session has no observer and refuses to run the command. The file name
  // and the mark may change only once the command has run.
  rig.renderer.reset();
  EXPECT_EQ(error_of([&] { rig.window->set_user(""); }),
            "src/Session/SessionManager: observer_M is null!");
  EXPECT_EQ(rig.window->data_file().pathname, file);
  EXPECT_FALSE(rig.window->data_file().modified);
}

// Signing off leaves the session without a file, also when done again after a file was named
// while it was undone: Save must not write the new investigation over that file.
TEST(MainWindowOperations, SigningOffForgetsTheFileAlsoWhenDoneAgain) {
  // The file is named a second time between undo and redo. The path must be empty again after the
  // redo, so forgetting it has to happen whenever the step is done, not just in the call to
  // set_user.
  lvtest::TemporaryFolder folder;
  MainWindowRig rig;
  auto& window = *rig.window;
  window.set_user("Jo");
  window.save_session_as((folder / "mine.xlv").string(), true);
  window.set_user("");
  EXPECT_EQ(window.data_file().pathname, "");
  window.undo();
  EXPECT_EQ(rig.state().user(), "Jo");
  // Saving is not a step in the history, so the undone sign-off can still be redone.
  window.save_session_as((folder / "later.xlv").string(), true);
  window.redo();
  EXPECT_EQ(rig.state().user(), "");
  EXPECT_EQ(window.data_file().pathname, "");
  EXPECT_TRUE(window.data_file().modified);
}

// A specimen word or a name longer than a spelling may be is refused before anything changes:
// one of megabytes would take minutes to show. So is one with a control character, which shows
// as a box or not at all, or with a direction control.
TEST(MainWindowOperations, RefusesASpecimenWordOrNameTooLongOrWithAControlCharacter) {
  lvtest::TemporaryFolder folder;
  struct Case {
    std::string what;
    std::function<void(LVUserLogic::MainWindow&, const std::string&)> set;
  };
  // The two setters share one signature and the same rules. The text in what also goes into the
  // expected messages, so "name" gives "A name can't be longer than 256 characters."
  const std::vector<Case> cases = {
      {"specimen word", &LVUserLogic::MainWindow::set_specimen_word},
      {"name", &LVUserLogic::MainWindow::set_user},
  };
  for (const Case& c : cases) {
    MainWindowRig rig;
    auto& window = *rig.window;
    window.set_specimen_word("sign");
    window.set_user("Jo");
    window.update_views();
    // The save comes after both values are set, so the modified mark is clear and a refused text
    // that touched it would show.
    window.save_session_as((folder / "mine.xlv").string(), true);
    const int refreshes = rig.renderer->refresh_requests;

    // The first text is one character over the limit of 256; the accepted one at the end of the
    // loop is exactly at it.
    const struct {
      std::string text, message;
    } refused[] = {
        {std::string(257, 'a'), "A " + c.what +
                                    " can't be longer than 256 characters.\n\nPlease use a "
                                    "shorter " +
                                    c.what + "."},
        {"si\tgn", "A " + c.what +
                       " can't contain a control character, such as a tab or a line "
                       "break.\n\nPlease use a " +
                       c.what + " without one."},
        // One would turn the window title around.
        {"\xE2\x81\xA7ngis", "A " + c.what +
                                 " can't contain U+2067, a character that changes the "
                                 "direction of text.\n\nPlease use a " +
                                 c.what + " without it."},
    };
    for (const auto& r : refused) {
      try {
        c.set(window, r.text);
        // Reached only when the setter returns without throwing, which is a failure for these
        // texts.
        ADD_FAILURE() << c.what;
      } catch (const LVException::RuntimeError& error) {
        EXPECT_EQ(error.message(), r.message);
      }
      // Both values are checked whichever setter was called, along with the mark and the refresh
      // count, so a refusal that comes halfway through a change is noticed.
      EXPECT_EQ(rig.state().anchor_word()->spelling(), "sign") << c.what;
      EXPECT_EQ(rig.state().user(), "Jo") << c.what;
      EXPECT_FALSE(window.data_file().modified) << c.what;
      EXPECT_EQ(rig.renderer->refresh_requests, refreshes) << c.what;
    }

    c.set(window, std::string(256, 'a'));
    // The longest text allowed goes through and costs exactly one refresh.
    EXPECT_EQ(rig.renderer->refresh_requests, refreshes + 1) << c.what;
  }
}

TEST(MainWindowOperations, ClearingTheActiveWordSumGoesBackToTheWorkingElement) {
  MainWindowRig rig;
  auto& window = *rig.window;
  window.clear_active_word_sum();
  // The specimen is still empty, so the working element shows as a bare :B between two empty
  // cells.
  EXPECT_EQ(rig.state().current_word_sum()->text(), ":U + :B + :U -> :B");
  EXPECT_EQ(rig.session().next_undo_description(), "change to word sum");

  const auto& word_sum = rig.state().current_word_sum();
  const LVCore::WordSum react = LVCore::quick_word_sum("re:P + act:B -> react:B");
  // The edit runs through the session, so it is a step of its own and the undo below takes back
  // only the clearing.
  rig.session().execute(LVSession::make_word_sum_edit(word_sum, *word_sum, react));
  window.clear_active_word_sum();
  EXPECT_TRUE(LVSession::is_default_word_sum(rig.state()));
  // The cleared sum has three terms again, with an empty cell in front where re stood.
  EXPECT_EQ(rig.state().current_word_sum()->expression().size(), 3u);
  EXPECT_EQ(rig.state().current_word_sum()->expression().front().element()->spelling(), "");
  window.undo();
  EXPECT_EQ(rig.state().current_word_sum()->text(), react.text());
}

// What the user saved in an earlier run: a layout's arrangement and the Findings sections hidden.
TEST(MainWindowOperations, TakesOverTheSavedLayoutsAndFindingsSections) {
  lvtest::TemporaryFolder folder;
  const std::string path = (folder / "lv_user_configuration.xml").string();
  // The temporary stream is closed at the end of this statement, so the whole file is on disk
  // before read_file opens it.
  std::ofstream(path) << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<configuration>"
                         "<layout><word_matrix><saved>100000010010</saved></word_matrix></layout>"
                         "<findings_log><show><title>false</title><elements>false</elements>"
                         "</show></findings_log></configuration>\n";
  // Without reading the file the configuration holds just the declared options, which stands for a
  // user who has saved nothing.
  const auto configured = [&](bool with_file_A) {
    auto configuration = std::make_shared<LVUserLogic::UserConfiguration>(
        path, "Lorvane User Configuration", LVUserLogic::make_user_option_declarations(), nullptr);
    if (with_file_A)
      configuration->read_file();
    return configuration;
  };

  MainWindowRig rig;
  rig.window->apply_saved_layouts(configured(true));
  const auto& flags = rig.window->findings_log()->show_flags();
  // The file hides two sections, which clears flags 0 and 6. Flag 1 belongs to a section the file
  // does not mention and stays set.
  EXPECT_FALSE(flags.test(0));
  EXPECT_TRUE(flags.test(1));
  EXPECT_FALSE(flags.test(6));
  rig.window->main_layout()->view_layout(LVUserLogic::LVLayout::word_matrix);
  // The word matrix layout now comes up in the arrangement from the file; the untouched window
  // below shows the built-in one for the same layout.
  EXPECT_EQ(rig.layout_view->on_screen, "100000010010");

  MainWindowRig untouched;
  untouched.window->apply_saved_layouts(configured(false));
  EXPECT_EQ(untouched.window->findings_log()->show_flags(), LVUserLogic::FindingsLogShowFlags());
  untouched.window->main_layout()->view_layout(LVUserLogic::LVLayout::word_matrix);
  EXPECT_EQ(untouched.layout_view->on_screen, "001100110000");

  // A null configuration is refused with an error that names the argument.
  EXPECT_EQ(error_of([&] { untouched.window->apply_saved_layouts(nullptr); }),
            "src/UserLogic/MainWindow: user_configuration_A is null!");
}

} // namespace

} // namespace lvtest_file::main_window_operations_test
