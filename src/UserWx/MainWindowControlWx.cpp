#include "src/UserWx/MainWindowControlWx.h"

#include "kiv/markup.h"
#include "kiv/replace_file.h"
#include "kiv/text.h"
#include "src/Core/LexicalPiece.h"
#include "src/Core/Piece.h"
#include "src/Core/WordMatrix.h"
#include "src/Exception/LocatedError.h"
#include "src/General/ProgramFolders.h"
#include "src/ReadXML/MarkupDigestor.h"
#include "src/ReadXML/XMLElementHandler.h"
#include "src/Session/SessionFile.h"
#include "src/Session/SessionState.h"
#include "src/UserLogic/EnteredText.h"
#include "src/UserLogic/LongWork.h"
#include "src/UserLogic/MainGuideAuthor.h"
#include "src/UserLogic/MainStateEnquirer.h"
#include "src/UserLogic/MainWindow.h"
#include "src/UserLogic/OpenEditGate.h"
#include "src/UserWx/BlockControlWx.h"
#include "src/UserWx/BlockGalleryControlWx.h"
#include "src/UserWx/BlockMatrixControlWx.h"
#include "src/UserWx/BlockSumControlWx.h"
#include "src/UserWx/BlockWx.h"
#include "src/UserWx/BoundedFileHandlerWx.h"
#include "src/UserWx/CloseKeysWx.h"
#include "src/UserWx/DrawnBeforeWork.h"
#include "src/UserWx/FindingsLogControlWx.h"
#include "src/UserWx/HtmlPrintingWx.h"
#include "src/UserWx/MainGuideWx.h"
#include "src/UserWx/MainLayoutControlWx.h"
#include "src/UserWx/MainLayoutWx.h"
#include "src/UserWx/MainWindowWx.h"
#include "src/UserWx/ReferenceTreeControlWx.h"
#include "src/UserWx/UserMessageWx.h"
#include "src/UserWx/UserWxUtility.h"
#include "src/UserWx/WordFamilyListControlWx.h"

#include <boost/format.hpp>

#include <wx/button.h>
#include <wx/control.h>
#include <wx/frame.h>
#include <wx/html/htmlwin.h>
#include <wx/html/htmprint.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/progdlg.h>
#include <wx/scrolwin.h>
#include <wx/textctrl.h>
#include <wx/textdlg.h>
#include <wx/toolbar.h>
#include <wx/valtext.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>

namespace LVUserWx {

using namespace LVUserLogic::LVLayout;

namespace {

constexpr const char* main_window_control_wx_unit = "src/UserWx/MainWindowControlWx";

const char* const session_filter = "Lorvane files (*.xlv)|*.xlv";

// In the help folder.
const std::array<const char*, 3> welcome_files = {"welcome_start.html", "welcome_new.html",
                                                  "welcome_analysis.html"};

// The likelihood level at which a word sum needs no checking.
constexpr int very_likely = 5;

// The log window's own Save As starts in the working folder, perhaps the program's, where a user
// cannot write, and tells of a failure only in a log line that its status bar cuts. This one asks
// where the user's files are, writes the file whole or not at all, and a failure reaches the
// caller's report, a box with the whole message.
void save_messages(wxFrame& log_A) {
  const std::string path =
      choose_file_path(&log_A, "Save Message Log", {}, "log.txt", "Text files (*.txt)|*.txt", true);
  if (path.empty())
    return;
  std::string text;
  for (const wxWindow* child : log_A.GetChildren())
    if (const auto* lines = dynamic_cast<const wxTextCtrl*>(child))
      text = lines->GetValue().utf8_string();
  if (!text.empty() && text.back() != '\n')
    text += '\n';
  kiv::replace_file(path, text);
  if (log_A.GetStatusBar())
    log_A.SetStatusText(
        wxString::FromUTF8("Log saved to the file \"" + kiv::shown_text(path) + "\"."));
}

// The window that shows a save waiting for another program that holds the file, over the frame
// (parent_A answers it, or null once it has gone). The wait tells no share of the way, so the bar
// only moves; Cancel calls the save off.
class SaveWaitProgressWx : public LVUserLogic::LongWorkControl {
public:
  explicit SaveWaitProgressWx(std::function<wxWindow*()> parent_A)
      : parent_M(std::move(parent_A)) {}

