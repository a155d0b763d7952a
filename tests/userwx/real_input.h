#pragma once

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/toplevel.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <chrono>

// Input as the user gives it: keys typed on the X server's keyboard reach the window that has the
// keyboard there, and GTK hands them to the control that has the keyboard in that window, as in
// the program. For what only the real path shows: which window and which control get a key.
namespace lvtest {

// Runs the event loop until holds_A() answers true, for a few seconds at most: the X server
// answers in its own time. Answers whether it held.
template <class Condition>
bool run_until(Condition holds_A) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!holds_A()) {
    if (std::chrono::steady_clock::now() > deadline)
      return false;
    wxTheApp->Yield(true);
    wxMilliSleep(10);
  }
  return true;
}

// Gives window_A the keyboard, as a click on it does, and waits until the window has it.
inline void give_keyboard(wxTopLevelWindow& window_A) {
  window_A.Raise();
  ASSERT_TRUE(run_until([&] { return window_A.IsActive(); })) << window_A.GetTitle();
}

// Types key_A with the modifiers_A held, pressed and released, wherever the keyboard is.
inline void type_key(int key_A, int modifiers_A = wxMOD_NONE) {
  wxUIActionSimulator keyboard;
  keyboard.Char(key_A, modifiers_A);
}

} // namespace lvtest
