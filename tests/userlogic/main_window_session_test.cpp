#include "src/UserLogic/MainWindow.h"

#include "src/Core/LexicalPiece.h"
#include "src/Core/WordFamily.h"
#include "src/Core/WordSum.h"
#include "src/Session/CoreCommands.h"
#include "src/UserLogic/MainLayout.h"
#include "src/UserLogic/WordFamilyList.h"

#include "main_window_support.h"
#include "test_support.h"
#include "tests/support/temporary_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;
using LVUserLogic::LVLayout::MainLayoutNumber;
using LVUserLogicTest::MainWindowRig;

// An investigation with something in every part that the session file keeps.
void fill(MainWindowRig& rig_A) {
  auto& window = *rig_A.window;
  window.set_user("Jo");
  window.set_specimen_word("signature");
  rig_A.set_pivot("sign:B");
  window.update_views();
  rig_A.session().execute(window.word_family_list()->make_add_sum_command(
      LVCore::quick_word_sum("sign:B + ure:S -> signature:B")));
  window.update_views();
}

// What the screen would show of the investigation, as one text.
std::string investigation(const MainWindowRig& rig_A) {
  const auto& state = rig_A.state();
  return state.user() + " | " + state.anchor_word()->spelling() + " | " +
         state.pivot_element()->spelling() + " | " + state.current_word_sum()->text() + " | " +
         std::to_string(state.word_family()->size());
}

class MainWindowSession : public ::testing::Test {
protected:
  lvtest::TemporaryFolder folder;
  std::string path(const std::string& name_A) const { return (folder / name_A).string(); }
};

TEST_F(MainWindowSession, LoadsWhatWasSavedAsOneUndoableStepWithTheMatrixLayout) {
  std::string saved;
  {
    MainWindowRig rig;
    fill(rig);
    rig.window->save_session_as(path("sign--signature.xlv"), true);
    EXPECT_EQ(rig.window->data_file().pathname, path("sign--signature.xlv"));
    EXPECT_FALSE(rig.window->data_file().modified);
    EXPECT_EQ(rig.renderer->title, "sign : signature : Lorvane [Jo: sign--signature.xlv]");
    saved = investigation(rig);
  }
  MainWindowRig rig;
  rig.window->start();
  rig.window->update_views();
  const std::string before = investigation(rig);

  rig.window->load_session(path("sign--signature.xlv"));
  EXPECT_EQ(investigation(rig), saved);
  EXPECT_EQ(rig.window->data_file().pathname, path("sign--signature.xlv"));
  EXPECT_TRUE(rig.window->main_layout()->is_current_layout(LVUserLogic::LVLayout::word_matrix));
  EXPECT_EQ(rig.session().next_undo_description(), "load session");
  rig.window->update_views();
  EXPECT_EQ(rig.renderer->undo_text, "Undo load session");
  EXPECT_FALSE(rig.renderer->modified);

  rig.window->undo();
  EXPECT_EQ(investigation(rig), before);
  EXPECT_TRUE(rig.window->main_layout()->is_current_layout(LVUserLogic::LVLayout::initial_layout));
  rig.window->update_views();
  EXPECT_TRUE(rig.renderer->modified);
  // The file name is not part of the step.
  EXPECT_EQ(rig.window->data_file().pathname, path("sign--signature.xlv"));
}

// A load that fails anywhere, in opening, reading or running its step, leaves everything as it
// was: above all the session's file, so that a later Save cannot write this investigation over
// the file that could not be loaded.
TEST_F(MainWindowSession, AFailedLoadChangesNothing) {
  {
    MainWindowRig rig;
    rig.window->save_session_as(path("good.xlv"), false);
  }
  std::ofstream(path("garbage.xlv")) << "<session>not an archive";
  fs::create_directory(path("folder.xlv"));
  // Opening a named pipe for reading would wait for a writer for good.
  ASSERT_EQ(::mkfifo(path("pipe.xlv").c_str(), 0600), 0);
  struct Case {
    std::string name;
    std::function<void(MainWindowRig&)> prepare;
    std::string file;
    std::string message_start;
  };
  const std::vector<Case> cases = {
      {"missing file", [](MainWindowRig&) {}, "missing.xlv",
       "Can't access data file.\n\nCheck you are allowed to read from this file name; or try a "
       "different location."},
      {"no session", [](MainWindowRig&) {}, "garbage.xlv", "Error reading session file due to "},
      {"folder", [](MainWindowRig&) {}, "folder.xlv",
       "\"" + path("folder.xlv") + "\" is a folder.\n\nPlease choose a session file."},
      {"named pipe", [](MainWindowRig&) {}, "pipe.xlv",
       "\"" + path("pipe.xlv") + "\" is not a file.\n\nPlease choose a session file."},
      {"step fails", [](MainWindowRig& rig_A) { rig_A.renderer.reset(); }, "good.xlv",
       "src/Session/SessionManager ["},
  };
  for (const Case& c : cases) {
    MainWindowRig rig;
    fill(rig);
    rig.window->save_session_as(path("mine.xlv"), true);
    rig.window->set_specimen_word("signal");
    rig.window->update_views();
    rig.window->main_layout()->view_layout(LVUserLogic::LVLayout::findings_log);
    c.prepare(rig);
    const std::string before = investigation(rig);

    try {
      rig.window->load_session(path(c.file));
      ADD_FAILURE() << c.name << ": loaded";
    } catch (const std::exception& error) {
      EXPECT_TRUE(std::string(error.what()).starts_with(c.message_start))
          << c.name << ": " << error.what();
    }
    EXPECT_EQ(investigation(rig), before) << c.name;
    EXPECT_EQ(rig.window->data_file().pathname, path("mine.xlv")) << c.name;
    EXPECT_TRUE(rig.window->data_file().modified) << c.name;
    EXPECT_EQ(rig.session().next_undo_description(), "shared change to element or word") << c.name;
    EXPECT_TRUE(rig.window->main_layout()->is_current_layout(LVUserLogic::LVLayout::findings_log))
        << c.name;
  }
}

