#include "src/UserWx/DrawnBeforeWork.h"

#include <wx/eventfilter.h>
#include <wx/evtloop.h>
#include <wx/utils.h>
#include <wx/window.h>

namespace LVUserWx {

namespace {

// Notes each paint of a window or of a window within it while it lives.
class PaintWatch : public wxEventFilter {
public:
  explicit PaintWatch(wxWindow& window_A) : window_M(window_A) { wxEvtHandler::AddFilter(this); }
  ~PaintWatch() override { wxEvtHandler::RemoveFilter(this); }
  PaintWatch(const PaintWatch&) = delete;
  PaintWatch& operator=(const PaintWatch&) = delete;

  int FilterEvent(wxEvent& event_A) override {
    if (event_A.GetEventType() == wxEVT_PAINT)
      for (auto* window = dynamic_cast<wxWindow*>(event_A.GetEventObject()); window;
           window = window->GetParent())
        if (window == &window_M) {
          painted_M = true;
          break;
        }
    return Event_Skip;
  }
  bool painted() const noexcept { return painted_M; }

private:
  wxWindow& window_M;
  bool painted_M = false;
};

} // namespace

bool draw_before_work(wxWindow& window_A) {
  // Called from outside any event loop (a test), a loop of its own runs the events.
  const wxEventLoopGuarantor running;
  wxEventLoopBase* const loop = wxEventLoopBase::GetActive();
  if (!loop || !window_A.IsShown())
    return false;
  const PaintWatch watch(window_A);
  const auto until = std::chrono::steady_clock::now() + longest_wait_to_draw;
  for (;;) {
    loop->YieldFor(wxEVT_CATEGORY_UI);
    if (watch.painted() || std::chrono::steady_clock::now() >= until)
      break;
    // The toolkit draws a window at its next frame, by a timer of its own: a yield that finds
    // nothing due comes straight back.
    wxMilliSleep(1);
  }
  // What the other windows were asked to draw meanwhile, as the area a closed menu uncovered, is
  // drawn now, not after the work.
  for (wxWindow* window : wxTopLevelWindows)
    if (window != &window_A && window->IsShown())
      window->Update();
  return watch.painted();
}

void draw_uncovered(wxWindow& window_A) {
  // Called from outside any event loop (a test), a loop of its own runs the events.
  const wxEventLoopGuarantor running;
  wxEventLoopBase* const loop = wxEventLoopBase::GetActive();
  if (!loop || !window_A.IsShown())
    return;
  const PaintWatch watch(window_A);
  // The toolkit's update sends what the program asked of the display, the closing of the menu
  // among it, and waits until the display has done it: its word of what it uncovered has come by
  // then, and is drawn at the toolkit's next frame. A command given by its key uncovered nothing,
  // and waits no longer than a few frames.
  window_A.Update();
  const auto until = std::chrono::steady_clock::now() + longest_wait_to_redraw;
  for (;;) {
    loop->YieldFor(wxEVT_CATEGORY_UI);
    if (watch.painted() || std::chrono::steady_clock::now() >= until)
      break;
    wxMilliSleep(1);
  }
}

} // namespace LVUserWx
