#pragma once

#include "kiv/user_message.h"
#include "src/UserWx/ScopedOverride.h"

#include <wx/gdicmn.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>

class wxDC;
class wxDialog;
class wxHtmlWindow;
class wxFocusEvent;
class wxFont;
class wxString;
class wxTextCtrl;
class wxWindow;
class wxScrolledWindow;
class HelpDialogWx;

// What the toolkit side shares: reporting failures (boxes and log lines), the help dialog and a
// few window helpers. Texts are UTF-8; everything runs on the user-interface thread.
namespace LVUserWx {

// Message boxes. Every box of the program is a kiv::user_message shown through one shower, so
// that a test can answer boxes without a display.

// Shows message_A modally, without a parent, and answers the code of the button pressed
// (kiv::user_message::ok, yes, no or cancel, button_code_1 for the message's own button beside Yes
// and No or beside OK; a box closed without a button answers cancel, or no and ok beside an own
// button). So that the box fits the screen, a word of the text longer than a few lines (a long
// file name) is shortened to its start, "…" and its end, and one wider than three quarters of the
// work area is given places to break, each a zero-width space.
int show_message_box(const kiv::user_message_default& message_A);

// Answers a box in place of the toolkit: returns the code of the button pressed.
using MessageBoxShower = std::function<int(const kiv::user_message_default&)>;

// The faults of a run that are only logged from now on, each by its text: broken preconditions
// whose box the user answered with Cancel, and faults that a handler run again and again by the
// toolkit itself has reported once.
struct ReportedFaults {
  std::set<std::string> silenced;
  std::set<std::string> repeated;
};

// Puts shower_A in place of the toolkit's boxes for its own lifetime, then brings the previous
// shower back. It starts a run of its own, in which every fault shows its box again, and the
// previous run's faults come back with the previous shower.
class ScopedMessageBoxShower {
public:
  explicit ScopedMessageBoxShower(MessageBoxShower shower_A);

private:
  ScopedOverride<MessageBoxShower> shower_M;
  ScopedOverride<ReportedFaults> faults_M;
};

// The error box ("Lorvane Error", OK), then the text as an error-level log line.
void show_error_message(const std::string& text_A);
// The error box alone, for a failure that its caller has logged in words of its own.
void show_error_box(const std::string& text_A);

// The box for a broken precondition, which asks the user to report it; Cancel there silences that
// fault (the same detail) for the rest of the run, not others. The detail is logged at error
// level whether or not a box showed.
void show_unexpected_error(const std::string& detail_A);

// Reports the exception being handled: the runtime flavour, the program's own exceptions and
// other standard exceptions in the error box, a broken precondition and anything unknown in the
// unexpected-error box. While one of its boxes is open, whose modal loop goes on running
// handlers, a further failure is only logged at error level: boxes never stack. Never throws;
// outside a catch block it does nothing.
void report_current_exception() noexcept;
// The same for a handler that the toolkit runs again and again by itself (idle time, update-UI
// queries, timers): a fault is reported so the first time in the run, and then only logged.
void report_repeated_exception() noexcept;

// Runs work_A and reports whatever it throws, so that a toolkit callback returns normally: under
// GTK an exception that reaches the toolkit ends the program.
template <class Work>
void catch_and_report(Work&& work_A) noexcept {
  try {
    work_A();
  } catch (...) {
    report_current_exception();
  }
}

// catch_and_report for a handler that the toolkit runs again and again by itself (idle time,
// update-UI queries, timers): a fault that repeats at every run shows its box once, not at every
// idle cycle, and is only logged after that.
template <class Work>
void catch_and_report_once(Work&& work_A) noexcept {
  try {
    work_A();
  } catch (...) {
    report_repeated_exception();
  }
}

// The paint handler's work: draws window_A with draw_A on the window's paint DC. The toolkit paints
// again at every exposure, so a fault is reported as a handler that the toolkit runs again and
// again reports it (catch_and_report_once).
void paint_reporting_once(wxWindow& window_A, const std::function<void(wxDC&)>& draw_A) noexcept;

// The toolkit's own focus mark, the dotted frame that GTK draws around the tree's current line,
// just inside the edge of what window_A shows, when window_A has the keyboard; nothing otherwise.
void draw_focus_mark(wxWindow& window_A, wxDC& dc_A);
// For a page or a list that takes the keyboard but draws no sign of it (an HTML page, an HTML list
// with no current row): window_A shows draw_focus_mark over its own painting, and is repainted
// as it takes the keyboard and as it loses it.
void show_focus_mark(wxWindow& window_A);

// Whether check_A takes the text of field_A, a field of a dialog about to close with it. A refusal
// shows its box over the dialog (report_current_exception), and the field keeps the text and
// takes the keyboard back: refused once the dialog had closed, the text would be gone.
bool field_text_passes(wxTextCtrl& field_A, const std::function<void(const std::string&)>& check_A);

// One line in the toolkit's log, written as plain text (a "%" stays a "%"): at message level,
// and at warning level for a failure the user can go on from.
void log_information(const std::string& text_A);
void log_failure(const std::string& text_A);

// Logs at error level, in the user's words, that a window's layout could not be loaded from the
// layout archive.
void log_missing_layout();

// Loads the dialog layout named name_A from the layout archive into dialog_A, over parent_A, and
// centres the dialog on its parent. A layout that cannot be loaded is logged at error level; the
// dialog then stays without a window, and false is returned.
bool load_dialog_layout(wxDialog* dialog_A, wxWindow* parent_A, const std::string& name_A);

// What a file chooser is asked: its title, the folder it starts in, the file name it offers, the
// files it lets through (the toolkit's "label|pattern" form), and whether it saves (an existing
// file is then replaced only once the user agreed) or opens.
struct FileChoice {
  std::string title;
  std::string folder;
  std::string name;
  std::string filter;
  bool save = false;
};

// Answers a chooser in place of the toolkit: the chosen path, or "" when the user called it off.
using FileChooser = std::function<std::string(const FileChoice&)>;

// Puts chooser_A in place of the toolkit's file choosers for its own lifetime, then brings the
// previous one back, as ScopedMessageBoxShower does for boxes.
class ScopedFileChooser {
public:
  explicit ScopedFileChooser(FileChooser chooser_A);

private:
  ScopedOverride<FileChooser> chooser_M;
};

// Asks for a file in the platform's chooser over parent_A, titled title_A, offering
// default_name_A and the files that filter_A lets through. The chooser starts beside
// current_file_A (the work's file, "" when it has none), else in the user's own folders
// (kiv::shell_folders::user_files_folder), and opens inside the work area. Answers the UTF-8
// path, or "" when the user called it off.
std::string choose_file_path(wxWindow* parent_A, const std::string& title_A,
                             const std::string& current_file_A, const std::string& default_name_A,
                             const char* filter_A, bool save_A);

// Where a file chooser opens on work_area_A, for a chooser whose font gives char_size_A: room for
// long file names and a screenful of files, within the work area and centred in it.
wxRect file_chooser_place(const wxRect& work_area_A, const wxSize& char_size_A);

// A new help dialog over parent_A (which must exist: the dialog takes its font), centred on the
// screen and hidden. Without its layout the dialog has no page window.
HelpDialogWx* make_help_dialog(wxWindow* parent_A);

// The "file:" address of the local file path_A, as the toolkit's file system takes it.
wxString file_url(const std::filesystem::path& path_A);

// Whether the toolkit reads name_A, a file's name as the file system knows it, as text in the
// locale's encoding, as it reads the command line. A name that it cannot read is not opened: the
// window would show it, and the log name it, as some other name.
bool is_local_text(const std::string& name_A);
// Why a file whose name is not local text is not opened, and what lets it be: ""<name>" can't be
// opened: its name is not valid text.\n\nRenaming the file lets Lorvane open it.", the name in the
// shown form.
std::string not_text_refusal(const std::string& name_A);

// The folder against which window_A resolves the pictures and links of the pages set into it
// (SetPage); each page loaded from a file moves it to that file's folder.
void set_page_folder(wxHtmlWindow& window_A, const std::filesystem::path& folder_A);

// Opens the HTML page at page_path_A (an absolute path) in a new help dialog, at the place named
// anchor_A when one is given, shown without being
// modal, given the keyboard and titled with the page's title; a page that cannot be read shows
// why in its place (unreadable_page). Answers the dialog, or null when the dialog's layout could
// not be loaded (that failure is in the log). Asked for from within a modal dialog, the help
// dialog is modal over it instead: it is shown, closed and gone before this returns, and null is
// answered.
HelpDialogWx* show_help_page(wxWindow* parent_A, const std::filesystem::path& page_path_A,
                             const std::string& anchor_A = {});

// The font of face_A at points_A when that face is installed (installed_A, as the toolkit's font
// list says); else the desktop's own face for windows, gui_font_A's, at points_A. A missing face
// must not be left to fontconfig, whose stand-in can be a face hard to read, such as a script.
wxFont installed_or_gui_font(const wxString& face_A, int points_A, bool installed_A,
                             const wxFont& gui_font_A);

// Whether window_A is other_A or lies inside it, within window_A's top-level window.
bool is_window_within(const wxWindow* window_A, const wxWindow* other_A);

// Pop-ups close on Escape and on the Cancel key.
bool is_cancel_key(int key_code_A);

// A focus-loss handler of a pop-up or of a window inside it: the pop-up stays open while the focus
// moves within it, and is asked to close (without forcing) when the focus goes elsewhere. GTK
// often does not say which window takes the focus; the pop-up then looks again once the change has
// settled.
void close_when_focus_leaves(wxWindow* popup_A, wxFocusEvent& event_A);

// Lays window_A out and repaints all of it.
void layout_and_refresh(wxWindow* window_A);

// After window_A changed its size: lays out every ancestor up to its top-level window, or up to
// the docked pane that holds it (the docking manager fixes a pane's size), fitting scrolled
// windows to their new content, and with Repaint::all repaints the topmost one laid out. The
// toolkit itself draws again what moved or changed size.
enum class Repaint { moved, all };
void relayout_ancestors(wxWindow* window_A, Repaint repaint_A = Repaint::all);

// The nearest scrolled window around window_A, window_A itself included; null when there is none
// below its top-level window.
wxWindow* nearest_scrolled(wxWindow& window_A);

// Scrolls the nearest scrolled window around window_A, as little as it takes, so that the whole
// of window_A shows in its view; the top and left of window_A when it is larger than the view.
// Nothing happens when no scrolled window holds it.
void scroll_into_view(wxWindow& window_A);
// The same, but where window_A is larger than the view (across, or up and down), the part of it
// that part_A, a window within it, covers shows in its place: what the user works in, say, rather
// than what stands before it.
void scroll_into_view(wxWindow& window_A, const wxWindow& part_A);
// The same for the area rect_A of window_A, in the coordinates in which its children lie.
void scroll_rect_into_view(wxWindow& window_A, const wxRect& rect_A);

// The work area (the display less the desktop's panels) of the display that shows window_A, or
// of the first display while window_A shows on none.
wxRect work_area_of(const wxWindow* window_A);

// Puts area_A in place of the work area of every display for its own lifetime, as a display of
// that size would give it, then brings the displays' own back: what opens on a small display can
// be seen on the test's screen.
class ScopedWorkArea {
public:
  explicit ScopedWorkArea(const wxRect& area_A);

private:
  ScopedOverride<std::optional<wxRect>> area_M;
};

// Where a top-level window opens on a work area: size_A, but at most nine tenths of the work
// area each way, centred in it.
wxRect centred_in(const wxRect& work_area_A, const wxSize& size_A);

// Scrolls to the end of the content; a window that does not scroll vertically stays as it is.
void scroll_to_end(wxScrolledWindow* window_A);

} // namespace LVUserWx
