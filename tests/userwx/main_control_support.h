#pragma once

#include "src/Session/SessionManager.h"
#include "src/Session/SessionState.h"
#include "src/UserLogic/MainWindow.h"
#include "src/UserLogic/UserLogicContext.h"
#include "src/UserWx/MainWindowControlWx.h"
#include "src/UserWx/UserWxContext.h"
#include "src/UserWx/UserWxUtility.h"
#include "tests/userwx/main_frame_support.h"

#include <wx/filedlg.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/modalhook.h>
#include <wx/stattext.h>
#include <wx/textdlg.h>

#include <cctype>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace lvtest {

// A parameterised case's name for GoogleTest, which takes letters, digits and '_' only: the
// case's own name with every other character made '_'.
struct CaseName {
  template <class Info>
  std::string operator()(const Info& info_A) const {
    std::string name = info_A.param.name;
    for (char& c : name)
      if (!std::isalnum(static_cast<unsigned char>(c)))
        c = '_';
    return name;
  }
};

// Answers the program's file choosers and text-entry dialogs for its lifetime, in order: a value
// is the path chosen or the text entered, an empty optional the dialog called off. It keeps the
// title and message each dialog had, its text or file name as offered, and a chooser's folder and
// whether it saves.
// The choosers are answered in place of the toolkit's, which a test could not answer without
// leaving GTK's work on them behind.
class DialogAnswers : public wxModalDialogHook {
public:
  struct Asked {
    std::string title, message, offered, folder;
    bool save;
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
    const std::optional<std::string> answer = next_answer();
    if (dynamic_cast<wxFileDialog*>(dialog_A)) {
      ADD_FAILURE() << "the toolkit's file chooser was shown: " << dialog_A->GetTitle();
      return wxID_CANCEL;
    }
    if (auto* entry = dynamic_cast<wxTextEntryDialog*>(dialog_A)) {
      asked.push_back({entry->GetTitle().utf8_string(),
                       labels_within(entry),
                       entry->GetValue().utf8_string(),
                       {},
                       false});
      // Entered into the field, and taken as OK takes it: what the field holds.
      if (answer) {
        entry->SetValue(wxString::FromUTF8(*answer));
        entry->TransferDataFromWindow();
      }
    } else {
      asked.push_back({dialog_A->GetTitle().utf8_string(), {}, {}, {}, false});
    }
    return answer ? wxID_OK : wxID_CANCEL;
  }
  void Exit(wxDialog*) override {}

private:
  std::optional<std::string> next_answer() {
    std::optional<std::string> answer;
    if (!answers.empty()) {
      answer = answers.front();
      answers.pop_front();
    }
    return answer;
  }
  std::string choose(const LVUserWx::FileChoice& choice_A) {
    asked.push_back({choice_A.title, {}, choice_A.name, choice_A.folder, choice_A.save});
    return next_answer().value_or("");
  }

  LVUserWx::ScopedFileChooser chooser_M{
      [this](const LVUserWx::FileChoice& choice_A) { return choose(choice_A); }};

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

// The main frame with the whole user logic under it, wired as start-up wires it: the toolkit's
// context built around the frame connects every signal set to its handler, so a command posted to
// the frame travels the program's own path to the session. On the program's shipped data in the
// run tree; the initial layout shown and the first refresh done.
class MainWindowControlTest : public MainFrameTest {
protected:
  void SetUp() override {
    MainFrameTest::SetUp();
    log_before = wxLog::GetActiveTarget();
    logic = LVUserLogic::create_user_logic_context(folders());
    toolkit = std::make_shared<LVUserWx::UserWxContext>(logic, frame);
    window = logic->main_window();
    control =
        std::dynamic_pointer_cast<LVUserWx::MainWindowControlWx>(toolkit->main_window_control());
    ASSERT_NE(control, nullptr);
    window->start();
    settle();
  }
  void TearDown() override {
    MainFrameTest::TearDown();
    // As at the program's exit: the frame first, then the controls, then the models.
    control.reset();
    toolkit.reset();
    window.reset();
    logic.reset();
    // The message log window made itself the toolkit's log: the log of the tests comes back.
    if (auto* log_window = dynamic_cast<wxLogWindow*>(wxLog::GetActiveTarget());
        log_window && log_window != log_before)
      delete log_window;
  }

  // The program's folders: the run tree's, unless a test gives others.
  virtual ProgramFolders folders() const { return program_folders(LV_RUN_DIR "/bin"); }

  // Delivers what the frame has queued: refreshes and commands of links.
  static void settle() { wxTheApp->ProcessPendingEvents(); }

  LVSession::SessionState& state() const { return *window->session_state(); }
  // Signs user_A on and gives the specimen word specimen_A, through the dialogs as the user does,
  // then shows the layout of the View menu's item layout_item_A.
  void begin_investigation(const std::string& user_A, const std::string& specimen_A,
                           const char* layout_item_A) {
    DialogAnswers answers({user_A, specimen_A});
    command(XRCID("ID_SIGN_ON_ITEM"));
    command(XRCID("ID_EDIT_SPECIMEN_ITEM"));
    command(XRCID(layout_item_A));
    settle();
  }
  // A menu item's text as shown, and its accelerator.
  std::string menu_label(int id_A) const {
    const wxMenuItem* item = frame->GetMenuBar()->FindItem(id_A);
    const std::unique_ptr<wxAcceleratorEntry> accelerator(item->GetAccel());
    return item->GetItemLabelText().utf8_string() + " (" +
           (accelerator ? accelerator->ToString().utf8_string() : "") + ")";
  }

  // The letter that chooses a menu item from the keyboard ('\0' when it has none).
  char mnemonic(int id_A) const {
    const wxString label = frame->GetMenuBar()->FindItem(id_A)->GetItemLabel();
    for (std::size_t at = 0; at + 1 < label.size(); ++at) {
      if (label[at] == '&' && label[at + 1] != '&')
        return static_cast<char>(label[at + 1].GetValue());
      if (label[at] == '&')
        ++at;
    }
    return '\0';
  }

  std::shared_ptr<LVUserLogic::UserLogicContext> logic;
  std::shared_ptr<LVUserWx::UserWxContext> toolkit;
  std::shared_ptr<LVUserLogic::MainWindow> window;
  std::shared_ptr<LVUserWx::MainWindowControlWx> control;
  wxLog* log_before = nullptr;
};

} // namespace lvtest
