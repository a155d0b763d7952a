/*
 * Checks how the program finds its folders and builds its settings paths on a system with XDG
 * variables. Each test first puts the process environment into a known state, then calls the
 * lookups, which read HOME and the XDG variables afresh, so the order of the set calls and the
 * expectations matters. The tests of the user's own folders share a fixture whose temporary home
 * holds a user-dirs.dirs file that they rewrite, remove or replace. Two kinds of failure are told
 * apart: the settings lookups throw, while the lookups for documents and user files return an
 * empty string.
 */
#include "kiv/shell_folders.h"
#include "src/Exception/BaseException.h"
#include "src/General/ProgramIdentity.h"
#include "src/General/SettingsLocations.h"
#include "tests/support/environment.h"
#include "tests/support/temporary_folder.h"
#include "tests/support/time_limit.h"
#include "tests/support/working_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>

#include <sys/stat.h>

namespace lvtest_file::settings_locations_test {

namespace {

using lvtest::Environment;

TEST(ShellFolders, FollowTheXdgVariablesThenHome) {
  Environment environment;
  environment.set("HOME", "/home/ana");
  environment.set("XDG_CONFIG_HOME", nullptr);
  environment.set("XDG_CONFIG_DIRS", nullptr);
  EXPECT_EQ(kiv::shell_folders::roaming_app_data(), "/home/ana/.config");
  EXPECT_EQ(kiv::shell_folders::common_app_data(), "/etc/xdg");

  environment.set("XDG_CONFIG_HOME", "/cfg");
  // The list is read from left to right and the first absolute entry wins: "relative/dir" and the
  // empty entry between the colons are passed over, "/opt/xdg" is taken, and "/etc/xdg" is not
  // reached.
  environment.set("XDG_CONFIG_DIRS", "relative/dir::/opt/xdg:/etc/xdg");
  EXPECT_EQ(kiv::shell_folders::roaming_app_data(), "/cfg");
  EXPECT_EQ(kiv::shell_folders::common_app_data(), "/opt/xdg");

  // A relative path in an XDG variable is not a folder to use.
  environment.set("HOME", "/home/ana/");
  // HOME now ends in a slash, and the expected path still has a single slash before ".config".
  environment.set("XDG_CONFIG_HOME", "relative");
  EXPECT_EQ(kiv::shell_folders::roaming_app_data(), "/home/ana/.config");
}

// No home, or a relative one, which would put the settings under the folder that the program was
// started in, as a relative XDG variable would.
TEST(ShellFolders, NoFolderWithoutHomeOrVariable) {
  Environment environment;
  environment.set("XDG_CONFIG_HOME", nullptr);
  // The cast gives the list one element type: a bare nullptr beside string literals would leave it
  // impossible to deduce.
  for (const char* home : {static_cast<const char*>(nullptr), "", "home/ana", "./ana/"}) {
    SCOPED_TRACE(home ? home : "no HOME");
    environment.set("HOME", home);
    try {
      kiv::shell_folders::roaming_app_data();
      // Reached only if the call above did not throw; the failure is not fatal, so the remaining
      // homes are still tried.
      ADD_FAILURE() << "found a roaming folder";
    } catch (const kiv::shell_folders::failed_shell_folder& error) {
      EXPECT_STREQ(error.what(), "error finding roaming app data shell folder");
    }
    // The settings folder reports the failure in its own words.
    try {
      user_settings_folder();
      ADD_FAILURE() << "found a user settings folder";
    } catch (const LVException::RuntimeError& error) {
      EXPECT_EQ(error.message(), "Unable to find folder user settings.");
    }
  }
  // The exception is built directly, without a lookup: the argument 0 selects the text for the
  // common folder.
  EXPECT_STREQ(kiv::shell_folders::failed_shell_folder(0).what(),
               "error finding common app data shell folder");
  // HOME still holds "./ana/" from the last pass, so this also shows that an absolute
  // XDG_CONFIG_HOME is enough by itself.
  environment.set("XDG_CONFIG_HOME", "/cfg");
  EXPECT_EQ(user_settings_folder(), "/cfg/Lorvane");
}

// The user's own folders for files: the documents folder as the desktop's user-dirs.dirs names it,
// in a home folder of the test's own.
class UserFolders : public testing::Test {
protected:
  // Runs before each test of the fixture, on a fresh object. With XDG_CONFIG_HOME unset, the
  // lookup reads user-dirs.dirs from ".config" under the temporary home.
  void SetUp() override {
    environment.set("HOME", home.path().c_str());
    environment.set("XDG_CONFIG_HOME", nullptr);
    std::filesystem::create_directories(home / ".config");
    for (const char* folder : {"Documents", "My \"Papers\"", "words"})
      std::filesystem::create_directories(home / folder);
  }