  bool show_progress(int /*permille_A*/, const std::string& text_A) override {
    const wxString text = wxString::FromUTF8(text_A);
    if (!dialog_M)
      dialog_M.emplace("Lorvane", text, 100, parent_M(),
                       wxPD_APP_MODAL | wxPD_CAN_ABORT | wxPD_ELAPSED_TIME);
    return dialog_M->Pulse(text);
  }
  void hide_progress() override { dialog_M.reset(); }

private:
  std::function<wxWindow*()> parent_M;
  std::optional<wxProgressDialog> dialog_M;
};

} // namespace

// A handler pushed onto the frame, beneath its command routing, for as long as it lives here: it
// comes off the frame on every path, a failed construction included, since a window must not be
// destroyed with it still on.
class MainWindowControlWx::PushedHandler {
public:
  PushedHandler(MainWindowWx* window_A, std::unique_ptr<wxEvtHandler> handler_A)
      : window_M(window_A), handler_M(std::move(handler_A)) {
    window_A->push_handler(*handler_M);
  }
  ~PushedHandler() { remove(); }
  PushedHandler(const PushedHandler&) = delete;
  PushedHandler& operator=(const PushedHandler&) = delete;

  void remove() {
    if (window_M)
      window_M->RemoveEventHandler(handler_M.get());
    window_M = nullptr;
  }
  wxEvtHandler& handler() const { return *handler_M; }

private:
  wxWindow* window_M;
  std::unique_ptr<wxEvtHandler> handler_M;
};

std::shared_ptr<MainWindowControlWx>
MainWindowControlWx::create(const std::shared_ptr<LVUserLogic::MainWindow>& model_A,
                            MainWindowWx* frame_A) {
  auto control = std::make_shared<MainWindowControlWx>(model_A, frame_A);
  attach(control);
  frame_A->set_controller(control);
  try {
    control->set_layout_control(
        MainLayoutControlWx::create(model_A->main_layout(), &control->layout()));
  } catch (...) {
    frame_A->set_controller(nullptr);
    throw;
  }
  return control;
}

MainWindowControlWx::MainWindowControlWx(const std::shared_ptr<LVUserLogic::MainWindow>& model_A,
                                         MainWindowWx* frame_A)
    : MainWindowControl(model_A), ControlWxOf(frame_A) {
  LV_REQUIRE_NOT_NULL(main_window_control_wx_unit, frame_A);
  frame_A->set_program_folders(model_A->program_folders());
  set_save_progress(std::make_shared<SaveWaitProgressWx>(
      [this]() -> wxWindow* { return has_graphic() ? &graphic() : nullptr; }));
  for (auto& welcome : welcome_M) {
    welcome = std::make_shared<LVReadXML::MarkupDigestor>();
    welcome->set_more_links(page_buttons_markup("lv_button"));
    welcome->set_top_link(done_button_markup("lv_button", "back to top..."));
  }
  make_helpers();
}

MainWindowControlWx::~MainWindowControlWx() {
  release_graphic();
}

void MainWindowControlWx::make_child_controls() {
  MainWindowWx& frame = graphic();
  const LVUserLogic::MainWindow& window = *model();
  const MainWindowWidgets& widgets = frame.widgets();
  set_specimen_control(BlockControlWx::create(window.specimen_block(), widgets.anchor_word));
  set_word_sum_control(BlockSumControlWx::create(window.block_sum(), widgets.word_sum_holder));
  update_word_sum_tools();
  set_word_matrix_control(
      BlockMatrixControlWx::create(window.block_matrix(), widgets.word_matrix_holder));
  set_word_family_list_control(
      WordFamilyListControlWx::create(window.word_family_list(), widgets.word_family_list));
  findings_log_M = FindingsLogControlWx::create(window.findings_log(), widgets.findings_log_page);
  set_findings_log_control(findings_log_M);
  gallery_M = BlockGalleryControlWx::create(window.block_gallery(), widgets.gallery_holder);
  set_gallery_control(gallery_M);
  set_reference_tree_control(ReferenceTreeControlWx::create(
      window.reference_tree(), widgets.reference_block, widgets.reference_tree));
  load_reference_tree();
}

void MainWindowControlWx::make_helpers() {
  MainWindowWx& frame = graphic();
  auto layout = std::make_unique<MainLayoutWx>(&frame);
  layout->add_panes();
  layout_M = std::make_unique<PushedHandler>(&frame, std::move(layout));
  guide_M = std::make_unique<PushedHandler>(
      &frame, std::make_unique<MainGuideWx>(&frame, main_state_enquirer(), program_folders().help));

  log_window_M = new wxLogWindow(&frame, "Message Log", false, false);
  if (wxFrame* log_frame = log_window_M->GetFrame()) {
    close_on_keys(*log_frame, CloseKeys::escape);
    log_frame->Bind(
        wxEVT_MENU,
        [log_frame](wxCommandEvent&) {
          catch_and_report([log_frame] { save_messages(*log_frame); });
        },
        wxID_SAVE);
  }
  wxLogMessage("This window shows all recorded program run messages.");
  wxLogMessage("It can be especially useful if the program fails.");
  wxLogMessage("It doesn't record personal information but may show file names.");
  make_child_controls();
}

void MainWindowControlWx::release_graphic() {
  if (guide_M)
    guide_M->remove();
  if (layout_M)
    layout_M->remove();
  ControlWxOf::release_graphic();
}

MainLayoutWx& MainWindowControlWx::layout() const {
  return static_cast<MainLayoutWx&>(layout_M->handler());
}

namespace {
// Marks the refresh event that request_refresh posts.
constexpr int requested_refresh = 1;
} // namespace

void MainWindowControlWx::refresh_views() {
  // Before, not after: a change made while the views are brought up to date asks for a refresh of
  // its own, whose posted event must find it still to do.
  refresh_due_M = false;
  model()->update_views();
}

void MainWindowControlWx::refresh_views_if_due() {
  if (refresh_due_M)
    refresh_views();
}

bool MainWindowControlWx::is_refresh_done(const wxCommandEvent& refresh_A) const {
  return refresh_A.GetInt() == requested_refresh && !refresh_due_M;
}

void MainWindowControlWx::request_refresh() {
  refresh_due_M = true;
  wxCommandEvent refresh(wxEVT_MENU, wxID_REFRESH);
  refresh.SetInt(requested_refresh);
  graphic().GetEventHandler()->AddPendingEvent(refresh);
}

void MainWindowControlWx::complete_update() {
  MainWindowWx& frame = graphic();
  frame.refresh_welcome_page();
  frame.refresh_guide_bar();
  // The cell containers lay themselves out; what is left is the word sum's row of buttons, whose
  // buttons come and go. The rest of the frame keeps its size and is not drawn again.
  relayout_ancestors(frame.widgets().post_word_sum, Repaint::moved);
}

void MainWindowControlWx::set_session_file_name(const std::string& name_A) {
  default_file_name_M = name_A;
}

void MainWindowControlWx::set_session_modified(bool modified_A) {
  changed_M = modified_A;
}

bool MainWindowControlWx::is_changed() const {
  return changed_M || edit_gate()->holds_changes();
}

namespace {

// Setting a menu item's label replaces its mnemonic and accelerator too: both are written back.
// The mnemonic is the text's first letter, as in the layout's own label; an ampersand within the
// text is shown as it stands.
void set_command_text(MainWindowWx& frame_A, int id_A, const std::string& text_A,
                      const char* accelerator_A) {
  const wxString text = wxString::FromUTF8(text_A);
  if (wxMenuBar* menus = frame_A.GetMenuBar(); menus && menus->FindItem(id_A))
    menus->SetLabel(id_A, "&" + wxControl::EscapeMnemonics(text) + "\t" + accelerator_A);
  if (wxToolBar* tools = frame_A.widgets().main_toolbar)
    tools->SetToolLongHelp(id_A, text);
}

} // namespace

void MainWindowControlWx::set_redo_text(const std::string& text_A) {
  set_command_text(graphic(), wxID_REDO, text_A, "Ctrl+Y");
}

void MainWindowControlWx::set_undo_text(const std::string& text_A) {
  set_command_text(graphic(), wxID_UNDO, text_A, "Ctrl+Z");
}

void MainWindowControlWx::set_title(const std::string& title_A) {
  graphic().SetTitle(title_A.empty() ? wxString("Lorvane") : wxString::FromUTF8(title_A));
}

void MainWindowControlWx::update_word_sum_buttons() {
  const bool has_refinement = main_state_enquirer()->active_word_sum_has_refinement();
  update_word_sum_tools();
  has_refinement_M = has_refinement;
}

void MainWindowControlWx::update_word_sum_tools() {
  const LVUserLogic::AbstractMainStateEnquirer& enquirer = *main_state_enquirer();
  const MainWindowWidgets& widgets = graphic().widgets();
  widgets.check_word_sum->Show(!enquirer.active_word_sum_is_initial() &&
                               enquirer.active_word_sum_rating() != very_likely);
  widgets.warning_button->Show(!enquirer.active_word_sum_has_refinement());
  widgets.post_word_sum->Show(true);
  auto* scroller = dynamic_cast<wxScrolledWindow*>(widgets.word_sum_holder->GetParent());
  LV_REQUIRE_NOT_NULL(main_window_control_wx_unit, scroller);
  scroller->FitInside();
  scroller->SetScrollRate(10, 10);
}

void MainWindowControlWx::set_word_table(const std::string& html_A) {
  word_table_M.set_text(*graphic().widgets().word_table_html, html_A);
}

void MainWindowControlWx::show_waiting_pages() {
  word_table_M.show_waiting(*graphic().widgets().word_table_html);
  findings_log().show_waiting_document();
}

std::string MainWindowControlWx::warning_text() const {
  if (has_refinement_M)
    return {};
  if (main_state_enquirer()->active_word_sum_validates())
    return "Your word sum isn't properly formed yet.\n\nCheck your joins and check that the word "
           "sum elements add up to the target word.";
  return "Your word sum isn't properly formed yet.\n\nRemove or fill-in any blank cells.\n\nMake "
         "sure that any prefix, base or suffix elements are in the right order.";
}

std::string MainWindowControlWx::guide_page_html() const {
  const LVUserLogic::MainGuideAuthor author(main_state_enquirer());
  kiv::markup page;
  page.append_element("body", kiv::markup("bgcolor", "#FFFFD0"), author.write_main_guide());
  return page.str();
}

std::size_t MainWindowControlWx::welcome_page_index() const {
  const LVUserLogic::AbstractMainStateEnquirer& enquirer = *main_state_enquirer();
  if (enquirer.is_current_layout(initial_layout))
    return 0;
  if (enquirer.has_specimen() && enquirer.has_target() && enquirer.active_word_sum_blank())
    return 1;
  return 2;
}

const std::shared_ptr<LVReadXML::MarkupDigestor>&
MainWindowControlWx::current_welcome_digest() const {
  return welcome_M[welcome_page_index()];
}

const ProgramFolders& MainWindowControlWx::program_folders() const {
  const std::shared_ptr<LVUserLogic::MainWindow> window = model();
  LV_REQUIRE_NOT_NULL(main_window_control_wx_unit, window);
  LV_REQUIRE_NOT_NULL(main_window_control_wx_unit, window->program_folders());
  return *window->program_folders();
}

void MainWindowControlWx::load_welcome_text() {
  // A page that cannot be read, is no regular file or is larger than any page is never waited
  // for nor read: the page says so in its place.
  current_welcome_digest()->set_markup(
      read_shown_page(program_folders().help / welcome_files[welcome_page_index()]));
}

void MainWindowControlWx::ensure_welcome_text() {
  if (current_welcome_digest()->markup().empty())
    load_welcome_text();
}

std::string MainWindowControlWx::welcome_html() {
  const std::shared_ptr<LVReadXML::MarkupDigestor>& digest = current_welcome_digest();
  try {
    return digest->digest();
  } catch (const LVReadXML::ReadXMLException& error) {
    user_log()->write_failure("Couldn't read welcome text. " + error.message());
    return digest->markup();
  }
}

void MainWindowControlWx::welcome_next_page() {
  current_welcome_digest()->next_page();
}

void MainWindowControlWx::welcome_whole_page() {
  current_welcome_digest()->close();
}

void MainWindowControlWx::welcome_restart() {
  current_welcome_digest()->restart();
}

bool MainWindowControlWx::welcome_page_shown() const {
  return main_state_enquirer()->page_shown(welcome_page);
}

// The user's commands. Each writes its line to the user log before it hands the work on; a
// failure passes to the frame's handler, which reports it. The frame's command dispatch has ended
// an open in-place edit before any of them runs.

bool MainWindowControlWx::ask_to_save_changes() {
  // Closing the window and dropping a file ask too, and they are no commands of the frame: the
  // typed text must be in before the question can be honest.
  edit_gate()->pass();
  switch (ask_to_save_first()) {
  case kiv::user_message::yes:
    // Going on after a save the user called off, or declined over another program's file,
    // would lose the changes.
    return save_session();
  case kiv::user_message::no: return true;
  default: return false;
  }
}

bool MainWindowControlWx::save_session() {
  switch (save_asking()) {
  case LVUserLogic::SaveTarget::own_file: return true;
  case LVUserLogic::SaveTarget::new_name:
    return save_to_chosen_file(model()->data_file().pathname.empty() ? "Save Investigation"
                                                                     : "Save Investigation As",
                               true);
  case LVUserLogic::SaveTarget::nowhere: break;
  }
  return false;
}

bool MainWindowControlWx::save_session_as(bool make_current_A) {
  return save_to_chosen_file(make_current_A ? "Save Investigation As"
                                            : "Save a Copy of the Investigation",
                             make_current_A);
}

bool MainWindowControlWx::save_to_chosen_file(const char* title_A, bool make_current_A) {
  // A copy proposed under the file's own name would aim Enter at the file it is to copy.
  const std::string path = ask_session_path(
      title_A, true, make_current_A ? default_file_name_M : model()->copy_file_name());
  if (path.empty()) {
    log_save_cancelled(make_current_A);
    return false;
  }
  return save_to_file(path, make_current_A);
}

std::string MainWindowControlWx::ask_session_path(const char* title_A, bool save_A,
                                                  const std::string& default_name_A) const {
  return choose_file_path(graphic().GetParent(), title_A, model()->data_file().pathname,
                          default_name_A, session_filter, save_A);
}

void MainWindowControlWx::open_session() {
  if (!ask_to_save_changes())
    return;
  const std::string path = ask_session_path("Open Investigation", false, {});
  if (path.empty())
    return;
  load_asked_file(path);
}

bool MainWindowControlWx::load_session_file(const std::string& pathname_A) {
  if (!ask_to_save_changes())
    return false;
  load_asked_file(pathname_A);
  return true;
}

void MainWindowControlWx::load_asked_file(const std::string& pathname_A) {
  user_log()->write_action(
      (boost::format("Load file \"%1%\".") % kiv::shown_text(pathname_A)).str());
  try {
    model()->load_session(pathname_A);
  } catch (const LVSession::damaged_file_error& error) {
    // The copy opens as File > Open opens a file, the work on screen asked about first.
    if (const std::optional<std::filesystem::path> copy = report_damaged_file(error))
      load_session_file(copy->string());
    return;
  }
  // Where the investigation before was scrolled to says nothing about this one: from its left,
  // the gallery shows the start of a long element and its short ones.
  gallery_M->show_from_start();
}

void MainWindowControlWx::new_session() {
  if (!ask_to_save_changes())
    return;
  user_log()->write_action("Start new session.");
  for (const auto& welcome : welcome_M)
    welcome->restart();
  model()->new_session();
  gallery_M->show_from_start();
}

namespace {

// Checks the text that OK would take while the dialog still holds it (field_text_passes).
class EnteredTextValidator : public wxTextValidator {
public:
  explicit EnteredTextValidator(const char* what_A) : what_M(what_A) {}
  EnteredTextValidator(const EnteredTextValidator&) = default;

