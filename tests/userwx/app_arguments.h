#pragma once

#include "src/UserWx/LorvaneAppControlWx.h"

#include <wx/app.h>
#include <wx/arrstr.h>
#include <wx/strconv.h>

#include <string>
#include <vector>

namespace lvtest {

// Gives the test's application object the command line of a program started as
// "<program_A> <arguments>" for its lifetime, decoded as the toolkit decodes a real command line
// (which passes over a word it cannot decode, the program's own path included), and keeps it as
// the process got it, as the program's main does.
class ScopedArguments {
public:
  struct WithoutProgramName {};
  static constexpr WithoutProgramName without_program_name{};

  explicit ScopedArguments(const std::vector<std::string>& arguments_A,
                           const std::string& program_A = "lorvane")
      : saved_M(wxTheApp->argv.GetArguments()), saved_kept_M(LVUserWx::kept_process_arguments()) {
    std::vector<std::string> kept{program_A};
    wxArrayString words;
    if (wxConvLocal.cMB2WC(program_A.c_str()))
      words.push_back(wxString(program_A.data(), wxConvLocal, program_A.size()));
    for (const std::string& argument : arguments_A) {
      kept.push_back(argument);
      if (wxConvLocal.cMB2WC(argument.c_str()))
        words.push_back(wxString(argument.data(), wxConvLocal, argument.size()));
    }
    LVUserWx::keep_process_arguments(kept);
    set(words);
  }
  explicit ScopedArguments(WithoutProgramName)
      : saved_M(wxTheApp->argv.GetArguments()), saved_kept_M(LVUserWx::kept_process_arguments()) {
    LVUserWx::keep_process_arguments({});
    set({});
  }
  ~ScopedArguments() {
    set(saved_M);
    LVUserWx::keep_process_arguments(saved_kept_M);
  }
  ScopedArguments(const ScopedArguments&) = delete;
  ScopedArguments& operator=(const ScopedArguments&) = delete;

private:
  static void set(const wxArrayString& words_A) {
    std::vector<std::wstring> wide;
    for (const wxString& word : words_A)
      wide.push_back(word.ToStdWstring());
    std::vector<wchar_t*> pointers;
    for (std::wstring& word : wide)
      pointers.push_back(word.data());
    pointers.push_back(nullptr);
    wxTheApp->argv.Init(static_cast<int>(wide.size()), pointers.data());
    wxTheApp->argc = static_cast<int>(wide.size());
  }

  wxArrayString saved_M;
  std::vector<std::string> saved_kept_M;
};

} // namespace lvtest
