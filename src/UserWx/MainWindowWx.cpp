/*
 * Builds the program's main frame from its XRC layout and turns the user's menu, tool, button,
 * link and mouse events into calls on the shared control, m_controller. Construction loads the
 * layout, collects its windows in widgets_M and measures them to place the frame; most later
 * methods read widgets_M and test what they take from it for null. Command handlers go through
 * forward, which runs them on the control and reports what they raise; update handlers go through
 * enable_if, which greys an item when its rule fails or no control is set. HTML links either turn
 * a welcome page, post a menu command to the routing target or open a help page. The destructor
 * takes the control and the docking manager off the frame before the frame itself goes.
 */
#include "src/UserWx/MainWindowWx.h"

#include "kiv/read_file.h"
#include "kiv/text.h"
#include "kiv/wx/launch.h"
#include "src/Exception/LocatedError.h"
#include "src/General/ProgramFolders.h"
#include "src/UserLogic/LVLayout.h"
#include "src/UserLogic/MainStateEnquirer.h"
#include "src/UserLogic/OpenEditGate.h"
#include "src/UserWx/BlockSumControlWx.h"
#include "src/UserWx/BlockWx.h"
#include "src/UserWx/DeferredHtmlPage.h"
#include "src/UserWx/DescriptionEvent.h"
#include "src/UserWx/DnDFileWx.h"
#include "src/UserWx/FindingsLogWx.h"
#include "src/UserWx/MainGuideWx.h"
#include "src/UserWx/MainLayoutControlWx.h"
#include "src/UserWx/MainLayoutWx.h"
#include "src/UserWx/MainWindowControlWx.h"
#include "src/UserWx/ProgramHtmlTags.h"
#include "src/UserWx/ReferenceTreeControlWx.h"
#include "src/UserWx/TextDialogWx.h"
#include "src/UserWx/ToolkitSeamsWx.h"
#include "src/UserWx/UserMessageWx.h"
#include "src/UserWx/UserWxUtility.h"
#include "src/UserWx/WordFamilyListBoxWx.h"

#include <wx/aboutdlg.h>
#include <wx/aui/dockart.h>
#include <wx/button.h>
#include <wx/filename.h>
#include <wx/fontenum.h>
#include <wx/generic/aboutdlgg.h>
#include <wx/html/htmlwin.h>
#include <wx/htmllbox.h>
#include <wx/icon.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/radiobox.h>
#include <wx/scrolwin.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>
#include <wx/treectrl.h>
#include <wx/xrc/xmlres.h>

#include <algorithm>
#include <array>
#include <initializer_list>

#include "src/UserWx/lorvane_16.xpm"

namespace {

// Handed to the null check in program_folders as the place that check belongs to.
constexpr const char* main_window_wx_unit = "src/UserWx/MainWindowWx";

// Pages of the program on the web. The program's own site is not yet settled; its pages are named
// here only.
const char* const home_page_address = "https://lorvane.example/";
const char* const introduction_page_address = "https://lorvane.example/introduction.html";
const char* const glossary_page_address = "https://lorvane.example/glossary.html";
const char* const etymologies_page_address = "https://www.etymonline.com/";
const char* const tarnwell_page_address = "https://lorvane.example/tarnwell.html";
const char* const quenlo_page_address = "https://lorvane.example/quenlo.html";

const std::string command_link = "lv://command/menu/";

using LVUserLogic::LVLayout::guide_bar_page;

// The window id and style of the text dialog of the Help menu's text files.
constexpr wxWindowID text_dialog_id = 10086;
const wxSize text_dialog_size(480, 640);

// The width of the items of sizer_A side by side, as a row that does not wrap shows them.
int one_row_width(const wxSizer& sizer_A) {
  // Hidden items take no room in a row, so they are left out. Two shown buttons of 80 and 100
  // pixels with their borders and a hidden one of 60 give 180.
  int width = 0;
  for (const wxSizerItem* item : sizer_A.GetChildren())
    if (item->IsShown())
      width += item->GetMinSizeWithBorder().x;
  return width;
}

// The width the docking art's border takes from a pane, both sides.
int pane_borders(wxAuiManager& manager_A) {
  // The metric is the border of one side; with a border of 1 each pane needs 2 more pixels than
  // its page.
  return 2 * manager_A.GetArtProvider()->GetMetric(wxAUI_DOCKART_PANE_BORDER_SIZE);
}

// The five toolbars, which the docking layout places in one row.
std::array<wxToolBar*, 5> toolbars_of(const MainWindowWidgets& widgets_A) {
  // An entry may be null when the layout lacks that toolbar, so the loops over this array test
  // each one.
  return {widgets_A.main_toolbar, widgets_A.layout_toolbar, widgets_A.cell_toolbar,
          widgets_A.probe_toolbar, widgets_A.post_toolbar};
}

// The least size of a page as the docking layout reads it, from the page's own sizer.
wxSize page_size(const wxWindow* page_A) {
  // A page that is missing or has no sizer counts as 0 by 0. It then adds nothing to the sums of
  // needed_size and cannot win the maximum in needed_middle_width.
  return page_A && page_A->GetSizer() ? page_A->GetSizer()->GetMinSize() : wxSize(0, 0);
}

// Opens a page on the web with the desktop's browser; a failure to start one is said in a box.
void open_web_page(const char* address_A, const std::string& failure_A) {
  if (!kiv::shell_open(address_A))
    LVUserWx::show_error_message(failure_A);
}

} // namespace

// wxAUI works out the size of a dock anew when it finds it zero, within the share set by
// SetDockSizeConstraint. A dock with a size left over would keep it, whatever the new share. The
// docks at the top, bottom and centre are left as they are.
void SideDockingManagerWx::forget_side_dock_sizes() {
  for (std::size_t i = 0; i < m_docks.GetCount(); ++i)
    if (m_docks[i].dock_direction == wxAUI_DOCK_LEFT ||
        m_docks[i].dock_direction == wxAUI_DOCK_RIGHT)
      m_docks[i].size = 0;
}

// Gives the class wxWidgets' run-time type information with wxFrame as its base. This form of the
// macro does not let the toolkit create the frame by its class name.
wxIMPLEMENT_CLASS(MainWindowWx, wxFrame);

// The docking manager starts without a window because the frame has none yet; create_controls
// gives it the frame on both of its ways, once the window exists.
MainWindowWx::MainWindowWx(wxWindow* parent_A, wxWindowID id_A, const wxString& title_A,
                           const wxPoint& position_A, const wxSize& size_A, long style_A)
    : aui_manager_M(nullptr, wxAUI_MGR_DEFAULT) {
  create(parent_A, id_A, title_A, position_A, size_A, style_A);
}

// The order matters: the control's handlers come off first, then the docking manager and the
// command routing let go of the frame, and only then is the frame's share of the control given up.
// The wxFrame part is destroyed after all of it.
MainWindowWx::~MainWindowWx() {
  // The control takes its handlers off the frame, which must not go with them still on.
  if (m_controller)
    m_controller->release_graphic();
  // The manager has its own event handler on the frame, and wxAUI requires it to be taken off
  // while the managed window still exists.
  aui_manager_M.UnInit();
  routing_M.leave_the_chain();
  // Drops only this frame's share. Another holder may keep the control alive, but since
  // release_graphic it no longer knows the frame.
  m_controller.reset();
}

// Id, title, position, size and style are ignored: the layout gives the frame its look and
// take_first_place its size and place. It answers true even when the layout is missing, since
// create_controls then still makes an empty frame.
bool MainWindowWx::create(wxWindow* parent_A, wxWindowID, const wxString&, const wxPoint&,
                          const wxSize&, long) {
  // Before the layout is loaded, so that every page inherits the font.
  const wxString face = "Comic Sans MS";
  // Whether the face is installed is asked first and passed along with the system's own font.
  // set_html_fonts later reads the face the frame ended up with, so the HTML pages follow this
  // choice.
  SetFont(LVUserWx::installed_or_gui_font(face, 10, wxFontEnumerator::IsValidFacename(face),
                                          wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT)));
  create_controls(parent_A);
  routing_M.lead_the_chain();
  routing_M.bind_cell_commands();
  // Waiting for the window manager, GTK would lay the frame out at two pixels by one meanwhile, far
  // less than its menu bar needs (GTK complains at every start). The frame is placed and sized for
  // the work area already, so it shows at once; the decorations come round it when they are known.
  LVUserWx::show_without_waiting_for_decorations(*this);
  // The icon is compiled in from the XPM, so it needs no file at run time.
  SetIcon(wxIcon(lorvane_16_xpm));
  // The window owns its drop target and deletes it, so the new object is not kept or deleted here.
  SetDropTarget(new LVUserWx::DnDFileWx(this));
  return true;
}

