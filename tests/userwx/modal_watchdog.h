#pragma once

#include "tests/userwx/real_input.h"

#include <gtest/gtest.h>

#include <wx/dialog.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/timer.h>

#include <gtk/gtk.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace lvtest {

// A modal window that a test neither answers nor closes waits for a user who never comes: the run
// hangs in it, without a word of which test opened it. The watchdog sees each modal window that
// no hook answered before it showed, hooks that let it show and answer it later among them; one
// still open after the watchdog's patience fails the running test and is closed as Cancel closes
// it, and the run goes on. A test that lets a window show and answers it does so within its own
// bounded wait for the X server, well inside that patience.
class ModalWatchdog : public wxModalDialogHook {
public:
  ModalWatchdog() {
    // Registered first, it is asked last, once every test's own hook has let the window show.
    Register();
    ticks_M.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { watch(); });
  }
  ~ModalWatchdog() override { Unregister(); }
  ModalWatchdog(const ModalWatchdog&) = delete;
  ModalWatchdog& operator=(const ModalWatchdog&) = delete;

  // How long a modal window may stay open. A test of the watchdog itself shortens it.
  static inline std::chrono::milliseconds patience = input_wait + std::chrono::seconds(5);

protected:
  int Enter(wxDialog* dialog_A) override {
    open_M.push_back({dialog_A, std::chrono::steady_clock::now() + patience, false});
    if (!ticks_M.IsRunning())
      ticks_M.Start(100);
    return wxID_NONE;
  }
  void Exit(wxDialog* dialog_A) override {
    const auto last = std::find_if(open_M.rbegin(), open_M.rend(),
                                   [&](const Open& open_A) { return open_A.dialog == dialog_A; });
    if (last != open_M.rend())
      open_M.erase(std::next(last).base());
    if (open_M.empty())
      ticks_M.Stop();
  }

private:
  struct Open {
    wxDialog* dialog;
    std::chrono::steady_clock::time_point deadline;
    bool told;
  };

  // The toolkit's file chooser passes the hooks twice as it shows: one window, told of once.
  void watch() {
    const auto now = std::chrono::steady_clock::now();
    std::vector<wxDialog*> overdue;
    for (Open& open : open_M) {
      if (now < open.deadline ||
          std::find(overdue.begin(), overdue.end(), open.dialog) != overdue.end())
        continue;
      overdue.push_back(open.dialog);
      if (!open.told)
        ADD_FAILURE() << "a modal window that the test did not answer was open for "
                      << patience.count() << " ms, and is closed: " << described(*open.dialog);
      for (Open& same : open_M)
        same.told = same.told || same.dialog == open.dialog;
    }
    for (wxDialog* dialog : overdue)
      close(*dialog);
  }

  // As the user would read it: the title GTK shows (the toolkit keeps no title of its own for a
  // file chooser), and a box's text.
  static std::string described(wxDialog& dialog_A) {
    std::string title = dialog_A.GetTitle().utf8_string();
    if (auto* shown = static_cast<GtkWidget*>(dialog_A.GetHandle()); shown && GTK_IS_WINDOW(shown))
      if (const char* shown_title = gtk_window_get_title(GTK_WINDOW(shown)))
        title = shown_title;
    std::string text =
        wxString(dialog_A.GetClassInfo()->GetClassName()).utf8_string() + " \"" + title + "\"";
    if (const auto* box = dynamic_cast<const wxMessageDialogBase*>(&dialog_A))
      text += ": " + box->GetMessage().utf8_string();
    return text;
  }

  // The toolkit ends its own modal loop; a message box runs in GTK's, which its answer ends.
  static void close(wxDialog& dialog_A) {
    if (dialog_A.IsModal())
      dialog_A.EndModal(wxID_CANCEL);
    else if (auto* shown = static_cast<GtkWidget*>(dialog_A.GetHandle());
             shown && GTK_IS_DIALOG(shown))
      gtk_dialog_response(GTK_DIALOG(shown), GTK_RESPONSE_CANCEL);
  }

  std::vector<Open> open_M;
  wxTimer ticks_M;
};

} // namespace lvtest
