#pragma once

#include "src/Session/SessionManager.h"
#include "src/Session/SessionState.h"
#include "src/UserLogic/MainLayoutHandling.h"
#include "src/UserLogic/MainWindow.h"
#include "src/UserLogic/MainWindowControl.h"
#include "src/UserLogic/MainWindowHandling.h"
#include "src/UserLogic/ProbeDialog.h"
#include "src/UserLogic/UserConfiguration.h"
#include "src/UserWx/MainLayoutControlWx.h"
#include "src/UserWx/MainWindowControlWx.h"
#include "src/UserWx/UserLogWx.h"
#include "src/UserWx/UserMessageWx.h"
#include "tests/userwx/main_frame_support.h"

#include <wx/filedlg.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/modalhook.h>
#include <wx/stattext.h>
#include <wx/textdlg.h>

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace lvtest {

// Answers the program's file and text-entry dialogs for its lifetime, in order: a value is the
// path chosen or the text entered, an empty optional the dialog called off. It keeps the title
// and message each dialog had, its text or file name as offered, and a file dialog's folder.
class DialogAnswers : public wxModalDialogHook {
public:
  struct Asked {
    std::string title, message, offered, folder;
  };

  explicit DialogAnswers(std::deque<std::optional<std::string>> answers_A = {})
      : answers(std::move(answers_A)) {
    Register();
  }
  ~DialogAnswers() override { Unregister(); }

  std::deque<std::optional<std::string>> answers;
  std::vector<Asked> asked;

protected:
  int Enter(wxDialog* dialog_A) override {
    std::optional<std::string> answer;
    if (!answers.empty()) {
      answer = answers.front();
      answers.pop_front();
    }
    if (auto* files = dynamic_cast<wxFileDialog*>(dialog_A)) {
      asked.push_back({files->GetTitle().utf8_string(), files->GetMessage().utf8_string(),
                       files->GetFilename().utf8_string(), files->GetDirectory().utf8_string()});
      if (answer)
        files->SetPath(wxString::FromUTF8(*answer));
    } else if (auto* entry = dynamic_cast<wxTextEntryDialog*>(dialog_A)) {
      asked.push_back(
          {entry->GetTitle().utf8_string(), labels_within(entry), entry->GetValue().utf8_string()});
      if (answer)
        entry->SetValue(wxString::FromUTF8(*answer));
    } else {
      asked.push_back({dialog_A->GetTitle().utf8_string(), {}, {}});
    }
    return answer ? wxID_OK : wxID_CANCEL;
  }
  void Exit(wxDialog*) override {}

private:
  static std::string labels_within(const wxWindow* window_A) {
    std::string text;
    if (auto* label = dynamic_cast<const wxStaticText*>(window_A))
      text += label->GetLabel().utf8_string();
    for (const wxWindow* child : window_A->GetChildren()) {
      const std::string more = labels_within(child);
      if (!text.empty() && !more.empty())
        text += "\n";
      text += more;
    }
    return text;
  }
};

// The main frame with the whole main window logic under it, wired as start-up wires it, on the
// program's shipped data in the run tree; the initial layout shown and the first refresh done.
class MainWindowControlTest : public MainFrameTest {
protected:
  void SetUp() override {
    MainFrameTest::SetUp();
    log_before = wxLog::GetActiveTarget();
    window = std::make_shared<LVUserLogic::MainWindow>(
        LVUserLogic::make_main_window_context(probe_dialog, user_configuration));
    control = LVUserWx::MainWindowControlWx::create(window, frame);
    control->set_user_message(std::make_shared<LVUserWx::UserMessageWx>());
    control->set_user_log(std::make_shared<LVUserWx::UserLogWx>());
    LVUserLogic::connect_main_window_handling(*control->signals(), window->session_manager(),
                                              user_configuration);
    LVUserLogic::connect_layout_handling(*control->layout_control()->signals(),
                                         window->main_layout(), window->session_manager(),
                                         user_configuration);
    window->start();
    settle();
  }
  void TearDown() override {
    MainFrameTest::TearDown();
    control.reset();
    window.reset();
    // The message log window made itself the toolkit's log: the log of the tests comes back.
    if (auto* log_window = dynamic_cast<wxLogWindow*>(wxLog::GetActiveTarget());
        log_window && log_window != log_before)
      delete log_window;
  }

  // Delivers what the frame has queued: refreshes and commands of links.
  static void settle() { wxTheApp->ProcessPendingEvents(); }

  LVSession::SessionState& state() const { return *window->session_state(); }
  // A menu item's text as shown, and its accelerator.
  std::string menu_label(int id_A) const {
    const wxMenuItem* item = frame->GetMenuBar()->FindItem(id_A);
    const std::unique_ptr<wxAcceleratorEntry> accelerator(item->GetAccel());
    return item->GetItemLabelText().utf8_string() + " (" +
           (accelerator ? accelerator->ToString().utf8_string() : "") + ")";
  }

  std::shared_ptr<LVUserLogic::ProbeDialog> probe_dialog =
      std::make_shared<LVUserLogic::ProbeDialog>();
  std::shared_ptr<LVUserLogic::UserConfiguration> user_configuration =
      std::make_shared<LVUserLogic::UserConfiguration>();
  std::shared_ptr<LVUserLogic::MainWindow> window;
  std::shared_ptr<LVUserWx::MainWindowControlWx> control;
  wxLog* log_before = nullptr;
};

} // namespace lvtest
