#include "kiv/wx/launch.h"

#include <wx/filename.h>
#include <wx/mimetype.h>
#include <wx/msgdlg.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace kiv {
namespace {

// How long the user may wait for the opener's verdict. Most desktops hand the document over and
// answer at once; where the opener stays with the viewer, its silence counts as success.
constexpr auto verdict_wait = std::chrono::seconds(3);
constexpr auto verdict_poll = std::chrono::milliseconds(20);

constexpr int could_not_start = 127;

// Runs in a child of the program: starts the opener and exits with its status, or with 0 when it
// is still at work after verdict_wait. The opener is then left to the system, which reaps it, so
// the program never keeps a finished child or waits for one longer than verdict_wait.
[[noreturn]] void report_opener(char* const* arguments_A) {
  posix_spawnattr_t attributes;
  sigset_t signals;
  posix_spawnattr_init(&attributes);
  sigemptyset(&signals);
  posix_spawnattr_setsigmask(&attributes, &signals);
  sigfillset(&signals);
  posix_spawnattr_setsigdefault(&attributes, &signals);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

  pid_t opener = 0;
  if (posix_spawnp(&opener, arguments_A[0], nullptr, &attributes, arguments_A, environ) != 0)
    _exit(could_not_start);
  const auto deadline = std::chrono::steady_clock::now() + verdict_wait;
  while (std::chrono::steady_clock::now() < deadline) {
    int status = 0;
    const pid_t finished = waitpid(opener, &status, WNOHANG);
    if (finished == opener)
      _exit(WIFEXITED(status) ? WEXITSTATUS(status) : could_not_start);
    if (finished < 0 && errno != EINTR)
      _exit(could_not_start);
    std::this_thread::sleep_for(verdict_poll);
  }
  _exit(0);
}

bool run_opener(const wxString& target_A) {
  // Everything the child needs is made before it is forked.
  std::string program = "xdg-open";
  std::string target(target_A.utf8_str());
  std::array<char*, 3> arguments{program.data(), target.data(), nullptr};

  const pid_t reporter = fork();
  if (reporter < 0)
    return false;
  if (reporter == 0)
    report_opener(arguments.data());
  int status = 0;
  while (waitpid(reporter, &status, 0) < 0) {
    if (errno != EINTR)
      return false;
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// "scheme://…", as in "http://www.example.com": an address, whatever its last dot is followed by.
bool is_web_address(const wxString& text_A) {
  const size_t colon = text_A.find("://");
  if (colon == wxString::npos || colon == 0 || !wxIsalpha(text_A[0]))
    return false;
  for (size_t i = 1; i < colon; ++i) {
    const wxUniChar c = text_A[i];
    if (!(wxIsalnum(c) || c == '+' || c == '-' || c == '.'))
      return false;
  }
  return true;
}

bool is_program_extension(const wxString& extension_A) {
  return extension_A.empty() || extension_A == "exe" || extension_A == "com" ||
         extension_A == "cmd" || extension_A == "bat";
}

bool tell_user(const wxString& text_A) {
  wxMessageBox(text_A, "Run command", wxOK | wxICON_WARNING, nullptr);
  return false;
}

} // namespace

bool shell_open(const wxString& target_A) {
  return run_opener(target_A);
}

bool split_command_line(const wxString& command_line_A, wxString& program_A,
                        wxString& arguments_A) {
  program_A = command_line_A;
  arguments_A.clear();
  wxString working = command_line_A;
  working.Replace("\"", "");
  for (const char* mark : {".exe ", ".com ", ".bat ", ".cmd "}) {
    const size_t at = working.find(mark);
    if (at != wxString::npos) {
      program_A = working.substr(0, at + 4);
      arguments_A = working.substr(at + 5);
      break;
    }
  }
  return true;
}

bool run_by_file_type(const wxString& command_line_A, const wxString& hint_A) {
  if (is_web_address(command_line_A))
    return shell_open(command_line_A);

  wxString program, arguments, extension;
  split_command_line(command_line_A, program, arguments);
  wxFileName::SplitPath(program, nullptr, nullptr, &extension);
  extension.MakeLower();
  if (extension == "html" || extension == "htm" || extension == "sgml")
    return shell_open(command_line_A);

  const wxString hint =
      hint_A.empty() ? wxString("Please install a suitable application.") : hint_A;
  const std::unique_ptr<wxFileType> type(
      is_program_extension(extension) ? nullptr
                                      : wxTheMimeTypesManager->GetFileTypeFromExtension(extension));
  if (!type)
    return tell_user(wxString::Format("Could not determine the application for extension %s.\n%s",
                                      extension, hint));
  if (type->GetOpenCommand(command_line_A).empty())
    return tell_user(wxString::Format("Could not determine the command for running %s.\n%s",
                                      command_line_A, hint));
  return shell_open(command_line_A);
}

bool run_sound_document(const wxString& command_line_A) {
  return run_by_file_type(
      command_line_A,
      "Please download and install a suitable sound player, such as Windows Media Player.");
}

bool run_pdf_document(const wxString& command_line_A) {
  return run_by_file_type(
      command_line_A,
      "Please download and install a suitable PDF viewer, such as Adobe Acrobat Reader.");
}

} // namespace kiv