// Makes the window and prepares its children. The steps depend on each other: the docking manager
// needs an existing window, everything after find_widgets reads widgets_M, and the frame is
// measured last.
void MainWindowWx::create_controls(wxWindow* parent_A) {
  // LoadFrame builds the layout into this very object rather than a new frame, which is why the
  // members and the event table of this class apply to it.
  if (!wxXmlResource::Get()->LoadFrame(this, parent_A, layout_name)) {
    LVUserWx::log_missing_layout();
    // An empty frame rather than no window at all, so that the program can still say why.
    wxFrame::Create(parent_A, wxID_ANY, "Lorvane");
    // The manager needs a window here too. This way out skips find_widgets and all the measuring,
    // so code that uses the widgets afterwards has to cope with none being there.
    aui_manager_M.SetManagedWindow(this);
    return;
  }
  aui_manager_M.SetManagedWindow(this);
  // Must come before the steps below, which reach the layout's windows only through widgets_M.
  find_widgets();
  make_room_for_word_sum();
  connect_child_events();
  // Only the docking layout places the toolbars.
  SetToolBar(nullptr);
  // Until it does, each waits at its own size. Made smaller than its buttons, a toolbar has GTK
  // warn for each as it lays the frame out before the first arrangement (or on a failed start,
  // which never comes to one).
  for (wxToolBar* toolbar : toolbars_of(widgets_M))
    if (toolbar)
      toolbar->SetSize(toolbar->GetBestSize());
  if (widgets_M.findings_log_page)
    widgets_M.findings_log_page->find_controls();
  set_html_fonts();
  // Comes after make_room_for_word_sum, because the widened scroller raises the least size of the
  // word sum page, which needed_size reads from that page's sizer.
  take_first_place(LVUserWx::work_area_of(this));
}

// Widens the least width of the scroller around the word sum, so that the page's sizer, and
// through it needed_middle_width, asks for enough room. Without the holder or its parent there is
// nothing to widen.
void MainWindowWx::make_room_for_word_sum() {
  wxPanel* row = widgets_M.word_sum_holder;
  wxWindow* scroller = row ? row->GetParent() : nullptr;
  if (!scroller)
    return;
  // Room for a scroll bar too, which shows as soon as the cells are taller than the row.
  const int width = LVUserWx::word_sum_row_width(*row, 4) +
                    wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, scroller);
  const wxSize least = scroller->GetMinSize();
  // The width is only raised and the height is kept. A row that needs 420 pixels in a scroller
  // with a least size of 300 by 90 gives 420 by 90; a least width of 500 would stay. An unset
  // width of -1 always gives way.
  scroller->SetMinSize(wxSize(std::max(width, least.x), least.y));
}

// The three middle pages are stacked, so the widest decides. The matrix buttons are measured
// apart, as one unwrapped row, since the page's own sizer may ask for less. Pages of 400, 350 and
// 380, a button row of 450 and a border of 1 a side give 452.
int MainWindowWx::needed_middle_width() {
  const MainWindowWidgets& w = widgets_M;
  int matrix_buttons = 0;
  // Any button of the row would do to find it: the sizer that holds this one gives the whole row.
  // Without the button or its sizer the row counts as 0 and the pages alone decide.
  if (wxWindow* button = LVUserWx::find_named(*this, LVUserWx::main_window_names::add_to_matrix))
    if (const wxSizer* row = button->GetContainingSizer())
      matrix_buttons = one_row_width(*row);
  const int border = pane_borders(aui_manager_M);
  return std::max({page_size(w.word_sum_page).x, page_size(w.word_sum_family_page).x,
                   page_size(w.word_matrix_page).x, matrix_buttons}) +
         border;
}

// The least size at which the frame can show the gallery, the middle pages and the Next Steps bar
// side by side. The middle width already holds its own borders, so only the borders of the two
// side panes and the two sashes between the columns are added.
wxSize MainWindowWx::needed_size() {
  const MainWindowWidgets& w = widgets_M;
  wxAuiDockArt* art = aui_manager_M.GetArtProvider();
  const int border = pane_borders(aui_manager_M);
  const int sash = art->GetMetric(wxAUI_DOCKART_SASH_SIZE);
  const int caption = art->GetMetric(wxAUI_DOCKART_CAPTION_SIZE);
  const int width = page_size(w.gallery_book).x + needed_middle_width() +
                    LVUserWx::MainLayoutWx::guide_bar_width + 2 * border + 2 * sash;

  // The toolbars share one row, so only the tallest counts: heights of 28, 30 and 26 make 30, not
  // 84.
  int toolbars = 0;
  for (wxToolBar* toolbar : toolbars_of(w))
    if (toolbar)
      toolbars = std::max(toolbars, toolbar->GetBestSize().y);
  // Each of the three stacked pages brings a caption, its borders and a sash. Pages of 100, 150
  // and 200 with a caption of 17, borders of 2 together and a sash of 4 need 450 + 57 + 12 = 519.
  const int pages = page_size(w.word_sum_page).y + page_size(w.word_sum_family_page).y +
                    page_size(w.word_matrix_page).y + 3 * (caption + border) + 3 * sash;
  // The menu bar and status bar lie outside the area the docking manager lays out, but they are
  // part of the frame's own size, which SetSize is given.
  int bars = 0;
  if (wxMenuBar* menus = GetMenuBar())
    bars += menus->GetBestSize().y;
  if (wxStatusBar* status = GetStatusBar())
    bars += status->GetBestSize().y;
  return wxSize(width, toolbars + pages + bars);
}

// Takes three quarters of the work area, or what the pages need where that is more, each direction
// by itself. On 1600 by 900 the share is 1200 by 675; a needed size of 1300 by 600 then gives 1300
// by 675.
wxRect MainWindowWx::first_place(const wxRect& work_area_A) {
  const wxSize needed = needed_size();
  return LVUserWx::centred_in(work_area_A, wxSize(std::max(needed.x, work_area_A.width * 3 / 4),
                                                  std::max(needed.y, work_area_A.height * 3 / 4)));
}

// Sizes the frame and then limits the side docks to a share of its width. The order matters, as
// the share is worked out from the client width that the new size gives.
void MainWindowWx::take_first_place(const wxRect& work_area_A) {
  SetSize(first_place(work_area_A));
  // The docking layout gives each side at most a share of the width; on a small display the
  // share leaves the middle pages what they need, and the side pages shrink towards their least.
  const int width = GetClientSize().x;
  // The share is a quotient by this width, so a frame with no client width yet keeps the manager's
  // present limits.
  if (width > 0) {
    wxAuiDockArt* art = aui_manager_M.GetArtProvider();
    // What is left for both side panes together once the middle and the two sashes have theirs.
    const int room = width - needed_middle_width() - 2 * art->GetMetric(wxAUI_DOCKART_SASH_SIZE);
    // The gallery never gets less than its least width, so the Next Steps bar gets the rest.
    const int gallery = page_size(widgets_M.gallery_book).x + pane_borders(aui_manager_M);
    // With a width of 1000, a middle of 600, sashes of 4 and a gallery of 252, room is 392; half
    // is 196, but beside the gallery only 140 remain, so the share is 0.14. At a width of 800 room
    // is 192, which leaves less than nothing beside the gallery, and the clamp below lifts the
    // share to 0.1.
    const double side = std::min(room / 2, room - gallery) / static_cast<double>(width);
    aui_manager_M.SetDockSizeConstraint(std::clamp(side, 0.1, 0.3), 0.3);
    // Without this, docks already given a size would keep it and the new limit would not show.
    aui_manager_M.forget_side_dock_sizes();
  }
}

