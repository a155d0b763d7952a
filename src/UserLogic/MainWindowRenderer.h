#pragma once

#include "src/UserLogic/ControlOf.h"

#include <memory>
#include <string>

namespace LVUserLogic {

class MainWindow;

namespace Detail {

class MainWindowUpdater;

// The part of the main window's control that shows what the frame shows besides the cells: the
// title, the session file's name and mark, the Undo and Re-do hints, the word table and the pages
// the view writes itself. It also makes every change of the session lead to a refresh: it
// installs itself, through a small observer, as the one observer of the main window's session
// manager, and each notification becomes one refresh request to the view.
//
// The observer refers to the renderer without owning it, and the renderer detaches it when it
// goes, so neither keeps the other alive and no notification reaches a renderer that has gone.
class MainWindowRenderer : public BasicControlOf<MainWindow> {
public:
  // Takes over the session manager's notifications from any earlier renderer. An empty main
  // window raises "main_window_A is null!".
  explicit MainWindowRenderer(const std::shared_ptr<MainWindow>& main_window_A);
  // Leaves the session manager without an observer when it is still this renderer's; an observer
  // that a later renderer installed stays.
  ~MainWindowRenderer() override;

  // In this order: the title, the file name, the modified mark, the Re-do and Undo hints, the
  // word-sum buttons, the word table, then the view's own pages. A failure of the view ends it at
  // that step.
  void update() override;

protected:
  // Schedules one refresh of every view, to run after the current event; never refreshes at once
  // (it is called from inside the session manager's execute, undo and redo). Calls are not merged.
  virtual void request_refresh() = 0;
  // The pages the view derives itself (the welcome page, the guide while the guide bar shows) and
  // its layout.
  virtual void complete_update() = 0;
  // The name the session file dialogs propose.
  virtual void set_session_file_name(const std::string& name_A) = 0;
  // Whether closing, a new session, a load or signing off first asks to save.
  virtual void set_session_modified(bool modified_A) = 0;
  virtual void set_redo_text(const std::string& text_A) = 0;
  virtual void set_undo_text(const std::string& text_A) = 0;
  virtual void set_title(const std::string& title_A) = 0;
  // The view decides again which word-sum buttons (check, warning, post) it shows.
  virtual void update_word_sum_buttons() = 0;
  // An HTML fragment for the word table page.
  virtual void set_word_table(const std::string& html_A) = 0;

private:
  friend class MainWindowUpdater;

  std::shared_ptr<MainWindowUpdater> updater_M;
};

} // namespace Detail

} // namespace LVUserLogic
