#pragma once

#include "src/Session/SessionManager.h"
#include "src/Session/SessionState.h"
#include "src/UserLogic/ControlOf.h"
#include "src/UserLogic/MainWindow.h"
#include "src/UserLogic/MainWindowControl.h"
#include "src/UserLogic/MainWindowRenderer.h"
#include "src/UserLogic/ProbeDialog.h"
#include "src/UserLogic/UserConfiguration.h"

#include "recording_layout_control.h"
#include "tests/support/working_folder.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace LVUserLogicTest {

// One record shared by several controls, so that a test sees the order in which the models
// updated their views.
using Journal = std::vector<std::string>;

// A view that only notes, under its name, that its model asked it to update.
class JournalControl : public LVUserLogic::BasicControl {
public:
  JournalControl(std::shared_ptr<Journal> journal_A, std::string name_A)
      : journal_M(std::move(journal_A)), name_M(std::move(name_A)) {}

  template <class Model>
  static std::shared_ptr<JournalControl> attach(Model& model_A, std::shared_ptr<Journal> journal_A,
                                                std::string name_A) {
    auto control = std::make_shared<JournalControl>(std::move(journal_A), std::move(name_A));
    model_A.attach_control(control);
    return control;
  }

  void update() override { journal_M->push_back(name_M); }

private:
  std::shared_ptr<Journal> journal_M;
  std::string name_M;
};

// The main window's view as the toolkit implements it, recording what the renderer writes: the
// last value of each operation, the calls of update in order (request_refresh only counted) and,
// when given a journal, "window" at the end of each update.
class RecordingRenderer : public LVUserLogic::Detail::MainWindowRenderer {
public:
  using MainWindowRenderer::MainWindowRenderer;

  static std::shared_ptr<RecordingRenderer>
  attach(const std::shared_ptr<LVUserLogic::MainWindow>& window_A) {
    auto renderer = std::make_shared<RecordingRenderer>(window_A);
    window_A->attach_control(renderer);
    return renderer;
  }

  // Takes the calls recorded so far and starts a new record.
  std::vector<std::string> take_calls() { return std::exchange(calls, {}); }

  int refresh_requests = 0;
  std::vector<std::string> calls;
  std::string title, file_name, undo_text, redo_text, word_table;
  bool file_known = false;
  bool modified = false;
  std::shared_ptr<Journal> journal;

protected:
  void request_refresh() override { ++refresh_requests; }
  void complete_update() override {
    calls.push_back("complete");
    if (journal)
      journal->push_back("window");
  }
  void set_session_file_name(const std::string& name_A) override {
    calls.push_back("file name " + name_A);
    file_name = name_A;
  }
  void set_session_file_known(bool known_A) override {
    calls.push_back(known_A ? "file known" : "no file");
    file_known = known_A;
  }
  void set_session_modified(bool modified_A) override {
    calls.push_back(modified_A ? "modified" : "not modified");
    modified = modified_A;
  }
  void set_redo_text(const std::string& text_A) override {
    calls.push_back("redo " + text_A);
    redo_text = text_A;
  }
  void set_undo_text(const std::string& text_A) override {
    calls.push_back("undo " + text_A);
    undo_text = text_A;
  }
  void set_title(const std::string& title_A) override {
    calls.push_back("title " + title_A);
    title = title_A;
  }
  void update_word_sum_buttons() override { calls.push_back("word sum buttons"); }
  void set_word_table(const std::string& html_A) override {
    calls.push_back("word table");
    word_table = html_A;
  }
};

// A main window as start-up makes it, on the small lexical data of a fixture, with a recording
// layout view and a recording renderer attached as the toolkit attaches its own. The test runs in
// the fixture's bin/ folder; files it writes belong in a temporary folder.
struct MainWindowRig {
  lvtest::InFixtureBin in_bin{"lexical", "complete"};
  std::shared_ptr<LVUserLogic::ProbeDialog> probe_dialog =
      std::make_shared<LVUserLogic::ProbeDialog>();
  std::shared_ptr<LVUserLogic::UserConfiguration> user_configuration =
      std::make_shared<LVUserLogic::UserConfiguration>();
  std::shared_ptr<LVUserLogic::MainWindow> window = std::make_shared<LVUserLogic::MainWindow>(
      LVUserLogic::make_main_window_context(probe_dialog, user_configuration));
  std::shared_ptr<RecordingLayoutControl> layout_view =
      RecordingLayoutControl::attach(window->main_layout());
  std::shared_ptr<RecordingRenderer> renderer = RecordingRenderer::attach(window);

  LVSession::SessionState& state() const { return *window->session_state(); }
  LVSession::SessionManager& session() const { return *window->session_manager(); }
};

} // namespace LVUserLogicTest
