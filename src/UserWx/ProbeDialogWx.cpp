#include "src/UserWx/ProbeDialogWx.h"

#include "kiv/wx/launch.h"
#include "src/Exception/LocatedError.h"
#include "src/UserLogic/ProbeDialog.h"
#include "src/UserLogic/ProbeLink.h"
#include "src/UserWx/CloseKeysWx.h"
#include "src/UserWx/HelpDialogWx.h"
#include "src/UserWx/ProbeDialogControlWx.h"
#include "src/UserWx/ProgramHtmlTags.h"
#include "src/UserWx/UserWxUtility.h"
#include "src/UserWx/WindowLayoutsWx.h"

#include <wx/app.h>
#include <wx/html/htmlwin.h>
#include <wx/htmllbox.h>
#include <wx/xrc/xmlres.h>

#include <algorithm>
#include <cctype>
#include <optional>
#include <string_view>
#include <vector>

namespace {

constexpr const char* probe_dialog_wx_unit = "src/UserWx/ProbeDialogWx";

// Radio items of a page carry widget ids from 0 up; ids from 5000 on are the toolkit's own.
constexpr int first_option_id = 0;
constexpr int last_option_id = 4999;

// The button that a probe link presses, for exactly the four command words.
std::optional<wxWindowID> probe_command(std::string_view target_A) {
  if (!target_A.starts_with(LVUserLogic::probe_link_prefix))
    return std::nullopt;
  const std::string_view word = target_A.substr(LVUserLogic::probe_link_prefix.size());
  static constexpr struct {
    std::string_view word;
    wxWindowID id;
  } commands[] = {{"backward", wxID_BACKWARD},
                  {"forward", wxID_FORWARD},
                  {"close", wxID_CANCEL},
                  {"help", wxID_HELP}};
  for (const auto& command : commands)
    if (word == command.word)
      return command.id;
  return std::nullopt;
}

bool starts_with_no_case(std::string_view text_A, std::string_view prefix_A) {
  return text_A.size() >= prefix_A.size() &&
         std::equal(prefix_A.begin(), prefix_A.end(), text_A.begin(), [](char prefix, char text) {
           return prefix == std::tolower(static_cast<unsigned char>(text));
         });
}

// Only the web goes to the browser: any other scheme, or a file, would have the desktop open
// whatever a page names.
bool is_web_address(std::string_view target_A) {
  for (std::string_view scheme : {"http://", "https://"})
    if (starts_with_no_case(target_A, scheme) && target_A.size() > scheme.size())
      return true;
  return false;
}

} // namespace

wxIMPLEMENT_DYNAMIC_CLASS(ProbeDialogWx, wxDialog);

ProbeDialogWx::ProbeDialogWx(wxWindow* parent_A, wxWindowID, const wxString&, const wxPoint&,
                             const wxSize&, long) {
  create(parent_A);
}

ProbeDialogWx::~ProbeDialogWx() {
  // The controller may outlive the dialog in the toolkit context: from now on it reports the
  // missing window instead of drawing on a window that is gone.
  if (m_controller)
    m_controller->release_graphic();
  m_controller.reset();
}

void ProbeDialogWx::create(wxWindow* parent_A) {
  // The dialog's buttons and pages are its own business, not the main frame's.
  SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
  if (!LVUserWx::load_dialog_layout(this, parent_A, LVUserWx::probe_layout.name))
    return;
  m_path_list = LVUserWx::find_named(*this, LVUserWx::probe_names::path_list);
  m_index_list = LVUserWx::find_named(*this, LVUserWx::probe_names::index_list);
  m_page_html = LVUserWx::find_named(*this, LVUserWx::probe_names::page_html);
  if (m_page_html) {
    const wxString face = GetFont().GetFaceName();
    m_page_html->SetFonts(face, face);
  }
  // Escape must not depend on the layout's Close button, which the dialog may lack.
  LVUserWx::close_on_keys(*this, LVUserWx::CloseKeys::escape);
}

