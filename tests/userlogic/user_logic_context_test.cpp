#include "src/UserLogic/UserLogicContext.h"

#include "src/Exception/BaseException.h"
#include "src/UserLogic/CommandLine.h"

#include "src/UserLogic/EditBlockDialog.h"
#include "src/UserLogic/EditBlockOverlay.h"
#include "src/UserLogic/FindingsLog.h"
#include "src/UserLogic/MainLayout.h"
#include "src/UserLogic/MainWindow.h"
#include "src/UserLogic/MainWindowControl.h"
#include "src/UserLogic/ProbeDialog.h"
#include "src/UserLogic/UserConfiguration.h"

#include "main_window_support.h"
#include "tests/support/ordinary_user.h"
#include "tests/support/shipped_data.h"
#include "tests/support/temporary_folder.h"
#include "tests/support/working_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace lvtest_file::user_logic_context_test {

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

fs::path made(const fs::path& folder_A) {
  fs::create_directories(folder_A);
  return folder_A;
}

// The folders of a program in folder_A: its program folder program_A, its data in data/.
ProgramFolders program_in(const fs::path& folder_A, const fs::path& program_A) {
  ProgramFolders folders = program_folders(program_A);
  folders.data = folder_A / "data";
  return folders;
}

// A fresh context with its log installed, in a temporary folder that holds a program folder, the
// folder the user started in, which is the working folder, and the user's settings folder (not
// made yet).
struct ContextRig {
  lvtest::TemporaryFolder folder;
  fs::path program = made(folder / "program");
  fs::path start_folder = made(folder / "start");
  fs::path settings = folder / "config/Lorvane";
  lvtest::WorkingFolder in_start{start_folder};
  std::shared_ptr<LVUserLogic::UserLogicContext> context =
      LVUserLogic::create_user_logic_context(program_in(folder.path(), program));
  std::shared_ptr<RecordingLog> log = std::make_shared<RecordingLog>();

  ContextRig() { context->set_user_log(log); }
  void initialise(const std::vector<std::string>& arguments_A) {
    context->initialise(arguments_A, settings.string());
  }
  std::string pathname() const { return context->user_configuration()->pathname(); }
};

TEST(UserLogicContext, HandsOutItsModelsAndMakesTheMainWindowOnRequest) {
  lvtest::TemporaryFolder folder;
  const ProgramFolders folders = program_in(folder.path(), folder / "bin");
  const auto context = LVUserLogic::create_user_logic_context(folders);
  EXPECT_EQ(context->program_folders()->data, folders.data);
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
  fs::copy(lvtest::fixture_data("lexical", "complete"), folders.data);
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
      {"sorted_pool_BR.txt", "missing",
       "No words found in Word Pool: couldn't open file \"<data>/sorted_pool_BR.txt\": no such "
       "file or directory."},
      {"sorted_pool_BR.txt", "folder",
       "Error reading Word Pool: couldn't open file \"<data>/sorted_pool_BR.txt\": it is a "
       "folder."},
      {"known_prefixes_BR.txt", "missing",
       "Error opening Known Prefix List: couldn't open file \"<data>/known_prefixes_BR.txt\": no "
       "such file or directory."},
      {"known_prefixes_BR.txt", "no element",
       "Error reading Known Prefix List \"<data>/known_prefixes_BR.txt\", line 2: \"act:Q:1\" is "
       "not an element: \"Q\" after its colon is not an element type such as P, B, C, S or T."},
      {"known_bases_BR.txt", "no element",
       "Error reading Known Base List \"<data>/known_bases_BR.txt\", line 2: \"act:Q:1\" is not "
       "an element: \"Q\" after its colon is not an element type such as P, B, C, S or T."},
      {"known_suffixes_BR.txt", "folder",
       "Error reading Known Suffix List: couldn't open file \"<data>/known_suffixes_BR.txt\": it "
       "is a folder."},
  };
  for (const Case& c : cases) {
    lvtest::TemporaryFolder folder;
    fs::copy(lvtest::fixture_data("lexical", "complete"), folder / "data");
    const fs::path file = folder / "data" / c.file;
    fs::remove(file);
    if (c.damage == "folder")
      fs::create_directory(file);
    else if (c.damage == "no element")
      write(file, "re:P\nact:Q:1\n");
    const auto context =
        LVUserLogic::create_user_logic_context(program_in(folder.path(), folder / "bin"));
    try {
      context->main_window();
      ADD_FAILURE() << c.file << " " << c.damage << ": started";
    } catch (const LVException::RuntimeError& error) {
      std::string message = c.message;
      if (const auto at = message.find("<data>"); at != std::string::npos)
        message.replace(at, 6, (folder / "data").string());
      EXPECT_EQ(error.message(), message +
                                     "\n\nLorvane cannot start without this list. Re-installing "
                                     "Lorvane should help.")
          << c.file << " " << c.damage;
    }
  }
}

