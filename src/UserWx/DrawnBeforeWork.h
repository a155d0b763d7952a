#pragma once

#include <chrono>

class wxWindow;

namespace LVUserWx {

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

} // namespace LVUserWx
