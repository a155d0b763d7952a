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

// Tells when the program has drawn all that it was given to draw in window_A's top-level window,
// by the program's own word rather than by a time without change, which a loaded machine
// outlasts: the X server has answered every request made so far (a round trip), so that what it
// had to tell, such as a size or a place it gave, waits as an event; no event waits; and GTK has
// painted the window in a frame asked for after that, with nothing changed meanwhile. Asked at
// every turn of the event loop until it answers true.
class DrawnOut {
public:
  explicit DrawnOut(wxWindow& window_A) {
    wxWindow* top = wxGetTopLevelParent(&window_A);
    GdkWindow* shown =
        top ? gtk_widget_get_window(static_cast<GtkWidget*>(top->GetHandle())) : nullptr;
    clock_M = shown ? gdk_window_get_frame_clock(shown) : nullptr;
    if (clock_M) {
      g_object_ref(clock_M);
      painted_handler_M = g_signal_connect(
          clock_M, "after-paint",
          G_CALLBACK(+[](GdkFrameClock*, gpointer painted_A) { ++*static_cast<long*>(painted_A); }),
          &painted_M);
    }
  }
  ~DrawnOut() {
    if (clock_M) {
      g_signal_handler_disconnect(clock_M, painted_handler_M);
      g_object_unref(clock_M);
    }
  }
  DrawnOut(const DrawnOut&) = delete;
  DrawnOut& operator=(const DrawnOut&) = delete;

  // changed_A: what the caller watches changed since its last turn, which a frame may have drawn.
  // A frame is asked for once nothing waits, and the answer is true once it has been painted with
  // nothing changed meanwhile and nothing waiting after it: a change, or an event, starts over.
  // While the frame is awaited, what waits is not asked: GTK's own call to paint it may be due.
  bool drawn(bool changed_A) {
    if (!clock_M) {
      why_M = "the window has no frame clock: it was never realized";
      return false;
    }
    changed_M = changed_M || changed_A;
    if (asked_M && painted_M < *asked_M) {
      why_M = "GTK has not painted the frame asked for";
      return false;
    }
    gdk_display_sync(gdk_display_get_default());
    const bool waiting = gtk_events_pending() || (wxTheApp && wxTheApp->HasPendingEvents());
    const bool drawn_out = asked_M && !changed_M && !waiting;
    why_M = changed_M ? "it still changes" : "events wait";
    if (drawn_out || waiting) {
      asked_M.reset();
      changed_M = false;
      return drawn_out;
    }
    changed_M = false;
    asked_M = painted_M + 1;
    gdk_frame_clock_request_phase(clock_M, GDK_FRAME_CLOCK_PHASE_AFTER_PAINT);
    why_M = "GTK has not painted the frame asked for";
    return false;
  }
  // Why the last answer was false.
  const char* why() const { return why_M; }

private:
  GdkFrameClock* clock_M = nullptr;
  gulong painted_handler_M = 0;
  long painted_M = 0;
  std::optional<long> asked_M;
  bool changed_M = false;
  const char* why_M = "it was not asked";
};

// Runs the event loop until the program has drawn all it was given to draw in window_A's top-level
// window (DrawnOut): every size and place that it asked of the X server given, laid out and
// painted. Fails once input_wait has passed without it.
inline testing::AssertionResult drawn_out(wxWindow& window_A) {
  DrawnOut drawn(window_A);
  if (run_until([&] { return drawn.drawn(false); }))
    return testing::AssertionSuccess();
  const wxWindow* top = wxGetTopLevelParent(&window_A);
  return testing::AssertionFailure() << "\"" << (top ? top : &window_A)->GetLabel().utf8_string()
                                     << "\" is not drawn out: " << drawn.why();
}

// Whether window_A's property named name_A holds anything on the X server.
inline bool has_property(GdkWindow* window_A, const char* name_A, const char* type_A) {
  GdkAtom type = nullptr;
  int format = 0;
  int length = 0;
  guchar* data = nullptr;
  const bool held = gdk_property_get(window_A, gdk_atom_intern_static_string(name_A),
                                     gdk_atom_intern_static_string(type_A), 0, 4 * 4, FALSE, &type,
                                     &format, &length, &data) &&
                    length > 0;
  g_free(data);
  return held;
}

// Whether the window manager, where one runs (it names its window on the screen's root window,
// _NET_SUPPORTING_WM_CHECK), has taken shown_A in and told it the size of its decorations
// (_NET_FRAME_EXTENTS), as it does for a window of the kind it manages before it shows it. A window
// taken in later is placed and decorated later, and moves.
inline bool taken_in_by_window_manager(GdkWindow* shown_A) {
  static const bool window_manager =
      has_property(gdk_get_default_root_window(), "_NET_SUPPORTING_WM_CHECK", "WINDOW");
  return !window_manager || gdk_window_get_window_type(shown_A) != GDK_WINDOW_TOPLEVEL ||
         has_property(shown_A, "_NET_FRAME_EXTENTS", "CARDINAL");
}

// Runs the event loop until window_A's top-level window shows on the screen, settled: viewable,
// taken in by the window manager where one runs, the toolkit's record of its place caught up with
// the X server's, and the program drawn out (DrawnOut) with the place unchanged meanwhile. A window
// manager maps, places and decorates a window in its own time after it is shown, and the toolkit
// hears of it later still: a press aimed, or a screen place read, before then lands or reads
// somewhere else. Fails once input_wait has passed without it.
inline testing::AssertionResult settled_on_screen(wxWindow& window_A) {
  wxWindow* top = wxGetTopLevelParent(&window_A);
  if (!top)
    return testing::AssertionFailure() << "the window has no top-level window";
  std::optional<ScreenPlace> last;
  std::optional<DrawnOut> drawn_out;
  std::ostringstream wrong;
  const bool settled = run_until([&] {
    const std::optional<ScreenPlace> now = screen_place_of(*top);
    wrong.str("");
    if (!now) {
      wrong << "it is not viewable";
      last.reset();
      return false;
    }
    // Viewable, the window is realized, and has its frame clock.
    if (!drawn_out)
      drawn_out.emplace(*top);
    GdkWindow* shown = gtk_widget_get_window(static_cast<GtkWidget*>(top->GetHandle()));
    const bool moved = now != last;
    last = now;
    if (!taken_in_by_window_manager(shown)) {
      wrong << "the window manager has not taken it in";
      drawn_out->drawn(true);
      return false;
    }
    if (top->GetScreenRect() != now->outer) {
      const wxRect recorded = top->GetScreenRect();
      wrong << "the toolkit has it at " << recorded.x << "," << recorded.y << " " << recorded.width
            << "x" << recorded.height << ", the X server at " << *now;
      drawn_out->drawn(true);
      return false;
    }
    const bool drawn = drawn_out->drawn(moved);
    wrong << "at " << *now << ", " << drawn_out->why();
    return drawn;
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
