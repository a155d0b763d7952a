#include "src/UserWx/FindingsLogWx.h"

#include "src/Exception/LocatedError.h"
#include "src/UserWx/CommandRoutingWx.h"
#include "src/UserWx/FindingsLogControlWx.h"
#include "src/UserWx/LongPageHtmlWx.h"
#include "src/UserWx/UserWxUtility.h"
#include "src/UserWx/WindowLayoutsWx.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/html/htmlwin.h>
#include <wx/toplevel.h>
#include <wx/xrc/xmlres.h>

#include <array>

wxIMPLEMENT_DYNAMIC_CLASS(FindingsLogWx, wxPanel);

namespace {

constexpr const char* findings_log_wx_unit = "src/UserWx/FindingsLogWx";

namespace named = LVUserWx::main_window_names;

// The check boxes by the index of the section they show.
const std::array<LVUserWx::Named<wxCheckBox>, FindingsLogWx::section_count> section_checks = {
    named::log_title_check,   named::log_matrix_check,     named::log_specimen_check,
    named::pivot_check,       named::log_word_table_check, named::log_family_sums_check,
    named::log_elements_check};

} // namespace

FindingsLogWx::~FindingsLogWx() {
  // The control may outlive the page; from now on it raises instead of touching it.
  if (m_controller)
    m_controller->release_graphic();
}

void FindingsLogWx::find_controls() {
  html_window_M = LVUserWx::find_named(*this, named::findings_log_html);
  for (std::size_t index = 0; index < section_count; ++index)
    section_checks_M[index] = LVUserWx::find_named(*this, section_checks[index]);
  remember_button_M = LVUserWx::find_named(*this, named::remember_log_button);
  if (html_window_M) {
    const wxString face = GetFont().GetFaceName();
    html_window_M->SetFonts(face, face);
  }
}

void FindingsLogWx::set_controller(
    const std::shared_ptr<LVUserWx::FindingsLogControlWx>& controller_A) {
  m_controller = controller_A;
}

wxCheckBox* FindingsLogWx::section_check(std::size_t index_A) const noexcept {
  return index_A < section_count ? section_checks_M[index_A] : nullptr;
}

LVUserWx::FindingsLogControlWx& FindingsLogWx::checked_controller() const {
  LV_REQUIRE_NOT_NULL(findings_log_wx_unit, m_controller);
  return *m_controller;
}

void FindingsLogWx::on_section_check(wxCommandEvent& event_A) {
  LVUserWx::catch_and_report([&] {
    LVUserWx::FindingsLogControlWx& controller = checked_controller();
    try {
      // The document is written from the investigation, which holds what the user typed once the
      // edit has ended.
      LVUserWx::CommandRouting::end_open_edit_around(*this);
    } catch (...) {
      // The box shows its new state before the page hears of it; a refused text keeps the page
      // as it was, and the box with it.
      if (auto* check = dynamic_cast<wxCheckBox*>(event_A.GetEventObject()))
        check->SetValue(!event_A.IsChecked());
      throw;
    }
    for (std::size_t index = 0; index < section_count; ++index)
      if (event_A.GetId() == XRCID(section_checks[index].name))
        controller.set_show_flag(index, event_A.IsChecked());
  });
}

void FindingsLogWx::on_remember(wxCommandEvent&) {
  LVUserWx::catch_and_report([this] { checked_controller().commit_show_flags(); });
}

void FindingsLogWx::on_frame_command(wxCommandEvent& event_A) {
  // The buttons are a second way to the main frame's own commands of the same names: the frame's
  // menu handlers do the work. Outside the main frame nothing handles them.
  LVUserWx::catch_and_report([&] {
    wxWindow* frame = wxGetTopLevelParent(this);
    if (!frame || frame == this)
      return;
    wxCommandEvent command(wxEVT_MENU, event_A.GetId());
    command.SetEventObject(this);
    frame->GetEventHandler()->ProcessEvent(command);
  });
}

// clang-format off
wxBEGIN_EVENT_TABLE(FindingsLogWx, wxPanel)
  EVT_CHECKBOX(XRCID("ID_LOG_TITLE_CHECK"), FindingsLogWx::on_section_check)
  EVT_CHECKBOX(XRCID("ID_LOG_MATRIX_CHECK"), FindingsLogWx::on_section_check)
  EVT_CHECKBOX(XRCID("ID_LOG_SPECIMEN_CHECK"), FindingsLogWx::on_section_check)
  EVT_CHECKBOX(XRCID("ID_PIVOT_CHECK"), FindingsLogWx::on_section_check)
  EVT_CHECKBOX(XRCID("ID_LOG_WORD_TABLE_CHECK"), FindingsLogWx::on_section_check)
  EVT_CHECKBOX(XRCID("ID_LOG_FAMILY_SUMS_CHECK"), FindingsLogWx::on_section_check)
  EVT_CHECKBOX(XRCID("ID_LOG_ELEMENTS_CHECK"), FindingsLogWx::on_section_check)
  EVT_BUTTON(XRCID("ID_REMEMBER_LOG_BUTTON"), FindingsLogWx::on_remember)
  EVT_BUTTON(XRCID("ID_SIGN_ON_ITEM"), FindingsLogWx::on_frame_command)
  EVT_BUTTON(XRCID("ID_EDIT_SPECIMEN_ITEM"), FindingsLogWx::on_frame_command)
  EVT_BUTTON(XRCID("ID_EXPORT_FINDINGS_ITEM"), FindingsLogWx::on_frame_command)
  EVT_BUTTON(wxID_PREVIEW, FindingsLogWx::on_frame_command)
  EVT_BUTTON(wxID_PRINT, FindingsLogWx::on_frame_command)
wxEND_EVENT_TABLE()
    // clang-format on