// Fills widgets_M by looking each window up under its entry in main_window_names. A window renamed
// in the layout must be renamed there too, or its member has nothing to point to and the features
// that test it do nothing.
void MainWindowWx::find_widgets() {
  namespace named = LVUserWx::main_window_names;
  using LVUserWx::find_named;
  MainWindowWidgets& w = widgets_M;
  w.main_toolbar = find_named(*this, named::main_toolbar);
  w.cell_toolbar = find_named(*this, named::cell_toolbar);
  w.layout_toolbar = find_named(*this, named::layout_toolbar);
  w.probe_toolbar = find_named(*this, named::probe_toolbar);
  w.post_toolbar = find_named(*this, named::post_toolbar);
  w.specimen_page = find_named(*this, named::specimen_page);
  w.anchor_word = find_named(*this, named::anchor_word);
  w.gallery_book = find_named(*this, named::gallery_book);
  w.gallery_holder = find_named(*this, named::gallery_holder);
  w.reference_holder = find_named(*this, named::reference_holder);
  w.reference_block = find_named(*this, named::reference_block);
  w.reference_tree = find_named(*this, named::reference_tree);
  w.word_sum_page = find_named(*this, named::word_sum_page);
  w.warning_button = find_named(*this, named::warning_button);
  w.word_sum_holder = find_named(*this, named::word_sum_holder);
  w.check_word_sum = find_named(*this, named::check_word_sum);
  w.post_word_sum = find_named(*this, named::post_word_sum);
  w.detail_page = find_named(*this, named::detail_page);
  w.detail_html = find_named(*this, named::detail_html);
  w.word_list_page = find_named(*this, named::word_list_page);
  w.word_table_html = find_named(*this, named::word_table_html);
  w.word_sum_family_page = find_named(*this, named::word_sum_family_page);
  // The layout makes the program's own list box, by its class name.
  w.word_family_list = find_named(*this, named::word_family_list);
  w.word_matrix_page = find_named(*this, named::word_matrix_page);
  w.word_matrix_scroller = find_named(*this, named::word_matrix_scroller);
  w.word_matrix_holder = find_named(*this, named::word_matrix_holder);
  w.notes_page = find_named(*this, named::notes_page);
  w.notes_text = find_named(*this, named::notes_text);
  w.findings_log_page = find_named(*this, named::findings_log_page);
  w.message_page = find_named(*this, named::message_page);
  w.message_html = find_named(*this, named::message_html);
  w.welcome_page = find_named(*this, named::welcome_page);
  w.welcome_html = find_named(*this, named::welcome_html);
  w.guide_bar_page = find_named(*this, named::guide_bar_page);
  w.guide_bar_html = find_named(*this, named::guide_bar_html);
}

// Connects handlers of the frame directly on children. Mouse events do not rise from a child to
// its parent as commands do, so entries in the frame's event table would not see them.
void MainWindowWx::connect_child_events() {
  // on_pass_through only skips the event, so what it is connected to goes on handling the event as
  // usual. A child missing from the layout is passed over.
  const auto skip_on = [this](wxWindow* child_A, const wxEventType& type_A) {
    if (child_A)
      child_A->Connect(child_A->GetId(), type_A, wxEventHandler(MainWindowWx::on_pass_through),
                       nullptr, this);
  };
  if (wxButton* warning = widgets_M.warning_button) {
    warning->Connect(warning->GetId(), wxEVT_ENTER_WINDOW,
                     wxMouseEventHandler(MainWindowWx::on_warning_enter), nullptr, this);
    warning->Connect(warning->GetId(), wxEVT_LEAVE_WINDOW,
                     wxMouseEventHandler(MainWindowWx::on_warning_leave), nullptr, this);
  }
  skip_on(widgets_M.check_word_sum, wxEVT_ENTER_WINDOW);
  skip_on(widgets_M.check_word_sum, wxEVT_LEAVE_WINDOW);
  skip_on(widgets_M.notes_text, wxEVT_CONTEXT_MENU);
  // A handler connected on the tree runs before the tree's own handling of the press, which gives
  // on_reference_tree_press the chance to hold it back.
  if (wxTreeCtrl* tree = widgets_M.reference_tree)
    tree->Connect(tree->GetId(), wxEVT_LEFT_DOWN,
                  wxMouseEventHandler(MainWindowWx::on_reference_tree_press), nullptr, this);
  // These take the keyboard (to scroll, to follow a link, to move in the list) but draw no sign
  // of it, as the tree and the cells do.
  for (wxWindow* page : std::initializer_list<wxWindow*>{
           widgets_M.detail_html, widgets_M.guide_bar_html, widgets_M.word_family_list}) {
    if (page)
      LVUserWx::show_focus_mark(*page);
  }
}

// Sets where the program's files are, and makes the help folder the base of the HTML pages, the
// same folder on_link_clicked looks in for linked files. It relies on find_widgets having run. A
// null pointer is stored but leaves the pages' folder unchanged.
void MainWindowWx::set_program_folders(const std::shared_ptr<const ProgramFolders>& folders_A) {
  program_folders_M = folders_A;
  if (!folders_A)
    return;
  for (wxHtmlWindow* html : {widgets_M.message_html, widgets_M.welcome_html, widgets_M.detail_html,
                             widgets_M.guide_bar_html, widgets_M.word_table_html}) {
    if (html)
      LVUserWx::set_page_folder(*html, folders_A->help);
  }
}

// The folders must have been set before; otherwise the null check stops the call. The handlers in
// this unit call it inside catch_and_report for that reason. The reference holds only as long as
// the folders are not set anew.
const ProgramFolders& MainWindowWx::program_folders() const {
  LV_REQUIRE_NOT_NULL(main_window_wx_unit, program_folders_M);
  return *program_folders_M;
}

// Gives normal and fixed-width text the same face, so that text marked as code does not stand out
// with a font of its own. The word table is not among these pages.
void MainWindowWx::set_html_fonts() {
  const wxString face = GetFont().GetFaceName();
  for (wxHtmlWindow* html : {widgets_M.message_html, widgets_M.welcome_html, widgets_M.detail_html,
                             widgets_M.guide_bar_html}) {
    if (html)
      html->SetFonts(face, face);
  }
}

// Until a control is set, and after a null one, forward does nothing and enable_if greys its
// items, so the frame can stand alone.
void MainWindowWx::set_controller(
    const std::shared_ptr<LVUserWx::MainWindowControlWx>& controller_A) {
  m_controller = controller_A;
}

void MainWindowWx::refresh_guide_bar() {
  forward([this](LVUserWx::MainWindowControlWx& control_A) {
    // Written again whenever it is next shown.
    if (widgets_M.guide_bar_html && control_A.layout().is_page_shown(guide_bar_page))
      LVUserWx::set_page_if_changed(*widgets_M.guide_bar_html, control_A.guide_page_html());
  });
}

// Unlike refresh_guide_bar this lets an exception through. turn_welcome_page calls it from
// handlers that already report what is raised.
void MainWindowWx::refresh_welcome_page() {
  if (!m_controller || !widgets_M.welcome_html)
    return;
  // The text is made ready even when the page is hidden; only the writing into the window waits
  // for the page to be shown.
  m_controller->ensure_welcome_text();
  if (m_controller->welcome_page_shown())
    LVUserWx::set_page_if_changed(*widgets_M.welcome_html, m_controller->welcome_html());
}

// Runs work_A on the control, or nothing when there is none. What it raises is reported here, so
// no exception travels up into the toolkit's event loop.
template <typename Work>
void MainWindowWx::forward(Work work_A) {
  LVUserWx::catch_and_report([&] {
    if (m_controller)
      work_A(*m_controller);
  });
}

// Without a control the item is greed out, and the rule is not called at all. Update events come
// again and again while the program is idle, so a failing rule is reported once rather than each
// time. A rule that raises leaves the event without an answer, and the item as it was.
template <typename Rule>
void MainWindowWx::enable_if(wxUpdateUIEvent& event_A, Rule rule_A) {
  LVUserWx::catch_and_report_once([&] { event_A.Enable(m_controller && rule_A(*m_controller)); });
}

// Asks the same update handlers that grey the menus, by sending target_A an event of its own. An
// id for which no handler calls Enable counts as enabled. For wxID_SAVE with nothing to save,
// on_update_save answers Enable(false) and this gives false.
bool MainWindowWx::is_enabled(int id_A, wxWindow* target_A) const {
  wxUpdateUIEvent state(id_A);
  state.SetEventObject(target_A);
  target_A->GetEventHandler()->ProcessEvent(state);
  return !state.GetSetEnabled() || state.GetEnabled();
}

