#pragma once

#include <wx/progdlg.h>

#include <chrono>
#include <memory>

class wxWindow;

namespace LVUserWx {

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

// A progress window, for work that holds the user-interface thread, whose paints count from its
// making on: its first update draws it, before draw_before_work is called, and a wait for a paint
// begun only then waited its whole time for one that had come already.
class ProgressWindowWx : public wxGenericProgressDialog {
public:
  // As wxGenericProgressDialog's own.
  ProgressWindowWx(const wxString& title_A, const wxString& message_A, int maximum_A,
                   wxWindow* parent_A, int style_A);
  ~ProgressWindowWx() override;
  ProgressWindowWx(const ProgressWindowWx&) = delete;
  ProgressWindowWx& operator=(const ProgressWindowWx&) = delete;

  // Brings the window onto the screen drawn before the work goes on, as draw_before_work does
  // (and has every other window draw what it was asked to), without waiting for a paint that
  // came as the window was made and first updated. Answers whether it has been painted.
  bool draw_before_work();

private:
  std::unique_ptr<PaintWatch> paints_M;
};

} // namespace LVUserWx
