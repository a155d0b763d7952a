/*
 * Drives a layout through the signals of a recording view and checks what reaches the layout, the
 * session history and the configuration file. The fixture attaches a view to a layout, connects
 * the view's signals to the handlers and shows the initial layout; a test then calls the view as a
 * user would. Layout requests take effect at once and add nothing to the history, while the
 * view-layout command runs through the session manager and can be undone. Saving writes the
 * arrangement to an XML file in a temporary folder.
 */
#include "src/UserLogic/MainLayoutHandling.h"

#include "src/Exception/BaseException.h"
#include "src/Session/Command.h"
#include "src/Session/SessionManager.h"
#include "src/UserLogic/MainLayout.h"
#include "src/UserLogic/MainLayoutSignals.h"
#include "src/UserLogic/UserConfiguration.h"

#include "recording_layout_control.h"
#include "test_support.h"
#include "tests/support/temporary_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace lvtest_file::main_layout_handling_test {

namespace {

namespace fs = std::filesystem;
using namespace LVUserLogic::LVLayout;
using lvtest::file_text;
using LVUserLogic::MainLayout;
using LVUserLogic::UserConfiguration;
using LVUserLogicTest::error_of;
using LVUserLogicTest::RecordingLayoutControl;

// A count that stays at zero shows that a request did not go through the session manager.
class LayoutCountingObserver : public LVSession::SessionObserver {
public:
  void notify() override { ++notified; }
  int notified = 0;
};

// The wiring of start-up: a shown layout with its view, a session with one change done, and the
// user configuration in a folder of the test's own.
class LayoutHandling : public ::testing::Test {
protected:
  void SetUp() override {
    // This gives the history one known step. The count is cleared after it, so that tests see just
    // the notifications they cause themselves.
    manager->execute(LVSession::make_edit_command("change the flag", flag, false, true));
    observer->notified = 0;
    connect(configuration_at(folder / "lv_user_configuration.xml"));
    layout->view_initial_layout();
  }

  std::shared_ptr<UserConfiguration> configuration_at(const fs::path& path_A) {
    return std::make_shared<UserConfiguration>(path_A.string(), "Lorvane User Configuration",
                                               LVUserLogic::make_user_option_declarations(),
                                               nullptr);
  }
  // The signal set is kept in a shared pointer of the fixture, so a test can still raise signals
  // after it has dropped the view.
  void connect(const std::shared_ptr<UserConfiguration>& configuration_A) {
    user_configuration = configuration_A;
    signals = view->signals();
    LVUserLogic::connect_layout_handling(*signals, layout, manager, user_configuration);
  }

