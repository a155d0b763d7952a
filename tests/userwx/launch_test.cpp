#include "kiv/wx/launch.h"

#include "tests/support/working_folder.h"

#include <gtest/gtest.h>

#include <wx/evtloop.h>
#include <wx/log.h>
#include <wx/mimetype.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace lvtest_file::launch_test {

namespace {

namespace fs = std::filesystem;

// Shows nothing: keeps what each message said and answers OK.
class RecordedMessages : public kiv::user_message_default {
public:
  struct shown {
    int kind;
    std::string caption;
    std::string text;
    int buttons;
    int default_button;
  };
  std::vector<shown> messages;

  int show() override {
    messages.push_back({kind(), caption(), text(), buttons(), default_button()});
    return ok;
  }
};

// Keeps the warnings and errors that reach the program's log.
class WarningLog : public wxLog {
public:
  std::vector<std::string> warnings;

protected:
  void DoLogRecord(wxLogLevel level_A, const wxString& message_A, const wxLogRecordInfo&) override {
    if (level_A <= wxLOG_Warning)
      warnings.push_back(message_A.utf8_string());
  }
};

// A stand-in for xdg-open, first on PATH, that logs its arguments one per line, then waits while
// the test holds it, and ends with the status the test asks for.
class Launching : public testing::Test {
protected:
  void SetUp() override {
    folder = fs::temp_directory_path() / ("lv_launch_" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder / "bin");
    log = folder / "opened.log";
    hold = folder / "hold";
    const fs::path opener = folder / "bin" / "xdg-open";
    // Its output goes nowhere, so that a test run does not wait for a lingering opener. A held
    // opener gives up after a minute, so that a fault cannot leave it behind for long.
    std::ofstream(opener)
        << "#!/bin/sh\n"
           "exec </dev/null >/dev/null 2>&1\n"
           "for argument in \"$@\"; do printf '%s\\n' \"$argument\"; done >> \""
        << log.string() << "\"\n"
        << "tries=0\n"
           "while [ -e \""
        << hold.string()
        << "\" ] && [ $tries -lt 1200 ]; do sleep 0.05; tries=$((tries+1)); done\n"
           "exit \"${LV_FAKE_OPEN_STATUS:-0}\"\n";
    fs::permissions(opener, fs::perms::owner_all);
    if (const char* path = std::getenv("PATH"))
      saved_path = path;
    setenv("PATH", ((folder / "bin").string() + ":/usr/bin:/bin").c_str(), 1);
    previous_log = wxLog::SetActiveTarget(&program_log);
  }
  void TearDown() override {
    wxLog::SetActiveTarget(previous_log);
    if (saved_path)
      setenv("PATH", saved_path->c_str(), 1);
    unsetenv("LV_FAKE_OPEN_STATUS");
    fs::remove_all(folder);
  }

  std::string opened() const {
    std::ifstream in(log);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

  // Runs the event loop, which learns of the openers' ends, until done_A() holds. Only a fault
  // makes it give up.
  template <class Done>
  bool run_events_until(Done done_A) {
    wxEventLoop loop;
    wxEventLoopActivator active(&loop);
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!done_A()) {
      if (std::chrono::steady_clock::now() > give_up)
        return false;
      loop.DispatchTimeout(50);
    }
    return true;
  }

  bool has_opened(const std::string& lines_A) {
    return run_events_until([&] { return opened() == lines_A; });
  }