  wxObject* Clone() const override { return new EnteredTextValidator(*this); }
  bool Validate(wxWindow*) override {
    auto* field = dynamic_cast<wxTextCtrl*>(GetWindow());
    return !field || field_text_passes(*field, [this](const std::string& text_A) {
      LVUserLogic::require_entered_text(text_A, what_M);
    });
  }

private:
  const char* what_M;
};

// Asks for a line of text, called a what_A ("name") where it is refused; false when the user
// cancelled.
bool ask_text(wxWindow* parent_A, const char* message_A, const char* caption_A, const char* what_A,
              std::string& text_A) {
  wxTextEntryDialog dialog(parent_A, message_A, caption_A, wxString::FromUTF8(text_A),
                           wxOK | wxCANCEL);
  dialog.SetTextValidator(EnteredTextValidator(what_A));
  // A line of text needs no more room than the dialog opens with: at that size alone, it is not
  // offered for resizing, and a window manager draws no resize handle along its bottom edge.
  dialog.SetSizeHints(dialog.GetSize(), dialog.GetSize());
  // A text longer than the model takes is never taken in, so a huge paste cannot hold up the
  // field while it lays the text out.
  dialog.SetMaxLength(LVCore::max_spelling_length);
  // The toolkit drops all of such a paste without a word; the user hears why, as a cell tells it,
  // once the field is done with the paste.
  dialog.Bind(wxEVT_TEXT_MAXLEN, [&dialog, what_A](wxCommandEvent&) {
    catch_and_report([&] {
      dialog.CallAfter([what_A] {
        catch_and_report([what_A] { show_error_message(LVUserLogic::too_long_refusal(what_A)); });
      });
    });
  });
  if (dialog.ShowModal() != wxID_OK)
    return false;
  text_A = dialog.GetValue().utf8_string();
  return true;
}

bool is_blank(const std::string& text_A) {
  return text_A.find_first_not_of(" \t\r\n") == std::string::npos;
}

} // namespace

void MainWindowControlWx::sign_on() {
  const std::string user = session_state()->user();
  std::string name = user;
  if (!ask_text(&graphic(), "Enter your name.\nIt will be used in the Findings Log.", "Sign On",
                "name", name) ||
      name == user)
    return;
  if (is_blank(name)) {
    // An empty name would sign off, which starts a new investigation without asking to save.
    tell("Sign On", "Please enter your name to sign on.\n\nTo sign off, choose Sign Off.");
    return;
  }
  // Refused before the log line, which would carry the whole text.
  LVUserLogic::require_entered_text(name, "name");
  user_log()->write_action((boost::format("Sign on as '%1%'.") % name).str());
  model()->set_user(name);
}

void MainWindowControlWx::tell(const std::string& caption_A, const std::string& text_A) const {
  LVUserLogic::UserMessage& message = *user_message();
  message.set_information().set_caption(caption_A).set_text(text_A);
  message.clear_buttons();
  message.add_ok_button();
  message.show();
}

void MainWindowControlWx::sign_off() {
  if (!ask_to_save_changes())
    return;
  user_log()->write_action("Sign off.");
  model()->set_user({});
}

bool MainWindowControlWx::can_sign_off() const {
  const LVUserLogic::AbstractMainStateEnquirer& enquirer = *main_state_enquirer();
  if (!enquirer.has_specimen() || !enquirer.has_pivot_element() ||
      !enquirer.active_word_sum_blank() || enquirer.word_family_size() != 0)
    return true;
  const LVSession::SessionState& state = *session_state();
  if (state.word_matrix()->to_text() != "=")
    return true;
  return !state.no_user();
}

void MainWindowControlWx::edit_specimen_word() {
  std::string spelling = session_state()->anchor_word()->spelling();
  if (!ask_text(&graphic(), "Enter your Specimen Word.\nIt will be used in the Findings Log.",
                "Edit Specimen Word", "specimen word", spelling))
    return;
  LVUserLogic::require_entered_text(spelling, "specimen word");
  user_log()->write_action((boost::format("Edit Specimen Word to '%1%'.") % spelling).str());
  model()->set_specimen_word(spelling);
}

void MainWindowControlWx::view_ideas_probe() {
  user_log()->write_action("View ideas probe.");
  model()->view_ideas_probe();
}

void MainWindowControlWx::preview_findings_log() {
  user_log()->write_action("Preview findings log.");
  draw_uncovered(graphic());
  findings_log().preview([this]() -> HtmlPrintingWx& { return print_engine(); });
}

void MainWindowControlWx::print_findings_log() {
  user_log()->write_action("Print findings log.");
  draw_uncovered(graphic());
  findings_log().print(print_engine());
}

void MainWindowControlWx::export_findings_log() {
  user_log()->write_action("Save findings log to file.");
  findings_log().export_to_file(model()->data_file().pathname, *user_log());
}

FindingsLogControlWx& MainWindowControlWx::findings_log() const {
  LV_REQUIRE_NOT_NULL(main_window_control_wx_unit, findings_log_M);
  return *findings_log_M;
}

HtmlPrintingWx& MainWindowControlWx::print_engine() {
  if (!print_engine_M) {
    // The frame as the preview's parent keeps the preview above it: without one, a click on the
    // frame while the preview was prepared left the finished preview behind the frame it holds.
    print_engine_M = std::make_unique<HtmlPrintingWx>(printing_title, &graphic());
    print_engine_M->set_font_face(graphic().GetFont().GetFaceName());
  }
  return *print_engine_M;
}

namespace {

// The log window opens over the middle of the main frame, wide enough for its longest line and
// tall enough for a screenful of lines, as far as the display allows.
void place_log_window(wxFrame& log_A, const wxWindow& frame_A) {
  int longest = 0;
  int lines = 0;
  for (const wxWindow* child : log_A.GetChildren()) {
    const auto* text = dynamic_cast<const wxTextCtrl*>(child);
    if (!text)
      continue;
    lines = text->GetNumberOfLines();
    for (int line = 0; line < lines; ++line)
      longest = std::max(longest, text->GetTextExtent(text->GetLineText(line)).x);
  }
  // Margins and a scroll bar beside the text, and room for the lines still to come.
  const int spare = 6 * log_A.GetCharWidth();
  const wxSize wanted(std::max(longest + spare, 60 * log_A.GetCharWidth()),
                      (std::max(lines, 12) + 2) * log_A.GetCharHeight() * 3 / 2);
  const wxRect area = work_area_of(&frame_A);
  log_A.SetClientSize(centred_in(area, wanted).GetSize());
  log_A.CentreOnParent();
}

} // namespace

void MainWindowControlWx::show_message_log() {
  if (!log_window_M)
    return;
  log_window_M->Flush();
  if (wxFrame* window = log_window_M->GetFrame(); window && !window->IsShown())
    place_log_window(*window, graphic());
  log_window_M->Show(true);
  // With the keyboard, even where no window manager hands it over: Escape closes it.
  if (wxFrame* window = log_window_M->GetFrame())
    window->Raise();
}

} // namespace LVUserWx