// Where the user configuration is read from, and which folders start-up makes for it: a name on
// the command line is the user's from the folder they started in, which stays the working folder.
TEST(UserLogicContext, TakesTheUserConfigurationFromTheCommandLineOrTheSettingsFolder) {
  struct Case {
    Lines arguments;
    std::string pathname, folder_made;
  };
  const std::vector<Case> cases = {
      {{}, "config/Lorvane/lv_user_configuration.xml", "config/Lorvane"},
      {{"--config", "mine/user.xml"}, "start/mine/user.xml", "start/mine"},
      {{"-c", "user.xml"}, "start/user.xml", "start"},
      {{"-c", "../up/./user.xml"}, "up/user.xml", "up"},
      {{"--config=a/b/user.xml", "session.xlv"}, "start/a/b/user.xml", "start/a/b"},
      {{"-cnear.xml"}, "start/near.xml", "start"},
      {{"--config", "abs/user.xml"}, "abs/user.xml", "abs"},
  };
  for (const Case& c : cases) {
    ContextRig rig;
    Lines arguments = c.arguments;
    // An absolute name stays as given.
    if (arguments.size() == 2 && arguments[1].starts_with("abs/"))
      arguments[1] = (rig.folder / arguments[1]).string();
    rig.initialise(arguments);
    // The file itself is first written when an option changes.
    EXPECT_EQ(fs::absolute(rig.pathname()).lexically_normal(), rig.folder / c.pathname);
    EXPECT_EQ(fs::current_path(), rig.start_folder);
    EXPECT_TRUE(fs::is_directory(rig.folder / c.folder_made)) << c.pathname;
    EXPECT_FALSE(fs::exists(rig.folder / c.pathname)) << c.pathname;
    EXPECT_TRUE(fs::is_empty(rig.program)) << c.pathname;
    EXPECT_TRUE(rig.log->lines.empty());
  }
}

TEST(UserLogicContext, RefusesABadCommandLineBeforeReadingAnything) {
  for (const Lines& arguments : std::vector<Lines>{{"--other"},
                                                   {"--config"},
                                                   {"-c", "a.xml", "--config", "b.xml"},
                                                   {"-x"},
                                                   {"--fo\xFFo"},
                                                   {"-\xE9"},
                                                   {"--conf", "a.xml"},
                                                   {"---c", "a.xml"},
                                                   {"--=a.xml"}}) {
    ContextRig rig;
    write(rig.program / "lv_program_configuration.xml", "not xml");
    EXPECT_THROW(rig.initialise(arguments), LVUserLogic::BadCommandLine) << arguments.front();
    EXPECT_FALSE(fs::exists(rig.settings)) << arguments.front();
    EXPECT_EQ(rig.pathname(), "");
  }
}