  fs::path folder;
  fs::path log;
  fs::path hold;
  std::optional<std::string> saved_path;
  WarningLog program_log;
  wxLog* previous_log = nullptr;
};

TEST_F(Launching, ShellOpenHandsTheTargetOverAsOneArgument) {
  const wxString target = wxString::FromUTF8("http://www.example.com/a b;$(touch x) 'q' ü");
  EXPECT_TRUE(kiv::shell_open(target));
  EXPECT_TRUE(has_opened(target.utf8_string() + "\n"));
}

TEST_F(Launching, ShellOpenAnswersBeforeTheOpenerEndsAndLogsItsFailure) {
  // The opener cannot end while the test holds it, so an answer proves that nobody waited.
  std::ofstream(hold).put('\n');
  setenv("LV_FAKE_OPEN_STATUS", "4", 1);
  EXPECT_TRUE(kiv::shell_open("slow.html"));
  EXPECT_TRUE(has_opened("slow.html\n"));
  EXPECT_TRUE(program_log.warnings.empty());
  fs::remove(hold);
  EXPECT_TRUE(run_events_until([&] { return !program_log.warnings.empty(); }));
  EXPECT_EQ(
      program_log.warnings,
      std::vector<std::string>{"Could not open \"slow.html\": xdg-open ended with status 4."});
}

TEST_F(Launching, ShellOpenFailsWithoutAnOpenerOnTheSearchPath) {
  // The working folder never supplies the opener, however PATH names it.
  const lvtest::WorkingFolder in_folder(folder / "bin");
  for (const char* path : {"/nonexistent", ":/nonexistent", ".", "bin:../bin"}) {
    setenv("PATH", path, 1);
    EXPECT_FALSE(kiv::shell_open("page.html")) << path;
  }
  EXPECT_EQ(opened(), "");
  EXPECT_TRUE(program_log.warnings.empty());
}

TEST_F(Launching, AddressesAndPagesAreOpenedNeverRun) {
  RecordedMessages message;
  std::string lines;
  for (const char* target : {"http://www.example.com", "https://example.com/setup.exe",
                             "../help/contents.HTML", "notes.htm"}) {
    EXPECT_TRUE(kiv::run_by_file_type(target, "", message)) << target;
    lines += target + std::string("\n");
    // One at a time, so that the log keeps their order.
    EXPECT_TRUE(has_opened(lines)) << target;
  }
  EXPECT_TRUE(message.messages.empty());
}

TEST_F(Launching, ProgramsAndUnknownTypesAreToldNotRun) {
  RecordedMessages message;
  // What an earlier question left in the shared message does not carry over.
  message.set_error().set_caption("Lorvane").add_yes_button().add_no_button().default_no();
  EXPECT_FALSE(kiv::run_by_file_type("setup.exe --quiet", "", message));
  EXPECT_FALSE(kiv::run_by_file_type("C:\\tools\\SETUP.EXE arg", "Get it.", message));
  EXPECT_FALSE(kiv::run_by_file_type("install", "Get it.", message));
  EXPECT_FALSE(kiv::run_sound_document("sounds/word.lvnosuchtype", message));
  EXPECT_EQ(opened(), "");
  ASSERT_EQ(message.messages.size(), 4u);
  for (const auto& shown : message.messages) {
    EXPECT_EQ(shown.kind, kiv::user_message::warning);
    EXPECT_EQ(shown.caption, "Run command");
    EXPECT_EQ(shown.buttons, kiv::user_message::ok);
    EXPECT_EQ(shown.default_button, kiv::user_message::ok);
  }
  EXPECT_EQ(message.messages[0].text, "Could not determine the application for extension exe.\n"
                                      "Please install a suitable application.");
  // The mark search is case-sensitive, so everything after the last dot is the extension.
  EXPECT_EQ(message.messages[1].text,
            "Could not determine the application for extension exe arg.\nGet it.");
  EXPECT_EQ(message.messages[2].text,
            "Could not determine the application for extension .\nGet it.");
  EXPECT_EQ(message.messages[3].text,
            "Could not determine the application for extension lvnosuchtype.\n"
            "Please download and install a suitable sound player, such as Windows Media "
            "Player.");
}

TEST_F(Launching, KnownDocumentsGoToTheOpener) {
  static const wxFileTypeInfo types[] = {wxFileTypeInfo("application/x-lv-viewable", "lv-viewer %s",
                                                        "", "viewable", "lvviewable", wxNullPtr),
                                         wxFileTypeInfo("application/x-lv-unopenable", "", "",
                                                        "unopenable", "lvunopenable", wxNullPtr),
                                         wxFileTypeInfo()};
  wxTheMimeTypesManager->AddFallbacks(types);

  RecordedMessages message;
  EXPECT_TRUE(kiv::run_by_file_type("../help/guide.LVVIEWABLE", "", message));
  EXPECT_TRUE(has_opened("../help/guide.LVVIEWABLE\n"));

  EXPECT_FALSE(kiv::run_pdf_document("../help/guide.lvunopenable", message));
  ASSERT_EQ(message.messages.size(), 1u);
  EXPECT_EQ(message.messages[0].text,
            "Could not determine the command for running ../help/guide.lvunopenable.\n"
            "Please download and install a suitable PDF viewer, such as Adobe Acrobat Reader.");
}

TEST(SplitCommandLine, SplitsAfterTheFirstMarkFound) {
  const struct {
    const char* command_line;
    const char* program;
    const char* arguments;
  } cases[] = {
      {"\"C:\\Program Files\\viewer.exe\" \"a b.pdf\"", "C:\\Program Files\\viewer.exe", "a b.pdf"},
      {"run.bat x.com y", "run.bat x.com", "y"},
      {"RUN.EXE x", "RUN.EXE x", ""},
      {"\"quoted.pdf\"", "\"quoted.pdf\"", ""},
  };
  for (const auto& c : cases) {
    wxString program, arguments;
    EXPECT_TRUE(kiv::split_command_line(c.command_line, program, arguments));
    EXPECT_EQ(program, c.program) << c.command_line;
    EXPECT_EQ(arguments, c.arguments) << c.command_line;
  }
}

} // namespace

} // namespace lvtest_file::launch_test
