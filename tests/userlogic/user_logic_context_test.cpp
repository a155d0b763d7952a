#include "src/UserLogic/UserLogicContext.h"

#include "src/Exception/BaseException.h"

#include "src/UserLogic/EditBlockDialog.h"
#include "src/UserLogic/EditBlockOverlay.h"
#include "src/UserLogic/FindingsLog.h"
#include "src/UserLogic/MainLayout.h"
#include "src/UserLogic/MainWindow.h"
#include "src/UserLogic/MainWindowControl.h"
#include "src/UserLogic/ProbeDialog.h"
#include "src/UserLogic/UserConfiguration.h"

#include "main_window_support.h"
#include "tests/support/temporary_folder.h"
#include "tests/support/working_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using LVUserLogicTest::RecordingLog;
using Lines = std::vector<std::string>;

const char* const layout_key = "layout.word_matrix.saved";

void write(const fs::path& path_A, const std::string& text_A) {
  std::ofstream(path_A) << text_A;
}

std::string configuration_with(const std::string& inner_A) {
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<configuration>" + inner_A +
         "</configuration>\n";
}

// A fresh context with its log installed, working in a temporary folder that holds a program
// folder and the user's settings folder (neither made yet).
struct ContextRig {
  lvtest::TemporaryFolder folder;
  lvtest::WorkingFolder in_folder{folder.path()};
  fs::path program = folder / "program";
  fs::path settings = folder / "config/Lorvane";
  std::shared_ptr<LVUserLogic::UserLogicContext> context = LVUserLogic::create_user_logic_context();
  std::shared_ptr<RecordingLog> log = std::make_shared<RecordingLog>();

  ContextRig() {
    fs::create_directories(program);
    context->set_user_log(log);
  }
  void initialise(const std::vector<std::string>& arguments_A) {
    context->initialise(program.string(), arguments_A, settings.string());
  }
  std::string pathname() const { return context->user_configuration()->pathname(); }
};

TEST(UserLogicContext, HandsOutItsModelsAndMakesTheMainWindowOnRequest) {
  lvtest::InFixtureBin in_bin("lexical", "missing");
  const auto context = LVUserLogic::create_user_logic_context();
  EXPECT_NE(context->edit_block_dialog(), nullptr);
  EXPECT_NE(context->edit_block_overlay(), nullptr);
  EXPECT_EQ(context->probe_dialog(), context->probe_dialog());
  EXPECT_EQ(context->user_configuration(), context->user_configuration());

  // No lexical data here: the main window is made only when asked for, and a failure to make it
  // is tried again at the next request.
  try {
    context->main_window();
    ADD_FAILURE() << "made without its data";
  } catch (const std::runtime_error& error) {
    EXPECT_TRUE(std::string(error.what()).ends_with("Re-installing Lorvane should help."))
        << error.what();
  }
  lvtest::InFixtureBin with_data("lexical", "complete");
  const auto window = context->main_window();
  EXPECT_EQ(context->main_window(), window);
  EXPECT_EQ(window->probe_dialog(), context->probe_dialog());
}

// The lexical data is read when the main window is first asked for, at start-up: a file that is
// missing or damaged is named, with what to do, in the runtime flavour that start-up reports.
TEST(UserLogicContext, NamesTheDataFileThatStopsStartUp) {
  struct Case {
    std::string file, damage, message;
  };
  const std::vector<Case> cases = {
      {"sorted_pool_BR.txt", "missing", "No words found in Word Pool."},
      {"sorted_pool_BR.txt", "folder", "Error reading Word Pool."},
      {"known_prefixes_BR.txt", "missing", "Error opening Known Prefix List."},
      {"known_prefixes_BR.txt", "no element", "Error reading Known Prefix List."},
      {"known_bases_BR.txt", "no element", "Error reading Known Base List."},
      {"known_suffixes_BR.txt", "folder", "Error reading Known Suffix List."},
  };
  for (const Case& c : cases) {
    lvtest::TemporaryFolder folder;
    fs::create_directories(folder / "bin");
    fs::copy(fs::path(LV_FIXTURES_DIR) / "lexical/complete/data", folder / "data");
    const fs::path file = folder / "data" / c.file;
    fs::remove(file);
    if (c.damage == "folder")
      fs::create_directory(file);
    else if (c.damage == "no element")
      write(file, "re:P\nact:Q:1\n");
    lvtest::WorkingFolder in_bin(folder / "bin");
    const auto context = LVUserLogic::create_user_logic_context();
    try {
      context->main_window();
      ADD_FAILURE() << c.file << " " << c.damage << ": started";
    } catch (const LVException::RuntimeError& error) {
      EXPECT_EQ(error.message(), c.message +
                                     "\n\nThe Ideas Probe may not work correctly. Re-installing "
                                     "Lorvane should help.")
          << c.file << " " << c.damage;
    }
  }
}

