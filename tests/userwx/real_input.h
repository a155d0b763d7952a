#pragma once

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/toplevel.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <gtk/gtk.h>

#include <chrono>
#include <optional>
#include <sstream>

// Input as the user gives it: keys typed on the X server's keyboard reach the window that has the
// keyboard there, and GTK hands them to the control that has the keyboard in that window, as in
// the program. For what only the real path shows: which window and which control get a key.
namespace lvtest {

// How long a wait for the X server, or for a window manager, may take at most.
inline constexpr std::chrono::seconds input_wait{10};

// Runs the event loop until holds_A() answers true, for a few seconds at most: the X server
// answers in its own time. Answers whether it held.
template <class Condition>
bool run_until(Condition holds_A) {
  const auto deadline = std::chrono::steady_clock::now() + input_wait;
  while (!holds_A()) {
    if (std::chrono::steady_clock::now() > deadline)
      return false;
    wxTheApp->Yield(true);
    wxMilliSleep(10);
  }
  return true;
}

// Where the X server shows a top-level window: its outer place, a window manager's decorations
// included, and the screen point of its client area's corner.
struct ScreenPlace {
  wxRect outer;
  wxPoint client;
  bool operator==(const ScreenPlace&) const = default;
};

inline std::ostream& operator<<(std::ostream& out_A, const ScreenPlace& place_A) {
  return out_A << place_A.outer.x << "," << place_A.outer.y << " " << place_A.outer.width << "x"
               << place_A.outer.height << " (its inside at " << place_A.client.x << ","
               << place_A.client.y << ")";
}

// The place of window_A's top-level window as the X server has it now, none while it is not
// viewable. Asked of the server each time, not taken from the toolkit's record, which learns of a
// window manager's moves only as their events come.
inline std::optional<ScreenPlace> screen_place_of(wxWindow& window_A) {
  wxWindow* top = wxGetTopLevelParent(&window_A);
  GdkWindow* shown =
      top ? gtk_widget_get_window(static_cast<GtkWidget*>(top->GetHandle())) : nullptr;
  if (!shown || !gdk_window_is_viewable(shown))
    return std::nullopt;
  GdkRectangle outer;
  gdk_window_get_frame_extents(shown, &outer);
  ScreenPlace place{wxRect(outer.x, outer.y, outer.width, outer.height), {}};
  gdk_window_get_origin(shown, &place.client.x, &place.client.y);
  return place;
}

// Runs the event loop until window_A's top-level window shows on the screen and holds still:
// viewable, at one place in readings of the X server a short while apart, and the toolkit's record
// of its place caught up with it. A window manager maps, places and decorates a window in its own
// time after it is shown, and the toolkit hears of it later still: a press aimed, or a screen
// place read, before then lands or reads somewhere else.
inline testing::AssertionResult settled_on_screen(wxWindow& window_A) {
  constexpr std::chrono::milliseconds still_for{100};
  wxWindow* top = wxGetTopLevelParent(&window_A);
  if (!top)
    return testing::AssertionFailure() << "the window has no top-level window";
  std::optional<ScreenPlace> last;
  auto since = std::chrono::steady_clock::now();
  std::ostringstream wrong;
  const bool settled = run_until([&] {
    const std::optional<ScreenPlace> now = screen_place_of(*top);
    const auto time = std::chrono::steady_clock::now();
    wrong.str("");
    if (!now) {
      wrong << "it is not viewable";
      last.reset();
      return false;
    }
    if (now != last) {
      last = now;
      since = time;
    }
    if (top->GetScreenRect() != now->outer) {
      const wxRect recorded = top->GetScreenRect();
      wrong << "the toolkit has it at " << recorded.x << "," << recorded.y << " " << recorded.width
            << "x" << recorded.height << ", the X server at " << *now;
      return false;
    }
    wrong << "it moves: at " << *now;
    return time - since >= still_for;
  });
  if (settled)
    return testing::AssertionSuccess();
  return testing::AssertionFailure() << "\"" << top->GetLabel().utf8_string()
                                     << "\" does not settle on the screen: " << wrong.str();
}

// Gives window_A the keyboard, as a click on it does, and waits until the window has it, in its
// settled place.
inline void give_keyboard(wxTopLevelWindow& window_A) {
  ASSERT_TRUE(settled_on_screen(window_A));
  window_A.Raise();
  ASSERT_TRUE(run_until([&] { return window_A.IsActive(); })) << window_A.GetTitle();
}

// Types key_A with the modifiers_A held, pressed and released, wherever the keyboard is.
inline void type_key(int key_A, int modifiers_A = wxMOD_NONE) {
  wxUIActionSimulator keyboard;
  keyboard.Char(key_A, modifiers_A);
}

} // namespace lvtest