// Options are taken as written, not as the command-line library would guess them: a shortened
// long option, a long option named as the short one and a long option without a name are unknown,
// while the same words as the option's value, or after "--", are the user's to give.
TEST(UserLogicContext, TakesOptionsOnlyAsWritten) {
  using LVUserLogic::configuration_file;
  const struct {
    Lines arguments;
    std::string refusal;
  } refused[] = {
      {{"--conf", "a.xml"}, "unrecognised option '--conf'"},
      {{"--c", "a.xml"}, "unrecognised option '--c'"},
      {{"--confi=a.xml"}, "unrecognised option '--confi=a.xml'"},
      {{"---c", "a.xml"}, "unrecognised option '---c'"},
      {{"---c=a.xml"}, "unrecognised option '---c=a.xml'"},
      {{"---config", "a.xml"}, "unrecognised option '---config'"},
      {{"--=a.xml"}, "unrecognised option '--=a.xml'"},
      {{"--="}, "unrecognised option '--='"},
      {{"-c", "a.xml", "--=\n"}, "unrecognised option '--=\\x0A'"},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.refusal);
    try {
      configuration_file(c.arguments, "/settings");
      ADD_FAILURE() << "taken";
    } catch (const LVUserLogic::BadCommandLine& error) {
      EXPECT_EQ(error.what(), c.refusal);
    }
  }
  const struct {
    Lines arguments;
    std::string pathname;
    bool named;
  } taken[] = {
      {{}, "/settings/lv_user_configuration.xml", false},
      {{"-c", "---c"}, "---c", true},
      {{"--config", "--=x"}, "--=x", true},
      {{"--config=---c"}, "---c", true},
      {{"-c---c"}, "---c", true},
      {{"--", "---c", "--=x", "--conf"}, "/settings/lv_user_configuration.xml", false},
      // Named all the same, though it is the program's own file.
      {{"-c", "/settings/lv_user_configuration.xml"}, "/settings/lv_user_configuration.xml", true},
  };
  for (const auto& c : taken) {
    SCOPED_TRACE(c.pathname);
    const LVUserLogic::ConfigurationFile file = configuration_file(c.arguments, "/settings");
    EXPECT_EQ(file.pathname, c.pathname);
    EXPECT_EQ(file.named, c.named);
  }
}

// The command-line library fills its messages in until no placeholder of its own ("%value%") is
// left, so one in a word must not be read as the library's: the message and the name keep it.
TEST(UserLogicContext, WordsThatHoldTheLibrarysPlaceholdersAreTakenAsTheyStand) {
  using LVUserLogic::configuration_pathname;
  const struct {
    Lines arguments;
    std::string refusal;
  } refused[] = {
      {{"--%canonical_option%"}, "unrecognised option '--%canonical_option%'"},
      {{"--x%value%%prefix%\x01\x02%"}, "unrecognised option '--x%value%%prefix%\\x01\\x02%'"},
      {{"-c", "%value%", "-c", "b"}, "option '--config' cannot be specified more than once"},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.refusal);
    try {
      configuration_pathname(c.arguments, "/settings");
      ADD_FAILURE() << "taken";
    } catch (const LVUserLogic::BadCommandLine& error) {
      EXPECT_EQ(error.what(), c.refusal);
    }
  }
  EXPECT_EQ(configuration_pathname({"--config=%canonical_option%\x01%\x01\x02"}, "/settings"),
            "%canonical_option%\x01%\x01\x02");
  EXPECT_EQ(configuration_pathname({}, "/a%value%\x01\x02"),
            "/a%value%\x01\x02/lv_user_configuration.xml");
}

// The program configuration stands in for what the user has not set; without its file nothing
// is read; a damaged one is named with its cause, read as none, and start-up goes on.
TEST(UserLogicContext, ReadsTheProgramConfigurationAsDefaults) {
  {
    ContextRig rig;
    write(rig.program / "lv_program_configuration.xml",
          configuration_with("<layout><word_matrix><saved>program</saved></word_matrix></layout>"));
    rig.initialise({});
    EXPECT_EQ(rig.context->user_configuration()->read_user_option(layout_key), "program");
    EXPECT_TRUE(rig.context->configuration_failures().empty());
  }
  {
    ContextRig rig;
    rig.initialise({});
    EXPECT_EQ(rig.context->user_configuration()->read_user_option(layout_key), std::nullopt);
    EXPECT_TRUE(rig.log->lines.empty());
  }
  const fs::path user_file = "user.xml";
  const struct {
    std::string text, cause;
  } damaged[] = {
      {"<configuration><open>", "\", line 1: unexpected end of data. "},
      {"<settings/>", ""},
  };
  for (const auto& [text, cause] : damaged) {
    ContextRig rig;
    const fs::path file = rig.program / "lv_program_configuration.xml";
    write(file, text);
    write(rig.start_folder / user_file,
          configuration_with("<layout><own_layout><saved>mine</saved></own_layout></layout>"));
    rig.initialise({"-c", user_file.string()});
    const std::string line =
        "Configuration error! " +
        (cause.empty() ? "Bad key in configuration file: \"configuration\". "
                       : "Error reading configuration file: \"" + file.string() + cause) +
        "Lorvane goes on with its built-in settings.";
    EXPECT_EQ(rig.log->lines, Lines{"! " + line}) << text;
    EXPECT_EQ(rig.context->configuration_failures(), Lines{line}) << text;
    EXPECT_EQ(rig.context->user_configuration()->read_user_option(layout_key), std::nullopt);
    // The user's own file is read all the same.
    EXPECT_EQ(rig.context->user_configuration()->read_user_option("layout.own_layout.saved"),
              "mine");
  }
}