// Where the user configuration is read from, and which folders start-up makes for it.
TEST(UserLogicContext, TakesTheUserConfigurationFromTheCommandLineOrTheSettingsFolder) {
  struct Case {
    Lines arguments;
    std::string pathname, folder_made;
  };
  const std::vector<Case> cases = {
      {{}, "config/Lorvane/lv_user_configuration.xml", "config/Lorvane"},
      {{"--config", "mine/user.xml"}, "mine/user.xml", "mine"},
      {{"-c", "user.xml"}, "user.xml", ""},
      {{"--config=a/b/user.xml", "session.xlv"}, "a/b/user.xml", "a/b"},
  };
  for (const Case& c : cases) {
    ContextRig rig;
    rig.initialise(c.arguments);
    // A pathname from the command line is kept as given; its folder is made against the working
    // folder. The file itself is first written when an option changes.
    const std::string expected =
        c.arguments.empty() ? (rig.settings / "lv_user_configuration.xml").string() : c.pathname;
    EXPECT_EQ(rig.pathname(), expected);
    if (!c.folder_made.empty())
      EXPECT_TRUE(fs::is_directory(rig.folder / c.folder_made)) << c.pathname;
    EXPECT_FALSE(fs::exists(rig.folder / c.pathname)) << c.pathname;
    EXPECT_TRUE(rig.log->lines.empty());
  }
}

TEST(UserLogicContext, RefusesABadCommandLineBeforeReadingAnything) {
  for (const Lines& arguments : std::vector<Lines>{
           {"--other"}, {"--config"}, {"-c", "a.xml", "--config", "b.xml"}, {"-x"}}) {
    ContextRig rig;
    write(rig.program / "lv_program_configuration.xml", "not xml");
    EXPECT_THROW(rig.initialise(arguments), std::logic_error) << arguments.front();
    EXPECT_FALSE(fs::exists(rig.settings)) << arguments.front();
    EXPECT_EQ(rig.pathname(), "");
  }
}

// The program configuration stands in for what the user has not set; without its file nothing
// is read; a malformed one ends start-up.
TEST(UserLogicContext, ReadsTheProgramConfigurationAsDefaults) {
  {
    ContextRig rig;
    write(rig.program / "lv_program_configuration.xml",
          configuration_with("<layout><word_matrix><saved>program</saved></word_matrix></layout>"));
    rig.initialise({});
    EXPECT_EQ(rig.context->user_configuration()->read_user_option(layout_key), "program");
  }
  {
    ContextRig rig;
    rig.initialise({});
    EXPECT_EQ(rig.context->user_configuration()->read_user_option(layout_key), std::nullopt);
  }
  {
    ContextRig rig;
    write(rig.program / "lv_program_configuration.xml", "<configuration><open>");
    EXPECT_THROW(rig.initialise({}), std::runtime_error);
  }
}

// A user file that cannot be read costs the user's values, not the start: one failure line, the
// file kept aside, and the program's defaults in force.
TEST(UserLogicContext, GoesOnWithoutAUserConfigurationThatCannotBeRead) {
  ContextRig rig;
  write(rig.program / "lv_program_configuration.xml",
        configuration_with("<layout><word_matrix><saved>program</saved></word_matrix></layout>"));
  write(rig.folder / "user.xml", "<configuration><layout>");
  rig.initialise({"--config", "user.xml"});
  ASSERT_EQ(rig.log->lines.size(), 1u);
  EXPECT_TRUE(
      rig.log->lines[0].starts_with("! Configuration error! Error reading configuration file: "))
      << rig.log->lines[0];
  EXPECT_TRUE(fs::exists(rig.folder / "user.xml.bad"));
  EXPECT_EQ(rig.context->user_configuration()->read_user_option(layout_key), "program");
}

// What the user saved in an earlier run reaches the main window at start: a layout's arrangement
// and the Findings sections hidden.
TEST(UserLogicContext, StartTakesTheSavedStateToTheMainWindow) {
  ContextRig rig;
  fs::create_directories(rig.folder / "bin");
  fs::create_directory_symlink(fs::path(LV_FIXTURES_DIR) / "lexical/complete/data",
                               rig.folder / "data");
  lvtest::WorkingFolder in_bin(rig.folder / "bin");
  write(rig.folder / "user.xml",
        configuration_with("<layout><word_matrix><saved>000000010000</saved></word_matrix>"
                           "</layout><findings_log><show><specimen>false</specimen></show>"
                           "</findings_log>"));
  rig.context->initialise(rig.program.string(), {"--config", "../user.xml"}, rig.settings.string());
  rig.context->start();
  const auto window = rig.context->main_window();
  EXPECT_FALSE(window->findings_log()->show_flags().test(2));
  const auto view = LVUserLogicTest::RecordingLayoutControl::attach(window->main_layout());
  window->main_layout()->view_layout(LVUserLogic::LVLayout::word_matrix);
  EXPECT_EQ(view->on_screen, "000000010000");
  EXPECT_TRUE(rig.log->lines.empty());
}

TEST(MainWindowControl, GivesTheVersionForTheAboutBox) {
  EXPECT_EQ(LVUserLogic::MainWindowControl::version_text(), "1.1.0");
}

} // namespace
