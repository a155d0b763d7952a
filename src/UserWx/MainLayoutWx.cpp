/*
 * Arranges the main window's pages and toolbars as panes of its wxAUI docking manager, and turns
 * View menu events into requests to the layout controller. The tables tie each page and layout
 * number to its names and menu ids by position, so their rows must keep the order of those
 * numbers. A request goes through the controller to the model, which comes back through the same
 * controller to the methods that change the panes. Those methods alter only the manager's records;
 * an Update, such as the one in refresh_layout, puts them on the screen. add_panes must have run
 * before there is any pane to arrange.
 */
#include "src/UserWx/MainLayoutWx.h"

#include "src/Exception/BaseException.h"
#include "src/Exception/LocatedError.h"
#include "src/UserLogic/MainLayout.h"
#include "src/UserLogic/PaneArrangement.h"
#include "src/UserWx/DrawnLayoutWx.h"
#include "src/UserWx/MainLayoutControlWx.h"
#include "src/UserWx/MainWindowControlWx.h"
#include "src/UserWx/MainWindowWx.h"
#include "src/UserWx/ToolkitSeamsWx.h"
#include "src/UserWx/UserMessageWx.h"
#include "src/UserWx/UserWxUtility.h"
#include "src/UserWx/WindowLayoutsWx.h"

#include <wx/aui/framemanager.h>
#include <wx/display.h>
#include <wx/sizer.h>
#include <wx/toolbar.h>
#include <wx/xrc/xmlres.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <set>
#include <vector>

