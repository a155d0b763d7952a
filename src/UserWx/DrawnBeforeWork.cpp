#include "src/UserWx/DrawnBeforeWork.h"

#include "src/UserWx/ToolkitSeamsWx.h"
#include "src/UserWx/UserWxUtility.h"

#include <wx/button.h>
#include <wx/eventfilter.h>
#include <wx/evtloop.h>
#include <wx/frame.h>
#include <wx/gauge.h>
#include <wx/menu.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/utils.h>
#include <wx/weakref.h>
#include <wx/window.h>

#include <algorithm>
#include <optional>
#include <vector>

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

namespace {

WorkProgressWx* shown_progress = nullptr;

} // namespace

// Disables a frame's parts, its menus and every other window shown while it lives, and enables
// them again as it goes; what was disabled by itself stays so, and the frame stays enabled.
class FramePartsHold {
public:
  // spared_A: a window within the frame that stays as it is.
  FramePartsHold(wxTopLevelWindow& frame_A, const wxWindow* spared_A) : others_M(&frame_A) {
    for (wxWindow* child : frame_A.GetChildren())
      hold(child, spared_A);
    if (auto* frame = dynamic_cast<wxFrame*>(&frame_A))
      hold(frame->GetMenuBar(), spared_A);
  }
  ~FramePartsHold() {
    for (wxWeakRef<wxWindow>& window : held_M)
      if (window)
        window->Enable();
  }
  FramePartsHold(const FramePartsHold&) = delete;
  FramePartsHold& operator=(const FramePartsHold&) = delete;

private:
  void hold(wxWindow* window_A, const wxWindow* spared_A) {
    if (!window_A || window_A == spared_A || !window_A->IsThisEnabled())
      return;
    window_A->Disable();
    held_M.emplace_back(window_A);
  }

  wxWindowDisabler others_M;
  std::vector<wxWeakRef<wxWindow>> held_M;
};

namespace {

// A frame's closing waits while it is held; one that cannot wait (the session ends) goes on.
void close_later(wxCloseEvent& event_A) {
  if (event_A.CanVeto())
    event_A.Veto();
  else
    event_A.Skip();
}

} // namespace

// What holds a frame while a progress shows in it, as a modal window holds its owner: the
// program's input goes to the progress alone from the start, and the frame's closing waits; once
// the progress is drawn, the frame's parts and the other windows show as disabled too (drawing
// them so first would keep the progress off the screen the longer). The keyboard, the parts and
// the windows come back as they were when the hold goes.
class WorkProgressWx::FrameHold : public wxEvtHandler {
public:
  FrameHold(wxTopLevelWindow& frame_A, WorkProgressWx& progress_A)
      : frame_M(frame_A), progress_M(progress_A), focus_M(wxWindow::FindFocus()),
        frame_was_held_M(!frame_A.IsEnabled()) {
    // A frame held already would hold the progress too, its Cancel among it: the progress takes
    // the hold over, and gives it back as it goes.
    if (frame_was_held_M) {
      show_held();
      frame_A.Enable();
    }
    input_held_for(progress_A);
    Bind(wxEVT_CHAR_HOOK, &FrameHold::on_key, this);
    Bind(wxEVT_CLOSE_WINDOW, &close_later);
    Bind(wxEVT_SIZE, [this](wxSizeEvent& event_A) {
      // The toolkit gives the frame its size anew as the progress is put in it; laid out again
      // then, the frame's panes were all drawn anew before the progress could be.
      if (layout_waits_M && event_A.GetSize() == laid_out_M) {
        layout_waited_M = true;
        return;
      }
      laid_out_M = event_A.GetSize();
      event_A.Skip();
      progress_M.place();
    });
    frame_A.PushEventHandler(this);
  }
  ~FrameHold() override {
    frame_M.RemoveEventHandler(this);
    let_layout_go_on(false);
    input_held_for_end(progress_M);
    parts_M.reset();
    if (frame_was_held_M)
      frame_M.Disable();
    else if (focus_M && focus_M->IsEnabled())
      focus_M->SetFocus();
  }
  FrameHold(const FrameHold&) = delete;
  FrameHold& operator=(const FrameHold&) = delete;

  // Disables the frame's parts and the other windows shown, once.
  void show_held() {
    if (!parts_M)
      parts_M.emplace(frame_M, &progress_M);
  }