// Runs a menu command named by a link, under the same conditions as the menu item itself. True
// means the command was posted, not that it has run or succeeded.
bool MainWindowWx::follow_command_link(const std::string& name_A) {
  // GetXRCID hands out a fresh id for a name it does not know instead of failing. That is why
  // has_menu_command is asked below: an unknown name is then logged and runs nothing.
  const int id = wxXmlResource::GetXRCID(wxString::FromUTF8(name_A));
  // What the control does not take rises to this frame's own handlers.
  wxWindow* target = routing_M.link_command_target();
  if (!has_menu_command(id) || !is_enabled(id, target)) {
    LVUserWx::log_information("The link to \"" + name_A + "\" runs no command now.");
    return false;
  }
  wxCommandEvent command(wxEVT_MENU, id);
  command.SetEventObject(target);
  // The command is queued rather than run now, because it may rewrite the very page whose click is
  // still being handled. AddPendingEvent keeps a copy, so the local event may go out of scope.
  target->GetEventHandler()->AddPendingEvent(command);
  return true;
}

void MainWindowWx::on_link_clicked(wxHtmlLinkEvent& event_A) {
  LVUserWx::catch_and_report([&] {
    const std::string address = event_A.GetLinkInfo().GetHref().utf8_string();
    if (address == "lv://command/page/more")
      turn_welcome_page(LVUserWx::more_page_button_id);
    else if (address == "lv://command/page/complete")
      turn_welcome_page(LVUserWx::whole_page_button_id);
    else if (address == "lv://command/page/done")
      turn_welcome_page(LVUserWx::done_page_button_id);
    else if (address.rfind(command_link, 0) == 0)
      follow_command_link(address.substr(command_link.size()));
    else if (address.rfind("lv://", 0) != 0) {
      // A fragment names a place within the page, not a part of its file's name.
      const std::size_t fragment = address.find('#');
      // "words.html#roots" opens words.html at "roots". Without a '#', find gives npos, substr(0,
      // npos) keeps the whole address, and the place within the page is empty.
      LVUserWx::show_help_page(this, program_folders().help / address.substr(0, fragment),
                               fragment == std::string::npos ? std::string()
                                                             : address.substr(fragment + 1));
    }
  });
}

// Shared by the page buttons and the page links. Each case first moves the control to its new page
// and then rewrites the window from it. False means only that the id is none of the three; without
// a control it answers true, so that the event is not passed on.
bool MainWindowWx::turn_welcome_page(int button_id_A) {
  if (!m_controller)
    return true;
  switch (button_id_A) {
  case LVUserWx::more_page_button_id:
    m_controller->welcome_next_page();
    refresh_welcome_page();
    // The page added is in sight.
    LVUserWx::scroll_to_end(widgets_M.welcome_html);
    return true;
  case LVUserWx::whole_page_button_id:
    m_controller->welcome_whole_page();
    refresh_welcome_page();
    return true;
  case LVUserWx::done_page_button_id:
    m_controller->welcome_restart();
    refresh_welcome_page();
    return true;
  default: return false;
  }
}

// An id that turn_welcome_page does not know is skipped, so that other handlers still get the
// event.
void MainWindowWx::on_page_button(wxCommandEvent& event_A) {
  LVUserWx::catch_and_report([&] {
    if (!turn_welcome_page(event_A.GetId()))
      event_A.Skip();
  });
}

void MainWindowWx::on_show_tarnwell(wxCommandEvent&) {
  open_web_page(tarnwell_page_address, "Not able to show Interactive Tarnwell.");
}

void MainWindowWx::on_show_quenlo(wxCommandEvent&) {
  open_web_page(quenlo_page_address, "Not able to show Quenlo.");
}

// The box goes to the runner for its own message; the line in the log is added whenever the
// document could not be shown.
void MainWindowWx::on_show_tarnwell_pdf(wxCommandEvent&) {
  LVUserWx::catch_and_report([this] {
    // The runner says itself, in this box, when no program can show PDF documents.
    LVUserWx::UserMessageWx box;
    if (!kiv::run_pdf_document((program_folders().help / "tarnwell_2010.pdf").string(), box))
      LVUserWx::log_failure("Not able to show Tarnwell PDF.");
  });
}

// Asks about unsaved work only when the close can still be refused. When it cannot, as at a forced
// close, or when there is no control, the frame goes without a question.
void MainWindowWx::on_close(wxCloseEvent& event_A) {
  if (event_A.CanVeto() && m_controller) {
    // A question that fails, or a save that is called off or fails, keeps the window and the
    // work in it.
    bool may_close = false;
    // may_close starts false and changes only when the question comes back with an answer. An
    // exception is reported by catch_and_report and leaves it false, which vetoes the close.
    LVUserWx::catch_and_report([&] { may_close = m_controller->ask_to_save_changes(); });
    if (!may_close) {
      event_A.Veto();
      return;
    }
  }
  // Destroy puts a top-level window on the toolkit's list of windows to delete later, so the frame
  // outlives the event it is handling.
  Destroy();
}

// Close without force sends a close event that can be vetoed, so leaving by the menu passes
// through the same question in on_close as the window's close button.
void MainWindowWx::on_exit(wxCommandEvent&) {
  Close(false);
}

// A handled event stops unless it is skipped; Skip lets the child's own handling go on.
void MainWindowWx::on_pass_through(wxEvent& event_A) {
  event_A.Skip();
}

void MainWindowWx::on_skip_update(wxUpdateUIEvent& event_A) {
  event_A.Skip();
}

// Shows what a DescriptionEvent carries, among them those that describe sends. The detail is taken
// as HTML, while the status text goes into the second field of the status bar. The count is tested
// first because a field that does not exist may not be set.
void MainWindowWx::on_description(LVUserWx::DescriptionEvent& event_A) {
  if (wxHtmlWindow* detail = widgets_M.detail_html)
    detail->SetPage(wxString::FromUTF8(event_A.detail()));
  if (wxStatusBar* status = GetStatusBar(); status && status->GetFieldsCount() > 1)
    status->SetStatusText(wxString::FromUTF8(event_A.status_text()), 1);
}

void MainWindowWx::on_warning_enter(wxMouseEvent&) {
  forward([this](LVUserWx::MainWindowControlWx& control_A) {
    describe(control_A.warning_text(), "badly formed sum");
  });
}

// Empty texts wipe both the detail page and the status field that on_warning_enter filled.
void MainWindowWx::on_warning_leave(wxMouseEvent&) {
  LVUserWx::catch_and_report([this] { describe({}, {}); });
}

// Sends the event through the frame's handler chain instead of calling on_description directly, so
// that handlers pushed on the frame see it first.
void MainWindowWx::describe(const std::string& detail_A, const std::string& status_text_A) {
  LVUserWx::DescriptionEvent description(LVUserWx::description_event_type, GetId(), detail_A,
                                         status_text_A);
  description.SetEventObject(this);
  GetEventHandler()->ProcessEvent(description);
}

// The first radio button shows the gallery, any other the reference page. The two windows are
// swapped rather than handled in separate branches, so one line below serves both choices.
void MainWindowWx::on_gallery_radios(wxCommandEvent& event_A) {
  wxWindow* book = widgets_M.gallery_book;
  wxSizer* sizer = book ? book->GetSizer() : nullptr;
  if (!sizer)
    return;
  wxWindow* shown = widgets_M.gallery_holder;
  wxWindow* hidden = widgets_M.reference_holder;
  if (event_A.GetInt() != 0)
    std::swap(shown, hidden);
  // Show answers false when the sizer does not hold the window. The old page is therefore hidden
  // only once the new one was found and shown, and the layout is redone only after both steps.
  if (shown && sizer->Show(shown, true) && hidden && sizer->Show(hidden, false))
    sizer->Layout();
}

