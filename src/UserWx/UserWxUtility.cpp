#include "src/UserWx/UserWxUtility.h"

#include "kiv/shell_folders.h"
#include "kiv/text.h"
#include "src/Exception/BaseException.h"
#include "src/Exception/LocatedError.h"
#include "src/General/ProgramFolders.h"
#include "src/UserWx/BoundedFileHandlerWx.h"
#include "src/UserWx/HelpDialogWx.h"
#include "src/UserWx/ToolkitSeamsWx.h"
#include "src/UserWx/UserMessageWx.h"

#include <wx/app.h>
#include <wx/aui/framemanager.h>
#include <wx/dcclient.h>
#include <wx/dcscreen.h>
#include <wx/display.h>
#include <wx/event.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/filesys.h>
#include <wx/font.h>
#include <wx/html/htmlwin.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/renderer.h>
#include <wx/scrolwin.h>
#include <wx/settings.h>
#include <wx/strconv.h>
#include <wx/textctrl.h>
#include <wx/utils.h>
#include <wx/xrc/xmlres.h>

#include <algorithm>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

namespace {
constexpr const char* user_wx_utility_unit = "src/UserWx/UserWxUtility";

constexpr const char* error_caption = "Lorvane Error";

// A failure text may carry bytes that are not UTF-8 (a file name, a damaged file): they are shown
// as octal escapes rather than losing the whole text.
wxString to_wx(const std::string& text_A) {
  wxString text = wxString::FromUTF8(text_A.data(), text_A.size());
  if (text.empty() && !text_A.empty())
    text = wxString(text_A.data(), wxMBConvUTF8(wxMBConvUTF8::MAP_INVALID_UTF8_TO_OCTAL),
                    text_A.size());
  return text;
}

long box_style(const kiv::user_message_default& message_A) {
  const int buttons = message_A.buttons();
  const bool yes_no =
      (buttons & kiv::user_message::yes) != 0 && (buttons & kiv::user_message::no) != 0;
  const bool cancel = (buttons & kiv::user_message::cancel) != 0;
  const bool ok_or_yes = (buttons & (kiv::user_message::ok | kiv::user_message::yes)) != 0;

  long style = 0;
  if (yes_no)
    style = cancel ? wxYES_NO | wxCANCEL : wxYES_NO;
  else if (ok_or_yes)
    style = cancel ? wxOK | wxCANCEL : wxOK;
  else
    style = wxOK;

  switch (message_A.kind()) {
  case kiv::user_message::information:
    style |= yes_no ? wxICON_QUESTION : wxICON_INFORMATION;
    break;
  case kiv::user_message::error: style |= wxICON_ERROR; break;
  default: style |= wxICON_EXCLAMATION; break;
  }

  // The toolkit refuses a No default on a box without No, so an OK box keeps OK as its default.
  if (message_A.default_button() == kiv::user_message::no && yes_no)
    style |= wxNO_DEFAULT;
  return style;
}

// GTK's own labels of a question's buttons carry no mnemonic: each has its own letter, so that the
// keyboard answers a question as it works the menus.
const wxString yes_label = "&Yes";
const wxString no_label = "&No";
const wxString cancel_label = "&Cancel";

// The toolkit's box knows only its standard buttons. A question with its own button beside Yes
// and No shows that button in the place of the box's No, and No in the place of Cancel, so that
// Escape and the close box answer No.
int box_with_own_button(const kiv::user_message_default& message_A) {
  const LVUserWx::PlainBoxText plain;
  long style = wxYES_NO | wxCANCEL | (box_style(message_A) & wxICON_MASK);
  if (message_A.default_button() == kiv::user_message::no)
    style |= wxCANCEL_DEFAULT;
  else if (message_A.default_button() == kiv::user_message::button_code_1)
    style |= wxNO_DEFAULT;
  wxMessageDialog box(nullptr, to_wx(message_A.text()), to_wx(message_A.caption()), style);
  box.SetYesNoCancelLabels(yes_label, to_wx(message_A.own_button_label()), no_label);
  switch (box.ShowModal()) {
  case wxID_YES: return kiv::user_message::yes;
  case wxID_NO: return kiv::user_message::button_code_1;
  default: return kiv::user_message::no;
  }
}

// A box with its own button beside OK shows that button in the place of the box's OK, and OK in
// the place of Cancel, so that Escape and the close box answer OK.
int box_with_own_button_beside_ok(const kiv::user_message_default& message_A) {
  const LVUserWx::PlainBoxText plain;
  long style = wxOK | wxCANCEL | (box_style(message_A) & wxICON_MASK);
  if (message_A.default_button() != kiv::user_message::button_code_1)
    style |= wxCANCEL_DEFAULT;
  wxMessageDialog box(nullptr, to_wx(message_A.text()), to_wx(message_A.caption()), style);
  box.SetOKCancelLabels(to_wx(message_A.own_button_label()), wxMessageDialog::ButtonLabel(wxID_OK));
  return box.ShowModal() == wxID_OK ? kiv::user_message::button_code_1 : kiv::user_message::ok;
}

int toolkit_box(const kiv::user_message_default& message_A) {
  constexpr int own_question =
      kiv::user_message::yes | kiv::user_message::no | kiv::user_message::button_code_1;
  constexpr int own_beside_ok = kiv::user_message::ok | kiv::user_message::button_code_1;
  if ((message_A.buttons() & own_question) == own_question)
    return box_with_own_button(message_A);
  if ((message_A.buttons() & own_beside_ok) == own_beside_ok)
    return box_with_own_button_beside_ok(message_A);
  const LVUserWx::PlainBoxText plain;
  wxMessageDialog box(nullptr, to_wx(message_A.text()), to_wx(message_A.caption()),
                      box_style(message_A));
  box.SetYesNoCancelLabels(yes_label, no_label, cancel_label);
  switch (box.ShowModal()) {
  case wxID_YES: return kiv::user_message::yes;
  case wxID_OK: return kiv::user_message::ok;
  case wxID_NO: return kiv::user_message::no;
  default: return kiv::user_message::cancel;
  }
}

// A box's label wraps its lines at spaces and the like, but is at least as wide as its longest
// word, and as tall as all its lines: a long name (a folder of thousands of letters) would make the
// box wider and taller than the screen, its buttons out of reach. Such a name is shortened in its
// middle, its start and end kept, and a zero-width space lets a line break within a word that is
// still too wide.
constexpr char32_t zero_width_space = 0x200B;
// Characters of a word that a box shows, a few lines of it: every name of the program's own and
// of a usual folder is shorter.
constexpr std::size_t longest_shown_word = 300;

bool lets_a_line_break(char32_t code_point_A) {
  return code_point_A == ' ' || code_point_A == '\n' || code_point_A == '\t' ||
         code_point_A == '/' || code_point_A == '-' || code_point_A == zero_width_space;
}

bool ends_a_word(char32_t code_point_A) {
  return code_point_A == ' ' || code_point_A == '\n' || code_point_A == '\t';
}

// The characters of text_A, each as its bytes: a byte that is not UTF-8 stands for one.
std::vector<std::string_view> characters_of(std::string_view text_A) {
  std::vector<std::string_view> characters;
  while (!text_A.empty()) {
    const std::optional<kiv::utf8_character> character = kiv::decode_utf8_character(text_A);
    characters.push_back(text_A.substr(0, character ? character->length : 1));
    text_A.remove_prefix(characters.back().size());
  }
  return characters;
}

char32_t code_point_of(std::string_view character_A) {
  const std::optional<kiv::utf8_character> character = kiv::decode_utf8_character(character_A);
  return character ? character->code_point : 0;
}

// text_A with every word longer than longest_shown_word characters shortened to its start, "…"
// and its end.
std::string shortened_words(std::string_view text_A) {
  const std::vector<std::string_view> characters = characters_of(text_A);
  std::string result;
  result.reserve(text_A.size());
  for (std::size_t at = 0; at < characters.size();) {
    std::size_t end = at;
    while (end < characters.size() && !ends_a_word(code_point_of(characters[end])))
      ++end;
    const std::size_t kept = end - at > longest_shown_word ? longest_shown_word / 2 : end - at;
    for (std::size_t character = at; character < at + kept; ++character)
      result.append(characters[character]);
    if (kept < end - at) {
      result.append("\u2026");
      for (std::size_t character = end - kept; character < end; ++character)
        result.append(characters[character]);
    }
    if (end < characters.size())
      result.append(characters[end++]);
    at = end;
  }
  return result;
}

// text_A, its long words shortened, with a zero-width space wherever a word would grow wider than
// three quarters of the work area, which leaves room for the box's picture and margins.
std::string box_text(std::string_view text_A) {
  wxScreenDC screen;
  screen.SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
  const int room =
      LVUserWx::work_area_of(wxTheApp ? wxTheApp->GetTopWindow() : nullptr).width * 3 / 4;
  const std::string shortened = shortened_words(text_A);
  std::string result;
  result.reserve(shortened.size());
  // The part of the word on the line so far.
  wxString piece;
  for (const std::string_view character : characters_of(shortened)) {
    if (lets_a_line_break(code_point_of(character))) {
      piece.clear();
    } else {
      const wxString shown = wxString::FromUTF8(character.data(), character.size());
      if (!piece.empty() && screen.GetTextExtent(piece + shown).x > room) {
        kiv::append_utf8(result, zero_width_space);
        piece.clear();
      }
      piece += shown;
    }
    result.append(character);
  }
  return result;
}

// A message as its box shows it: the text shortened and broken where it would not fit the screen.
// It is what the box is given, never shown itself.
class ShownMessage : public kiv::user_message_default {
public:
  explicit ShownMessage(const kiv::user_message_default& message_A)
      : kiv::user_message_default(message_A) {
    set_text(box_text(text()));
  }
  int show() override { return kiv::user_message::cancel; }
};

// The boxes of one run: who answers them, and the faults that are only logged from now on.
struct BoxRun {
  LVUserWx::MessageBoxShower shower;
  LVUserWx::ReportedFaults faults;
  // A failure report's box is open. Its modal loop goes on running handlers; one that fails in
  // turn must not open a box inside it, or a rule that fails at every idle cycle would stack
  // boxes until the stack runs out.
  bool reporting = false;
};

BoxRun& box_run() {
  static BoxRun run;
  return run;
}

// The exception being handled, as its report gives it: a broken precondition and anything unknown
// are unexpected, everything else a failure the user is told of.
struct Failure {
  std::string text;
  bool unexpected = false;
};

// Marks a report's box as open for its own lifetime.
class ReportOpen {
public:
  explicit ReportOpen(BoxRun& run_A) : run_M(run_A) { run_M.reporting = true; }
  ~ReportOpen() { run_M.reporting = false; }
  ReportOpen(const ReportOpen&) = delete;
  ReportOpen& operator=(const ReportOpen&) = delete;

private:
  BoxRun& run_M;
};

Failure current_failure() {
  try {
    throw;
  } catch (const LVException::RuntimeError& error) {
    return {error.message()};
  } catch (const LVException::LogicError& error) {
    return {error.message(), true};
  } catch (const LVException::BaseException& error) {
    // The program's own exceptions outside both flavours, such as the markup reader's, are
    // failures of data.
    return {error.message()};
  } catch (const std::exception& error) {
    return {error.what()};
  } catch (...) {
    return {"Unknown exception.", true};
  }
}

bool is_docked_pane(wxWindow& window_A) {
  wxAuiManager* manager = wxAuiManager::GetManager(&window_A);
  return manager && manager->GetManagedWindow() == window_A.GetParent() &&
         manager->GetPane(&window_A).IsOk();
}

// The account's home folder, from HOME or else the system's list of users; the root folder when
// that is no folder.
std::string account_home() {
  std::string home = wxGetHomeDir().utf8_string();
  std::error_code error;
  return std::filesystem::is_directory(home, error) ? home : std::string(1, '/');
}

// The work area that every display gives while a test puts one in place; none otherwise.
std::optional<wxRect>& work_area_in_place() {
  static std::optional<wxRect> area;
  return area;
}

// Who answers the file choosers of the run; the toolkit when empty.
LVUserWx::FileChooser& file_chooser() {
  static LVUserWx::FileChooser chooser;
  return chooser;
}

// GTK's chooser takes neither size nor place from the toolkit before it shows, and then sizes
// itself by its own rule, taller than a small screen; it is placed once it shows.
class FileChooserDialog : public LVUserWx::PlacedFileDialogWx {
public:
  FileChooserDialog(wxWindow* parent_A, const LVUserWx::FileChoice& choice_A)
      : PlacedFileDialogWx(parent_A, wxString::FromUTF8(choice_A.title),
                           wxString::FromUTF8(choice_A.folder), wxString::FromUTF8(choice_A.name),
                           wxString::FromUTF8(choice_A.filter),
                           choice_A.save ? wxFD_SAVE | wxFD_OVERWRITE_PROMPT : wxFD_OPEN),
        owner_M(parent_A ? parent_A : wxTheApp->GetTopWindow()) {
    Bind(wxEVT_SHOW, &FileChooserDialog::on_show, this);
  }

private:
  void on_show(wxShowEvent& event_A) {
    event_A.Skip();
    if (!event_A.IsShown())
      return;
    LVUserWx::catch_and_report([this] {
      SetSize(LVUserWx::file_chooser_place(LVUserWx::work_area_of(owner_M),
                                           wxSize(GetCharWidth(), GetCharHeight())));
    });
  }