  // Lays the frame out as the toolkit asked while the progress was drawn, if it did: at once, or
  // (as the hold goes) once the program's events run again.
  void let_layout_go_on(bool now_A) {
    if (!layout_waits_M)
      return;
    layout_waits_M = false;
    if (!layout_waited_M || frame_M.IsBeingDeleted())
      return;
    if (now_A)
      frame_M.SendSizeEvent();
    else
      frame_M.PostSizeEvent();
  }

private:
  // Keys come here from wherever the keyboard is within the frame, after its own handlers: the
  // progress's own handlers have a key that came from elsewhere first; Escape calls the work off
  // where it can be; Cancel takes its own keys; the frame's menus and keys take none.
  void on_key(wxKeyEvent& event_A) {
    if (!is_window_within(dynamic_cast<const wxWindow*>(event_A.GetEventObject()), &progress_M)) {
      wxKeyEvent copy(event_A);
      copy.SetEventObject(&progress_M);
      copy.StopPropagation();
      if (progress_M.GetEventHandler()->SafelyProcessEvent(copy))
        return;
    }
    const int key = event_A.GetKeyCode();
    if (key == WXK_ESCAPE && event_A.GetModifiers() == wxMOD_NONE) {
      if (progress_M.cancel_M)
        progress_M.cancelled_M = true;
      return;
    }
    if (progress_M.cancel_M && wxWindow::FindFocus() == progress_M.cancel_M &&
        (key == WXK_SPACE || key == WXK_RETURN || key == WXK_NUMPAD_ENTER))
      event_A.Skip();
  }

  wxTopLevelWindow& frame_M;
  WorkProgressWx& progress_M;
  wxWeakRef<wxWindow> focus_M;
  bool frame_was_held_M;
  std::optional<FramePartsHold> parts_M;
  // The size the frame was last laid out at, and whether its layout at the same size waits until
  // the progress is drawn, and has waited.
  wxSize laid_out_M = frame_M.GetSize();
  bool layout_waits_M = true;
  bool layout_waited_M = false;
};

WorkProgressWx::WorkProgressWx(wxTopLevelWindow& frame_A, const wxString& title_A,
                               const wxString& message_A, int maximum_A, int style_A)
    : frame_M(frame_A), paints_M(std::make_unique<PaintWatch>(*this)) {
  // Made hidden, and shown once whole and placed, so that it is drawn once, where it belongs.
  Hide();
  Create(&frame_A, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_SIMPLE | wxTAB_TRAVERSAL);
  // A panel's background is left to what lies under it unless it is set: the frame's panes would
  // show through the box.
  SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE));
  auto* column = new wxBoxSizer(wxVERTICAL);
  auto* heading = new wxStaticText(this, wxID_ANY, title_A);
  heading->SetFont(heading->GetFont().Bold());
  // GTK measures a label in the font of its style, which takes the bold font only as the box is
  // first laid out on the screen: the heading, measured before, was cut short in the box's first
  // drawing.
  heading->SetMinSize(wxSize(heading->GetTextExtent(title_A).x, -1));
  column->Add(heading, wxSizerFlags().Border(wxLEFT | wxRIGHT | wxTOP, FromDIP(12)));
  message_M = new wxStaticText(this, wxID_ANY, message_A);
  column->Add(message_M, wxSizerFlags().Border(wxLEFT | wxRIGHT | wxTOP, FromDIP(12)));
  gauge_M = new wxGauge(this, wxID_ANY, std::max(maximum_A, 1), wxDefaultPosition,
                        FromDIP(wxSize(320, -1)));
  column->Add(gauge_M, wxSizerFlags().Expand().Border(wxLEFT | wxRIGHT | wxTOP, FromDIP(12)));
  if (style_A & wxPD_ELAPSED_TIME) {
    time_M = new wxStaticText(this, wxID_ANY, "Elapsed time: 0:00:00");
    column->Add(time_M, wxSizerFlags().Border(wxLEFT | wxRIGHT | wxTOP, FromDIP(12)));
  }
  if (style_A & wxPD_CAN_ABORT) {
    cancel_M = new wxButton(this, wxID_CANCEL);
    cancel_M->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { cancelled_M = true; });
    column->Add(cancel_M, wxSizerFlags().Right().Border(wxALL, FromDIP(12)));
  } else {
    column->AddSpacer(FromDIP(12));
  }
  SetSizerAndFit(column);
  place();
  hold_M = std::make_unique<FrameHold>(frame_A, *this);
  shown_progress = this;
  Show();
  Raise();
  if (cancel_M)
    cancel_M->SetFocus();
  else
    SetFocus();
}

