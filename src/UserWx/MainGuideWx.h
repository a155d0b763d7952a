#pragma once

#include "src/UserLogic/MainGuideAuthor.h"

#include <wx/event.h>

#include <filesystem>
#include <memory>
#include <string>

class wxHtmlLinkEvent;

namespace LVReadXML {
class MarkupDigestor;
} // namespace LVReadXML

namespace LVUserWx {

class GuidePopupWx;

// Window ids of the buttons under a paged text: the pop-up's and the welcome page's alike.
inline constexpr int more_page_button_id = 6000;
inline constexpr int whole_page_button_id = 6001;
inline constexpr int done_page_button_id = 6002;

// A paragraph with the "more..." and "whole page..." buttons, half the width each, written with
// the program's button tag tag_A ("lv_button" or "lv_popupbutton").
std::string page_buttons_markup(const std::string& tag_A);
// A paragraph with one full-width done button labelled label_A.
std::string done_button_markup(const std::string& tag_A, const std::string& label_A);

// The Next Steps Pointers of the main window's panes: a click on one opens a pop-up beside it
// with that pane's hints, written from the state of the investigation at that moment and shown a
// page at a time. It sits on the main frame's chain of handlers, so it sees the pointer buttons'
// clicks, and the pop-up's own page buttons and links, before the frame does; whatever is not for
// an open pop-up goes on along the chain.
class MainGuideWx : public wxEvtHandler {
public:
  // parent_A is the main frame, the parent of every pop-up; null raises "m_parent is null!". The
  // hints' pictures are found in pictures_folder_A, the program's help folder.
  MainGuideWx(wxWindow* parent_A,
              const std::shared_ptr<LVUserLogic::AbstractMainStateEnquirer>& enquirer_A,
              std::filesystem::path pictures_folder_A);
  // A pop-up still open goes with the guide: its page buttons would mean nothing to anyone else.
  ~MainGuideWx() override;
  MainGuideWx(const MainGuideWx&) = delete;
  MainGuideWx& operator=(const MainGuideWx&) = delete;

private:
  using Hints = std::string (LVUserLogic::MainGuideAuthor::*)() const;

  void on_hints_button(wxCommandEvent& event_A);
  void on_page_button(wxCommandEvent& event_A);
  void on_link_clicked(wxHtmlLinkEvent& event_A);

  void open_hints(wxCommandEvent& event_A, Hints hints_A);
  void show_page();
  void show_next_page();
  void show_whole_page();
  // Whether an event came from inside the open pop-up.
  bool from_popup(const wxEvent& event_A) const;

  wxWindow* m_parent;
  std::filesystem::path m_pictures_folder;
  LVUserLogic::MainGuideAuthor m_author;
  GuidePopupWx* m_popup = nullptr;
  std::unique_ptr<LVReadXML::MarkupDigestor> m_digestor;

  wxDECLARE_EVENT_TABLE();
};

} // namespace LVUserWx
