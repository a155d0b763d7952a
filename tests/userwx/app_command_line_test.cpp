// What start-up takes from the process: the session file and the options for the user logic from
// the command line, and the program folder.
#include "src/UserWx/LorvaneAppControlWx.h"
#include "tests/support/environment.h"
#include "tests/support/temporary_folder.h"
#include "tests/support/working_folder.h"
#include "tests/userwx/app_arguments.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <wx/app.h>

#include <filesystem>
#include <string>
#include <vector>

namespace lvtest_file::app_command_line_test {

namespace {

using lvtest::ScopedArguments;
using Arguments = std::vector<std::string>;

struct CommandLineCase {
  const char* what;
  Arguments arguments;
  // Relative to the folder the program was started in; "" for no file.
  std::string file;
  Arguments logic_arguments;
};

TEST(AppCommandLine, TheSessionFileIsTakenOutWhereverItStands) {
  const CommandLineCase cases[] = {
      {"nothing", {}, "", {}},
      {"a file alone", {"react.xlv"}, "react.xlv", {}},
      {"a file after the option", {"-c", "mine.xml", "react.xlv"}, "react.xlv", {"-c", "mine.xml"}},
      {"a file before the option",
       {"react.xlv", "-c", "mine.xml"},
       "react.xlv",
       {"-c", "mine.xml"}},
      {"the long option's value is no file",
       {"--config", "react.xlv", "act.xlv"},
       "act.xlv",
       {"--config", "react.xlv"}},
      {"a value joined to its option",
       {"--config=a.xml", "-cb.xml", "x.xlv"},
       "x.xlv",
       {"--config=a.xml", "-cb.xml"}},
      // Options are taken as written: these are options of their own, which the logic refuses,
      // and take no value.
      {"a shortened long option is no option of the program's",
       {"--conf", "a.xml", "x.xlv"},
       "a.xml",
       {"--conf", "x.xlv"}},
      {"nor is the short option written long", {"---c", "plain.xlv"}, "plain.xlv", {"---c"}},
      {"nor a long option without a name", {"--=a.xml", "x.xlv"}, "x.xlv", {"--=a.xml"}},
      {"an option alone", {"-c"}, "", {"-c"}},
      {"an unknown option stays for the logic to refuse", {"--size", "x.xlv"}, "x.xlv", {"--size"}},
      {"so does an option that is no text", {"--fo\xFFo", "x.xlv"}, "x.xlv", {"--fo\xFFo"}},
      // Its bytes name the file as they are: the session file is no value of the option.
      {"an option's value that is no text is still its value",
       {"-c", "caf\xE9.xml", "x.xlv"},
       "x.xlv",
       {"-c", "caf\xE9.xml"}},
      {"a second file stays for the logic", {"a.xlv", "b.xlv"}, "a.xlv", {"b.xlv"}},
      {"after -- a dash begins a name", {"--", "-odd.xlv"}, "-odd.xlv", {"--"}},
      {"after -- even the option's name is a name", {"--", "-c.xlv"}, "-c.xlv", {"--"}},
      {"nothing after --", {"--"}, "", {"--"}},
      {"nothing after the option and --", {"-c", "x.xml", "--"}, "", {"-c", "x.xml", "--"}},
      {"a lone dash is a name", {"-"}, "-", {}},
      {"an empty word names no file", {"", "-c", "a.xml"}, "", {"-c", "a.xml"}},
      // Start-up tells the user that such a name cannot be opened.
      {"a word that is no text names no file",
       {"caf\xE9\x7F.xlv", "-c", "a.xml"},
       "",
       {"-c", "a.xml"}},
  };
  lvtest::TemporaryFolder folder;
  lvtest::WorkingFolder in_start(folder.path());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScopedArguments arguments(c.arguments);
    const LVUserWx::LorvaneAppControlWx control(wxTheApp);
    EXPECT_EQ(control.command_line_file(), c.file.empty() ? "" : (folder.path() / c.file).string());
    EXPECT_EQ(control.has_command_line_file(), !c.file.empty());
    EXPECT_EQ(control.logic_arguments(), c.logic_arguments);
  }
}

// A program started from a folder whose name is no text: the toolkit leaves its path out of the
// command line it gives, and the words that follow keep their places all the same.
TEST(AppCommandLine, AProgramPathThatIsNoTextLeavesTheOtherWordsInTheirPlaces) {
  lvtest::TemporaryFolder folder;
  lvtest::WorkingFolder in_start(folder.path());
  ScopedArguments arguments({"-c", "mine.xml", "react.xlv"}, "/opt/lor\xFFvane/bin/lorvane");
  const LVUserWx::LorvaneAppControlWx control(wxTheApp);
  EXPECT_EQ(control.command_line_file(), (folder / "react.xlv").string());
  EXPECT_EQ(control.logic_arguments(), (Arguments{"-c", "mine.xml"}));
  EXPECT_TRUE(control.undecodable_arguments().empty());
}

TEST(AppCommandLine, TheSessionFileIsTheUsersNameForItFromTheWorkingFolder) {
  lvtest::TemporaryFolder folder;
  const std::filesystem::path start = folder / "work" / "start";
  std::filesystem::create_directories(start);
  lvtest::Environment environment;
  environment.set("HOME", (folder / "home").string().c_str());

  struct Case {
    std::string given;
    std::string expected;
  };
  const Case cases[] = {
      {"react.xlv", (start / "react.xlv").string()},
      {"./sub/../react.xlv", (start / "react.xlv").string()},
      {"../other/react.xlv", (folder / "work" / "other" / "react.xlv").string()},
      {"/srv/./words/../react.xlv", "/srv/react.xlv"},
      {"~/react.xlv", (folder / "home" / "react.xlv").string()},
      {"~", (folder / "home").string()},
      // Only "~" itself, or before a slash, stands for the home folder: a name may begin with it.
      {"~react.xlv", (start / "~react.xlv").string()},
      {"~user/react.xlv", (start / "~user" / "react.xlv").string()},
      // A name is taken as it stands: nothing in it is read as a variable.
      {"$HOME/react.xlv", (start / "$HOME" / "react.xlv").string()},
      {"${HOME}x.xlv", (start / "${HOME}x.xlv").string()},
      {"caf\xc3\xa9 na\xc3\xafve.xlv", (start / "caf\xc3\xa9 na\xc3\xafve.xlv").string()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.given);
    ScopedArguments arguments({c.given});
    lvtest::WorkingFolder in_start(start);
    const LVUserWx::LorvaneAppControlWx control(wxTheApp);
    EXPECT_EQ(control.command_line_file(), c.expected);
  }
}

TEST(AppCommandLine, TheProgramFolder) {
  lvtest::TemporaryFolder folder;
  lvtest::WorkingFolder in_start(folder.path());
  lvtest::Environment environment;
  environment.set("HOME", (folder / "home").string().c_str());
  const std::string own_folder =
      std::filesystem::read_symlink("/proc/self/exe").parent_path().string();

  struct Case {
    const char* variable;
    std::string expected;
  };
  const Case cases[] = {
      {nullptr, own_folder},
      // Set but empty counts as not set.
      {"", own_folder},
      {"/opt/lorvane/bin", "/opt/lorvane/bin"},
      {"/opt/lorvane/./bin/../bin", "/opt/lorvane/bin"},
      {"run/bin", (folder / "run" / "bin").string()},
      {"~/lorvane/bin", (folder / "home" / "lorvane" / "bin").string()},
      {"~", (folder / "home").string()},
      {"~lorvane/bin", (folder / "~lorvane" / "bin").string()},
      // A folder is found by its bytes, whether or not they are text in the locale.
      {"/opt/lor\xFFvane/./bin", "/opt/lor\xFFvane/bin"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.variable ? c.variable : "(not set)");
    environment.set("LORVANE_DIR", c.variable);
    ScopedArguments arguments({"react.xlv"});
    LVUserWx::LorvaneAppControlWx control(wxTheApp);
    EXPECT_EQ(control.locate_program_directory(), c.expected);
    // Found once, then kept: a later change of the variable is not seen.
    EXPECT_EQ(control.program_folders().program.string(), c.expected);
    environment.set("LORVANE_DIR", "/elsewhere");
    EXPECT_EQ(control.program_folders().program.string(), c.expected);
  }

  // A process without even its own name has no program folder.
  environment.set("LORVANE_DIR", "/opt/lorvane/bin");
  ScopedArguments none(ScopedArguments::without_program_name);
  const LVUserWx::LorvaneAppControlWx control(wxTheApp);
  EXPECT_EQ(control.locate_program_directory(), "");
}

// The program's own files are found beside the program folder, by absolute paths, and the
// working folder stays the user's.
TEST(AppCommandLine, TheProgramsFoldersLieBesideTheProgramFolder) {
  lvtest::TemporaryFolder folder;
  lvtest::WorkingFolder in_start(folder.path());
  lvtest::Environment environment;
  environment.set("LORVANE_DIR", "run/./bin/");
  ScopedArguments arguments(Arguments{});
  LVUserWx::LorvaneAppControlWx control(wxTheApp);
  const ProgramFolders& folders = control.program_folders();
  EXPECT_EQ(folders.program, folder / "run" / "bin");
  EXPECT_EQ(folders.data, folder / "run" / "data");
  EXPECT_EQ(folders.help, folder / "run" / "help");
  EXPECT_EQ(folders.texts, folder / "run");
  EXPECT_EQ(layout_archive(folders), folder / "run" / "bin" / "XRCandImages.zip");
  EXPECT_EQ(std::filesystem::current_path(), folder.path());
}

} // namespace

} // namespace lvtest_file::app_command_line_test