  // Each call replaces the whole file, and the temporary stream closes at the end of the
  // statement, so the lines are on disk before the next lookup.
  void name_folders(const std::string& lines_A) {
    std::ofstream(home / ".config/user-dirs.dirs") << lines_A;
  }

  // Plain concatenation, so name_A must bring its own leading "/".
  std::string at_home(const std::string& name_A) const { return home.path().string() + name_A; }

  // Declared before environment and so destroyed after it: the folder outlives the variables that
  // point into it.
  lvtest::TemporaryFolder home;
  Environment environment;
};

TEST_F(UserFolders, DocumentsAreTheFolderUserDirsNamesWhenItExists) {
  const struct {
    const char* name;
    // Empty means that no file is written at all, not that an empty one is.
    std::string lines;
    // Empty means that no documents folder is to be found.
    std::string documents;
  } cases[] = {
      {"no such file", "", ""},
      {"under the home folder",
       "XDG_DESKTOP_DIR=\"$HOME/words\"\nXDG_DOCUMENTS_DIR=\"$HOME/Documents\"\n",
       at_home("/Documents")},
      {"absolute, with blanks and escapes",
       "  XDG_DOCUMENTS_DIR = \"" + at_home("/My \\\"Papers\\\"") + "\"\r\n",
       at_home("/My \"Papers\"")},
      {"the last line wins",
       "XDG_DOCUMENTS_DIR=\"$HOME/Documents\"\nXDG_DOCUMENTS_DIR=\"$HOME/words\"\n",
       at_home("/words")},
      {"a folder that is not there", "XDG_DOCUMENTS_DIR=\"$HOME/Gone\"\n", ""},
      {"a relative folder", "XDG_DOCUMENTS_DIR=\"Documents\"\n", ""},
      {"unquoted", "XDG_DOCUMENTS_DIR=$HOME/Documents\n", ""},
      {"commented out", "# XDG_DOCUMENTS_DIR=\"$HOME/Documents\"\n", ""},
      {"another name", "XDG_DOCUMENTS_DIRS=\"$HOME/Documents\"\n", ""},
  };
  for (const auto& c : cases) {
    // Clears what the previous case wrote; when there is no file, as on the first pass, remove
    // returns false and does not throw.
    std::filesystem::remove(home / ".config/user-dirs.dirs");
    if (!c.lines.empty())
      name_folders(c.lines);
    EXPECT_EQ(kiv::shell_folders::documents(), c.documents) << c.name;
  }

  // A few lines are all the file holds: one larger than 64 KiB names no folder, though its
  // lines would.
  const std::string line = "XDG_DOCUMENTS_DIR=\"$HOME/Documents\"\n";
  for (const std::size_t size : {64 * 1024, 64 * 1024 + 1}) {
    // The filler is one long comment line. The entry has 36 bytes, so for 65536 there are 65499
    // "#", a line feed and the entry, which add up to exactly the wanted size.
    name_folders(std::string(size - line.size() - 1, '#') + "\n" + line);
    ASSERT_EQ(std::filesystem::file_size(home / ".config/user-dirs.dirs"), size);
    EXPECT_EQ(kiv::shell_folders::documents(), size <= 64 * 1024 ? at_home("/Documents") : "")
        << size << " bytes";
  }

  // A named pipe in the file's place names no folder and is never waited for.
  std::filesystem::remove(home / ".config/user-dirs.dirs");
  // mkfifo fails if the name exists, hence the removal just before it.
  ASSERT_EQ(::mkfifo((home / ".config/user-dirs.dirs").c_str(), 0600), 0);
  // A blocking open for reading would wait for a writer that never comes, so the limit has to
  // stand before the lookup.
  const lvtest::TimeLimit no_hang(20, "user-dirs.dirs as a named pipe");
  EXPECT_EQ(kiv::shell_folders::documents(), "");
}

TEST_F(UserFolders, FilesGoBesideTheCurrentFileElseToDocumentsElseHome) {
  name_folders("XDG_DOCUMENTS_DIR=\"$HOME/Documents\"\n");
  // Only the folder has to exist: a.xlv itself is never created.
  EXPECT_EQ(kiv::shell_folders::user_files_folder(at_home("/words/a.xlv")), at_home("/words"));
  EXPECT_EQ(kiv::shell_folders::user_files_folder(""), at_home("/Documents"));
  EXPECT_EQ(kiv::shell_folders::user_files_folder(at_home("/gone/a.xlv")), at_home("/Documents"))
      << "a folder that has gone";
  EXPECT_EQ(kiv::shell_folders::user_files_folder("words/a.xlv"), at_home("/Documents"))
      << "a relative name says nothing of where the user works";

  // The folder is empty, so remove can delete it. user-dirs.dirs still names it, but a missing
  // folder no longer counts and the home folder is next in line.
  std::filesystem::remove(home / "Documents");
  EXPECT_EQ(kiv::shell_folders::user_files_folder(""), home.path().string());
  // A home that does not exist ends the chain, and the result is empty rather than a path to
  // nothing.
  environment.set("HOME", at_home("/gone").c_str());
  EXPECT_EQ(kiv::shell_folders::user_files_folder(""), "");
  environment.set("HOME", nullptr);
  EXPECT_EQ(kiv::shell_folders::user_files_folder(""), "");
  EXPECT_EQ(kiv::shell_folders::documents(), "");

  // A relative home names no folder, though one of that name lies where the program started.
  std::filesystem::create_directories(home / "Documents");
  // An absolute path keeps user-dirs.dirs within reach while HOME is relative; otherwise the
  // lookups could come back empty merely because the file was not found.
  environment.set("XDG_CONFIG_HOME", at_home("/.config").c_str());
  // From here "./Documents" and "words" are real folders relative to the working folder, so an
  // existence check alone would accept them.
  const lvtest::WorkingFolder started_in(home.path());
  for (const char* relative : {".", "./", "words"}) {
    environment.set("HOME", relative);
    EXPECT_EQ(kiv::shell_folders::documents(), "") << relative;
    EXPECT_EQ(kiv::shell_folders::user_files_folder(""), "") << relative;
  }
}

TEST(SettingsLocations, JoinNamesAndFolders) {
  Environment environment;
  environment.set("XDG_CONFIG_DIRS", "/etc/xdg");
  EXPECT_EQ(program_settings_folder(), "/etc/xdg/Lorvane");

  // An empty folder adds no slash, which would turn the bare name into a path at the root.
  EXPECT_EQ(join_path("", "a.xml"), "a.xml");
  EXPECT_EQ(join_path("/x", "a.xml"), "/x/a.xml");
  // With or without a trailing slash the folder gives the same path.
  EXPECT_EQ(user_configuration_pathname("/cfg/Lorvane/"), "/cfg/Lorvane/lv_user_configuration.xml");
  EXPECT_EQ(user_configuration_pathname("/cfg/Lorvane"), "/cfg/Lorvane/lv_user_configuration.xml");
  EXPECT_EQ(program_configuration_pathname("/opt/lorvane/bin"),
            "/opt/lorvane/bin/lv_program_configuration.xml");

  EXPECT_EQ(product_name(), "Lorvane");
  EXPECT_EQ(version_text(), "1.1.0");
  // Only the first two numbers of "1.1.0" are in the pair.
  EXPECT_EQ(version_numbers(), std::make_pair(1, 1));
}

} // namespace

} // namespace lvtest_file::settings_locations_test
