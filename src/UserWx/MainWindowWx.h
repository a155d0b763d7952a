#pragma once

#include "src/UserWx/CommandRoutingWx.h"
#include "src/UserWx/WindowLayoutsWx.h"

#include <wx/aui/framemanager.h>
#include <wx/frame.h>

#include <filesystem>
#include <memory>
#include <string>

class BlockWx;
class FindingsLogWx;
struct ProgramFolders;
class wxButton;
class wxHtmlLinkEvent;
class wxHtmlWindow;
class wxPanel;
class wxScrolledWindow;
class wxSimpleHtmlListBox;
class wxTextCtrl;
class wxToolBar;
class wxTreeCtrl;
class wxTreeEvent;
class wxUpdateUIEvent;

namespace LVUserLogic {
class AbstractMainStateEnquirer;
} // namespace LVUserLogic

namespace LVUserWx {
class DescriptionEvent;
class MainWindowControlWx;
} // namespace LVUserWx

// The named windows of the main frame's layout, for the toolkit controls that drive them. Each is
// what the layout made under that name, or null when the name is missing or names a window of
// another kind. They belong to the frame's window tree.
struct MainWindowWidgets {
  wxToolBar* main_toolbar = nullptr;
  wxToolBar* cell_toolbar = nullptr;
  wxToolBar* layout_toolbar = nullptr;
  wxToolBar* probe_toolbar = nullptr;
  wxToolBar* post_toolbar = nullptr;
  wxWindow* specimen_page = nullptr;
  BlockWx* anchor_word = nullptr;
  wxWindow* gallery_book = nullptr;
  wxScrolledWindow* gallery_holder = nullptr;
  wxWindow* reference_holder = nullptr;
  BlockWx* reference_block = nullptr;
  wxTreeCtrl* reference_tree = nullptr;
  wxWindow* word_sum_page = nullptr;
  wxButton* warning_button = nullptr;
  wxPanel* word_sum_holder = nullptr;
  wxButton* check_word_sum = nullptr;
  wxButton* post_word_sum = nullptr;
  wxWindow* detail_page = nullptr;
  wxHtmlWindow* detail_html = nullptr;
  wxWindow* word_list_page = nullptr;
  wxHtmlWindow* word_table_html = nullptr;
  wxWindow* word_sum_family_page = nullptr;
  wxSimpleHtmlListBox* word_family_list = nullptr;
  wxWindow* word_matrix_page = nullptr;
  wxWindow* word_matrix_scroller = nullptr;
  wxPanel* word_matrix_holder = nullptr;
  wxWindow* notes_page = nullptr;
  wxTextCtrl* notes_text = nullptr;
  FindingsLogWx* findings_log_page = nullptr;
  wxWindow* message_page = nullptr;
  wxHtmlWindow* message_html = nullptr;
  wxWindow* welcome_page = nullptr;
  wxHtmlWindow* welcome_html = nullptr;
  wxWindow* guide_bar_page = nullptr;
  wxHtmlWindow* guide_bar_html = nullptr;
};

// The frame's docking manager. Its docks keep the size of their first layout; a frame that takes
// a new first place must let the side docks size themselves again within the new constraint.
class SideDockingManagerWx : public wxAuiManager {
public:
  using wxAuiManager::wxAuiManager;
  // The left and right docks take their size afresh at the next layout.
  void forget_side_dock_sizes();
};

// The program's one top-level window. Its menus, toolbars and pages come from the layout archive
// ("ID_MAIN_WINDOW"); the docking manager it owns places the pages and toolbars as panes. The
// frame holds no logic: its handlers hand each command to its controller, the main window
// control, and a command goes first to the control with the keyboard focus, so that a focused
// text or cell serves the items that concern it.
//
// Until the main window control is attached the frame has no controller: its items are then
// disabled and their commands do nothing, and closing asks nothing.
class MainWindowWx : public wxFrame {
public:
  // The name of the frame's layout in the layout archive.
  static constexpr const char* layout_name = LVUserWx::main_window_layout.name;

  // The layout gives the frame's id, title, position, size and style; only the parent is taken
  // from here.
  MainWindowWx(wxWindow* parent_A, wxWindowID id_A, const wxString& title_A,
               const wxPoint& position_A, const wxSize& size_A, long style_A);
  ~MainWindowWx() override;
  MainWindowWx(const MainWindowWx&) = delete;
  MainWindowWx& operator=(const MainWindowWx&) = delete;

  bool create(wxWindow* parent_A, wxWindowID id_A, const wxString& title_A,
              const wxPoint& position_A, const wxSize& size_A, long style_A);