// Compares the radio box with the window that is really shown, and sets it only when they differ.
// Setting the selection from code sends no radio event, so this does not lead back into
// on_gallery_radios.
void MainWindowWx::on_update_gallery_radios(wxUpdateUIEvent& event_A) {
  // A choice held at the edit gate goes back to what the page shows.
  auto* radios = dynamic_cast<wxRadioBox*>(event_A.GetEventObject());
  const wxWindow* gallery = widgets_M.gallery_holder;
  if (!radios || !gallery)
    return;
  const int shown = gallery->IsShown() ? 0 : 1;
  if (radios->GetSelection() != shown)
    radios->SetSelection(shown);
}

void MainWindowWx::on_reference_tree_press(wxMouseEvent& event_A) {
  // The tree shows the line chosen at once, and takes the keyboard (whose loss ends an open edit)
  // only after: what the user typed is taken before, and a refused text leaves the tree as it was
  // and the keyboard in the editor.
  LVUserWx::catch_and_report([&] {
    LVUserWx::CommandRouting::end_open_edit_around(*this);
    // Reached only when ending the open edit raised nothing. If it raised, the press is not
    // skipped, and the tree does not get it.
    event_A.Skip();
  });
}

void MainWindowWx::on_reference_tree_selection(wxTreeEvent& event_A) {
  forward([&](LVUserWx::MainWindowControlWx& control_A) {
    wxTreeCtrl* tree = widgets_M.reference_tree;
    // The event may come without a valid item, so the item is tested before its data is asked for.
    const wxTreeItemId item = event_A.GetItem();
    if (!tree || !item.IsOk())
      return;
    // An item without a reference (the root) selects nothing.
    if (const auto* data = dynamic_cast<LVUserWx::ReferenceTreeItemWx*>(tree->GetItemData(item)))
      control_A.select_reference_item(LVUserLogic::ReferenceTreeItem(data->item()));
  });
}

// is_changed also counts a text being typed, so Save becomes available before the edit has ended.
void MainWindowWx::on_update_save(wxUpdateUIEvent& event_A) {
  enable_if(event_A,
            [](const LVUserWx::MainWindowControlWx& control_A) { return control_A.is_changed(); });
}

void MainWindowWx::on_sign_on(wxCommandEvent&) {
  forward([](LVUserWx::MainWindowControlWx& control_A) { control_A.sign_on(); });
}

void MainWindowWx::on_update_sign_on(wxUpdateUIEvent& event_A) {
  enable_if(event_A,
            [](const LVUserWx::MainWindowControlWx& control_A) { return control_A.can_sign_on(); });
}

void MainWindowWx::on_sign_off(wxCommandEvent&) {
  forward([](LVUserWx::MainWindowControlWx& control_A) { control_A.sign_off(); });
}

void MainWindowWx::on_update_sign_off(wxUpdateUIEvent& event_A) {
  enable_if(event_A, [](const LVUserWx::MainWindowControlWx& control_A) {
    return control_A.can_sign_off();
  });
}

void MainWindowWx::on_new(wxCommandEvent&) {
  forward([](LVUserWx::MainWindowControlWx& control_A) { control_A.new_session(); });
}

void MainWindowWx::on_open(wxCommandEvent&) {
  forward([](LVUserWx::MainWindowControlWx& control_A) { control_A.open_session(); });
}

// The answer whether it saved is dropped here, because nothing follows the command that depends on
// it.
void MainWindowWx::on_save(wxCommandEvent&) {
  forward([](LVUserWx::MainWindowControlWx& control_A) { control_A.save_session(); });
}

// Save As and Save Copy differ only in the flag make_current_A: true here, false in on_save_copy.
void MainWindowWx::on_save_as(wxCommandEvent&) {
  forward([](LVUserWx::MainWindowControlWx& control_A) { control_A.save_session_as(true); });
}

void MainWindowWx::on_save_copy(wxCommandEvent&) {
  forward([](LVUserWx::MainWindowControlWx& control_A) { control_A.save_session_as(false); });
}

void MainWindowWx::on_undo(wxCommandEvent&) {
  forward([](LVUserWx::MainWindowControlWx& control_A) { control_A.request_undo(); });
}

void MainWindowWx::on_update_undo(wxUpdateUIEvent& event_A) {
  enable_if(event_A,
            [](const LVUserWx::MainWindowControlWx& control_A) { return control_A.can_undo(); });
}

void MainWindowWx::on_redo(wxCommandEvent&) {
  forward([](LVUserWx::MainWindowControlWx& control_A) { control_A.request_redo(); });
}

void MainWindowWx::on_update_redo(wxUpdateUIEvent& event_A) {
  enable_if(event_A,
            [](const LVUserWx::MainWindowControlWx& control_A) { return control_A.can_redo(); });
}

void MainWindowWx::on_edit_specimen(wxCommandEvent&) {
  forward([](LVUserWx::MainWindowControlWx& control_A) { control_A.edit_specimen_word(); });
}

void MainWindowWx::on_print(wxCommandEvent&) {
  forward([](LVUserWx::MainWindowControlWx& control_A) { control_A.print_findings_log(); });
}

void MainWindowWx::on_preview(wxCommandEvent&) {
  forward([](LVUserWx::MainWindowControlWx& control_A) { control_A.preview_findings_log(); });
}

void MainWindowWx::on_export_findings(wxCommandEvent&) {
  forward([](LVUserWx::MainWindowControlWx& control_A) { control_A.export_findings_log(); });
}

void MainWindowWx::on_view_probe(wxCommandEvent&) {
  forward([](LVUserWx::MainWindowControlWx& control_A) { control_A.view_ideas_probe(); });
}

void MainWindowWx::on_view_messages(wxCommandEvent&) {
  forward([](LVUserWx::MainWindowControlWx& control_A) { control_A.show_message_log(); });
}

// The event itself is passed to is_refresh_done, since only the posted event may be dropped as
// already done. A refresh asked for in another way still rewrites the views.
void MainWindowWx::on_refresh(wxCommandEvent& event_A) {
  forward([&](LVUserWx::MainWindowControlWx& control_A) {
    // A command on a cell may have brought the change's refresh forward; once more, it would make
    // the cells anew under a dialog that edits one of them.
    if (!control_A.is_refresh_done(event_A))
      control_A.refresh_views();
  });
}

// The word sum, the word family and the word matrix. Their items are enabled from the state of
// the investigation, the pages shown and the family list's selection; each condition is asked
// only while the answer is still open.

namespace {

using Enquirer = LVUserLogic::AbstractMainStateEnquirer;

bool word_sum_shown(const Enquirer& enquirer_A) {
  return enquirer_A.page_shown(LVUserLogic::LVLayout::word_sum_page);
}
bool family_shown(const Enquirer& enquirer_A) {
  return enquirer_A.page_shown(LVUserLogic::LVLayout::word_sum_family_page);
}
bool matrix_shown(const Enquirer& enquirer_A) {
  return enquirer_A.page_shown(LVUserLogic::LVLayout::word_matrix_page);
}
// The active word sum holds something of the user's own.
bool word_sum_worked_on(const Enquirer& enquirer_A) {
  // A hidden page answers at once and the sum is not asked about. A blank sum and an initial one
  // both count as untouched, so the commands that use this rule stay grey for either.
  return word_sum_shown(enquirer_A) && !enquirer_A.active_word_sum_blank() &&
         !enquirer_A.active_word_sum_is_initial();
}
// The matrix is the user's to change.
bool matrix_by_hand(const Enquirer& enquirer_A) {
  // While the matrix is kept automatically its commands by hand are off, whether or not its page
  // is shown.
  return !enquirer_A.automatic_matrix_on() && matrix_shown(enquirer_A);
}

} // namespace

int MainWindowWx::family_selection(bool clear_A) const {
  wxSimpleHtmlListBox* list = widgets_M.word_family_list;
  if (!list)
    return wxNOT_FOUND;
  const int selection = list->GetSelection();
  if (clear_A)
    list->SetSelection(wxNOT_FOUND);
  return selection;
}

// Reads without clearing, because update events ask this all the time and must not lose the user's
// selection.
bool MainWindowWx::family_member_chosen(const Enquirer& enquirer_A) const {
  return family_shown(enquirer_A) && family_selection(false) != wxNOT_FOUND;
}

void MainWindowWx::on_check_word_sum(wxCommandEvent&) {
  forward([](LVUserWx::MainWindowControlWx& control_A) { control_A.inspect_active_word_sum(); });
}