  wxWindow* owner_M;
};

} // namespace

namespace LVUserWx {

int show_message_box(const kiv::user_message_default& message_A) {
  const ShownMessage shown(message_A);
  const auto& shower = box_run().shower;
  return shower ? shower(shown) : toolkit_box(shown);
}

ScopedMessageBoxShower::ScopedMessageBoxShower(MessageBoxShower shower_A)
    : shower_M(box_run().shower, std::move(shower_A)), faults_M(box_run().faults, {}) {}

void show_error_message(const std::string& text_A) {
  show_error_box(text_A);
  wxLogError("%s", to_wx(text_A));
}

void show_error_box(const std::string& text_A) {
  UserMessageWx box;
  box.set_error().set_caption(error_caption).set_text(text_A).add_ok_button();
  box.show();
}

void show_unexpected_error(const std::string& detail_A) {
  std::set<std::string>& silenced = box_run().faults.silenced;
  if (!silenced.count(detail_A)) {
    UserMessageWx box;
    box.set_error()
        .set_caption(error_caption)
        .set_text("An unexpected error occurred.\n\n\"" + detail_A +
                  "\"\n\n"
                  "This is likely to be logic error in Lorvane itself.\n\n"
                  " If it occurs again, please report the message in quotation\n"
                  "marks to our support desk, trying as best you can to describe\n"
                  "what seems to trigger the error.\n\n"
                  "(Press Cancel to suppress more messages like this.)")
        .add_ok_button()
        .add_cancel_button();
    // Only this fault: another that comes later is news to the user.
    if (box.show() == kiv::user_message::cancel)
      silenced.insert(detail_A);
  }
  wxLogError("%s", to_wx(detail_A));
}

namespace {

// Reports the exception being handled; one from a repeated_A handler once in the run.
void report_exception(bool repeated_A) noexcept {
  if (!std::current_exception())
    return;
  try {
    const Failure failure = current_failure();
    BoxRun& run = box_run();
    // A handler that the toolkit runs again by itself meets the same fault again at once: the
    // user hears of it once, and the log keeps count.
    if (run.reporting || (repeated_A && !run.faults.repeated.insert(failure.text).second)) {
      wxLogError("%s", to_wx(failure.text));
      return;
    }
    const ReportOpen open(run);
    if (failure.unexpected)
      show_unexpected_error(failure.text);
    else
      show_error_message(failure.text);
  } catch (...) {
    // The report failed in turn (no memory left, or a box that threw); the callback must still
    // return to the toolkit, so this one stays unreported.
  }
}

} // namespace

void report_current_exception() noexcept {
  report_exception(false);
}

bool field_text_passes(wxTextCtrl& field_A,
                       const std::function<void(const std::string&)>& check_A) {
  try {
    check_A(field_A.GetValue().utf8_string());
    return true;
  } catch (...) {
    report_current_exception();
  }
  field_A.SetFocus();
  return false;
}

void paint_reporting_once(wxWindow& window_A, const std::function<void(wxDC&)>& draw_A) noexcept {
  catch_and_report_once([&] {
    wxPaintDC dc(&window_A);
    draw_A(dc);
  });
}

void draw_focus_mark(wxWindow& window_A, wxDC& dc_A) {
  if (wxWindow::FindFocus() != &window_A)
    return;
  const wxRect area = wxRect(window_A.GetClientSize()).Deflate(1);
  if (area.IsEmpty())
    return;
  wxRendererNative::Get().DrawFocusRect(&window_A, dc_A, area);
}

void show_focus_mark(wxWindow& window_A) {
  wxWindow* window = &window_A;
  // The mark goes over what the window paints, which its class's own handler does after every
  // bound one: the bound handler has the window paint first, the class's handler taking the event
  // in its turn, and then draws the mark in the same paint.
  auto painting = std::make_shared<bool>(false);
  window->Bind(wxEVT_PAINT, [window, painting](wxPaintEvent& event_A) {
    if (*painting) {
      event_A.Skip();
      return;
    }
    {
      const ScopedOverride<bool> own_paint(*painting, true);
      window->wxEvtHandler::ProcessEventLocally(event_A);
    }
    paint_reporting_once(*window, [window](wxDC& dc_A) { draw_focus_mark(*window, dc_A); });
  });
  const auto repaint = [window](wxFocusEvent& event_A) {
    window->Refresh();
    event_A.Skip();
  };
  window->Bind(wxEVT_SET_FOCUS, repaint);
  window->Bind(wxEVT_KILL_FOCUS, repaint);
}

void report_repeated_exception() noexcept {
  report_exception(true);
}

void log_information(const std::string& text_A) {
  wxLogMessage("%s", to_wx(text_A));
}

void log_failure(const std::string& text_A) {
  wxLogWarning("%s", to_wx(text_A));
}

void log_missing_layout() {
  wxLogError("%s", to_wx(std::string("Lorvane could not find the layout of a window: the file \"") +
                         layout_archive_name +
                         "\" in the program folder is missing or damaged. Re-installing Lorvane "
                         "should help."));
}

bool load_dialog_layout(wxDialog* dialog_A, wxWindow* parent_A, const std::string& name_A) {
  LV_REQUIRE_NOT_NULL(user_wx_utility_unit, dialog_A);
  if (!wxXmlResource::Get()->LoadDialog(dialog_A, parent_A, wxString::FromUTF8(name_A))) {
    log_missing_layout();
    return false;
  }
  dialog_A->CentreOnParent(wxBOTH);
  return true;
}

ScopedFileChooser::ScopedFileChooser(FileChooser chooser_A)
    : chooser_M(file_chooser(), std::move(chooser_A)) {}

std::string choose_file_path(wxWindow* parent_A, const std::string& title_A,
                             const std::string& current_file_A, const std::string& default_name_A,
                             const char* filter_A, bool save_A) {
  // Left to itself the chooser opens in the working folder, which may be any folder at all, the
  // program's among them: an ordinary user cannot write there, and an installed copy must collect
  // no files.
  FileChoice choice{title_A, kiv::shell_folders::user_files_folder(current_file_A), default_name_A,
                    filter_A, save_A};
  if (choice.folder.empty())
    choice.folder = account_home();
  if (const FileChooser& chooser = file_chooser())
    return chooser(choice);

  FileChooserDialog dialog(parent_A, choice);
  if (dialog.ShowModal() != wxID_OK)
    return {};
  // GTK's dialog gives its whole path only once a path was chosen in it; one given to the dialog
  // beforehand is kept as folder and name.
  wxString path = dialog.GetPath();
  if (path.empty() && !dialog.GetFilename().empty())
    path = wxFileName(dialog.GetDirectory(), dialog.GetFilename()).GetFullPath();
  return path.utf8_string();
}

wxRect file_chooser_place(const wxRect& work_area_A, const wxSize& char_size_A) {
  return centred_in(work_area_A, wxSize(110 * char_size_A.x, 40 * char_size_A.y));
}

wxFont installed_or_gui_font(const wxString& face_A, int points_A, bool installed_A,
                             const wxFont& gui_font_A) {
  if (installed_A)
    return wxFont(wxFontInfo(points_A).Family(wxFONTFAMILY_SWISS).FaceName(face_A));
  return wxFont(
      wxFontInfo(points_A).Family(gui_font_A.GetFamily()).FaceName(gui_font_A.GetFaceName()));
}

HelpDialogWx* make_help_dialog(wxWindow* parent_A) {
  LV_REQUIRE_NOT_NULL(user_wx_utility_unit, parent_A);
  const wxSize size(480, 640);
  auto* dialog = new HelpDialogWx(parent_A, 10077, "Lorvane", wxDefaultPosition, size,
                                  wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX);
  // Without its layout the dialog was never made a window, and the toolkit refuses to place it.
  if (dialog->GetHandle()) {
    dialog->SetSize(size);
    dialog->CentreOnScreen(wxBOTH);
  }
  if (wxHtmlWindow* pages = dialog->html_window()) {
    const wxString face = parent_A->GetFont().GetFaceName();
    pages->SetFonts(face, face);
  }
  return dialog;
}

bool is_local_text(const std::string& name_A) {
  return wxConvLocal.cMB2WC(name_A.c_str()).data() != nullptr;
}

std::string not_text_refusal(const std::string& name_A) {
  std::string refusal = "\"";
  refusal += kiv::shown_text(name_A);
  refusal += "\" can't be opened: its name is not valid text.\n\nRenaming the file lets Lorvane "
             "open it.";
  return refusal;
}

wxString file_url(const std::filesystem::path& path_A) {
  return wxFileSystem::FileNameToURL(wxFileName(wxString(path_A.c_str(), *wxConvFileName)));
}

void set_page_folder(wxHtmlWindow& window_A, const std::filesystem::path& folder_A) {
  window_A.GetParser()->GetFS()->ChangePathTo(
      wxFileSystem::FileNameToURL(wxFileName::DirName(wxString(folder_A.c_str(), *wxConvFileName))),
      true);
}

HelpDialogWx* show_help_page(wxWindow* parent_A, const std::filesystem::path& page_path_A,
                             const std::string& anchor_A) {
  HelpDialogWx* dialog = make_help_dialog(parent_A);
  wxHtmlWindow* pages = dialog->html_window();
  if (!pages) {
    // An empty dialog helps nobody; the missing layout is already in the log.
    if (dialog->GetHandle())
      dialog->Destroy();
    else
      delete dialog;
    return nullptr;
  }
  // A page that names no file: the toolkit has said so in the log, and the window says so too.
  wxString address = file_url(page_path_A);
  if (!anchor_A.empty())
    address << '#' << wxString::FromUTF8(anchor_A);
  if (!pages->LoadPage(address))
    pages->SetPage(wxString::FromUTF8(read_shown_page(page_path_A)));
  dialog->SetTitle(pages->GetOpenedPageTitle().Strip(wxString::both));
  // A modal dialog holds the input: help beside it could be read but neither scrolled nor
  // closed, and would outlive it. Over one, the help is modal in turn and goes once closed.
  if (const auto* asking = dynamic_cast<const wxDialog*>(wxGetTopLevelParent(parent_A));
      asking && asking->IsModal()) {
    dialog->ShowModal();
    dialog->Destroy();
    return nullptr;
  }
  dialog->Show();
  // The keyboard goes with the new window, even where no window manager hands it over: Escape
  // must close the help, not the window that asked for it.
  dialog->Raise();
  pages->SetFocus();
  return dialog;
}

bool is_window_within(const wxWindow* window_A, const wxWindow* other_A) {
  for (const wxWindow* window = window_A; window; window = window->GetParent()) {
    if (window == other_A)
      return true;
    if (window->IsTopLevel())
      return false;
  }
  return false;
}

bool is_cancel_key(int key_code_A) {
  return key_code_A == WXK_ESCAPE || key_code_A == WXK_CANCEL;
}

void close_when_focus_leaves(wxWindow* popup_A, wxFocusEvent& event_A) {
  LV_REQUIRE_NOT_NULL(user_wx_utility_unit, popup_A);
  if (const wxWindow* taker = event_A.GetWindow()) {
    if (is_window_within(taker, popup_A))
      event_A.Skip();
    else
      popup_A->Close(false);
    return;
  }
  event_A.Skip();
  // A call queued on the pop-up is dropped if the pop-up goes first.
  popup_A->CallAfter([popup_A] {
    catch_and_report([popup_A] {
      if (!is_window_within(wxWindow::FindFocus(), popup_A))
        popup_A->Close(false);
    });
  });
}

void layout_and_refresh(wxWindow* window_A) {
  LV_REQUIRE_NOT_NULL(user_wx_utility_unit, window_A);
  window_A->Layout();
  window_A->Refresh(true);
}

void scroll_into_view(wxWindow& window_A) {
  if (wxWindow* parent = window_A.GetParent())
    scroll_rect_into_view(*parent, window_A.GetRect());
}

wxWindow* nearest_scrolled(wxWindow& window_A) {
  for (wxWindow* window = &window_A; window && !window->IsTopLevel(); window = window->GetParent())
    if (dynamic_cast<wxScrollHelperBase*>(window))
      return window;
  return nullptr;
}

namespace {

// Scrolls the nearest scrolled window around window_A, as little as it takes, so that its area
// rect_A shows, in the coordinates in which its children lie; where rect_A is larger than the view,
// its part part_A (in the same coordinates) shows, from its top and left when it is larger too.
void scroll_to_show(wxWindow& window_A, const wxRect& rect_A, const wxRect& part_A) {
  wxWindow* pane = nearest_scrolled(window_A);
  if (!pane)
    return;
  // Positions of the scrolled window's children are taken from its visible area already.
  wxRect rect = rect_A;
  wxRect part = part_A;
  for (const wxWindow* inner = &window_A; inner != pane; inner = inner->GetParent()) {
    rect.Offset(inner->GetPosition());
    part.Offset(inner->GetPosition());
  }
  auto* scroller = dynamic_cast<wxScrollHelperBase*>(pane);
  const wxSize view = pane->GetClientSize();
  int unit_x = 0;
  int unit_y = 0;
  scroller->GetScrollPixelsPerUnit(&unit_x, &unit_y);
  int start_x = 0;
  int start_y = 0;
  scroller->GetViewStart(&start_x, &start_y);
  // How many scroll units the view moves along one axis so that the span from start_A, of
  // length_A, shows in a view of view_A pixels; its start first when it is the larger.
  const auto units = [](int start_A, int length_A, int view_A, int unit_A) {
    if (unit_A <= 0)
      return 0;
    if (start_A < 0)
      return -((-start_A + unit_A - 1) / unit_A);
    if (start_A + length_A <= view_A)
      return 0;
    const int needed = (start_A + length_A - view_A + unit_A - 1) / unit_A;
    return std::min(needed, start_A / unit_A);
  };
  const int move_x = rect.width <= view.x ? units(rect.x, rect.width, view.x, unit_x)
                                          : units(part.x, part.width, view.x, unit_x);
  const int move_y = rect.height <= view.y ? units(rect.y, rect.height, view.y, unit_y)
                                           : units(part.y, part.height, view.y, unit_y);
  if (move_x != 0 || move_y != 0)
    scroller->Scroll(std::max(0, start_x + move_x), std::max(0, start_y + move_y));
}

} // namespace

void scroll_into_view(wxWindow& window_A, const wxWindow& part_A) {
  wxWindow* parent = window_A.GetParent();
  if (!parent)
    return;
  wxRect part(part_A.GetSize());
  for (const wxWindow* inner = &part_A; inner && inner != parent; inner = inner->GetParent())
    part.Offset(inner->GetPosition());
  scroll_to_show(*parent, window_A.GetRect(), part);
}

void scroll_rect_into_view(wxWindow& window_A, const wxRect& rect_A) {
  scroll_to_show(window_A, rect_A, rect_A);
}

wxRect work_area_of(const wxWindow* window_A) {
  if (const std::optional<wxRect>& area = work_area_in_place())
    return *area;
  const int shown_on = window_A ? wxDisplay::GetFromWindow(window_A) : wxNOT_FOUND;
  return wxDisplay(shown_on == wxNOT_FOUND ? 0u : static_cast<unsigned>(shown_on)).GetClientArea();
}

ScopedWorkArea::ScopedWorkArea(const wxRect& area_A) : area_M(work_area_in_place(), area_A) {}

wxRect centred_in(const wxRect& work_area_A, const wxSize& size_A) {
  const wxSize size(std::min(size_A.x, work_area_A.width * 9 / 10),
                    std::min(size_A.y, work_area_A.height * 9 / 10));
  return wxRect(work_area_A.x + (work_area_A.width - size.x) / 2,
                work_area_A.y + (work_area_A.height - size.y) / 2, size.x, size.y);
}

void relayout_ancestors(wxWindow* window_A, Repaint repaint_A) {
  LV_REQUIRE_NOT_NULL(user_wx_utility_unit, window_A);
  wxWindow* topmost = window_A;
  if (!window_A->IsTopLevel()) {
    for (wxWindow* ancestor = window_A->GetParent(); ancestor; ancestor = ancestor->GetParent()) {
      // A docked pane keeps the size its docking manager gives it, whatever its content needs.
      if (ancestor->IsTopLevel() && topmost != window_A && is_docked_pane(*topmost))
        break;
      ancestor->Layout();
      // A scrolled window's virtual size does not follow its content by itself.
      if (dynamic_cast<wxScrolledWindow*>(ancestor))
        ancestor->FitInside();
      topmost = ancestor;
      if (ancestor->IsTopLevel())
        break;
    }
  }
  if (repaint_A == Repaint::all)
    topmost->Refresh(true);
}

void scroll_to_end(wxScrolledWindow* window_A) {
  LV_REQUIRE_NOT_NULL(user_wx_utility_unit, window_A);
  int column_unit = 1;
  int row_unit = 1;
  window_A->GetScrollPixelsPerUnit(&column_unit, &row_unit);
  if (row_unit != 0)
    window_A->Scroll(0, window_A->GetVirtualSize().GetHeight() / row_unit);
}

} // namespace LVUserWx
