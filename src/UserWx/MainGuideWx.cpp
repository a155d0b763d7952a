#include "src/UserWx/MainGuideWx.h"

#include "src/Exception/LocatedError.h"
#include "src/ReadXML/MarkupDigestor.h"
#include "src/UserWx/GuidePopupWx.h"
#include "src/UserWx/UserWxUtility.h"

#include <boost/format.hpp>

#include <wx/gdicmn.h>
#include <wx/html/htmlwin.h>
#include <wx/xrc/xmlres.h>

#include <array>
#include <utility>

namespace LVUserWx {

namespace {

constexpr const char* main_guide_wx_unit = "src/UserWx/MainGuideWx";

// The size a pop-up is made with; its page then makes it as tall as its text.
const wxSize popup_size(300, 400);

wxWindow* checked_parent(wxWindow* parent_A) {
  wxWindow* m_parent = parent_A;
  LV_REQUIRE_NOT_NULL(main_guide_wx_unit, m_parent);
  return m_parent;
}

using Hints = std::string (LVUserLogic::MainGuideAuthor::*)() const;

// Which pane's hints each pointer button asks for.
const std::array<std::pair<const char*, Hints>, 6> hint_buttons = {{
    {"ID_SPECIMEN_HINTS", &LVUserLogic::MainGuideAuthor::specimen_hints},
    {"ID_REFERENCE_HINTS", &LVUserLogic::MainGuideAuthor::reference_hints},
    {"ID_WORD_SUM_HINTS", &LVUserLogic::MainGuideAuthor::word_sum_hints},
    {"ID_WORD_SUM_FAMILY_HINTS", &LVUserLogic::MainGuideAuthor::word_sum_family_hints},
    {"ID_WORD_MATRIX_HINTS", &LVUserLogic::MainGuideAuthor::word_matrix_hints},
    {"ID_FINDINGS_LOG_HINTS", &LVUserLogic::MainGuideAuthor::findings_log_hints},
}};

} // namespace

std::string page_buttons_markup(const std::string& tag_A) {
  return (boost::format(R"(<p><%1% widgetid="%2%" name="more..." percentwidth=50 />)"
                        R"(<%1% widgetid="%3%" name="whole page..." percentwidth=50 /></p>)") %
          tag_A % more_page_button_id % whole_page_button_id)
      .str();
}

std::string done_button_markup(const std::string& tag_A, const std::string& label_A) {
  return (boost::format(R"(<p><%1% widgetid="%2%" name="%3%" percentwidth=100 /></p>)") % tag_A %
          done_page_button_id % label_A)
      .str();
}

MainGuideWx::MainGuideWx(wxWindow* parent_A,
                         const std::shared_ptr<LVUserLogic::AbstractMainStateEnquirer>& enquirer_A,
                         std::filesystem::path pictures_folder_A)
    : m_parent(checked_parent(parent_A)), m_pictures_folder(std::move(pictures_folder_A)),
      m_author(enquirer_A), m_digestor(std::make_unique<LVReadXML::MarkupDigestor>()) {
  // The hints are a body's content, not a whole document, and their pages end with the pop-up's
  // own buttons rather than links.
  m_digestor->set_root_element("body");
  m_digestor->set_more_links(page_buttons_markup("lv_popupbutton"));
  m_digestor->set_top_link(done_button_markup("lv_popupbutton", "close"));
}

MainGuideWx::~MainGuideWx() {
  if (m_popup) {
    m_popup->set_owner_pointer(nullptr);
    m_popup->Destroy();
  }
}

void MainGuideWx::on_hints_button(wxCommandEvent& event_A) {
  catch_and_report([&] {
    for (const auto& [name, hints] : hint_buttons) {
      if (event_A.GetId() == wxXmlResource::GetXRCID(name)) {
        open_hints(event_A, hints);
        return;
      }
    }
    event_A.Skip();
  });
}

void MainGuideWx::open_hints(wxCommandEvent& event_A, Hints hints_A) {
  // One pop-up at a time.
  if (m_popup) {
    event_A.Skip();
    return;
  }
  auto* button = dynamic_cast<wxWindow*>(event_A.GetEventObject());
  if (!button)
    return;
  // The text is written and paged before any pop-up exists, so that a failure leaves none behind.
  m_digestor->set_markup("<body bgcolor=\"#FFFFD0\">" + (m_author.*hints_A)() + "</body>");
  const std::string page = m_digestor->digest();

  // The pop-up belongs to the window: it stays within the window's part of the screen, so that
  // it never reaches past the window's edge to cover what lies beside it.
  const wxPoint anchor = button->ClientToScreen(wxPoint(0, 0));
  wxRect area(m_parent->ClientToScreen(wxPoint(0, 0)), m_parent->GetClientSize());
  if (const wxRect on_screen = area.Intersect(wxRect(wxGetDisplaySize())); !on_screen.IsEmpty())
    area = on_screen;
  const wxPoint position = popup_position(popup_size, anchor, button->GetSize(), area);
  auto* popup = new GuidePopupWx;
  if (!popup->Create(m_parent, position, popup_size,
                     wxBORDER_NONE | wxFRAME_FLOAT_ON_PARENT | wxFRAME_NO_TASKBAR)) {
    delete popup;
    return;
  }
  m_popup = popup;
  m_popup->set_owner_pointer(&m_popup);
  // Each page sizes the pop-up to its text, beside the button and inside the window.
  m_popup->set_anchor(wxRect(anchor, button->GetSize()), area);
  m_popup->set_page_folder(m_pictures_folder);
  if (!m_popup->set_page(page))
    m_popup->Destroy();
}

void MainGuideWx::show_page() {
  m_popup->set_page(m_digestor->digest());
}

void MainGuideWx::show_next_page() {
  m_digestor->next_page();
  show_page();
  m_popup->scroll_to_end();
}

void MainGuideWx::show_whole_page() {
  m_digestor->close();
  show_page();
}

bool MainGuideWx::from_popup(const wxEvent& event_A) const {
  const auto* window = dynamic_cast<const wxWindow*>(event_A.GetEventObject());
  return m_popup && window && is_window_within(window, m_popup);
}

void MainGuideWx::on_page_button(wxCommandEvent& event_A) {
  catch_and_report([&] {
    // The welcome page has buttons of the same ids, which are the frame's.
    if (!from_popup(event_A)) {
      event_A.Skip();
      return;
    }
    switch (event_A.GetId()) {
    case more_page_button_id: show_next_page(); break;
    case whole_page_button_id: show_whole_page(); break;
    default: m_popup->Close(false); break;
    }
  });
}

void MainGuideWx::on_link_clicked(wxHtmlLinkEvent& event_A) {
  catch_and_report([&] {
    if (!from_popup(event_A)) {
      event_A.Skip();
      return;
    }
    const wxString address = event_A.GetLinkInfo().GetHref();
    if (address == "lv://command/page/more") {
      show_next_page();
    } else if (address == "lv://command/page/complete") {
      show_whole_page();
    } else {
      // A link that leads elsewhere ends the hints; the frame follows it.
      m_popup->Close(false);
      event_A.Skip();
    }
  });
}

// clang-format off
wxBEGIN_EVENT_TABLE(MainGuideWx, wxEvtHandler)
  EVT_BUTTON(XRCID("ID_SPECIMEN_HINTS"), MainGuideWx::on_hints_button)
  EVT_BUTTON(XRCID("ID_REFERENCE_HINTS"), MainGuideWx::on_hints_button)
  EVT_BUTTON(XRCID("ID_WORD_SUM_HINTS"), MainGuideWx::on_hints_button)
  EVT_BUTTON(XRCID("ID_WORD_SUM_FAMILY_HINTS"), MainGuideWx::on_hints_button)
  EVT_BUTTON(XRCID("ID_WORD_MATRIX_HINTS"), MainGuideWx::on_hints_button)
  EVT_BUTTON(XRCID("ID_FINDINGS_LOG_HINTS"), MainGuideWx::on_hints_button)
  EVT_BUTTON(more_page_button_id, MainGuideWx::on_page_button)
  EVT_BUTTON(whole_page_button_id, MainGuideWx::on_page_button)
  EVT_BUTTON(done_page_button_id, MainGuideWx::on_page_button)
  EVT_HTML_LINK_CLICKED(wxID_ANY, MainGuideWx::on_link_clicked)
wxEND_EVENT_TABLE()
// clang-format on

} // namespace LVUserWx