  lvtest::TemporaryFolder folder;
  // Members are initialised in the order they are declared: the layout must come before the view
  // that attaches to it, and the observer before the manager that receives it.
  std::shared_ptr<MainLayout> layout =
      std::make_shared<MainLayout>(LVUserLogic::make_main_layout_context());
  std::shared_ptr<RecordingLayoutControl> view = RecordingLayoutControl::attach(layout);
  std::shared_ptr<LVUserLogic::MainLayoutSignals> signals;
  std::shared_ptr<LayoutCountingObserver> observer = std::make_shared<LayoutCountingObserver>();
  std::shared_ptr<LVSession::SessionManager> manager =
      std::make_shared<LVSession::SessionManager>(observer);
  std::shared_ptr<bool> flag = std::make_shared<bool>(false);
  std::shared_ptr<UserConfiguration> user_configuration;
};

TEST_F(LayoutHandling, RequestsChangeTheLayoutAtOnceOutsideTheHistory) {
  view->view_layout(word_matrix);
  EXPECT_EQ(layout->current_layout(), word_matrix);
  view->view_or_hide_page(word_matrix_page, false);
  EXPECT_FALSE(layout->page_shown(word_matrix_page));
  view->view_guide_bar(true);
  EXPECT_TRUE(layout->guide_bar_shown());
  view->adopt_layout();
  EXPECT_EQ(layout->current_layout(), own_layout);
  view->restore_layout_defaults();
  EXPECT_EQ(layout->current_layout(), initial_layout);
  // Nothing has been saved, so restoring falls back to the default arrangement, in which the notes
  // page is hidden.
  view->show_page(notes_page, true);
  view->restore_saved_layout();
  EXPECT_FALSE(layout->page_shown(notes_page));

  // No notification and an unchanged undo description show that none of the requests above became
  // a command. The undo that follows therefore reverts the flag and leaves the layout alone.
  EXPECT_EQ(observer->notified, 0);
  EXPECT_EQ(manager->next_undo_description(), "change the flag");
  manager->undo();
  EXPECT_FALSE(*flag);
  EXPECT_EQ(layout->current_layout(), initial_layout);
}

TEST_F(LayoutHandling, TheViewLayoutCommandIsUndoneWithItsInvestigationChange) {
  // The notes page makes the arrangement differ from the default, 100000001010 against
  // 100000000010. Undo must bring back the arrangement that was on screen, not just the layout's
  // default pages.
  view->view_or_hide_page(notes_page, true);
  auto composite = LVSession::CompositeCommand::make("new session");
  composite->add(LVSession::make_edit_command("flag", flag, true, false));
  // Both changes sit in one composite, so a single undo takes back the flag and the layout
  // together.
  composite->add(LVUserLogic::make_view_layout_command(layout, building_word_sum));
  manager->execute(std::move(composite));
  EXPECT_EQ(layout->current_layout(), building_word_sum);
  EXPECT_EQ(view->on_screen, "001110000010");

  manager->undo();
  EXPECT_EQ(layout->current_layout(), initial_layout);
  EXPECT_EQ(view->on_screen, "100000001010");
  manager->redo();
  EXPECT_EQ(layout->current_layout(), building_word_sum);

  EXPECT_EQ(error_of([] { LVUserLogic::make_view_layout_command(nullptr, word_matrix); }),
            "src/UserLogic/MainLayoutHandling: layout_A is null!");
}

TEST_F(LayoutHandling, SavingWritesTheLayoutsOptionOrDropsItForTheDefaultArrangement) {
  const fs::path path = user_configuration->pathname();
  view->view_layout(findings_log);
  view->show_page(notes_page, true);
  // With notes added, 000000000100 becomes 000000001100, which differs from what counts as saved
  // and so enables saving.
  ASSERT_TRUE(view->can_save_layout());
  view->save_layout();
  EXPECT_FALSE(view->can_save_layout());
  EXPECT_FALSE(view->can_restore_saved_layout());
  // The searched text includes the line break and the twelve blanks, so the indentation of the
  // written file is checked as well.
  EXPECT_NE(file_text(path).find("<findings_log>\n            <saved>000000001100</saved>"),
            std::string::npos)
      << file_text(path);

  // Hiding notes returns to the default 000000000100. That still differs from the saved
  // 000000001100, so there is something to save, and saving it removes the entry instead of
  // writing the default out.
  view->show_page(notes_page, false);
  EXPECT_TRUE(view->can_save_layout());
  view->save_layout();
  EXPECT_EQ(file_text(path).find("<saved>"), std::string::npos) << file_text(path);
  EXPECT_FALSE(view->can_save_layout());
  EXPECT_EQ(observer->notified, 0);
}

TEST_F(LayoutHandling, AFailedWriteLeavesSaveEnabled) {
  // A second set on a layout of its own, whose configuration cannot be written.
  auto other_layout = std::make_shared<MainLayout>(LVUserLogic::make_main_layout_context());
  auto other_view = RecordingLayoutControl::attach(other_layout);
  // The folder "missing" is never created, so the file cannot be opened for writing.
  const fs::path unwritable = folder / "missing" / "user.xml";
  LVUserLogic::connect_layout_handling(*other_view->signals(), other_layout, manager,
                                       configuration_at(unwritable));
  other_layout->view_layout(word_matrix);
  other_view->show_page(word_list_page, true);

  try {
    other_view->save_layout();
    ADD_FAILURE() << "saving reported success";
  } catch (const LVException::RuntimeError& error) {
    // Just the start is compared, because the file name after the quote depends on the temporary
    // folder.
    EXPECT_TRUE(
        error.message().starts_with("Error writing configuration file: couldn't write file \""))
        << error.message();
  }
  // The arrangement may count as saved only once the write has succeeded; otherwise the user could
  // not try again.
  EXPECT_TRUE(other_view->can_save_layout());
  EXPECT_FALSE(fs::exists(unwritable));
}

TEST_F(LayoutHandling, RequestsAfterTheLayoutHasGoneChangeNothing) {
  // The view owns its layout; the signal set outlives both here.
  const auto keep_view_signals = signals;
  // Both references have to go before the layout is destroyed.
  view.reset();
  layout.reset();
  // This exception arises when a shared pointer is made from an expired weak one: the handlers do
  // not keep the layout alive, and a late request fails instead of acting.
  EXPECT_THROW(keep_view_signals->view_layout(word_matrix), std::bad_weak_ptr);
  EXPECT_THROW(keep_view_signals->write_user_option("layout.word_matrix.saved", "p"),
               std::bad_weak_ptr);
  EXPECT_FALSE(fs::exists(user_configuration->pathname()));

  // A null configuration is reported while connecting, before any request is raised.
  EXPECT_EQ(
      error_of([&] { LVUserLogic::connect_layout_configuration(*keep_view_signals, {}, nullptr); }),
      "src/UserLogic/MainLayoutHandling: user_configuration_M is null!");
}

} // namespace

} // namespace lvtest_file::main_layout_handling_test
