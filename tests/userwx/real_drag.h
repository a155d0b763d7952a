#pragma once

#include "tests/userwx/real_input.h"

#include <wx/dnd.h>
#include <wx/frame.h>
#include <wx/log.h>
#include <wx/panel.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <functional>
#include <optional>

// A drag as another program gives it: through the X server and GTK's own drag, from a window of
// the test's that stands for that program, onto a window of the program. For what only the real
// path shows: what GTK hands to the drop target, and what the toolkit makes of it.
namespace lvtest {

class RealDrag {
public:
  // The window the drag starts from, shown at place_A on the screen, which no window to drop on
  // may cover.
  explicit RealDrag(wxPoint place_A)
      : source_M(new wxFrame(nullptr, wxID_ANY, "source", place_A, wxSize(120, 120))),
        handle_M(new wxPanel(source_M)) {
    // Once the drag has begun, in the drag's own loop, the pointer goes over the target and lets
    // go there.
    const auto begin = [this](wxMouseEvent&) {
      if (!data_M)
        return;
      handle_M->CallAfter([this] {
        mouse_M.MouseMove(to_M + wxPoint(-5, 0));
        mouse_M.MouseMove(to_M);
        mouse_M.MouseUp();
        held_M = false;
      });
      wxDropSource drag(*data_M, handle_M);
      drag.DoDragDrop(wxDrag_CopyOnly);
    };
    handle_M->Bind(wxEVT_LEFT_DOWN, begin);
    // A press soon after another at the same spot of the same window is a double click to GDK,
    // which keeps the window of the last press by its address only: a drag from this window soon
    // after one from it, or from a window freed just before whose address this one was given,
    // starts with a double click, and the toolkit then gives no press but the double click.
    handle_M->Bind(wxEVT_LEFT_DCLICK, begin);
    source_M->Show();
    shown_M = placed_at(place_A);
  }
  ~RealDrag() { source_M->Destroy(); }
  RealDrag(const RealDrag&) = delete;
  RealDrag& operator=(const RealDrag&) = delete;

  // Whether the source stands at its place and holds still there; why not, if not.
  const testing::AssertionResult& shown() const { return shown_M; }
  // The window whose GTK widget the drag starts from: a test may connect its own handler of
  // GTK's "drag-data-get" there, to give what the toolkit would not.
  wxWindow& source() const { return *handle_M; }

  // Drags data_A from the source, lets go at the screen point to_A, and runs the event loop until
  // ended_A() holds, for a few seconds at most; answers whether it held. The pointer goes back
  // where it was.
  template <class Condition>
  bool drop(wxDataObject& data_A, wxPoint to_A, Condition ended_A) {
    data_M = &data_A;
    to_M = to_A;
    // The toolkit's drag asks GDK for the names of its formats for its trace lines, and never
    // frees them: trace lines are left out meanwhile.
    const wxLogLevel levels = wxLog::GetLogLevel();
    wxLog::SetLogLevel(wxLOG_Debug);
    const wxPoint pointer_before = wxGetMousePosition();
    const wxPoint from = handle_M->ClientToScreen(wxPoint(60, 60));
    mouse_M.MouseMove(from.x, from.y);
    held_M = true;
    mouse_M.MouseDown();
    const bool ended = run_until(ended_A);
    wxLog::SetLogLevel(levels);
    // A drag that never began leaves the button down on the X server, which would then swallow
    // the next press, a later test's.
    if (held_M)
      mouse_M.MouseUp();
    held_M = false;
    mouse_M.MouseMove(pointer_before);
    data_M = nullptr;
    return ended;
  }

private:
  // Where the source stands once it holds still, asked of the X server: the place asked for, which
  // GTK gives a window manager as the user's own choice.
  testing::AssertionResult placed_at(wxPoint place_A) {
    if (testing::AssertionResult settled = settled_on_screen(*source_M); !settled)
      return settled;
    const std::optional<ScreenPlace> place = screen_place_of(*source_M);
    if (!place)
      return testing::AssertionFailure() << "the drag's source is not viewable";
    if (place->outer.GetPosition() != place_A)
      return testing::AssertionFailure() << "the drag's source stands at " << *place << ", not at "
                                         << place_A.x << "," << place_A.y;
    return testing::AssertionSuccess();
  }

  wxFrame* source_M;
  wxPanel* handle_M;
  wxUIActionSimulator mouse_M;
  wxDataObject* data_M = nullptr;
  wxPoint to_M;
  // The button is down on the X server, and no drag has let it go yet.
  bool held_M = false;
  testing::AssertionResult shown_M = testing::AssertionFailure();
};

} // namespace lvtest
