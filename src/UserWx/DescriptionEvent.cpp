/*
 * Defines the event that carries hover texts up the window tree, and sends it synchronously from a
 * stack object holding its own copies.
 */
#include "src/UserWx/DescriptionEvent.h"

#include <wx/window.h>

#include <utility>

wxIMPLEMENT_DYNAMIC_CLASS(LVUserWx::DescriptionEvent, wxNotifyEvent);

namespace LVUserWx {

wxDEFINE_EVENT(description_event_type, DescriptionEvent);

// The dynamic class macro needs a constructor without arguments to create the event by name.
DescriptionEvent::DescriptionEvent() : wxNotifyEvent(wxEVT_NULL, 0) {}

DescriptionEvent::DescriptionEvent(wxEventType type_A, int id_A, std::string detail_A,
                                   std::string status_text_A)
    : wxNotifyEvent(type_A, id_A), detail_M(std::move(detail_A)),
      status_text_M(std::move(status_text_A)) {}

void send_description(wxWindow& window_A, const std::string& detail_A,
                      const std::string& status_text_A) {
  DescriptionEvent event(description_event_type, window_A.GetId(), detail_A, status_text_A);
  event.SetEventObject(&window_A);
  // Entering through GetEventHandler lets handlers pushed on the window see the event first; the
  // ignored result means an unhandled description is dropped silently.
  window_A.GetEventHandler()->ProcessEvent(event);
}

} // namespace LVUserWx
