#include "src/UserWx/DrawnBeforeWork.h"

#include <wx/eventfilter.h>
#include <wx/evtloop.h>
#include <wx/utils.h>
#include <wx/window.h>

namespace LVUserWx {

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

namespace {

// Waits as draw_before_work does, with watch_A noting window_A's paints.
bool wait_until_drawn(wxWindow& window_A, const PaintWatch& watch_A) {
  // Called from outside any event loop (a test), a loop of its own runs the events.
  const wxEventLoopGuarantor running;
  wxEventLoopBase* const loop = wxEventLoopBase::GetActive();
  if (!loop || !window_A.IsShown())
    return false;
  const auto until = std::chrono::steady_clock::now() + longest_wait_to_draw;
  while (!watch_A.painted()) {
    loop->YieldFor(wxEVT_CATEGORY_UI);
    if (watch_A.painted() || std::chrono::steady_clock::now() >= until)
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
  return watch_A.painted();
}

} // namespace

bool draw_before_work(wxWindow& window_A) {
  const PaintWatch watch(window_A);
  return wait_until_drawn(window_A, watch);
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

ProgressWindowWx::ProgressWindowWx(const wxString& title_A, const wxString& message_A,
                                   int maximum_A, wxWindow* parent_A, int style_A)
    : paints_M(std::make_unique<PaintWatch>(*this)) {
  // Made here, with the watch already on: the toolkit's window shows, and may paint, as it is made.
  Create(title_A, message_A, maximum_A, parent_A, style_A);
}

ProgressWindowWx::~ProgressWindowWx() = default;

bool ProgressWindowWx::draw_before_work() {
  if (!paints_M)
    return LVUserWx::draw_before_work(*this);
  const bool painted = wait_until_drawn(*this, *paints_M);
  // Only the first showing is waited for; the watch would otherwise look at every later event.
  paints_M.reset();
  return painted;
}

} // namespace LVUserWx
