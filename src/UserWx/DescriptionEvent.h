#pragma once

#include <wx/event.h>

#include <string>

namespace LVUserWx {

// Tells the main frame what to show in its Details page (an HTML fragment) and in its status bar
// while the pointer is over a cell or a part of the in-place editor; empty texts clear both. It
// is a command event, so it climbs from the sender to the frame.
class DescriptionEvent : public wxNotifyEvent {
public:
  DescriptionEvent();
  DescriptionEvent(wxEventType type_A, int id_A, std::string detail_A, std::string status_text_A);
  // Clone copies; the toolkit's macro below forbids only assignment.
  DescriptionEvent(const DescriptionEvent&) = default;

  const std::string& detail() const noexcept { return detail_M; }
  const std::string& status_text() const noexcept { return status_text_M; }

  wxEvent* Clone() const override { return new DescriptionEvent(*this); }

private:
  std::string detail_M;
  std::string status_text_M;

  wxDECLARE_DYNAMIC_CLASS_NO_ASSIGN(DescriptionEvent);
};

wxDECLARE_EVENT(description_event_type, DescriptionEvent);

// Sends the two texts from window_A to whoever shows them, at once.
void send_description(wxWindow& window_A, const std::string& detail_A,
                      const std::string& status_text_A);

using DescriptionEventFunction = void (wxEvtHandler::*)(DescriptionEvent&);

} // namespace LVUserWx

// For event tables: EVT_LV_DESCRIPTION(MainWindowWx::on_description).
#define EVT_LV_DESCRIPTION(function)                                                               \
  wx__DECLARE_EVT1(LVUserWx::description_event_type, wxID_ANY,                                     \
                   wxEVENT_HANDLER_CAST(LVUserWx::DescriptionEventFunction, function))
