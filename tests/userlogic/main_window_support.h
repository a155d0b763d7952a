#pragma once

#include "src/Core/LexicalPiece.h"
#include "src/Session/CoreCommands.h"
#include "src/Session/SessionManager.h"
#include "src/Session/SessionState.h"
#include "src/UserLogic/BlockGallery.h"
#include "src/UserLogic/BlockGalleryControl.h"
#include "src/UserLogic/BlockMatrix.h"
#include "src/UserLogic/BlockMatrixControl.h"
#include "src/UserLogic/BlockMatrixHandling.h"
#include "src/UserLogic/BlockSum.h"
#include "src/UserLogic/BlockSumControl.h"
#include "src/UserLogic/ControlOf.h"
#include "src/UserLogic/FindingsLog.h"
#include "src/UserLogic/FindingsLogControl.h"
#include "src/UserLogic/MainLayoutSignals.h"
#include "src/UserLogic/MainWindow.h"
#include "src/UserLogic/MainWindowControl.h"
#include "src/UserLogic/MainWindowHandling.h"
#include "src/UserLogic/MainWindowRenderer.h"
#include "src/UserLogic/ProbeDialog.h"
#include "src/UserLogic/ReferenceTree.h"
#include "src/UserLogic/ReferenceTreeControl.h"
#include "src/UserLogic/ReferenceTreeItem.h"
#include "src/UserLogic/UserConfiguration.h"
#include "src/UserLogic/UserLog.h"
#include "src/UserLogic/UserLogicContext.h"
#include "src/UserLogic/UserLogicContextControl.h"
#include "src/UserLogic/UserMessage.h"
#include "src/UserLogic/WordFamilyList.h"
#include "src/UserLogic/WordFamilyListControl.h"