// True while the open in-place edit is in a cell of the word sum, not of the matrix, and its text
// differs from the cell. The edited cell is tested first, as there is often no open edit.
bool MainWindowWx::word_sum_typed_into() const {
  const BlockWx* cell = routing_M.edited_cell();
  return cell && cell->GetParent() == widgets_M.word_sum_holder && m_controller &&
         m_controller->edit_gate()->holds_changes();
}

// The investigation does not know a text that is still being typed, so a first word in an initial
// sum would leave Check, Post and Clear grey. The second condition enables them; the edit gate
// then takes the text before the command runs.
void MainWindowWx::on_update_word_sum_worked_on(wxUpdateUIEvent& event_A) {
  enable_if(event_A, [this](const LVUserWx::MainWindowControlWx& control_A) {
    const Enquirer& enquirer = *control_A.enquirer();
    return word_sum_worked_on(enquirer) || (word_sum_shown(enquirer) && word_sum_typed_into());
  });
}

// Serves both labels, "New Sum" and "Show Sum": it only shows the page of the active word sum and
// resets nothing in it.
void MainWindowWx::on_new_word_sum(wxCommandEvent&) {
  forward([](LVUserWx::MainWindowControlWx& control_A) {
    control_A.layout().GetController()->view_or_hide_page(LVUserLogic::LVLayout::word_sum_page,
                                                          true);
  });
}

// One rule for the menu item and the button, which need different texts. It is enabled only while
// the family page is shown and the word sum page is not, since the command does nothing but show
// the latter.
void MainWindowWx::on_update_new_word_sum(wxUpdateUIEvent& event_A) {
  enable_if(event_A, [&](const LVUserWx::MainWindowControlWx& control_A) {
    const Enquirer& enquirer = *control_A.enquirer();
    const bool initial = enquirer.active_word_sum_is_initial();
    // The event object tells the two apart: only for the button is it a wxButton. The button's
    // label is set directly as its row must be laid out anew, while the menu text carries '&' for
    // its access key.
    if (auto* button = dynamic_cast<wxButton*>(event_A.GetEventObject())) {
      const wxString text = initial ? "New Sum" : "Show Sum";
      // Update events come repeatedly, so the row is laid out only when the label really changes.
      if (button->GetLabel() != text) {
        // The longer text must not be cut: its row makes room for it now. The row alone, since
        // the page's layout would measure the family list again.
        button->SetLabel(text);
        if (wxSizer* row = button->GetContainingSizer())
          row->Layout();
        else
          button->GetParent()->Layout();
      }
      event_A.SetText(text);
    } else
      event_A.SetText(initial ? "&New Word Sum" : "&Show Active Word Sum");
    return !word_sum_shown(enquirer) && family_shown(enquirer);
  });
}

// Posts the active sum, not the selected one, so the selection is cleared and its index is not
// used.
void MainWindowWx::on_post_word_sum(wxCommandEvent&) {
  forward([this](LVUserWx::MainWindowControlWx& control_A) {
    family_selection(true);
    control_A.post_active_word_sum();
  });
}

void MainWindowWx::on_clear_word_sum(wxCommandEvent&) {
  forward([](LVUserWx::MainWindowControlWx& control_A) { control_A.clear_active_word_sum(); });
}

// Keeps the selection, so the same member can be copied again. It passes true where
// on_edit_family_member passes false for the last argument.
void MainWindowWx::on_copy_word_sum(wxCommandEvent&) {
  forward([this](LVUserWx::MainWindowControlWx& control_A) {
    if (const int selection = family_selection(false); selection != wxNOT_FOUND)
      control_A.copy_family_sum_to_active(static_cast<std::size_t>(selection), true);
  });
}

void MainWindowWx::on_update_family_member_chosen(wxUpdateUIEvent& event_A) {
  enable_if(event_A, [this](const LVUserWx::MainWindowControlWx& control_A) {
    return family_member_chosen(*control_A.enquirer());
  });
}

// Clears the selection as it reads it, so the commands that need a chosen member are grey until
// the user selects one again.
void MainWindowWx::on_edit_family_member(wxCommandEvent&) {
  forward([this](LVUserWx::MainWindowControlWx& control_A) {
    if (const int selection = family_selection(true); selection != wxNOT_FOUND)
      control_A.copy_family_sum_to_active(static_cast<std::size_t>(selection), false);
  });
}

void MainWindowWx::on_replace_family_member(wxCommandEvent&) {
  forward([this](LVUserWx::MainWindowControlWx& control_A) {
    if (const int selection = family_selection(true); selection != wxNOT_FOUND)
      control_A.replace_family_sum(static_cast<std::size_t>(selection));
  });
}

// Needs both sides of the exchange: an active sum that is no longer initial, and a chosen member
// to put it in place of.
void MainWindowWx::on_update_replace_family_member(wxUpdateUIEvent& event_A) {
  enable_if(event_A, [this](const LVUserWx::MainWindowControlWx& control_A) {
    const Enquirer& enquirer = *control_A.enquirer();
    return word_sum_shown(enquirer) && !enquirer.active_word_sum_is_initial() &&
           family_member_chosen(enquirer);
  });
}

// The index is read before the selection is cleared, so it still names the member the user chose.
void MainWindowWx::on_remove_family_member(wxCommandEvent&) {
  forward([this](LVUserWx::MainWindowControlWx& control_A) {
    if (const int selection = family_selection(true); selection != wxNOT_FOUND)
      control_A.remove_family_sum(static_cast<std::size_t>(selection));
  });
}

void MainWindowWx::on_remove_family_all(wxCommandEvent&) {
  forward([this](LVUserWx::MainWindowControlWx& control_A) {
    family_selection(true);
    control_A.remove_all_family_sums();
  });
}

// Needs no selection, only a list with at least one line; the pointer is tested before the count
// is asked.
void MainWindowWx::on_update_remove_family_all(wxUpdateUIEvent& event_A) {
  enable_if(event_A, [this](const LVUserWx::MainWindowControlWx& control_A) {
    return family_shown(*control_A.enquirer()) && widgets_M.word_family_list &&
           widgets_M.word_family_list->GetCount() != 0;
  });
}

// Takes the line from the event, not from the selection, which is cleared before the copy. It then
// copies with the same flag as Copy Word Sum.
void MainWindowWx::on_family_list_double_click(wxCommandEvent& event_A) {
  forward([&](LVUserWx::MainWindowControlWx& control_A) {
    const int clicked = event_A.GetInt();
    family_selection(true);
    if (clicked != wxNOT_FOUND)
      control_A.copy_family_sum_to_active(static_cast<std::size_t>(clicked), true);
  });
}

// The menu item and the check box share this handler, and the wanted state comes from the event.
// Passing it on, rather than flipping the present one, keeps the control in step with what the
// user sees.
void MainWindowWx::on_automate_matrix(wxCommandEvent& event_A) {
  forward([&](LVUserWx::MainWindowControlWx& control_A) {
    control_A.toggle_automatic_matrix(event_A.IsChecked());
  });
}

// Sets the tick from the investigation, so it also follows changes made by undo or by loading a
// session. enable_if is not used because the event needs Check, and Enable only when there is no
// control.
void MainWindowWx::on_update_automate_matrix(wxUpdateUIEvent& event_A) {
  LVUserWx::catch_and_report_once([&] {
    if (m_controller)
      event_A.Check(m_controller->enquirer()->automatic_matrix_on());
    else
      event_A.Enable(false);
  });
}

void MainWindowWx::on_add_to_matrix(wxCommandEvent&) {
  forward(
      [](LVUserWx::MainWindowControlWx& control_A) { control_A.add_active_word_sum_to_matrix(); });
}

// Needs the word sum page as well as the matrix page, since the command takes from the one and
// adds to the other; matrix_by_hand asks only about the matrix.
void MainWindowWx::on_update_add_to_matrix(wxUpdateUIEvent& event_A) {
  enable_if(event_A, [](const LVUserWx::MainWindowControlWx& control_A) {
    const Enquirer& enquirer = *control_A.enquirer();
    return !enquirer.automatic_matrix_on() && word_sum_shown(enquirer) && matrix_shown(enquirer);
  });
}

// Despite its name this is a command handler, for the Update Matrix item. The rule that enables
// that item is on_update_matrix_by_hand, which Simplify, Expand and Clear share.
void MainWindowWx::on_update_matrix(wxCommandEvent&) {
  forward([](LVUserWx::MainWindowControlWx& control_A) { control_A.update_matrix_from_family(); });
}