namespace LVUserWx {

using namespace LVUserLogic::LVLayout;

namespace {

constexpr const char* main_layout_wx_unit = "src/UserWx/MainLayoutWx";

// One row for a page, standing at the index of its page number. The name finds both the window and
// its pane; the caption is set when the pane is made and put back after a saved arrangement has
// been loaded.
struct PageTable {
  const char* name;
  const char* caption;
};

// The pages' names are those of their panes too, which the saved arrangements record.
const std::array<PageTable, main_page_count> page_table = {{
    {main_window_names::message_page.name, "Messages"},
    {main_window_names::specimen_page.name, "Specimen"},
    {main_window_names::gallery_book.name, "Gallery"},
    {main_window_names::word_sum_page.name, "Active Word Sum"},
    {main_window_names::detail_page.name, "Details"},
    {main_window_names::word_list_page.name, "Word List"},
    {main_window_names::word_sum_family_page.name, "Word Family Sums"},
    {main_window_names::word_matrix_page.name, "Word Matrix"},
    {main_window_names::notes_page.name, "Scratch Pad"},
    {main_window_names::findings_log_page.name, "Findings Log"},
    {main_window_names::welcome_page.name, "Welcome"},
    {main_window_names::guide_bar_page.name, "Ideas for Next Steps"},
}};

// In the order of their places on the top row.
const std::array<const char*, 5> toolbar_names = {
    main_window_names::main_toolbar.name, main_window_names::layout_toolbar.name,
    main_window_names::cell_toolbar.name, main_window_names::probe_toolbar.name,
    main_window_names::post_toolbar.name};

// The page that each layout's default arrangement docks in the centre.
const std::array<MainPageNumber, main_layout_count> centre_pages = {
    welcome_page, welcome_page, welcome_page, word_matrix_page, findings_log_page};

// The View menu's items; "ID_VIEW_WORD_SUM_LAYOUT_ITEM" names no layout and is not offered.
const std::array<int, main_layout_count> layout_item_ids = {
    wxXmlResource::GetXRCID("ID_VIEW_OWN_LAYOUT_ITEM"),
    wxXmlResource::GetXRCID("ID_VIEW_INITIAL_LAYOUT_ITEM"),
    wxXmlResource::GetXRCID("ID_VIEW_ANALYSIS_LAYOUT_ITEM"),
    wxXmlResource::GetXRCID("ID_VIEW_WORD_MATRIX_LAYOUT_ITEM"),
    wxXmlResource::GetXRCID("ID_VIEW_FINDINGS_LAYOUT_ITEM")};

// An item's place here is the number of the page it shows. The message page and the welcome page
// have no item of their own, and -1 holds their places so that the later ids stay in step.
const std::array<int, main_page_count> page_item_ids = {
    -1,
    wxXmlResource::GetXRCID("ID_VIEW_SPECIMEN_ITEM"),
    wxXmlResource::GetXRCID("ID_GALLERY_ITEM"),
    wxXmlResource::GetXRCID("ID_VIEW_WORD_SUM_ITEM"),
    wxXmlResource::GetXRCID("ID_VIEW_DETAILS_ITEM"),
    wxXmlResource::GetXRCID("ID_VIEW_WORD_LIST_ITEM"),
    wxXmlResource::GetXRCID("ID_VIEW_WORD_SUM_FAMILY_ITEM"),
    wxXmlResource::GetXRCID("ID_VIEW_WORD_MATRIX_ITEM"),
    wxXmlResource::GetXRCID("ID_VIEW_NOTES_ITEM"),
    wxXmlResource::GetXRCID("ID_VIEW_FINDINGS_ITEM"),
    -1,
    wxXmlResource::GetXRCID("ID_VIEW_GUIDE_BAR_ITEM")};

// The position of id_A in table_A, or the table's length when it is not there.
template <std::size_t N>
std::size_t number_of(const std::array<int, N>& table_A, int id_A) {
  std::size_t number = 0;
  // The length is tested before the entry is read, so an id that is not in the table stops the
  // search at N instead of reading past the end.
  while (number < N && table_A[number] != id_A)
    ++number;
  return number;
}

// What a page has while it is docked around the centre. apply_default_layout adds these flags to a
// pane's state, which gives a page that was the centre before its caption, close button and
// docking back.
constexpr unsigned default_pane_state =
    wxAuiPaneInfo::optionTopDockable | wxAuiPaneInfo::optionBottomDockable |
    wxAuiPaneInfo::optionLeftDockable | wxAuiPaneInfo::optionRightDockable |
    wxAuiPaneInfo::optionFloatable | wxAuiPaneInfo::optionMovable | wxAuiPaneInfo::optionResizable |
    wxAuiPaneInfo::optionCaption | wxAuiPaneInfo::optionPaneBorder | wxAuiPaneInfo::buttonClose;
// The centre page has no caption, no close button and no dockable, floatable or movable flag, so
// the user can neither close it nor drag it away from the middle.
constexpr unsigned centre_pane_state =
    wxAuiPaneInfo::optionPaneBorder | wxAuiPaneInfo::optionResizable;

// Gives the pane that a page starts with when add_panes registers it. For the stacked pages the
// side and layer hold only until a default layout or a saved arrangement replaces them.
wxAuiPaneInfo page_pane(MainPageNumber page_A) {
  wxAuiPaneInfo pane;
  pane.Name(page_table[page_A].name).Caption(page_table[page_A].caption);
  switch (page_A) {
  case message_page: return pane.Centre().PaneBorder(false).CloseButton(false).Floatable(false);
  case specimen_page:
  case welcome_page: return pane.Centre();
  // Layer 14 lies outside the stacked pages, which get 13 at most from apply_default_layout. That
  // method leaves the side and layer of the gallery and the guide bar alone, so what is set here
  // stays their default place.
  case gallery_book: return pane.Left().Layer(14).TopDockable(false).BottomDockable(false);
  case word_list_page: return pane.Left().Layer(0).LeftDockable(false).RightDockable(false);
  case guide_bar_page: return pane.Right().Layer(14);
  default: return pane.Left().Layer(0);
  }
}

// A page's minimum and best sizes from the minimum size s_A of its own sizer.
void size_pane(wxAuiPaneInfo& pane_A, MainPageNumber page_A, const wxSize& s_A) {
  // The minimum bounds how far the user can shrink a pane, and the best size is what the docking
  // manager aims for when it first makes room for it.
  switch (page_A) {
  case message_page:
  case detail_page:
  // Only the width follows the sizer: these pages may be squeezed to a height of 80 pixels
  // whatever their contents ask for.
  case notes_page: pane_A.MinSize(s_A.x, 80); break;
  // A sizer minimum of 200 by 60 gives a minimum of 200 by 60 and a best size of 200 by 120.
  case specimen_page: pane_A.MinSize(s_A).BestSize(s_A.x, 2 * s_A.y); break;
  case word_sum_page: pane_A.MinSize(s_A).BestSize(s_A); break;
  case word_list_page: pane_A.MinSize(s_A).BestSize(s_A.x, 3 * s_A.y); break;
  case welcome_page: pane_A.MinSize(200, 150); break;
  case guide_bar_page:
    // The -1 is the toolkit's default coordinate: a best width is asked for, and no best height.
    pane_A.MinSize(150, s_A.y).BestSize(MainLayoutWx::guide_bar_width, -1);
    break;
  default: pane_A.MinSize(s_A); break;
  }
}

// A saved arrangement carries the toolkit's pane flags as a number, while the user logic has its
// own constants for these two. The build stops here if the two sides ever differ.
static_assert(LVUserLogic::pane_floating_bit == wxAuiPaneInfo::optionFloating);
static_assert(LVUserLogic::pane_destroy_on_close_bit == wxAuiPaneInfo::optionDestroyOnClose);

// The displays are read afresh at each call, so one plugged in or removed during the run is taken
// into account. The areas are in screen coordinates, and a display to the left of the main one has
// a negative x.
std::vector<LVUserLogic::DisplayArea> display_areas() {
  std::vector<LVUserLogic::DisplayArea> areas;
  for (unsigned display = 0; display < wxDisplay::GetCount(); ++display) {
    const wxRect area = wxDisplay(display).GetGeometry();
    areas.push_back({area.x, area.y, area.width, area.height});
  }
  return areas;
}

// The number is checked before it indexes the page table. For a page without a pane, GetPane
// answers with the toolkit's shared null pane, so a caller must test IsOk() before it changes what
// it gets.
wxAuiPaneInfo& page_pane_of(wxAuiManager& manager_A, MainPageNumber page_A) {
  LVUserLogic::check_page_number(page_A);
  return manager_A.GetPane(page_table[page_A].name);
}

} // namespace

// The window is not owned and must outlive this handler, which reaches the docking manager through
// it at each call. The member is set first because the check that follows reads it.
MainLayoutWx::MainLayoutWx(MainWindowWx* parent_A) : m_parent(parent_A) {
  LV_REQUIRE_NOT_NULL(main_layout_wx_unit, m_parent);
}

MainLayoutWx::~MainLayoutWx() {
  // The layout model may keep its control a little longer; it must not reach this handler.
  if (m_controller)
    m_controller->release_graphic();
}

wxAuiManager& MainLayoutWx::aui_manager() const {
  return m_parent->aui_manager();
}

// Registers the panes with the docking manager, which needs the window's children to exist
// already. Nothing is laid out here; that waits for the manager's next Update.
void MainLayoutWx::add_panes() {
  wxAuiManager& manager = aui_manager();
  for (std::size_t page = 0; page < main_page_count; ++page) {
    const auto number = static_cast<MainPageNumber>(page);
    wxWindow* window = find_named_window(*m_parent, page_table[page].name);
    // A page that the window lacks gets no pane. is_page_shown, show_page and apply_default_layout
    // notice this through IsOk() and pass over it.
    if (!window)
      continue;
    wxAuiPaneInfo pane = page_pane(number);
    // The sizes have to be set before AddPane, which takes a copy of the pane: a later change to
    // this local object would not reach the manager.
    if (wxSizer* sizer = window->GetSizer())
      size_pane(pane, number, sizer->GetMinSize());
    manager.AddPane(window, pane);
    // The centre page gets what the other panes leave, however little.
    lay_out_no_smaller_than_drawn(*window);
  }
  // The toolbars share row 0 at the top, in positions 0 to 4. Layer 100 puts them outside the
  // gallery and the guide bar on layer 14.
  for (std::size_t place = 0; place < toolbar_names.size(); ++place) {
    wxWindow* toolbar = find_named_window(*m_parent, toolbar_names[place]);
    if (!toolbar)
      continue;
    wxAuiPaneInfo pane;
    pane.Name(toolbar_names[place])
        .ToolbarPane()
        .Top()
        .Layer(100)
        .Row(0)
        .Position(static_cast<int>(place))
        .CloseButton(false)
        .Floatable(false);
    // The main toolbar can lie only along the top or the bottom; the others may be docked at the
    // sides too.
    if (place == 0)
      pane.LeftDockable(false).RightDockable(false);
    manager.AddPane(toolbar, pane);
  }
}

// Answers from the pane's record, not from the window, so a change made by show_page counts even
// before the next Update. A page without a pane counts as hidden.
bool MainLayoutWx::is_page_shown(MainPageNumber page_A) const {
  const wxAuiPaneInfo& pane = page_pane_of(aui_manager(), page_A);
  return pane.IsOk() && pane.IsShown();
}

// Sets only the pane's flag, so that several pages can be changed and then laid out together by
// one Update.
void MainLayoutWx::show_page(MainPageNumber page_A, bool shown_A) {
  wxAuiPaneInfo& pane = page_pane_of(aui_manager(), page_A);
  if (pane.IsOk())
    pane.Show(shown_A);
}

void MainLayoutWx::show_guide_bar(bool shown_A) {
  show_page(guide_bar_page, shown_A);
}

// Stacks the pages around the layout's centre page: those with lower numbers are docked above it
// and those with higher numbers below. Higher layers lie further from the centre, so from top to
// bottom the pages follow the order of the page table.
void MainLayoutWx::apply_default_layout(MainLayoutNumber layout_A) {
  LVUserLogic::check_layout_number(layout_A);
  const int centre = centre_pages[layout_A];
  wxAuiManager& manager = aui_manager();
  for (int page = 0; page < static_cast<int>(main_page_count); ++page) {
    const auto number = static_cast<MainPageNumber>(page);
    wxAuiPaneInfo& pane = page_pane_of(manager, number);
    if (!pane.IsOk())
      continue;
    // The gallery and the guide bar keep their sides, outside every stacked page.
    if (number != gallery_book && number != guide_bar_page) {
      if (page < centre) {
        pane.state |= default_pane_state;
        pane.dock_direction = wxAUI_DOCK_TOP;
        // The layers count down towards the centre. With the word matrix, page 7, in the centre,
        // the message page (0) gets 13 and is outermost, and the word family sums (6) get 7 and
        // lie next to the centre.
        pane.dock_layer = 13 - page;
      } else if (page == centre) {
        // The state is assigned whole here, not added to as for the other pages: this drops the
        // caption and close button, and also a hidden or floating flag left from an earlier
        // arrangement.
        pane.state = centre_pane_state;
        pane.dock_direction = wxAUI_DOCK_CENTRE;
      } else {
        pane.state |= default_pane_state;
        pane.dock_direction = wxAUI_DOCK_BOTTOM;
        // Below the centre the layers count up. With page 7 in the centre, the scratch pad (8)
        // gets 9, the findings log (9) gets 10 and the welcome page (10) gets 11.
        pane.dock_layer = page + 1;
      }
    }
    // Pages that the layout hides have been given their place above as well, so one shown later
    // appears in its proper order.
    pane.Show(LVUserLogic::default_page_shown(layout_A, number));
  }
}

// Stops the drawing of the page windows for as long as the returned value lives, so the caller
// must keep it in a named variable until the change is done. Toolbars are left out and go on
// drawing.
HeldPages MainLayoutWx::hold_pages() const {
  HeldPages held;
  const wxAuiPaneInfoArray& panes = aui_manager().GetAllPanes();
  for (std::size_t i = 0; i < panes.GetCount(); ++i)
    if (!panes[i].IsToolbar() && panes[i].window)
      held.push_back(std::make_unique<wxWindowUpdateLocker>(panes[i].window));
  return held;
}

// Brings the screen into line with the pane records and the investigation. The window may have no
// controller yet: the panes are then laid out all the same, and only the steps that need it are
// left out.
void MainLayoutWx::refresh_layout() {
  m_parent->refresh_welcome_page();
  const auto controller = m_parent->controller();
  {
    // The hold lasts to the end of this block, so the user sees the pages once, moved and filled,
    // and not the stages between.
    const HeldPages held = hold_pages();
    aui_manager().Update();
    // The layout's button follows the layout now, not at the next idle time: that comes only once
    // the pages that wait have been written, and may lay out a piece of a long page before it
    // reaches the toolbar.
    if (wxToolBar* layouts = m_parent->widgets().layout_toolbar)
      layouts->UpdateWindowUI();
    // A request that changed the investigation and then the layout (a post shows the word
    // matrix's layout) has its refresh still to come: the panes it shows would be drawn with what
    // they showed before the change until it comes.
    if (controller)
      controller->refresh_views_if_due();
    m_parent->refresh_guide_bar();
    if (controller)
      controller->show_waiting_pages();
  }
  // This stands after the block because the pages must be free to draw again when the window is
  // laid out and refreshed.
  layout_and_refresh(m_parent);
}

// Compares the text with the names of the panes that the manager holds at this moment, pages and
// toolbars alike, so the answer means something only after add_panes. The names are taken as
// UTF-8, the form in which the arrangement is saved and loaded.
bool MainLayoutWx::is_own_arrangement(const std::string& arrangement_A) const {
  std::set<std::string> names;
  const wxAuiPaneInfoArray& panes = aui_manager().GetAllPanes();
  for (std::size_t i = 0; i < panes.GetCount(); ++i)
    names.insert(panes[i].name.utf8_string());
  return LVUserLogic::is_pane_arrangement(arrangement_A, names, display_areas());
}

// Loads the text without checking it: the caller asks is_own_arrangement first. The captions come
// in with the text, so they are then replaced by the program's own.
void MainLayoutWx::take_arrangement(const std::string& arrangement_A) {
  wxAuiManager& manager = aui_manager();
  // The false keeps the manager from laying out the panes at once; they move at the next Update,
  // when the captions are right too.
  manager.LoadPerspective(wxString::FromUTF8(arrangement_A), false);
  wxAuiPaneInfoArray& panes = manager.GetAllPanes();
  for (std::size_t i = 0; i < panes.GetCount(); ++i) {
    const auto page =
        std::find_if(page_table.begin(), page_table.end(),
                     [&](const PageTable& row_A) { return panes[i].name == row_A.name; });
    // The toolbars have no caption.
    panes[i].Caption(page == page_table.end() ? wxString() : wxString(page->caption));
  }
}

// Raises an error when there is no controller, whereas request and update put up with its absence.
// It is for callers that cannot go on without one, inside something that catches the failure.
const std::shared_ptr<MainLayoutControlWx>& MainLayoutWx::GetController() const {
  if (!m_controller)
    raise_located_error(main_layout_wx_unit, __LINE__, "GetController() is null!");
  return m_controller;
}

void MainLayoutWx::set_controller(const std::shared_ptr<MainLayoutControlWx>& controller_A) {
  m_controller = controller_A;
}

// Runs one user request on the controller. A failure is caught and reported here, so that no
// exception passes into the toolkit's event loop; without a controller nothing happens.
template <typename Request>
void MainLayoutWx::request(Request request_A) {
  catch_and_report([&] {
    if (!m_controller)
      return;
    request_A(*m_controller);
  });
}

// Sets the state of one menu item, which is disabled when there is no controller. The toolkit
// sends these events over and over, so a lasting failure must not be reported anew each time.
template <typename Rule>
void MainLayoutWx::update(wxUpdateUIEvent& event_A, Rule rule_A) {
  catch_and_report_once([&] {
    if (m_controller)
      rule_A(*m_controller);
    else
      event_A.Enable(false);
  });
}

void MainLayoutWx::on_view_layout(wxCommandEvent& event_A) {
  // The place of the item's id is the layout's number: ID_VIEW_WORD_MATRIX_LAYOUT_ITEM stands at
  // 3, and centre_pages has the word matrix page at 3.
  const std::size_t layout = number_of(layout_item_ids, event_A.GetId());
  if (layout >= main_layout_count)
    return;
  request([&](MainLayoutControlWx& control_A) {
    control_A.view_layout(static_cast<MainLayoutNumber>(layout));
  });
}

void MainLayoutWx::on_update_view_layout(wxUpdateUIEvent& event_A) {
  const std::size_t layout = number_of(layout_item_ids, event_A.GetId());
  if (layout >= main_layout_count)
    return;
  update(event_A, [&](MainLayoutControlWx& control_A) {
    const auto number = static_cast<MainLayoutNumber>(layout);
    event_A.Enable(control_A.can_view_layout(number));
    // The tick follows the model and not the click: if a request leaves the layout unchanged, the
    // next update puts the tick back where it was.
    event_A.Check(control_A.is_current_layout(number));
  });
}

void MainLayoutWx::on_adopt_layout(wxCommandEvent&) {
  request([](MainLayoutControlWx& control_A) { control_A.adopt_layout(); });
}

void MainLayoutWx::on_update_adopt_layout(wxUpdateUIEvent& event_A) {
  update(event_A,
         [&](MainLayoutControlWx& control_A) { event_A.Enable(control_A.can_adopt_layout()); });
}

void MainLayoutWx::on_save_layout(wxCommandEvent&) {
  request([](MainLayoutControlWx& control_A) { control_A.save_layout(); });
}

void MainLayoutWx::on_update_save_layout(wxUpdateUIEvent& event_A) {
  update(event_A,
         [&](MainLayoutControlWx& control_A) { event_A.Enable(control_A.can_save_layout()); });
}

void MainLayoutWx::on_restore_saved_layout(wxCommandEvent&) {
  request([](MainLayoutControlWx& control_A) { control_A.restore_saved_layout(); });
}

void MainLayoutWx::on_update_restore_saved_layout(wxUpdateUIEvent& event_A) {
  update(event_A, [&](MainLayoutControlWx& control_A) {
    event_A.Enable(control_A.can_restore_saved_layout());
  });
}

void MainLayoutWx::on_restore_layout_defaults(wxCommandEvent&) {
  request([](MainLayoutControlWx& control_A) {
    // The question is put only for the user's own layout; for the others the defaults are restored
    // without asking.
    if (control_A.is_current_layout(own_layout)) {
      UserMessageWx question;
      question.set_warning()
          .set_caption("Lorvane")
          .set_text("Restoring defaults for Your Own Layout will remove all of its settings.")
          .add_ok_button()
          .add_cancel_button();
      // Any answer but OK leaves the layout untouched, since this return comes before the
      // restoring.
      if (question.show() != kiv::user_message::ok)
        return;
    }
    control_A.restore_layout_defaults();
  });
}

void MainLayoutWx::on_update_restore_layout_defaults(wxUpdateUIEvent& event_A) {
  update(event_A, [&](MainLayoutControlWx& control_A) {
    event_A.Enable(control_A.can_restore_layout_defaults());
  });
}

void MainLayoutWx::on_view_page(wxCommandEvent& event_A) {
  const std::size_t page = number_of(page_item_ids, event_A.GetId());
  if (page >= main_page_count)
    return;
  request([&](MainLayoutControlWx& control_A) {
    // The toolkit has already switched the item's tick when the event arrives, so a value other
    // than 0 means that the page is now to be shown.
    control_A.view_or_hide_page(static_cast<MainPageNumber>(page), event_A.GetInt() != 0);
  });
}

void MainLayoutWx::on_update_view_page(wxUpdateUIEvent& event_A) {
  const std::size_t page = number_of(page_item_ids, event_A.GetId());
  if (page >= main_page_count)
    return;
  // With the findings layout the centre is page 9, so ID_VIEW_FINDINGS_ITEM, at place 9, is
  // greyed. The guide bar's item uses this handler too, though its click has one of its own.
  update(event_A, [&](MainLayoutControlWx& control_A) {
    // The centre page holds the layout together: it cannot be hidden.
    event_A.Enable(centre_pages[control_A.current_layout()] != static_cast<int>(page));
    // Taken from the pane, so a page hidden by its close button loses its tick as well.
    event_A.Check(is_page_shown(static_cast<MainPageNumber>(page)));
  });
}

void MainLayoutWx::on_view_guide_bar(wxCommandEvent&) {
  request([&](MainLayoutControlWx& control_A) {
    const wxWindow* guide_bar = m_parent->widgets().guide_bar_page;
    // Asks for the opposite of what the window shows now, whatever the menu event says. A missing
    // guide bar counts as hidden.
    control_A.view_guide_bar(!(guide_bar && guide_bar->IsShown()));
  });
}

void MainLayoutWx::on_pane_close(wxAuiManagerEvent& event_A) {
  // Failures are caught inside this call, so the veto after it is reached even when the page is
  // unknown or there is no controller.
  catch_and_report([&] {
    const wxAuiPaneInfo* pane = event_A.GetPane();
    std::size_t page = 0;
    while (page < main_page_count && !(pane && pane->name == page_table[page].name))
      ++page;
    // An event without a pane and a pane whose name is not in the page table both end the search
    // here.
    if (page == main_page_count)
      throw LVException::LogicError("Unrecognised page name.");
    GetController()->view_or_hide_page(static_cast<MainPageNumber>(page), false);
  });
  // The model hides the page, undoably; the docking manager never closes a pane itself.
  event_A.Veto();
}

// Passes the event on, so restoring a pane is left to the toolkit; unlike closing, it makes no
// request to the model here.
void MainLayoutWx::on_pane_restore(wxAuiManagerEvent& event_A) {
  event_A.Skip();
}

// clang-format off
wxBEGIN_EVENT_TABLE(MainLayoutWx, wxEvtHandler)
  EVT_MENU(XRCID("ID_VIEW_OWN_LAYOUT_ITEM"), MainLayoutWx::on_view_layout)
  EVT_UPDATE_UI(XRCID("ID_VIEW_OWN_LAYOUT_ITEM"), MainLayoutWx::on_update_view_layout)
  EVT_MENU(XRCID("ID_VIEW_INITIAL_LAYOUT_ITEM"), MainLayoutWx::on_view_layout)
  EVT_UPDATE_UI(XRCID("ID_VIEW_INITIAL_LAYOUT_ITEM"), MainLayoutWx::on_update_view_layout)
  EVT_MENU(XRCID("ID_VIEW_ANALYSIS_LAYOUT_ITEM"), MainLayoutWx::on_view_layout)
  EVT_UPDATE_UI(XRCID("ID_VIEW_ANALYSIS_LAYOUT_ITEM"), MainLayoutWx::on_update_view_layout)
  EVT_MENU(XRCID("ID_VIEW_WORD_MATRIX_LAYOUT_ITEM"), MainLayoutWx::on_view_layout)
  EVT_UPDATE_UI(XRCID("ID_VIEW_WORD_MATRIX_LAYOUT_ITEM"), MainLayoutWx::on_update_view_layout)
  EVT_MENU(XRCID("ID_VIEW_FINDINGS_LAYOUT_ITEM"), MainLayoutWx::on_view_layout)
  EVT_UPDATE_UI(XRCID("ID_VIEW_FINDINGS_LAYOUT_ITEM"), MainLayoutWx::on_update_view_layout)
  EVT_MENU(XRCID("ID_VIEW_ADOPT_LAYOUT"), MainLayoutWx::on_adopt_layout)
  EVT_UPDATE_UI(XRCID("ID_VIEW_ADOPT_LAYOUT"), MainLayoutWx::on_update_adopt_layout)
  EVT_MENU(XRCID("ID_VIEW_SAVE_LAYOUT"), MainLayoutWx::on_save_layout)
  EVT_UPDATE_UI(XRCID("ID_VIEW_SAVE_LAYOUT"), MainLayoutWx::on_update_save_layout)
  EVT_MENU(XRCID("ID_RESTORE_SAVED_LAYOUT"), MainLayoutWx::on_restore_saved_layout)
  EVT_UPDATE_UI(XRCID("ID_RESTORE_SAVED_LAYOUT"), MainLayoutWx::on_update_restore_saved_layout)
  EVT_MENU(XRCID("ID_RESTORE_LAYOUT_DEFAULTS"), MainLayoutWx::on_restore_layout_defaults)
  EVT_UPDATE_UI(XRCID("ID_RESTORE_LAYOUT_DEFAULTS"),
                MainLayoutWx::on_update_restore_layout_defaults)
  EVT_MENU(XRCID("ID_VIEW_SPECIMEN_ITEM"), MainLayoutWx::on_view_page)
  EVT_UPDATE_UI(XRCID("ID_VIEW_SPECIMEN_ITEM"), MainLayoutWx::on_update_view_page)
  EVT_MENU(XRCID("ID_GALLERY_ITEM"), MainLayoutWx::on_view_page)
  EVT_UPDATE_UI(XRCID("ID_GALLERY_ITEM"), MainLayoutWx::on_update_view_page)
  EVT_MENU(XRCID("ID_VIEW_WORD_SUM_ITEM"), MainLayoutWx::on_view_page)
  EVT_UPDATE_UI(XRCID("ID_VIEW_WORD_SUM_ITEM"), MainLayoutWx::on_update_view_page)
  EVT_MENU(XRCID("ID_VIEW_DETAILS_ITEM"), MainLayoutWx::on_view_page)
  EVT_UPDATE_UI(XRCID("ID_VIEW_DETAILS_ITEM"), MainLayoutWx::on_update_view_page)
  EVT_MENU(XRCID("ID_VIEW_WORD_LIST_ITEM"), MainLayoutWx::on_view_page)
  EVT_UPDATE_UI(XRCID("ID_VIEW_WORD_LIST_ITEM"), MainLayoutWx::on_update_view_page)
  EVT_MENU(XRCID("ID_VIEW_WORD_SUM_FAMILY_ITEM"), MainLayoutWx::on_view_page)
  EVT_UPDATE_UI(XRCID("ID_VIEW_WORD_SUM_FAMILY_ITEM"), MainLayoutWx::on_update_view_page)
  EVT_MENU(XRCID("ID_VIEW_WORD_MATRIX_ITEM"), MainLayoutWx::on_view_page)
  EVT_UPDATE_UI(XRCID("ID_VIEW_WORD_MATRIX_ITEM"), MainLayoutWx::on_update_view_page)
  EVT_MENU(XRCID("ID_VIEW_NOTES_ITEM"), MainLayoutWx::on_view_page)
  EVT_UPDATE_UI(XRCID("ID_VIEW_NOTES_ITEM"), MainLayoutWx::on_update_view_page)
  EVT_MENU(XRCID("ID_VIEW_GUIDE_BAR_ITEM"), MainLayoutWx::on_view_guide_bar)
  EVT_UPDATE_UI(XRCID("ID_VIEW_GUIDE_BAR_ITEM"), MainLayoutWx::on_update_view_page)
  EVT_AUI_PANE_CLOSE(MainLayoutWx::on_pane_close)
  EVT_AUI_PANE_RESTORE(MainLayoutWx::on_pane_restore)
wxEND_EVENT_TABLE()
// clang-format on

} // namespace LVUserWx
