#pragma once

#include "src/UserLogic/LVLayout.h"

#include <wx/event.h>
#include <wx/wupdlock.h>

#include <memory>
#include <vector>

class MainWindowWx;
class wxAuiManager;
class wxAuiManagerEvent;
class wxUpdateUIEvent;

namespace LVUserWx {

class MainLayoutControlWx;

// Windows kept from being drawn while it lives.
using HeldPages = std::vector<std::unique_ptr<wxWindowUpdateLocker>>;

// The docking layout of the main window: the frame's twelve pages and five toolbars as panes of
// its docking manager. It shows and hides pages, lays out a layout's default arrangement and
// handles the View menu's layout and page items and the panes' close buttons. It decides nothing:
// every request goes through its controller to the layout model, whose answers change the screen
// on the way back. An event handler on the frame's chain, with no window of its own.
//
// Changes of the panes' states take effect at the next refresh_layout, the only operation that
// updates the docking manager; an arrangement read in between already holds them.
class MainLayoutWx : public wxEvtHandler {
public:
  // A null frame raises "m_parent is null!".
  explicit MainLayoutWx(MainWindowWx* parent_A);
  ~MainLayoutWx() override;
  MainLayoutWx(const MainLayoutWx&) = delete;
  MainLayoutWx& operator=(const MainLayoutWx&) = delete;

  // Makes the frame's pages and toolbars panes, once; nothing is on screen until the first
  // refresh_layout. A window the frame lacks gets no pane.
  void add_panes();
  wxAuiManager& aui_manager() const;

  bool is_page_shown(LVUserLogic::LVLayout::MainPageNumber page_A) const;
  void show_page(LVUserLogic::LVLayout::MainPageNumber page_A, bool shown_A);
  void show_guide_bar(bool shown_A);
  // The layout's default pages, stacked in page order around its centre page.
  void apply_default_layout(LVUserLogic::LVLayout::MainLayoutNumber layout_A);
  // Puts the panes' states on screen and rewrites the pages that depend on them.
  void refresh_layout();
  // Keeps every page's pane, not the toolbars, from being drawn while the result lives. The
  // docking manager draws the panes it lays out at once, before GTK has placed them and their
  // controls: a pane never shown before is drawn at the frame's top-left corner, over the
  // toolbars, until the toolkit draws again; and a page that waits for its latest text would be
  // drawn with the text it held before.
  HeldPages hold_pages() const;
  // Whether arrangement_A is an arrangement of this window's panes that the docking manager can
  // take up as it stands: every pane named once and nothing else, every value well formed and
  // within what the screens can show.
  bool is_own_arrangement(const std::string& arrangement_A) const;
  // Takes up arrangement_A, one that is_own_arrangement accepts: the panes' places, sizes and
  // states. Their captions stay the window's own: an arrangement comes from the user's settings
  // file, whose caption texts are the docking manager's record, never a text to show.
  void take_arrangement(const std::string& arrangement_A);

  // The width the docking layout first gives the "Ideas for Next Steps" bar.
  static constexpr int guide_bar_width = 300;

  // Raises "GetController() is null!" when there is none.
  const std::shared_ptr<MainLayoutControlWx>& GetController() const;
  void set_controller(const std::shared_ptr<MainLayoutControlWx>& controller_A);

private:
  void on_view_layout(wxCommandEvent& event_A);
  void on_update_view_layout(wxUpdateUIEvent& event_A);
  void on_adopt_layout(wxCommandEvent& event_A);
  void on_update_adopt_layout(wxUpdateUIEvent& event_A);
  void on_save_layout(wxCommandEvent& event_A);
  void on_update_save_layout(wxUpdateUIEvent& event_A);
  void on_restore_saved_layout(wxCommandEvent& event_A);
  void on_update_restore_saved_layout(wxUpdateUIEvent& event_A);
  void on_restore_layout_defaults(wxCommandEvent& event_A);
  void on_update_restore_layout_defaults(wxUpdateUIEvent& event_A);
  void on_view_page(wxCommandEvent& event_A);
  void on_update_view_page(wxUpdateUIEvent& event_A);
  void on_view_guide_bar(wxCommandEvent& event_A);
  void on_pane_close(wxAuiManagerEvent& event_A);
  void on_pane_restore(wxAuiManagerEvent& event_A);

  // Runs a request of the controller; before there is one the item does nothing.
  template <typename Request>
  void request(Request request_A);
  // Sets an item's state from the controller; before there is one the item is disabled.
  template <typename Rule>
  void update(wxUpdateUIEvent& event_A, Rule rule_A);

  MainWindowWx* m_parent;
  std::shared_ptr<MainLayoutControlWx> m_controller;

  wxDECLARE_EVENT_TABLE();
};

} // namespace LVUserWx