  // Pushes handler_A on the frame beneath the command routing (LVUserWx::CommandRouting), which
  // heads the frame's chain of handlers: every event given to the frame meets the routing, and
  // its edit gate, before handler_A. Take it off with RemoveEventHandler.
  void push_handler(wxEvtHandler& handler_A) { routing_M.push_handler(handler_A); }

  // Shares the control with the toolkit context; an empty pointer detaches it.
  void set_controller(const std::shared_ptr<LVUserWx::MainWindowControlWx>& controller_A);
  std::shared_ptr<LVUserWx::MainWindowControlWx> controller() const { return m_controller; }
  wxAuiManager& aui_manager() { return aui_manager_M; }
  const MainWindowWidgets& widgets() const { return widgets_M; }

  // Where the program's own files are: the help pages and text files that the frame's items open,
  // and the pictures that the pages set into its HTML views show. Until they are given, those
  // items raise "program_folders_M is null!".
  void set_program_folders(const std::shared_ptr<const ProgramFolders>& folders_A);
  const ProgramFolders& program_folders() const;

  // Rewrite the guide bar (while its pane is shown) and the welcome page (while it is shown) from
  // the controller; without a controller they leave the views as they are.
  void refresh_guide_bar();
  void refresh_welcome_page();

  // Runs the menu command named name_A (a layout name such as "ID_VIEW_PROBE_ITEM" or a stock
  // name such as "wxID_PRINT") once the current event has been handled, as if the user had
  // chosen it: only a command that the window's own handlers serve, and only while it is
  // enabled. Any other name does nothing. Answers whether the command was queued.
  bool follow_command_link(const std::string& name_A);

  // Whether one of the window's own handlers serves the menu command id_A.
  bool has_menu_command(int id_A) const { return routing_M.serves_menu_command(id_A); }

  // The size the frame needs to show, side by side, the gallery, a word sum of four elements with
  // its target, the word matrix's buttons in one row and the Next Steps bar, and above one another
  // the toolbars, the word sum, the word family's sums and the word matrix.
  wxSize needed_size();
  // The frame's first place on a display with the work area work_area_A: what it needs, or three
  // quarters of the work area where that is more, but at most nine tenths of it; centred.
  wxRect first_place(const wxRect& work_area_A);
  // Takes that place, and leaves the middle pages their width when the display is small.
  void take_first_place(const wxRect& work_area_A);

private:
  void create_controls(wxWindow* parent_A);
  void find_widgets();
  // Widens the word sum's row for a word sum of four elements and its target.
  void make_room_for_word_sum();
  // The width the pages between the gallery and the Next Steps bar need.
  int needed_middle_width();
  void connect_child_events();
  void set_html_fonts();

  // Runs work_A with the controller, reporting what it throws; without a controller (before
  // start-up has made it) nothing happens.
  template <typename Work>
  void forward(Work work_A);
  // Enables an item when there is a controller and rule_A, given it, answers true.
  template <typename Rule>
  void enable_if(wxUpdateUIEvent& event_A, Rule rule_A);

  // File, session and edit items.
  void on_close(wxCloseEvent& event_A);
  void on_exit(wxCommandEvent& event_A);
  void on_update_sign_on(wxUpdateUIEvent& event_A);
  void on_sign_off(wxCommandEvent& event_A);
  void on_update_sign_off(wxUpdateUIEvent& event_A);
  void on_new(wxCommandEvent& event_A);
  void on_open(wxCommandEvent& event_A);
  void on_save(wxCommandEvent& event_A);
  void on_update_save(wxUpdateUIEvent& event_A);
  void on_save_as(wxCommandEvent& event_A);
  void on_save_copy(wxCommandEvent& event_A);
  void on_undo(wxCommandEvent& event_A);
  void on_update_undo(wxUpdateUIEvent& event_A);
  void on_redo(wxCommandEvent& event_A);
  void on_update_redo(wxUpdateUIEvent& event_A);
  void on_view_probe(wxCommandEvent& event_A);
  void on_sign_on(wxCommandEvent& event_A);
  void on_edit_specimen(wxCommandEvent& event_A);
  void on_print(wxCommandEvent& event_A);
  void on_preview(wxCommandEvent& event_A);
  void on_export_findings(wxCommandEvent& event_A);
  void on_view_messages(wxCommandEvent& event_A);
  void on_refresh(wxCommandEvent& event_A);

  // Let an event go on as if nothing had handled it.
  void on_pass_through(wxEvent& event_A);
  void on_skip_update(wxUpdateUIEvent& event_A);