void MainWindowWx::on_update_matrix_by_hand(wxUpdateUIEvent& event_A) {
  enable_if(event_A, [](const LVUserWx::MainWindowControlWx& control_A) {
    return matrix_by_hand(*control_A.enquirer());
  });
}

void MainWindowWx::on_simplify_matrix(wxCommandEvent&) {
  forward([](LVUserWx::MainWindowControlWx& control_A) { control_A.simplify_word_matrix(); });
}

void MainWindowWx::on_expand_matrix(wxCommandEvent&) {
  forward([](LVUserWx::MainWindowControlWx& control_A) { control_A.isolate_matrix_cells(); });
}

void MainWindowWx::on_clear_matrix(wxCommandEvent&) {
  forward([](LVUserWx::MainWindowControlWx& control_A) { control_A.clear_word_matrix(); });
}

// The text is asked for at the click, so the box gives the reason that holds then, the same one
// on_warning_enter shows in the detail page.
void MainWindowWx::on_warning_button(wxCommandEvent&) {
  forward([](LVUserWx::MainWindowControlWx& control_A) {
    LVUserWx::UserMessageWx box;
    box.set_warning().set_caption("Lorvane").set_text(control_A.warning_text()).add_ok_button();
    box.show();
  });
}

void MainWindowWx::on_help_contents(wxCommandEvent&) {
  LVUserWx::catch_and_report(
      [this] { LVUserWx::show_help_page(this, program_folders().help / "contents.html"); });
}

void MainWindowWx::on_help_introduction(wxCommandEvent&) {
  open_web_page(introduction_page_address, "Not able to show the introduction to Lorvane.");
}

void MainWindowWx::on_home(wxCommandEvent&) {
  open_web_page(home_page_address, "Not able to show the Lorvane home page.");
}

void MainWindowWx::on_glossary(wxCommandEvent&) {
  open_web_page(glossary_page_address, "Not able to show the glossary.");
}

void MainWindowWx::on_etymologies(wxCommandEvent&) {
  open_web_page(etymologies_page_address, "Not able to show the etymology dictionary.");
}

// The folders are asked for inside the reporting call, so missing folders give a message rather
// than an exception in the event loop.
void MainWindowWx::on_help_release(wxCommandEvent&) {
  LVUserWx::catch_and_report(
      [this] { show_text_file(program_folders().texts / "readme.txt", "Release Notes"); });
}

void MainWindowWx::on_help_licence(wxCommandEvent&) {
  LVUserWx::catch_and_report(
      [this] { show_text_file(program_folders().texts / "licence.txt", "Licence"); });
}

// Shows a text file in a modal dialog. A file that cannot be read still opens the dialog, with the
// reason as its text, so the user gets an answer either way.
void MainWindowWx::show_text_file(const std::filesystem::path& path_A, const wxString& title_A) {
  auto* dialog =
      new TextDialogWx(this, text_dialog_id, "Lorvane", wxDefaultPosition, text_dialog_size,
                       wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX);
  wxTextCtrl* text = dialog->text_control();
  if (!text) {
    // Without its layout the dialog has no window; the failure is in the log.
    delete dialog;
    return;
  }
  dialog->SetSize(text_dialog_size);
  // The notes are text of the program's own, in UTF-8; a name that is no regular file is never
  // waited for, and a file far larger than any notes is not read.
  constexpr std::size_t largest_text_file = 1024 * 1024;
  // A file that cannot be shown is named, with the reason.
  const auto cannot_open = [&path_A](const std::string& reason_A) {
    // For a broken readme.txt the text reads: Sorry, can't open file "…readme.txt": it is not
    // UTF-8 text. The reason is given without a full stop, which is added here.
    return wxString::FromUTF8("Sorry, can't open file \"" + kiv::shown_text(path_A.string()) +
                              "\": " + reason_A + ".");
  };
  wxString shown;
  try {
    const std::string bytes = kiv::read_bounded_file(path_A, largest_text_file);
    shown = wxString::FromUTF8(bytes);
    // FromUTF8 gives an empty string for bytes that are not valid UTF-8. Empty text from a file
    // with bytes in it therefore means bad encoding, while an empty file is simply shown empty.
    if (shown.empty() && !bytes.empty())
      shown = cannot_open("it is not UTF-8 text");
  } catch (const kiv::file_error& error) {
    // Only a failure to read the file ends up in the text. Other exceptions go on to
    // catch_and_report in the two menu handlers that call this.
    shown = cannot_open(error.reason());
  }
  // ChangeValue, unlike SetValue, sends no event that the text was changed.
  text->ChangeValue(shown);
  dialog->SetTitle(title_A);
  dialog->CentreOnScreen();
  dialog->ShowModal();
  // ShowModal returns only once the user has closed the dialog, but that merely hides it; Destroy
  // is what gets rid of it.
  dialog->Destroy();
}

void MainWindowWx::on_about(wxCommandEvent&) {
  LVUserWx::catch_and_report([this] {
    wxAboutDialogInfo info;
    info.SetName("Lorvane");
    // The version comes from the control, so the box can still open on a frame that has none.
    info.SetVersion(m_controller ? wxString::FromUTF8(m_controller->version_text())
                                 : wxString("(unknown version)"));
    info.SetDescription("Use Lorvane to peer into the structure of words and share your findings.");
    info.SetCopyright("(C) The Lorvane authors");
    info.SetWebSite(home_page_address, home_page_address);
    // The toolkit's portable box, the same on every desktop.
    wxGenericAboutBox(info, this);
  });
}

