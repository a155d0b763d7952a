#include "src/UserLogic/MainWindowRenderer.h"

#include "kiv/text.h"
#include "src/Core/LexicalPiece.h"
#include "src/Core/WordFamily.h"
#include "src/Exception/LocatedError.h"
#include "src/Session/SessionManager.h"
#include "src/Session/SessionState.h"
#include "src/UserLogic/MainWindow.h"
#include "src/UserLogic/WriteMarkup/WriteMarkup.h"

#include <sstream>

namespace LVUserLogic::Detail {

namespace {

constexpr const char* main_window_renderer_unit = "src/UserLogic/MainWindowRenderer";

// Spellings and names come from session files, older ones included, and the file's name from the
// user: each is shown in the shown form, so that none turns the title around or breaks it.
std::string title(const std::string& pivot_spelling_A, const std::string& specimen_spelling_A,
                  const std::string& user_A, const std::string& file_leaf_A) {
  std::string text;
  if (!pivot_spelling_A.empty())
    text += kiv::shown_text(pivot_spelling_A) + " : ";
  if (!specimen_spelling_A.empty())
    text += kiv::shown_text(specimen_spelling_A) + " : ";
  text += "Lorvane";
  if (!user_A.empty() || !file_leaf_A.empty()) {
    text += " [" + kiv::shown_text(user_A);
    if (!user_A.empty() && !file_leaf_A.empty())
      text += ": ";
    text += kiv::shown_text(file_leaf_A) + "]";
  }
  return text;
}

} // namespace

// The session manager's observer. It turns each notification into a refresh request and reads
// nothing, so the refresh sees the session as it is when the request is handled.
class MainWindowUpdater : public LVSession::SessionObserver {
public:
  explicit MainWindowUpdater(MainWindowRenderer* renderer_A) : renderer_M(renderer_A) {}

  void notify() override {
    if (renderer_M)
      renderer_M->request_refresh();
  }
  void detach() noexcept { renderer_M = nullptr; }

private:
  MainWindowRenderer* renderer_M;
};

MainWindowRenderer::MainWindowRenderer(const std::shared_ptr<MainWindow>& main_window_A)
    : BasicControlOf<MainWindow>(main_window_A) {
  LV_REQUIRE_NOT_NULL(main_window_renderer_unit, main_window_A);
  updater_M = std::make_shared<MainWindowUpdater>(this);
  main_window_A->session_manager()->set_observer(updater_M);
}

MainWindowRenderer::~MainWindowRenderer() {
  updater_M->detach();
  const std::shared_ptr<LVSession::SessionManager>& session_manager = model()->session_manager();
  if (session_manager->observer() == updater_M)
    session_manager->set_observer(nullptr);
}

void MainWindowRenderer::update() {
  const std::shared_ptr<MainWindow> main_window = model();
  const LVSession::SessionState& state = *main_window->session_state();
  const LVSession::SessionManager& session_manager = *main_window->session_manager();

  set_title(title(state.pivot_element()->spelling(), state.anchor_word()->spelling(), state.user(),
                  main_window->session_file_leaf()));
  set_session_file_name(main_window->session_file_name());
  set_session_modified(main_window->data_file().modified);

  const std::string redo = session_manager.next_redo_description();
  set_redo_text(redo.empty() ? "Re-do next recorded action" : "Re-do " + redo);
  const std::string undo = session_manager.next_undo_description();
  set_undo_text(undo.empty() ? "Undo previous action" : "Undo " + undo);

  update_word_sum_buttons();
  std::ostringstream word_table;
  write_word_table(word_table, state.pivot_element(), *state.word_family());
  set_word_table(word_table.str());
  complete_update();
}

} // namespace LVUserLogic::Detail
