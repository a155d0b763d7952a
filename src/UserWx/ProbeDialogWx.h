#pragma once

#include <wx/dialog.h>

#include <filesystem>
#include <memory>

class wxHtmlLinkEvent;
class wxHtmlWindow;
class wxSimpleHtmlListBox;
class wxUpdateUIEvent;

namespace LVUserLogic {
class ProbePage;
} // namespace LVUserLogic

namespace LVUserWx {
class ProbeDialogControlWx;
} // namespace LVUserWx

// The window of the Ideas Probe: the current page, the index of every page the probe keeps, the
// path of pages along the history, and the buttons that move between them. It keeps no probe
// state: every action goes to its controller, and the probe model pushes what it shows back
// through the same controller. The dialog is modeless; closing it only hides it.
class ProbeDialogWx : public wxDialog {
public:
  ProbeDialogWx() = default;
  // The layout "ID_PROBE_DIALOG" gives the identifier, caption, position, size and style; only
  // the parent is taken from here. The dialog is made hidden. A layout that cannot be loaded is
  // logged, and the dialog then has no page window and no lists.
  ProbeDialogWx(wxWindow* parent_A, wxWindowID id_A, const wxString& caption_A,
                const wxPoint& position_A, const wxSize& size_A, long style_A);
  ~ProbeDialogWx() override;

  // Hiding the probe closes the help opened from it: the help is about the probe.
  bool Show(bool show_A = true) override;

  // The program's help folder: the probe's help page, and the pictures of its pages, are there.
  void set_help_folder(const std::filesystem::path& folder_A);

  // Null without the layout.
  wxSimpleHtmlListBox* path_list() const noexcept { return m_path_list; }
  wxSimpleHtmlListBox* index_list() const noexcept { return m_index_list; }
  wxHtmlWindow* page_html() const noexcept { return m_page_html; }

  const std::shared_ptr<LVUserWx::ProbeDialogControlWx>& controller() const noexcept {
    return m_controller;
  }
  // The dialog keeps one share of its controller; the controller knows the dialog only as its
  // window.
  void set_controller(const std::shared_ptr<LVUserWx::ProbeDialogControlWx>& controller_A);

private:
  void create(wxWindow* parent_A);

  void on_path_list_selected(wxCommandEvent& event_A);
  void on_index_list_selected(wxCommandEvent& event_A);
  void on_clear_history(wxCommandEvent& event_A);
  void on_update_clear_history(wxUpdateUIEvent& event_A);
  void on_show_all(wxCommandEvent& event_A);
  void on_update_show_all(wxUpdateUIEvent& event_A);
  void on_back(wxCommandEvent& event_A);
  void on_update_back(wxUpdateUIEvent& event_A);
  void on_forward(wxCommandEvent& event_A);
  void on_update_forward(wxUpdateUIEvent& event_A);
  void on_help(wxCommandEvent& event_A);
  void on_link_clicked(wxHtmlLinkEvent& event_A);
  void on_option_selected(wxCommandEvent& event_A);

  // Sets the update's enabled state; a control about to be greyed hands the keyboard to the page.
  void enable_control(wxUpdateUIEvent& event_A, bool enabled_A);
  // Raises "m_controller is null!" without one.
  LVUserWx::ProbeDialogControlWx& checked_controller() const;
  // Presses the button of the command once the current handler has returned, provided the
  // dialog then still shows the page on which the command was given.
  void queue_command(wxWindowID id_A);
  std::shared_ptr<LVUserLogic::ProbePage> current_page() const;

  wxSimpleHtmlListBox* m_path_list = nullptr;
  wxSimpleHtmlListBox* m_index_list = nullptr;
  wxHtmlWindow* m_page_html = nullptr;
  std::filesystem::path m_help_folder;
  std::shared_ptr<LVUserWx::ProbeDialogControlWx> m_controller;

  wxDECLARE_DYNAMIC_CLASS(ProbeDialogWx);
  wxDECLARE_EVENT_TABLE();
};