// clang-format off
wxBEGIN_EVENT_TABLE(MainWindowWx, wxFrame)
  EVT_CLOSE(MainWindowWx::on_close)
  EVT_LV_DESCRIPTION(MainWindowWx::on_description)
  EVT_HTML_LINK_CLICKED(wxID_ANY, MainWindowWx::on_link_clicked)
  EVT_MENU(XRCID("ID_SIGN_ON_ITEM"), MainWindowWx::on_sign_on)
  EVT_UPDATE_UI(XRCID("ID_SIGN_ON_ITEM"), MainWindowWx::on_update_sign_on)
  EVT_MENU(XRCID("ID_SIGN_OFF_ITEM"), MainWindowWx::on_sign_off)
  EVT_UPDATE_UI(XRCID("ID_SIGN_OFF_ITEM"), MainWindowWx::on_update_sign_off)
  EVT_MENU(wxID_NEW, MainWindowWx::on_new)
  EVT_MENU(wxID_OPEN, MainWindowWx::on_open)
  EVT_MENU(wxID_SAVE, MainWindowWx::on_save)
  EVT_UPDATE_UI(wxID_SAVE, MainWindowWx::on_update_save)
  EVT_MENU(wxID_SAVEAS, MainWindowWx::on_save_as)
  EVT_MENU(XRCID("ID_SAVE_COPY"), MainWindowWx::on_save_copy)
  EVT_MENU(wxID_EXIT, MainWindowWx::on_exit)
  EVT_MENU(wxID_UNDO, MainWindowWx::on_undo)
  EVT_UPDATE_UI(wxID_UNDO, MainWindowWx::on_update_undo)
  EVT_MENU(wxID_REDO, MainWindowWx::on_redo)
  EVT_UPDATE_UI(wxID_REDO, MainWindowWx::on_update_redo)
  EVT_MENU(XRCID("ID_EDIT_SPECIMEN_ITEM"), MainWindowWx::on_edit_specimen)
  EVT_BUTTON(XRCID("ID_EDIT_SPECIMEN_ITEM"), MainWindowWx::on_edit_specimen)
  EVT_BUTTON(XRCID("ID_SIGN_ON_ITEM"), MainWindowWx::on_sign_on)
  EVT_MENU(XRCID("ID_EXPORT_FINDINGS_ITEM"), MainWindowWx::on_export_findings)
  EVT_MENU(wxID_PREVIEW, MainWindowWx::on_preview)
  EVT_MENU(wxID_PRINT, MainWindowWx::on_print)
  EVT_MENU(XRCID("ID_VIEW_PROBE_ITEM"), MainWindowWx::on_view_probe)
  EVT_MENU(XRCID("ID_VIEW_MESSAGES"), MainWindowWx::on_view_messages)
  EVT_MENU(wxID_REFRESH, MainWindowWx::on_refresh)
  EVT_MENU(XRCID("ID_CHECK_WORD_SUM"), MainWindowWx::on_check_word_sum)
  EVT_BUTTON(XRCID("ID_CHECK_WORD_SUM"), MainWindowWx::on_check_word_sum)
  EVT_UPDATE_UI(XRCID("ID_CHECK_WORD_SUM"), MainWindowWx::on_update_word_sum_worked_on)
  EVT_MENU(XRCID("ID_NEW_WORD_SUM"), MainWindowWx::on_new_word_sum)
  EVT_BUTTON(XRCID("ID_NEW_WORD_SUM"), MainWindowWx::on_new_word_sum)
  EVT_UPDATE_UI(XRCID("ID_NEW_WORD_SUM"), MainWindowWx::on_update_new_word_sum)
  EVT_MENU(XRCID("ID_POST_WORD_SUM"), MainWindowWx::on_post_word_sum)
  EVT_BUTTON(XRCID("ID_POST_WORD_SUM"), MainWindowWx::on_post_word_sum)
  EVT_UPDATE_UI(XRCID("ID_POST_WORD_SUM"), MainWindowWx::on_update_word_sum_worked_on)
  EVT_MENU(XRCID("ID_CLEAR_WORD_SUM"), MainWindowWx::on_clear_word_sum)
  EVT_UPDATE_UI(XRCID("ID_CLEAR_WORD_SUM"), MainWindowWx::on_update_word_sum_worked_on)
  EVT_MENU(XRCID("ID_COPY_WORD_SUM"), MainWindowWx::on_copy_word_sum)
  EVT_BUTTON(XRCID("ID_COPY_WORD_SUM"), MainWindowWx::on_copy_word_sum)
  EVT_UPDATE_UI(XRCID("ID_COPY_WORD_SUM"), MainWindowWx::on_update_family_member_chosen)
  EVT_MENU(XRCID("ID_EDIT_FAMILY_MEMBER"), MainWindowWx::on_edit_family_member)
  EVT_UPDATE_UI(XRCID("ID_EDIT_FAMILY_MEMBER"), MainWindowWx::on_update_family_member_chosen)
  EVT_MENU(XRCID("ID_REPLACE_FAMILY_MEMBER"), MainWindowWx::on_replace_family_member)
  EVT_BUTTON(XRCID("ID_REPLACE_FAMILY_MEMBER"), MainWindowWx::on_replace_family_member)
  EVT_UPDATE_UI(XRCID("ID_REPLACE_FAMILY_MEMBER"), MainWindowWx::on_update_replace_family_member)
  EVT_MENU(XRCID("ID_REMOVE_FAMILY_MEMBER"), MainWindowWx::on_remove_family_member)
  EVT_BUTTON(XRCID("ID_REMOVE_FAMILY_MEMBER"), MainWindowWx::on_remove_family_member)
  EVT_UPDATE_UI(XRCID("ID_REMOVE_FAMILY_MEMBER"), MainWindowWx::on_update_family_member_chosen)
  EVT_MENU(XRCID("ID_REMOVE_FAMILY_ALL"), MainWindowWx::on_remove_family_all)
  EVT_BUTTON(XRCID("ID_REMOVE_FAMILY_ALL"), MainWindowWx::on_remove_family_all)
  EVT_UPDATE_UI(XRCID("ID_REMOVE_FAMILY_ALL"), MainWindowWx::on_update_remove_family_all)
  EVT_LISTBOX_DCLICK(XRCID("ID_WORD_FAMILY_LIST"), MainWindowWx::on_family_list_double_click)
  EVT_MENU(XRCID("ID_AUTOMATE_MATRIX"), MainWindowWx::on_automate_matrix)
  EVT_CHECKBOX(XRCID("ID_AUTOMATE_MATRIX"), MainWindowWx::on_automate_matrix)
  EVT_UPDATE_UI(XRCID("ID_AUTOMATE_MATRIX"), MainWindowWx::on_update_automate_matrix)
  EVT_MENU(XRCID("ID_ADD_TO_MATRIX"), MainWindowWx::on_add_to_matrix)
  EVT_BUTTON(XRCID("ID_ADD_TO_MATRIX"), MainWindowWx::on_add_to_matrix)
  EVT_UPDATE_UI(XRCID("ID_ADD_TO_MATRIX"), MainWindowWx::on_update_add_to_matrix)
  EVT_MENU(XRCID("ID_UPDATE_MATRIX"), MainWindowWx::on_update_matrix)
  EVT_BUTTON(XRCID("ID_UPDATE_MATRIX"), MainWindowWx::on_update_matrix)
  EVT_UPDATE_UI(XRCID("ID_UPDATE_MATRIX"), MainWindowWx::on_update_matrix_by_hand)
  EVT_MENU(XRCID("ID_SIMPLIFY_MATRIX"), MainWindowWx::on_simplify_matrix)
  EVT_BUTTON(XRCID("ID_SIMPLIFY_MATRIX"), MainWindowWx::on_simplify_matrix)
  EVT_UPDATE_UI(XRCID("ID_SIMPLIFY_MATRIX"), MainWindowWx::on_update_matrix_by_hand)
  EVT_MENU(XRCID("ID_EXPAND_MATRIX"), MainWindowWx::on_expand_matrix)
  EVT_BUTTON(XRCID("ID_EXPAND_MATRIX"), MainWindowWx::on_expand_matrix)
  EVT_UPDATE_UI(XRCID("ID_EXPAND_MATRIX"), MainWindowWx::on_update_matrix_by_hand)
  EVT_MENU(XRCID("ID_CLEAR_MATRIX"), MainWindowWx::on_clear_matrix)
  EVT_BUTTON(XRCID("ID_CLEAR_MATRIX"), MainWindowWx::on_clear_matrix)
  EVT_UPDATE_UI(XRCID("ID_CLEAR_MATRIX"), MainWindowWx::on_update_matrix_by_hand)
  EVT_RADIOBOX(XRCID("ID_GALLERY_RADIOS"), MainWindowWx::on_gallery_radios)
  EVT_UPDATE_UI(XRCID("ID_GALLERY_RADIOS"), MainWindowWx::on_update_gallery_radios)
  EVT_TREE_SEL_CHANGED(XRCID("ID_REFERENCE_TREE"), MainWindowWx::on_reference_tree_selection)
  EVT_BUTTON(XRCID("ID_WARNING_BUTTON"), MainWindowWx::on_warning_button)
  EVT_BUTTON(LVUserWx::more_page_button_id, MainWindowWx::on_page_button)
  EVT_BUTTON(LVUserWx::whole_page_button_id, MainWindowWx::on_page_button)
  EVT_BUTTON(LVUserWx::done_page_button_id, MainWindowWx::on_page_button)
  EVT_UPDATE_UI(XRCID("ID_WELCOME_HTML"), MainWindowWx::on_skip_update)
  EVT_MENU(wxID_HELP, MainWindowWx::on_help_contents)
  EVT_MENU(XRCID("ID_HELP_INTRODUCTION"), MainWindowWx::on_help_introduction)
  EVT_MENU(XRCID("ID_HOME_ITEM"), MainWindowWx::on_home)
  EVT_MENU(XRCID("ID_GLOSSARY_ITEM"), MainWindowWx::on_glossary)
  EVT_MENU(XRCID("ID_ETYMOLOGIES_ITEM"), MainWindowWx::on_etymologies)
  EVT_MENU(XRCID("ID_HELP_RELEASE"), MainWindowWx::on_help_release)
  EVT_MENU(XRCID("ID_HELP_LICENCE"), MainWindowWx::on_help_licence)
  EVT_MENU(wxID_ABOUT, MainWindowWx::on_about)
  EVT_MENU(XRCID("ID_TARNWELL_ITEM"), MainWindowWx::on_show_tarnwell)
  EVT_MENU(XRCID("ID_QUENLO_ITEM"), MainWindowWx::on_show_quenlo)
  EVT_MENU(XRCID("ID_TARNWELL_PDF_ITEM"), MainWindowWx::on_show_tarnwell_pdf)
wxEND_EVENT_TABLE()
    // clang-format on
