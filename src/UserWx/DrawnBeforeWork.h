#pragma once

#include <wx/panel.h>
#include <wx/progdlg.h>
#include <wx/weakref.h>

#include <chrono>
#include <memory>

class wxButton;
class wxGauge;
class wxStaticText;
class wxTopLevelWindow;
class wxWindow;

namespace LVUserWx {

class FramePartsHold;
class PaintWatch;

// The longest that draw_before_work waits for a window to be drawn: past it, the work goes on with
// the window as the screen has it (a window manager that never maps the window).
inline constexpr std::chrono::milliseconds longest_wait_to_draw{500};
// The longest that draw_uncovered waits for a window to draw again: a few of the toolkit's frames.
inline constexpr std::chrono::milliseconds longest_wait_to_redraw{50};

// Brings window_A, a window just shown to tell of work that holds the user-interface thread from
// now on, onto the screen drawn before the work starts: waits, running only the toolkit's
// user-interface events, until the window has been painted, and has every other window shown
// draw what it has been asked to (the frame under a menu that just closed). A window shown is
// mapped by the window manager and drawn only once the event loop runs again; without this it
// stood empty, over the menu that asked for the work, until the work's next step ran the loop.
// Answers whether the window was painted within longest_wait_to_draw.
bool draw_before_work(wxWindow& window_A);

// Has window_A draw at once what a menu that closed as it gave a command uncovered, before the
// command's work holds the user-interface thread: else the menu stayed on the screen over the
// window until the work let the event loop run.
void draw_uncovered(wxWindow& window_A);

// The progress of work that holds the user-interface thread, shown within a frame: a box over the
// middle of the frame with the work's title, its words, a bar and, as asked, the time it has taken
// and Cancel. It holds the rest of the frame and every other window until it goes, as a modal
// window would; its keys are its own (Escape calls the work off where it can be). Within the
// frame it needs no window manager to take it in, which on busy processors kept a window of its
// own off the screen for a fifth of a second or longer after the command. Its paints count from
// its making on: its first update draws it, before draw_before_work is called.
class WorkProgressWx : public wxPanel {
public:
  // style_A: wxPD_CAN_ABORT for Cancel, wxPD_ELAPSED_TIME for the time taken. The progress shows
  // at once.
  WorkProgressWx(wxTopLevelWindow& frame_A, const wxString& title_A, const wxString& message_A,
                 int maximum_A, int style_A);
  ~WorkProgressWx() override;
  WorkProgressWx(const WorkProgressWx&) = delete;
  WorkProgressWx& operator=(const WorkProgressWx&) = delete;

  // The frame that the program works in, for a progress that no window asked for: the last shown
  // frame that nothing holds (the program's, or a preview's that holds it), else the last shown
  // frame. Null where there is none.
  static wxTopLevelWindow* frame_for_progress();
  // The progress that shows, if any.
  static WorkProgressWx* shown();

  // Shows value_A of the maximum (and message_A, unless empty) and lets the user interface, the
  // user's input to the progress among it, run: answers false once the user has called the work
  // off.
  bool update(int value_A, const wxString& message_A = wxString());
  // The same, with a bar that only moves.
  bool pulse(const wxString& message_A = wxString());
  wxString message() const;
  wxButton* cancel_button() const noexcept { return cancel_M; }

  // Brings the progress onto the screen drawn before the work goes on, as draw_before_work does
  // (and has the frame draw what it was asked to), without waiting for a paint that came as it
  // was made and first updated. Answers whether it has been painted.
  bool draw_before_work();

private:
  class FrameHold;

  void place();
  void show_time();
  bool let_the_interface_run();

  wxTopLevelWindow& frame_M;
  wxStaticText* message_M = nullptr;
  wxGauge* gauge_M = nullptr;
  wxStaticText* time_M = nullptr;
  wxButton* cancel_M = nullptr;
  std::chrono::steady_clock::time_point began_M = std::chrono::steady_clock::now();
  long shown_seconds_M = -1;
  bool cancelled_M = false;
  std::unique_ptr<PaintWatch> paints_M;
  std::unique_ptr<FrameHold> hold_M;
};

// Holds frame_A, as a modal window holds its owner, while work goes on that lets the toolkit run
// before any progress shows (printing, from its dialog on): the frame's parts, its menus and every
// other window show as disabled, its keys do nothing and its closing waits; all come back as they
// were, the keyboard among them, when the hold goes. The frame itself stays enabled: a progress
// shown in it later changes nothing else there, where enabling a disabled frame for the progress
// had the toolkit restyle every part of the frame before the progress could be drawn.
class FrameHeldForWork : public wxEvtHandler {
public:
  explicit FrameHeldForWork(wxTopLevelWindow& frame_A);
  ~FrameHeldForWork() override;
  FrameHeldForWork(const FrameHeldForWork&) = delete;
  FrameHeldForWork& operator=(const FrameHeldForWork&) = delete;

private:
  wxTopLevelWindow& frame_M;
  wxWeakRef<wxWindow> focus_M;
  std::unique_ptr<FramePartsHold> parts_M;
};

} // namespace LVUserWx