bool ProbeDialogWx::Show(bool show_A) {
  if (!show_A) {
    // Taken first: closing may change the list of children.
    std::vector<HelpDialogWx*> helps;
    for (wxWindow* child : GetChildren())
      if (auto* help = dynamic_cast<HelpDialogWx*>(child))
        helps.push_back(help);
    for (HelpDialogWx* help : helps)
      help->Close(true);
  }
  return wxDialog::Show(show_A);
}

void ProbeDialogWx::set_controller(
    const std::shared_ptr<LVUserWx::ProbeDialogControlWx>& controller_A) {
  m_controller = controller_A;
}

LVUserWx::ProbeDialogControlWx& ProbeDialogWx::checked_controller() const {
  LV_REQUIRE_NOT_NULL(probe_dialog_wx_unit, m_controller);
  return *m_controller;
}

std::shared_ptr<LVUserLogic::ProbePage> ProbeDialogWx::current_page() const {
  if (!m_controller || !m_controller->model())
    return nullptr;
  return m_controller->model()->current_page();
}

void ProbeDialogWx::on_path_list_selected(wxCommandEvent& event_A) {
  LVUserWx::catch_and_report([&] {
    LVUserWx::ProbeDialogControlWx& controller = checked_controller();
    if (event_A.GetInt() != wxNOT_FOUND)
      controller.go_to_path_page(static_cast<std::uint32_t>(event_A.GetInt()));
  });
}

void ProbeDialogWx::on_index_list_selected(wxCommandEvent& event_A) {
  LVUserWx::catch_and_report([&] {
    LVUserWx::ProbeDialogControlWx& controller = checked_controller();
    if (event_A.GetInt() != wxNOT_FOUND)
      controller.go_to_index_page(static_cast<std::uint32_t>(event_A.GetInt()));
  });
}

void ProbeDialogWx::on_clear_history(wxCommandEvent&) {
  LVUserWx::catch_and_report([this] { checked_controller().clear_history(); });
}

// GTK leaves the keyboard on a control that is greyed while it has it, and then gives its keys
// to nobody, not even Escape to the dialog: the page takes the keyboard before the control greys.
void ProbeDialogWx::enable_control(wxUpdateUIEvent& event_A, bool enabled_A) {
  const auto* control = dynamic_cast<const wxWindow*>(event_A.GetEventObject());
  if (!enabled_A && control && control->IsEnabled() && control->HasFocus() && m_page_html)
    m_page_html->SetFocus();
  event_A.Enable(enabled_A);
}

void ProbeDialogWx::on_update_clear_history(wxUpdateUIEvent& event_A) {
  LVUserWx::catch_and_report_once(
      [&] { enable_control(event_A, m_controller && m_controller->clear_history_enabled()); });
}

void ProbeDialogWx::on_show_all(wxCommandEvent& event_A) {
  LVUserWx::catch_and_report([&] { checked_controller().show_all(event_A.GetInt() != 0); });
}

// Without a controller the box is off and disabled, like the buttons: an update rule runs at
// every idle time, so a failure here would put up a box again and again.
void ProbeDialogWx::on_update_show_all(wxUpdateUIEvent& event_A) {
  LVUserWx::catch_and_report_once([&] {
    enable_control(event_A, m_controller && m_controller->show_all_enabled());
    event_A.Check(m_controller && m_controller->show_all_checked());
  });
}

void ProbeDialogWx::on_back(wxCommandEvent&) {
  LVUserWx::catch_and_report([this] { checked_controller().go_back(); });
}

void ProbeDialogWx::on_update_back(wxUpdateUIEvent& event_A) {
  LVUserWx::catch_and_report_once(
      [&] { enable_control(event_A, m_controller && m_controller->back_enabled()); });
}

// Forward may make a new page, and making a page may analyse a word.
void ProbeDialogWx::on_forward(wxCommandEvent&) {
  SetCursor(*wxHOURGLASS_CURSOR);
  LVUserWx::catch_and_report([this] { checked_controller().go_forward(); });
  SetCursor(wxNullCursor);
}

