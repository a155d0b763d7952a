#pragma once

#include "src/UserLogic/MainWindow.h"
#include "src/UserLogic/MainWindowControl.h"
#include "src/UserWx/ControlWxOf.h"
#include "src/UserWx/DeferredHtmlPage.h"

#include <array>
#include <memory>
#include <string>

class MainWindowWx;
struct ProgramFolders;
class wxCommandEvent;
class wxEvtHandler;
class wxLogWindow;

namespace LVReadXML {
class MarkupDigestor;
} // namespace LVReadXML

namespace LVUserLogic {
class AbstractMainStateEnquirer;
} // namespace LVUserLogic

namespace LVUserWx {

class BlockGalleryControlWx;
class FindingsLogControlWx;
class HtmlPrintingWx;
class MainGuideWx;
class MainLayoutWx;

// The main window's control on the main frame. It builds what the frame needs beyond its own
// windows (the docking layout's and the Next Steps Pointers' handlers, pushed on the frame; the
// message log window; the paged welcome texts; the controls of the frame's panes), shows what the
// main window logic renders, turns every change of the session into one refresh posted to the
// frame, and carries out the user's commands of the frame's menus.
//
// The frame shares it with the toolkit context. Once the frame has gone (release_graphic), every
// operation that needs the frame raises "graphic_M is null!".
class MainWindowControlWx
    : public LVUserLogic::MainWindowControl,
      public ControlWxOf<MainWindowControlWx, LVUserLogic::MainWindow, MainWindowWx> {
public:
  // Use create.
  MainWindowControlWx(const std::shared_ptr<LVUserLogic::MainWindow>& model_A,
                      MainWindowWx* frame_A);

  // Makes the control over frame_A, binds it to the model as its control, makes it the frame's
  // controller and makes the layout's control. A failure on the way leaves the frame as it was:
  // without a controller and without the handlers the control pushed.
  static std::shared_ptr<MainWindowControlWx>
  create(const std::shared_ptr<LVUserLogic::MainWindow>& model_A, MainWindowWx* frame_A);
  ~MainWindowControlWx() override;

  // For the frame and its helpers.
  void refresh_views();
  // The refresh that a change of the investigation asked for (request_refresh), now rather than
  // when its posted event comes; nothing when none is due. A command on a cell brings the views up
  // to date so, once an open edit has ended, to act on the cell as the edit left it; so does a
  // layout's refresh, so that the panes it shows show the change.
  void refresh_views_if_due();
  // Whether refresh_A is the event that request_refresh posted and the views are up to date
  // since: a refresh brought forward, which has nothing left to do.
  bool is_refresh_done(const wxCommandEvent& refresh_A) const;
  // Why the active word sum is not yet well formed; empty when it is.
  std::string warning_text() const;
  // The "Ideas for Next Steps" guide as a whole page.
  std::string guide_page_html() const;
  bool welcome_page_shown() const;
  // The current page of the welcome text that suits the state; a text the digest cannot read is
  // shown raw, with a line in the log.
  std::string welcome_html();
  void welcome_next_page();
  void welcome_whole_page();
  void welcome_restart();
  // Reads the welcome text that suits the state, once; one that cannot be read says why in its
  // place.
  void ensure_welcome_text();
  // Where the program's own files are.
  const ProgramFolders& program_folders() const;
  // Writes the word table and the Findings document into their pages where a page shows again
  // after they changed while it was hidden.
  void show_waiting_pages();
  // Whether the session has changes in no file, as of the last refresh, or an in-place edit is
  // open on answers that differ from its cell.
  bool is_changed() const;
  std::shared_ptr<LVUserLogic::AbstractMainStateEnquirer> enquirer() const {
    return main_state_enquirer();
  }
  // The docking layout's handler, on the frame's chain while the frame is known.
  MainLayoutWx& layout() const;
  // Takes the control's handlers off the frame and forgets the frame.
  void release_graphic() override;

  // The user's commands, which the frame's menus, tools and buttons give. They count on the
  // frame's command dispatch, which passes the edit gate before any of them runs.

  // Asks whether to save unsaved changes first: true when the caller may go on. A save cancelled,
  // declined or failed answers false (or raises), so that no unsaved work is lost. It passes the
  // edit gate itself, since closing the window and a dropped file ask it too; a typed text that
  // is refused raises, and nothing is asked.
  bool ask_to_save_changes();
  // Each answers whether it saved: false when the user called the file dialog off, or kept a
  // file that another program changed.
  bool save_session();
  bool save_session_as(bool make_current_A);
  void open_session();
  // false when the user cancelled.
  bool load_session_file(const std::string& pathname_A);
  void new_session();
  void sign_on();
  void sign_off();
  bool can_sign_on() const { return true; }
  bool can_sign_off() const;
  void edit_specimen_word();
  void view_ideas_probe();
  void preview_findings_log();
  void print_findings_log();
  void export_findings_log();
  void show_message_log();

protected:
  void request_refresh() override;
  void complete_update() override;
  void set_session_file_name(const std::string& name_A) override;
  void set_session_modified(bool modified_A) override;
  void set_redo_text(const std::string& text_A) override;
  void set_undo_text(const std::string& text_A) override;
  void set_title(const std::string& title_A) override;
  void update_word_sum_buttons() override;
  void set_word_table(const std::string& html_A) override;

private:
  class PushedHandler;

  void make_helpers();
  void make_child_controls();
  void update_word_sum_tools();
  std::size_t welcome_page_index() const;
  const std::shared_ptr<LVReadXML::MarkupDigestor>& current_welcome_digest() const;
  void load_welcome_text();
  // Made on first use and shared by preview and print.
  HtmlPrintingWx& print_engine();
  FindingsLogControlWx& findings_log() const;
  void tell(const std::string& caption_A, const std::string& text_A) const;
  // Asks for a session file in a chooser titled title_A; "" when the user called it off.
  std::string ask_session_path(const char* title_A, bool save_A,
                               const std::string& default_name_A) const;
  // Saves to a file the user chooses in a chooser titled title_A; false when called off.
  bool save_to_chosen_file(const char* title_A, bool make_current_A);
  // Loads the session file at pathname_A in place of the investigation, once the user was asked
  // about its changes.
  void load_asked_file(const std::string& pathname_A);

  std::unique_ptr<PushedHandler> layout_M;
  std::unique_ptr<PushedHandler> guide_M;
  std::unique_ptr<HtmlPrintingWx> print_engine_M;
  wxLogWindow* log_window_M = nullptr;
  std::array<std::shared_ptr<LVReadXML::MarkupDigestor>, 3> welcome_M;
  std::shared_ptr<FindingsLogControlWx> findings_log_M;
  std::shared_ptr<BlockGalleryControlWx> gallery_M;
  bool changed_M = false;
  bool has_refinement_M = false;
  std::string default_file_name_M;
  // A change asked for a refresh that has not run yet.
  bool refresh_due_M = false;
  DeferredHtmlPage word_table_M;
};

} // namespace LVUserWx