#include "cell_support.h"
#include "recording_layout_control.h"
#include "tests/support/shipped_data.h"

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace LVUserLogicTest {

// One record shared by several controls, so that a test sees the order in which the models
// updated their views.
using Journal = std::vector<std::string>;

// A view that only notes, under its name, that its model asked it to update.
class JournalControl final : public LVUserLogic::BasicControl {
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
// when given a journal, "window" at the end of each update. Base is the renderer alone or the
// whole main window control.
template <class Base>
class RecordingView : public Base {
public:
  using Base::Base;

  static std::shared_ptr<RecordingView>
  attach(const std::shared_ptr<LVUserLogic::MainWindow>& window_A) {
    auto view = std::make_shared<RecordingView>(window_A);
    window_A->attach_control(view);
    return view;
  }

  // Takes the calls recorded so far and starts a new record.
  std::vector<std::string> take_calls() { return std::exchange(calls, {}); }

  int refresh_requests = 0;
  std::vector<std::string> calls;
  std::string title, file_name, undo_text, redo_text, word_table;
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

using RecordingRenderer = RecordingView<LVUserLogic::Detail::MainWindowRenderer>;
using RecordingWindowControl = RecordingView<LVUserLogic::MainWindowControl>;

// A main window as start-up makes it, on the small lexical data of a fixture, with a recording
// layout view and a recording view of the window attached as the toolkit attaches its own. Files
// the test writes belong in a temporary folder.
template <class View>
struct MainWindowRigOf {
  std::shared_ptr<LVUserLogic::ProbeDialog> probe_dialog =
      std::make_shared<LVUserLogic::ProbeDialog>();
  std::shared_ptr<LVUserLogic::UserConfiguration> user_configuration =
      std::make_shared<LVUserLogic::UserConfiguration>();
  std::shared_ptr<LVUserLogic::MainWindow> window =
      std::make_shared<LVUserLogic::MainWindow>(LVUserLogic::make_main_window_context(
          probe_dialog, user_configuration,
          std::make_shared<const ProgramFolders>(lvtest::fixture_folders("lexical", "complete"))));
  std::shared_ptr<RecordingLayoutControl> layout_view =
      RecordingLayoutControl::attach(window->main_layout());
  std::shared_ptr<View> renderer = View::attach(window);

  LVSession::SessionState& state() const { return *window->session_state(); }
  LVSession::SessionManager& session() const { return *window->session_manager(); }
  // Gives the working element another value, as the cells' commands do.
  void set_pivot(const std::string& quick_piece_A) const {
    const auto& pivot = state().pivot_element();
    session().execute(LVSession::make_element_edit(
        pivot, *pivot, LVCore::LexicalPiece(LVCore::quick_piece(quick_piece_A))));
  }
};

using MainWindowRig = MainWindowRigOf<RecordingRenderer>;

// The user's answers, given in order (Cancel once they run out), and every message as shown;
// while_shown, when set, runs while each message shows, as another program may act meanwhile.
class ScriptedMessage : public LVUserLogic::UserMessage {
public:
  struct Shown {
    int kind;
    std::string caption, text;
    int buttons, default_button;
    std::string label;
  };

  int show() override {
    shown.push_back({kind(), caption(), text(), buttons(), default_button(), own_button_label()});
    if (while_shown)
      while_shown();
    if (answers.empty())
      return cancel;
    const int answer = answers.front();
    answers.pop_front();
    return answer;
  }

  std::deque<int> answers;
  std::vector<Shown> shown;
  std::function<void()> while_shown;
};

// The message log's lines, as the toolkit's log would show them.
class RecordingLog : public LVUserLogic::UserLogDefault {
public:
  void write_line(const std::string& line_A) override { lines.push_back(line_A); }
  std::vector<std::string> take_lines() { return std::exchange(lines, {}); }

  std::vector<std::string> lines;
};

// How a cell reads on a view: its term's spelling, "_" when blank.
inline std::string shown_cell(const std::shared_ptr<LVUserLogic::Block>& cell_A) {
  const std::string spelling = cell_A->current_state().term().spelling();
  return spelling.empty() ? "_" : spelling;
}

// Views that keep, as text, what their model last had them show.
class ShownWordSum : public LVUserLogic::BlockSumControl {
public:
  using BlockSumControl::BlockSumControl;
  std::string shown;

private:
  void add_plus() override { shown += " + "; }
  void add_target_block(const std::shared_ptr<LVUserLogic::Block>& cell_A) override {
    shown += shown_cell(cell_A);
  }
  void add_arrow() override { shown += " -> "; }
  void add_block(const std::shared_ptr<LVUserLogic::Block>& cell_A) override {
    shown += shown_cell(cell_A);
  }
  void relayout() override {}
  void clear() override { shown.clear(); }
  void update_finished() override {}
};

class ShownMatrix : public LVUserLogic::BlockMatrixControl {
public:
  using BlockMatrixControl::BlockMatrixControl;
  // The pivot's cell, then every other cell, as the view is handed them.
  std::vector<std::string> cells;

private:
  void show_matrix(const Cells& cells_A) override {
    LVCommon::for_each_matrix_cell(
        cells_A, [this](const auto& cell_A) { cells.push_back(shown_cell(cell_A)); });
  }
  void relayout() override {}
  void clear() override { cells.clear(); }
};

class ShownFamily : public LVUserLogic::WordFamilyListControl {
public:
  using WordFamilyListControl::WordFamilyListControl;
  std::vector<std::string> lines;

private:
  void update_finished() override {}
  void set_lines(const std::vector<std::string>& lines_A) override { lines = lines_A; }
};

class ShownFindings : public LVUserLogic::FindingsLogControl {
public:
  using FindingsLogControl::FindingsLogControl;
  std::string html;

private:
  void set_remember_enabled(bool) override {}
  void update_finished() override {}
  void set_html(const std::function<std::string()>& render_A) override { html = render_A(); }
  void set_show_check(std::size_t, bool) override {}
};

class ShownGallery : public LVUserLogic::BlockGalleryControl {
public:
  using BlockGalleryControl::BlockGalleryControl;
  std::vector<std::string> cells;

private:
  void add_block(const std::shared_ptr<LVUserLogic::Block>& cell_A) override {
    cells.push_back(shown_cell(cell_A));
  }
  void relayout() override {}
  void clear() override { cells.clear(); }
  void update_finished() override {}
};

class ShownTree : public LVUserLogic::ReferenceTreeControl {
public:
  using ReferenceTreeControl::ReferenceTreeControl;
  std::size_t items = 0;

private:
  void open_item(const LVUserLogic::ReferenceTreeItem&) override { ++items; }
  void end_tree() override {}
  void close_item() override {}
  void tree_done() override {}
  void begin_tree() override { items = 0; }
};

// The main window with its whole control as the toolkit builds it: the listener's message and
// log installed, the word matrix, word family list and layout views set, the window's, matrix's
// and list's signals connected to their handlers, and the layout requests recorded. Started and
// shown once.
struct ListenerRig : MainWindowRigOf<RecordingWindowControl> {
  ListenerRig() {
    auto& control = *renderer;
    control.set_user_message(message);
    control.set_user_log(log);
    window->block_matrix()->attach_control(matrix_view);
    window->word_family_list()->attach_control(family_view);
    control.set_word_matrix_control(matrix_view);
    control.set_word_family_list_control(family_view);
    control.set_layout_control(layout_view);
    LVUserLogic::connect_main_window_handling(*control.signals(), window->session_manager(),
                                              user_configuration);
    LVUserLogic::connect_word_matrix_handlers(*matrix_view->signals(), window->session_manager());
    LVUserLogic::WordFamilyListControl::connect_handlers(
        *family_view->signals(), window->session_manager(), window->session_state());
    layout_view->signals()->view_layout.connect([this](LVUserLogic::LVLayout::MainLayoutNumber n) {
      layout_requests.push_back("view layout " + std::to_string(n));
    });
    layout_view->signals()->view_or_hide_page.connect(
        [this](LVUserLogic::LVLayout::MainPageNumber page_A, bool shown_A) {
          layout_requests.push_back("page " + std::to_string(page_A) + (shown_A ? " on" : " off"));
        });
    window->start();
    window->update_views();
  }

  RecordingWindowControl& control() const { return *renderer; }

  std::shared_ptr<ScriptedMessage> message = std::make_shared<ScriptedMessage>();
  std::shared_ptr<RecordingLog> log = std::make_shared<RecordingLog>();
  std::shared_ptr<ShownMatrix> matrix_view = std::make_shared<ShownMatrix>(window->block_matrix());
  std::shared_ptr<ShownFamily> family_view =
      std::make_shared<ShownFamily>(window->word_family_list());
  std::vector<std::string> layout_requests;
};

// The toolkit's side of start-up without a toolkit: it installs its message and log, asks the
// context for the main window, builds the window's control and every part's view as the toolkit
// context does (the layout's last), binds them to their models, and answers the wiring's request
// for the window's control. It reads no file: the reference tree is loaded on request.
class HeadlessToolkit : public LVUserLogic::UserLogicContextControl {
public:
  explicit HeadlessToolkit(LVUserLogic::UserLogicContext& context_A)
      : window(context_A.main_window()),
        window_control(std::make_shared<RecordingWindowControl>(window)) {
    context_A.set_user_log(log);
    window_control->set_user_message(message);
    window_control->set_user_log(log);
    window_control->set_specimen_control(specimen_view =
                                             bind<RecordingBlockControl>(window->specimen_block()));
    window_control->set_word_sum_control(word_sum_view = bind<ShownWordSum>(window->block_sum()));
    window_control->set_word_matrix_control(matrix_view =
                                                bind<ShownMatrix>(window->block_matrix()));
    window_control->set_word_family_list_control(family_view =
                                                     bind<ShownFamily>(window->word_family_list()));
    window_control->set_findings_log_control(findings_view =
                                                 bind<ShownFindings>(window->findings_log()));
    window_control->set_gallery_control(gallery_view = bind<ShownGallery>(window->block_gallery()));
    tree_view = bind<ShownTree>(window->reference_tree());
    tree_view->set_selection_control(
        bind<RecordingBlockControl>(window->reference_tree()->selection_block()));
    window_control->set_reference_tree_control(tree_view);
    window->attach_control(window_control);
    layout_view = RecordingLayoutControl::attach(window->main_layout());
    window_control->set_layout_control(layout_view);
  }

  std::shared_ptr<LVUserLogic::MainWindowControl> main_window_control() override {
    return window_control;
  }
  // What the toolkit does with each refresh request once the event loop delivers it.
  void handle_refresh_requests() {
    for (; window_control->refresh_requests > 0; --window_control->refresh_requests)
      window->update_views();
  }

  std::shared_ptr<LVUserLogic::MainWindow> window;
  std::shared_ptr<ScriptedMessage> message = std::make_shared<ScriptedMessage>();
  std::shared_ptr<RecordingLog> log = std::make_shared<RecordingLog>();
  std::shared_ptr<RecordingWindowControl> window_control;
  std::shared_ptr<RecordingBlockControl> specimen_view;
  std::shared_ptr<ShownWordSum> word_sum_view;
  std::shared_ptr<ShownMatrix> matrix_view;
  std::shared_ptr<ShownFamily> family_view;
  std::shared_ptr<ShownFindings> findings_view;
  std::shared_ptr<ShownGallery> gallery_view;
  std::shared_ptr<ShownTree> tree_view;
  std::shared_ptr<RecordingLayoutControl> layout_view;

private:
  template <class View, class Model>
  std::shared_ptr<View> bind(const std::shared_ptr<Model>& model_A) {
    auto view = std::make_shared<View>(model_A);
    model_A->attach_control(view);
    views_M.push_back(view);
    return view;
  }

  // The views that nothing else holds, kept alive as the toolkit's widgets keep theirs.
  std::vector<std::shared_ptr<void>> views_M;
};

} // namespace LVUserLogicTest