TEST_F(MainWindowSession, SavesToItsOwnFileAndSavesCopiesAside) {
  MainWindowRig rig;
  auto& window = *rig.window;
  fill(rig);
  window.save_session_as(path("mine.xlv"), true);
  window.set_specimen_word("signal");
  window.update_views();
  rig.renderer->take_calls();

  window.save_session_as(path("copy.xlv"), false);
  EXPECT_EQ(window.data_file().pathname, path("mine.xlv"));
  EXPECT_TRUE(window.data_file().modified);
  EXPECT_EQ(rig.renderer->title, "sign : signal : Lorvane [Jo: mine.xlv]");
  EXPECT_FALSE(rig.renderer->take_calls().empty());

  window.save_session();
  EXPECT_FALSE(window.data_file().modified);
  EXPECT_FALSE(rig.renderer->modified);

  for (const std::string name : {"mine.xlv", "copy.xlv"}) {
    MainWindowRig reader;
    reader.window->load_session(path(name));
    EXPECT_EQ(reader.state().anchor_word()->spelling(), "signal") << name;
  }
}

// The session is written whole through a temporary file: a file that cannot be made or named
// where the user asked, or that the user may not write, says to check the name or the location; a
// name too long for the system says so. Either way the mark and the file name stay, and the view
// shows no change.
TEST_F(MainWindowSession, AFailedSaveKeepsTheMarkAndSaysWhy) {
  MainWindowRig rig;
  auto& window = *rig.window;
  window.save_session_as(path("mine.xlv"), true);
  window.update_views();
  window.set_specimen_word("sign");
  window.update_views();
  rig.renderer->take_calls();
  const std::string missing_folder = path("gone/x.xlv");
  const std::string access =
      "Can't access data file.\n\nCheck you are allowed to write to this file name; or try a "
      "different location.";
  const std::string too_long = "Can't save: the file name is too long.\n\nPlease choose a shorter "
                               "file name; or try a different location.";
  std::ofstream(path("read_only.xlv")) << "kept";
  fs::permissions(path("read_only.xlv"), fs::perms::owner_read);

  struct Case {
    std::function<void()> save;
    std::string message;
  };
  const std::vector<Case> cases = {
      {[&] { window.save_session_as(missing_folder, true); }, access},
      {[&] { window.save_session_as(missing_folder, false); }, access},
      {[&] { window.save_session_as(path("read_only.xlv"), true); }, access},
      {[&] { window.save_session_as(path(std::string(252, 'a') + ".xlv"), true); }, too_long},
      {[&] {
         fs::remove(path("mine.xlv"));
         fs::create_directory(path("mine.xlv"));
         window.save_session();
       },
       access},
  };
  for (const Case& c : cases) {
    try {
      c.save();
      ADD_FAILURE() << "saved";
    } catch (const std::runtime_error& error) {
      EXPECT_EQ(error.what(), c.message);
    }
    EXPECT_TRUE(window.data_file().modified);
    EXPECT_EQ(window.data_file().pathname, path("mine.xlv"));
    EXPECT_TRUE(rig.renderer->take_calls().empty());
  }
  EXPECT_EQ(lvtest::file_text(path("read_only.xlv")), "kept");
}

TEST_F(MainWindowSession, ANewSessionIsOneUndoableStepWithTheWordSumLayout) {
  MainWindowRig rig;
  auto& window = *rig.window;
  fill(rig);
  window.save_session_as(path("mine.xlv"), true);
  window.main_layout()->view_layout(LVUserLogic::LVLayout::word_matrix);
  const std::string before = investigation(rig);

  window.new_session();
  EXPECT_EQ(investigation(rig), "Jo |  |  | :U + :B + :U -> :B | 0");
  EXPECT_EQ(window.data_file().pathname, "");
  EXPECT_TRUE(window.main_layout()->is_current_layout(LVUserLogic::LVLayout::building_word_sum));
  window.update_views();
  EXPECT_EQ(rig.renderer->undo_text, "Undo new session");
  EXPECT_FALSE(rig.renderer->modified);
  EXPECT_EQ(rig.renderer->title, "Lorvane [Jo]");

  window.undo();
  EXPECT_EQ(investigation(rig), before);
  EXPECT_TRUE(window.main_layout()->is_current_layout(LVUserLogic::LVLayout::word_matrix));
}

TEST_F(MainWindowSession, NamesItsFile) {
  struct Case {
    std::string saved_as, leaf, name;
  };
  const std::vector<Case> cases = {
      {"", "", "investigation.xlv"},
      {"a.xlv", "a.xlv", "a.xlv"},
      {"work\\sign--signature.xlv", "sign--signature.xlv", "sign--signature.xlv"},
  };
  for (const Case& c : cases) {
    MainWindowRig rig;
    if (!c.saved_as.empty())
      rig.window->save_session_as(path(c.saved_as), true);
    EXPECT_EQ(rig.window->session_file_leaf(), c.leaf) << c.saved_as;
    EXPECT_EQ(rig.window->session_file_name(), c.name) << c.saved_as;
  }
}

} // namespace
