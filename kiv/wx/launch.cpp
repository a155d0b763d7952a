#include "kiv/wx/launch.h"

#include <wx/filename.h>
#include <wx/log.h>
#include <wx/mimetype.h>
#include <wx/process.h>
#include <wx/utils.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>

#include <unistd.h>

namespace kiv {
namespace {

// The first xdg-open along PATH. Only absolute folders count: an empty or relative entry would
// let the working folder, perhaps a document's own, supply the program that opens documents.
std::string find_opener() {
  const char* path = std::getenv("PATH");
  std::string_view folders = path ? path : "";
  for (;;) {
    const std::size_t colon = folders.find(':');
    const std::filesystem::path folder(folders.substr(0, colon));
    if (folder.is_absolute()) {
      const std::filesystem::path candidate = folder / "xdg-open";
      std::error_code error;
      if (std::filesystem::is_regular_file(candidate, error) &&
          ::access(candidate.c_str(), X_OK) == 0)
        return candidate.string();
    }
    if (colon == std::string_view::npos)
      return {};
    folders.remove_prefix(colon + 1);
  }
}

// Learns from the event loop how xdg-open ended, tells the log of a failure and then deletes
// itself: nothing waits for the opener, which may stay with its viewer for as long as that runs.
class OpenerEnd final : public wxProcess {
public:
  explicit OpenerEnd(const wxString& target_A) : target_M(target_A) {}

  void OnTerminate(int /*pid_A*/, int status_A) override {
    // A toolkit callback: nothing may leave it, and this object must go whatever happens.
    try {
      if (status_A != 0)
        wxLogWarning("%s", wxString::Format("Could not open \"%s\": xdg-open ended with status %d.",
                                            target_M, status_A));
    } catch (...) {
    }
    delete this;
  }

private:
  wxString target_M;
};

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

bool tell_user(user_message_default& message_A, const wxString& text_A) {
  message_A.set_warning().set_caption("Run command").set_text(text_A.utf8_string());
  message_A.clear_buttons().add_ok_button().default_ok();
  message_A.show();
  return false;
}

} // namespace

bool shell_open(const wxString& target_A) {
  const std::string opener = find_opener();
  if (opener.empty())
    return false;
  const std::string target(target_A.utf8_str());
  const char* const arguments[] = {opener.c_str(), target.c_str(), nullptr};
  auto end = std::make_unique<OpenerEnd>(target_A);
  if (wxExecute(arguments, wxEXEC_ASYNC, end.get()) <= 0)
    return false;
  // Started: the process object now belongs to the toolkit until it reports the end.
  end.release();
  return true;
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

bool run_by_file_type(const wxString& command_line_A, const wxString& hint_A,
                      user_message_default& message_A) {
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
    return tell_user(message_A,
                     wxString::Format("Could not determine the application for extension %s.\n%s",
                                      extension, hint));
  if (type->GetOpenCommand(command_line_A).empty())
    return tell_user(message_A,
                     wxString::Format("Could not determine the command for running %s.\n%s",
                                      command_line_A, hint));
  return shell_open(command_line_A);
}

bool run_sound_document(const wxString& command_line_A, user_message_default& message_A) {
  return run_by_file_type(
      command_line_A,
      "Please download and install a suitable sound player, such as Windows Media Player.",
      message_A);
}

bool run_pdf_document(const wxString& command_line_A, user_message_default& message_A) {
  return run_by_file_type(
      command_line_A,
      "Please download and install a suitable PDF viewer, such as Adobe Acrobat Reader.",
      message_A);
}

} // namespace kiv