WorkProgressWx::~WorkProgressWx() {
  if (shown_progress == this)
    shown_progress = nullptr;
  Hide();
  hold_M.reset();
}

wxTopLevelWindow* WorkProgressWx::frame_for_progress() {
  wxTopLevelWindow* found = nullptr;
  wxTopLevelWindow* enabled = nullptr;
  for (wxWindow* window : wxTopLevelWindows)
    if (auto* frame = dynamic_cast<wxFrame*>(window);
        frame && frame->IsShown() && !frame->IsBeingDeleted()) {
      found = frame;
      if (frame->IsEnabled())
        enabled = frame;
    }
  return enabled ? enabled : found;
}

WorkProgressWx* WorkProgressWx::shown() {
  return shown_progress;
}

bool WorkProgressWx::update(int value_A, const wxString& message_A) {
  gauge_M->SetValue(std::clamp(value_A, 0, gauge_M->GetRange()));
  if (!message_A.empty() && message_A != message_M->GetLabel()) {
    message_M->SetLabel(message_A);
    // A longer text widens the box, which stays in the middle.
    if (GetBestSize().x > GetSize().x) {
      Fit();
      place();
    }
  }
  show_time();
  return let_the_interface_run();
}

bool WorkProgressWx::pulse(const wxString& message_A) {
  gauge_M->Pulse();
  return update(gauge_M->GetValue(), message_A);
}

wxString WorkProgressWx::message() const {
  return message_M->GetLabel();
}

void WorkProgressWx::place() {
  const wxSize room = frame_M.GetClientSize();
  const wxSize size = GetSize();
  Move(std::max(0, (room.x - size.x) / 2), std::max(0, (room.y - size.y) / 2));
}

void WorkProgressWx::show_time() {
  if (!time_M)
    return;
  const long seconds = static_cast<long>(
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - began_M)
          .count());
  if (seconds == shown_seconds_M)
    return;
  shown_seconds_M = seconds;
  time_M->SetLabel(wxString::Format("Elapsed time: %ld:%02ld:%02ld", seconds / 3600,
                                    seconds / 60 % 60, seconds % 60));
}

bool WorkProgressWx::let_the_interface_run() {
  // Called from outside any event loop (a test), a loop of its own runs the events.
  const wxEventLoopGuarantor running;
  if (wxEventLoopBase* loop = wxEventLoopBase::GetActive())
    loop->YieldFor(wxEVT_CATEGORY_UI | wxEVT_CATEGORY_USER_INPUT);
  return !cancelled_M;
}

bool WorkProgressWx::draw_before_work() {
  if (!paints_M)
    return LVUserWx::draw_before_work(*this);
  const bool painted = wait_until_drawn(*this, *paints_M);
  // Only the first showing is waited for; the watch would otherwise look at every later event.
  paints_M.reset();
  hold_M->show_held();
  hold_M->let_layout_go_on(true);
  return painted;
}

FrameHeldForWork::FrameHeldForWork(wxTopLevelWindow& frame_A)
    : frame_M(frame_A), focus_M(wxWindow::FindFocus()),
      parts_M(std::make_unique<FramePartsHold>(frame_A, nullptr)) {
  // Keys that a progress shown meanwhile lets pass are its own (its Cancel's).
  Bind(wxEVT_CHAR_HOOK, [](wxKeyEvent& event_A) {
    if (WorkProgressWx::shown())
      event_A.Skip();
  });
  Bind(wxEVT_CLOSE_WINDOW, &close_later);
  frame_A.PushEventHandler(this);
}

FrameHeldForWork::~FrameHeldForWork() {
  frame_M.RemoveEventHandler(this);
  parts_M.reset();
  // A part that had the keyboard lost it as it was disabled, and the toolkit gives it to nothing
  // as the part comes back.
  if (focus_M && focus_M->IsEnabled() && is_window_within(focus_M, &frame_M))
    focus_M->SetFocus();
}

} // namespace LVUserWx
