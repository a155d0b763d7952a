#include "kiv/wx/launch.h"

#include <gtest/gtest.h>

#include <wx/dialog.h>
#include <wx/mimetype.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Answers every modal box with OK instead of showing it, and keeps what it said.
class BoxRecorder : public wxModalDialogHook {
public:
  BoxRecorder() { Register(); }

  struct box {
    std::string caption;
    std::string message;
    long style;
  };
  std::vector<box> boxes;

protected:
  int Enter(wxDialog* dialog_A) override {
    if (auto* message = dynamic_cast<wxMessageDialogBase*>(dialog_A))
      boxes.push_back({message->GetCaption().utf8_string(), message->GetMessage().utf8_string(),
                       message->GetMessageDialogStyle()});
    return wxID_OK;
  }
  void Exit(wxDialog*) override {}
};

// A stand-in for xdg-open, first on PATH, that logs its arguments one per line and answers with
// the status the test asks for, after the delay the test asks for.
class Launching : public testing::Test {
protected:
  void SetUp() override {
    folder = fs::temp_directory_path() / ("lv_launch_" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder / "bin");
    log = folder / "opened.log";
    const fs::path opener = folder / "bin" / "xdg-open";
    // Its output goes nowhere, so that a test run does not wait for a lingering opener.
    std::ofstream(opener) << "#!/bin/sh\n"
                             "exec </dev/null >/dev/null 2>&1\n"
                             "for argument in \"$@\"; do printf '%s\\n' \"$argument\"; done >> \""
                          << log.string()
                          << "\"\n"
                             "sleep \"${LV_FAKE_OPEN_DELAY:-0}\"\n"
                             "exit \"${LV_FAKE_OPEN_STATUS:-0}\"\n";
    fs::permissions(opener, fs::perms::owner_all);
    if (const char* path = std::getenv("PATH"))
      saved_path = path;
    setenv("PATH", ((folder / "bin").string() + ":/usr/bin:/bin").c_str(), 1);
  }
  void TearDown() override {
    if (saved_path)
      setenv("PATH", saved_path->c_str(), 1);
    unsetenv("LV_FAKE_OPEN_STATUS");
    unsetenv("LV_FAKE_OPEN_DELAY");
    fs::remove_all(folder);
  }

  std::string opened() const {
    std::ifstream in(log);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

  fs::path folder;
  fs::path log;
  std::optional<std::string> saved_path;
};

TEST_F(Launching, ShellOpenHandsTheTargetOverAsOneArgument) {
  const wxString target = wxString::FromUTF8("http://www.example.com/a b;$(touch x) 'q' ü");
  EXPECT_TRUE(kiv::shell_open(target));
  EXPECT_EQ(opened(), target.utf8_string() + "\n");
}

TEST_F(Launching, ShellOpenReportsTheRealOutcome) {
  setenv("LV_FAKE_OPEN_STATUS", "4", 1);
  EXPECT_FALSE(kiv::shell_open("missing.html"));

  setenv("PATH", folder.c_str(), 1);
  EXPECT_FALSE(kiv::shell_open("page.html"));

  // An opener that stays with its viewer is not waited for to the end.
  setenv("PATH", ((folder / "bin").string() + ":/usr/bin:/bin").c_str(), 1);
  setenv("LV_FAKE_OPEN_STATUS", "0", 1);
  setenv("LV_FAKE_OPEN_DELAY", "6", 1);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_TRUE(kiv::shell_open("slow.html"));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

TEST_F(Launching, AddressesAndPagesAreOpenedNeverRun) {
  BoxRecorder recorder;
  for (const char* target : {"http://www.example.com", "https://example.com/setup.exe",
                             "../help/contents.HTML", "notes.htm"})
    EXPECT_TRUE(kiv::run_by_file_type(target, "")) << target;
  EXPECT_EQ(opened(), "http://www.example.com\nhttps://example.com/setup.exe\n"
                      "../help/contents.HTML\nnotes.htm\n");
  EXPECT_TRUE(recorder.boxes.empty());
}

TEST_F(Launching, ProgramsAndUnknownTypesAreToldNotRun) {
  BoxRecorder recorder;
  EXPECT_FALSE(kiv::run_by_file_type("setup.exe --quiet", ""));
  EXPECT_FALSE(kiv::run_by_file_type("C:\\tools\\SETUP.EXE arg", "Get it."));
  EXPECT_FALSE(kiv::run_by_file_type("install", "Get it."));
  EXPECT_FALSE(kiv::run_sound_document("sounds/word.lvnosuchtype"));
  EXPECT_EQ(opened(), "");
  ASSERT_EQ(recorder.boxes.size(), 4u);
  for (const auto& box : recorder.boxes) {
    EXPECT_EQ(box.caption, "Run command");
    EXPECT_TRUE(box.style & wxOK);
    EXPECT_TRUE(box.style & wxICON_WARNING);
  }
  EXPECT_EQ(recorder.boxes[0].message, "Could not determine the application for extension exe.\n"
                                       "Please install a suitable application.");
  // The mark search is case-sensitive, so everything after the last dot is the extension.
  EXPECT_EQ(recorder.boxes[1].message,
            "Could not determine the application for extension exe arg.\nGet it.");
  EXPECT_EQ(recorder.boxes[2].message,
            "Could not determine the application for extension .\nGet it.");
  EXPECT_EQ(recorder.boxes[3].message,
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

  BoxRecorder recorder;
  EXPECT_TRUE(kiv::run_by_file_type("../help/guide.LVVIEWABLE", ""));
  EXPECT_EQ(opened(), "../help/guide.LVVIEWABLE\n");

  EXPECT_FALSE(kiv::run_pdf_document("../help/guide.lvunopenable"));
  ASSERT_EQ(recorder.boxes.size(), 1u);
  EXPECT_EQ(recorder.boxes[0].message,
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
