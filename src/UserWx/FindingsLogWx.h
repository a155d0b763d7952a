#pragma once

#include <wx/panel.h>

#include <cstddef>
#include <memory>

class wxButton;
class wxCheckBox;
class wxHtmlWindow;

namespace LVUserWx {
class FindingsLogControlWx;
} // namespace LVUserWx

// The Findings log page of the main frame: the Findings document, a check box for each of its
// seven sections, a button that remembers the chosen sections, and buttons for the main frame's
// sign-on, specimen, export, preview and print commands. The layout loader makes it as part of the
// main frame's description; the frame then calls find_controls.
class FindingsLogWx : public wxPanel {
public:
  static constexpr std::size_t section_count = 7;

  FindingsLogWx() = default;
  ~FindingsLogWx() override;

  // Finds the page's controls by their layout names; the document is shown in the page's font.
  void find_controls();

  void set_controller(const std::shared_ptr<LVUserWx::FindingsLogControlWx>& controller_A);
  const std::shared_ptr<LVUserWx::FindingsLogControlWx>& controller() const noexcept {
    return m_controller;
  }

  // Null until find_controls, or when the layout has none.
  wxHtmlWindow* html_window() const noexcept { return html_window_M; }
  // The check box of a section, by the section's index; null for another index.
  wxCheckBox* section_check(std::size_t index_A) const noexcept;
  wxButton* remember_button() const noexcept { return remember_button_M; }

private:
  LVUserWx::FindingsLogControlWx& checked_controller() const;

  void on_section_check(wxCommandEvent& event_A);
  void on_remember(wxCommandEvent& event_A);
  void on_frame_command(wxCommandEvent& event_A);

  wxHtmlWindow* html_window_M = nullptr;
  wxCheckBox* section_checks_M[section_count] = {};
  wxButton* remember_button_M = nullptr;
  std::shared_ptr<LVUserWx::FindingsLogControlWx> m_controller;

  wxDECLARE_DYNAMIC_CLASS(FindingsLogWx);
  wxDECLARE_EVENT_TABLE();
};