// The program's own user file that cannot be read costs the user's values, not the start: one
// failure line, the file kept aside, and the program's defaults in force.
TEST(UserLogicContext, GoesOnWithoutAUserConfigurationThatCannotBeRead) {
  ContextRig rig;
  write(rig.program / "lv_program_configuration.xml",
        configuration_with("<layout><word_matrix><saved>program</saved></word_matrix></layout>"));
  const fs::path own_file = made(rig.settings) / "lv_user_configuration.xml";
  write(own_file, "<configuration><layout>");
  rig.initialise({});
  ASSERT_EQ(rig.log->lines.size(), 1u);
  EXPECT_TRUE(
      rig.log->lines[0].starts_with("! Configuration error! Error reading configuration file: "))
      << rig.log->lines[0];
  EXPECT_EQ(rig.context->configuration_failures(), Lines{rig.log->lines[0].substr(2)});
  EXPECT_TRUE(fs::exists(own_file.string() + ".bad"));
  EXPECT_EQ(rig.context->user_configuration()->read_user_option(layout_key), "program");
}

// A file named on the command line may be anything the user has, a session file above all: one
// that cannot be read as settings is refused with the command line, named, and left where it is
// as it is, never set aside nor written over; nothing is logged. One that is not there yet is
// made by the first change of an option, and one that reads is read.
TEST(UserLogicContext, RefusesANamedConfigurationFileThatCannotBeReadAndLeavesItAlone) {
  const std::string session = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\" ?>\n"
                              "<!DOCTYPE boost_serialization>\n"
                              "<boost_serialization signature=\"serialization::archive\" "
                              "version=\"18\"></boost_serialization>\n";
  const struct {
    const char* what;
    std::function<void(const fs::path&)> make;
    // What follows the file's name in the refusal.
    std::string cause;
  } cases[] = {
      {"a session file", [&](const fs::path& file_A) { write(file_A, session); },
       "it holds the unknown key \"configuration\"."},
      {"malformed settings",
       [](const fs::path& file_A) { write(file_A, "<configuration><layout>"); },
       "\"<file>\", line 1: unexpected end of data."},
      {"a folder", [](const fs::path& file_A) { fs::create_directory(file_A); },
       "couldn't open file \"<path>\": it is a folder."},
      {"a named pipe", [](const fs::path& file_A) { ASSERT_EQ(::mkfifo(file_A.c_str(), 0600), 0); },
       "couldn't open file \"<path>\": it is not a file."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ContextRig rig;
    const fs::path file = rig.start_folder / "plain.xlv";
    c.make(file);
    const auto before = fs::is_regular_file(file) ? lvtest::file_text(file) : std::string();
    std::string cause = c.cause;
    if (const auto at = cause.find("<file>"); at != std::string::npos)
      cause.replace(at, 6, "plain.xlv");
    if (const auto at = cause.find("<path>"); at != std::string::npos)
      cause.replace(at, 6, file.string());
    try {
      rig.initialise({"-c", "plain.xlv"});
      ADD_FAILURE() << "taken";
    } catch (const LVUserLogic::BadCommandLine& error) {
      // Named once, without the reader's words that name the file again.
      EXPECT_EQ(error.what(), "Lorvane cannot read the configuration file \"plain.xlv\" that its "
                              "command line names, and has left it as it is: " +
                                  cause);
    }
    EXPECT_TRUE(rig.log->lines.empty());
    EXPECT_EQ(fs::directory_iterator(rig.start_folder)->path(), file);
    EXPECT_EQ(std::distance(fs::directory_iterator(rig.start_folder), fs::directory_iterator()), 1);
    if (fs::is_regular_file(file)) {
      EXPECT_EQ(lvtest::file_text(file), before);
    }
  }

  // Not to be read by this user, the file itself or the folder it is in: refused all the same,
  // and kept from being written over.
  for (const char* closed : {"locked/mine.xml", "locked"}) {
    SCOPED_TRACE(closed);
    ContextRig locked;
    const fs::path file = made(locked.start_folder / "locked") / "mine.xml";
    const std::string saved =
        configuration_with("<layout><word_matrix><saved>saved</saved></word_matrix></layout>");
    write(file, saved);
    fs::permissions(locked.start_folder / closed, fs::perms::none);
    fs::permissions(locked.folder.path(), fs::perms(0755));
    EXPECT_EQ(lvtest::as_ordinary_user([&] {
                try {
                  locked.initialise({"--config=locked/mine.xml"});
                  return std::string("taken");
                } catch (const LVUserLogic::BadCommandLine& error) {
                  return std::string(error.what());
                }
              }),
              "Lorvane cannot read the configuration file \"locked/mine.xml\" that its command "
              "line names, and has left it as it is: it can't be opened: permission denied.");
    fs::permissions(locked.start_folder / closed, fs::perms(0755));
    EXPECT_EQ(lvtest::file_text(file), saved);
    EXPECT_FALSE(fs::exists(file.string() + ".bad"));
  }

  std::string written;
  {
    ContextRig fresh;
    fresh.initialise({"-c", "new.xml"});
    EXPECT_TRUE(fresh.log->lines.empty());
    fresh.context->user_configuration()->set_user_option(layout_key, "changed");
    written = lvtest::file_text(fresh.start_folder / "new.xml");
  }
  ContextRig reread;
  write(reread.start_folder / "new.xml", written);
  reread.initialise({"-c", "new.xml"});
  EXPECT_EQ(reread.context->user_configuration()->read_user_option(layout_key), "changed");
}

// Settings are optional: a home that the user may not write, a file where the settings folder
// should be, a settings folder that is read-only or a settings file that the user may not read
// lose them, not the start. The user is told once why, naming the folder or the file; what was
// saved before is still read where it can be, every later change says the same and writes nothing,
// and the file stays as it was.
TEST(UserLogicContext, SettingsThatCannotBeKeptAreToldOnceAndTheProgramGoesOn) {
  const std::string saved_file =
      configuration_with("<layout><word_matrix><saved>saved</saved></word_matrix></layout>");
  const struct {
    const char* what;
    std::function<void(const fs::path&)> make;
    const char* settings;
    // Why, with "<settings>" for the settings folder.
    std::string reason;
    const char* saved;
  } cases[] = {
      {"a home nobody may write",
       [](const fs::path& folder_A) { fs::permissions(made(folder_A / "home"), fs::perms(0555)); },
       "home/.config/Lorvane", "the folder \"<settings>\" cannot be made (permission denied)",
       nullptr},
      {"a file for the settings' folder",
       [](const fs::path& folder_A) { write(folder_A / "home", "not a folder"); }, "home/Lorvane",
       "the folder \"<settings>\" cannot be made (not a directory)", nullptr},
      {"a file in the settings folder's place",
       [](const fs::path& folder_A) { write(made(folder_A / "home") / "Lorvane", "not a folder"); },
       "home/Lorvane", "the folder \"<settings>\" cannot be made (not a directory)", nullptr},
      {"a read-only settings folder",
       [&](const fs::path& folder_A) {
         const fs::path settings = made(folder_A / "home" / "Lorvane");
         write(settings / "lv_user_configuration.xml", saved_file);
         fs::permissions(settings, fs::perms(0555));
       },
       "home/Lorvane", "the folder \"<settings>\" cannot be written (permission denied)", "saved"},
      {"a settings file that the user may not read",
       [&](const fs::path& folder_A) {
         const fs::path settings = made(folder_A / "home" / "Lorvane");
         fs::permissions(folder_A / "home", fs::perms::all);
         fs::permissions(settings, fs::perms::all);
         write(settings / "lv_user_configuration.xml", saved_file);
         // Writable all the same, so that nothing but the program keeps it from being replaced.
         fs::permissions(settings / "lv_user_configuration.xml", fs::perms(0222));
       },
       "home/Lorvane",
       "the file \"<settings>/lv_user_configuration.xml\" cannot be read (permission denied) and "
       "is left as it is",
       nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ContextRig rig;
    rig.settings = rig.folder / c.settings;
    c.make(rig.folder.path());
    fs::permissions(rig.folder.path(), fs::perms(0755));
    const fs::path file = rig.settings / "lv_user_configuration.xml";
    std::string reason = c.reason;
    reason.replace(reason.find("<settings>"), 10, rig.settings.string());
    const std::string line = "Configuration error! Your settings cannot be kept: " + reason +
                             ". Lorvane goes on, and changes of the settings last until it closes.";
    const std::string expected = "! " + line + "\n" + line + "\n" + (c.saved ? c.saved : "(none)") +
                                 "\nYour settings cannot be kept: " + reason +
                                 ". The change lasts until Lorvane closes.\n";
    EXPECT_EQ(lvtest::as_ordinary_user([&] {
                rig.initialise({});
                std::string answer;
                for (const std::string& logged : rig.log->lines)
                  answer += logged + "\n";
                for (const std::string& failure : rig.context->configuration_failures())
                  answer += failure + "\n";
                const auto configuration = rig.context->user_configuration();
                answer += configuration->read_user_option(layout_key).value_or("(none)") + "\n";
                try {
                  configuration->set_user_option(layout_key, "changed");
                } catch (const LVException::RuntimeError& error) {
                  answer += error.message() + "\n";
                }
                return answer;
              }),
              expected);
    std::error_code ignored;
    fs::permissions(rig.settings, fs::perms(0755), ignored);
    fs::permissions(rig.folder / "home", fs::perms(0755), ignored);
    fs::permissions(file, fs::perms(0644), ignored);
    if (fs::is_directory(rig.settings)) {
      EXPECT_FALSE(fs::exists(file.string() + ".bad"));
      if (fs::exists(file)) {
        EXPECT_EQ(lvtest::file_text(file), saved_file);
      }
    }
  }
}

// Without a home the user has no settings folder: the user is told so once, with what it costs,
// and every later change of the settings says the same and writes nothing anywhere. A file named
// on the command line keeps them all the same.
TEST(UserLogicContext, WithoutAHomeTheSettingsAreNotKeptUnlessAFileIsNamed) {
  const std::string reason =
      "Your settings cannot be kept: the HOME variable is not set to a full path, so there is "
      "no folder for them.";
  {
    ContextRig rig;
    rig.settings.clear();
    rig.initialise({});
    const std::string line = "Configuration error! " + reason +
                             " Lorvane goes on, and changes of the settings last until it closes.";
    EXPECT_EQ(rig.log->lines, Lines{"! " + line});
    EXPECT_EQ(rig.context->configuration_failures(), Lines{line});
    try {
      rig.context->user_configuration()->set_user_option(layout_key, "changed");
      ADD_FAILURE() << "a change was taken";
    } catch (const LVException::RuntimeError& error) {
      EXPECT_EQ(error.message(), reason + " The change lasts until Lorvane closes.");
    }
    EXPECT_TRUE(fs::is_empty(rig.start_folder));
    EXPECT_TRUE(fs::is_empty(rig.program));
  }
  ContextRig named;
  named.settings.clear();
  named.initialise({"-c", "mine.xml"});
  EXPECT_TRUE(named.log->lines.empty());
  named.context->user_configuration()->set_user_option(layout_key, "changed");
  EXPECT_TRUE(fs::exists(named.start_folder / "mine.xml"));
}

// What the user saved in an earlier run reaches the main window at start: a layout's arrangement
// and the Findings sections hidden.
TEST(UserLogicContext, StartTakesTheSavedStateToTheMainWindow) {
  ContextRig rig;
  fs::create_directory_symlink(lvtest::fixture_data("lexical", "complete"), rig.folder / "data");
  write(rig.folder / "user.xml",
        configuration_with("<layout><word_matrix><saved>000000010000</saved></word_matrix>"
                           "</layout><findings_log><show><specimen>false</specimen></show>"
                           "</findings_log>"));
  rig.initialise({"--config", "../user.xml"});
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

} // namespace lvtest_file::user_logic_context_test