  // The word sum, the word family and the word matrix.
  void on_check_word_sum(wxCommandEvent& event_A);
  void on_new_word_sum(wxCommandEvent& event_A);
  void on_update_new_word_sum(wxUpdateUIEvent& event_A);
  void on_post_word_sum(wxCommandEvent& event_A);
  void on_clear_word_sum(wxCommandEvent& event_A);
  void on_copy_word_sum(wxCommandEvent& event_A);
  void on_edit_family_member(wxCommandEvent& event_A);
  void on_replace_family_member(wxCommandEvent& event_A);
  void on_update_replace_family_member(wxUpdateUIEvent& event_A);
  void on_remove_family_member(wxCommandEvent& event_A);
  void on_remove_family_all(wxCommandEvent& event_A);
  void on_update_remove_family_all(wxUpdateUIEvent& event_A);
  void on_family_list_double_click(wxCommandEvent& event_A);
  void on_automate_matrix(wxCommandEvent& event_A);
  void on_update_automate_matrix(wxUpdateUIEvent& event_A);
  void on_add_to_matrix(wxCommandEvent& event_A);
  void on_update_add_to_matrix(wxUpdateUIEvent& event_A);
  void on_update_matrix(wxCommandEvent& event_A);
  void on_simplify_matrix(wxCommandEvent& event_A);
  void on_expand_matrix(wxCommandEvent& event_A);
  void on_clear_matrix(wxCommandEvent& event_A);
  // The family sum selected in the list, taken off the list when clear_A; wxNOT_FOUND for none.
  int family_selection(bool clear_A) const;
  // An open edit of a cell of the active word sum holds changes: ended first, as every command
  // ends it, it puts them in the word sum.
  bool word_sum_typed_into() const;
  // The Word Family page is shown with a family sum selected in its list.
  bool family_member_chosen(const LVUserLogic::AbstractMainStateEnquirer& enquirer_A) const;
  // Rules that several items share: the active word sum holds work of the user's own; a family
  // sum is chosen; the word matrix is the user's to change.
  void on_update_word_sum_worked_on(wxUpdateUIEvent& event_A);
  void on_update_family_member_chosen(wxUpdateUIEvent& event_A);
  void on_update_matrix_by_hand(wxUpdateUIEvent& event_A);

  // The panes' own controls.
  void on_description(LVUserWx::DescriptionEvent& event_A);
  void on_gallery_radios(wxCommandEvent& event_A);
  // The radio box shows the holder that the gallery's page shows.
  void on_update_gallery_radios(wxUpdateUIEvent& event_A);
  // A press on a line of the tree chooses it.
  void on_reference_tree_press(wxMouseEvent& event_A);
  void on_reference_tree_selection(wxTreeEvent& event_A);
  void on_warning_button(wxCommandEvent& event_A);
  void on_warning_enter(wxMouseEvent& event_A);
  void on_warning_leave(wxMouseEvent& event_A);
  // Shows the texts in the Details page and the status bar, as a cell does.
  void describe(const std::string& detail_A, const std::string& status_text_A);

  // The welcome text's pages and the links of the window's pages.
  void on_page_button(wxCommandEvent& event_A);
  void on_link_clicked(wxHtmlLinkEvent& event_A);
  // Turns the welcome text by a page button's id; false for any other id.
  bool turn_welcome_page(int button_id_A);

  // The Help menu.
  void on_help_contents(wxCommandEvent& event_A);
  void on_help_introduction(wxCommandEvent& event_A);
  void on_home(wxCommandEvent& event_A);
  void on_glossary(wxCommandEvent& event_A);
  void on_etymologies(wxCommandEvent& event_A);
  void on_show_tarnwell(wxCommandEvent& event_A);
  void on_show_quenlo(wxCommandEvent& event_A);
  void on_show_tarnwell_pdf(wxCommandEvent& event_A);
  void on_help_release(wxCommandEvent& event_A);
  void on_help_licence(wxCommandEvent& event_A);
  void on_about(wxCommandEvent& event_A);
  void show_text_file(const std::filesystem::path& path_A, const wxString& title_A);

  // Whether the update rule of id_A, asked of target_A, leaves it enabled now.
  bool is_enabled(int id_A, wxWindow* target_A) const;

  SideDockingManagerWx aui_manager_M;
  MainWindowWidgets widgets_M;
  std::shared_ptr<LVUserWx::MainWindowControlWx> m_controller;
  std::shared_ptr<const ProgramFolders> program_folders_M;
  LVUserWx::CommandRouting routing_M{*this};

  wxDECLARE_CLASS(MainWindowWx);
  wxDECLARE_EVENT_TABLE();
};