void ProbeDialogWx::on_update_forward(wxUpdateUIEvent& event_A) {
  LVUserWx::catch_and_report_once(
      [&] { enable_control(event_A, m_controller && m_controller->forward_enabled()); });
}

void ProbeDialogWx::set_help_folder(const std::filesystem::path& folder_A) {
  m_help_folder = folder_A;
  if (m_page_html)
    LVUserWx::set_page_folder(*m_page_html, folder_A);
}

void ProbeDialogWx::on_help(wxCommandEvent&) {
  LVUserWx::catch_and_report(
      [this] { LVUserWx::show_help_page(this, m_help_folder / "probe.html"); });
}

// Every link ends here, so the page window never loads a link target itself: a probe page has
// no business showing another document in place of the probe.
void ProbeDialogWx::on_link_clicked(wxHtmlLinkEvent& event_A) {
  LVUserWx::catch_and_report([&] {
    const std::string target = event_A.GetLinkInfo().GetHref().utf8_string();
    if (const std::optional<wxWindowID> command = probe_command(target)) {
      queue_command(*command);
    } else if (is_web_address(target)) {
      if (!kiv::shell_open(wxString::FromUTF8(target)))
        LVUserWx::log_failure("Not able to show " + target + " in the web browser.");
    }
  });
}

void ProbeDialogWx::queue_command(wxWindowID id_A) {
  const std::shared_ptr<LVUserLogic::ProbePage> page = current_page();
  const bool on_page = page != nullptr;
  const std::weak_ptr<LVUserLogic::ProbePage> clicked_page = page;
  // A dialog that has gone takes its queued calls with it.
  CallAfter([this, id_A, on_page, clicked_page] {
    LVUserWx::catch_and_report([&] {
      if (IsBeingDeleted() || wxTheApp->IsScheduledForDestruction(this))
        return;
      // The link belonged to a page that is no longer shown: its Forward or Back would act on
      // another page than the one the user read.
      if (on_page && current_page() != clicked_page.lock())
        return;
      wxCommandEvent press(wxEVT_BUTTON, id_A);
      press.SetEventObject(this);
      ProcessWindowEvent(press);
    });
  });
}

void ProbeDialogWx::on_option_selected(wxCommandEvent& event_A) {
  LVUserWx::catch_and_report([&] { checked_controller().select_option(event_A.GetId()); });
}

// clang-format off
wxBEGIN_EVENT_TABLE(ProbeDialogWx, wxDialog)
  EVT_LISTBOX(XRCID("ID_PROBE_PAGE_PATH_LIST"), ProbeDialogWx::on_path_list_selected)
  EVT_LISTBOX(XRCID("ID_PROBE_PAGE_INDEX_LIST"), ProbeDialogWx::on_index_list_selected)
  EVT_BUTTON(XRCID("ID_CLEAR_HISTORY"), ProbeDialogWx::on_clear_history)
  EVT_UPDATE_UI(XRCID("ID_CLEAR_HISTORY"), ProbeDialogWx::on_update_clear_history)
  EVT_CHECKBOX(XRCID("ID_SHOW_ALL_CHECK"), ProbeDialogWx::on_show_all)
  EVT_UPDATE_UI(XRCID("ID_SHOW_ALL_CHECK"), ProbeDialogWx::on_update_show_all)
  EVT_BUTTON(wxID_BACKWARD, ProbeDialogWx::on_back)
  EVT_UPDATE_UI(wxID_BACKWARD, ProbeDialogWx::on_update_back)
  EVT_BUTTON(wxID_FORWARD, ProbeDialogWx::on_forward)
  EVT_UPDATE_UI(wxID_FORWARD, ProbeDialogWx::on_update_forward)
  EVT_BUTTON(wxID_HELP, ProbeDialogWx::on_help)
  EVT_HTML_LINK_CLICKED(wxID_ANY, ProbeDialogWx::on_link_clicked)
  EVT_COMMAND_RANGE(first_option_id, last_option_id, wxEVT_RADIOBUTTON,
                    ProbeDialogWx::on_option_selected)
wxEND_EVENT_TABLE()
    // clang-format on
