#pragma once

#include "tests/userwx/real_input.h"

#include <wx/dnd.h>
#include <wx/frame.h>
#include <wx/log.h>
#include <wx/panel.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <functional>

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
    handle_M->Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent&) {
      if (!data_M)
        return;
      handle_M->CallAfter([this] {
        mouse_M.MouseMove(to_M + wxPoint(-5, 0));
        mouse_M.MouseMove(to_M);
        mouse_M.MouseUp();
      });
      wxDropSource drag(*data_M, handle_M);
      drag.DoDragDrop(wxDrag_CopyOnly);
    });
    source_M->Show();
    shown_M = run_until(
        [&] { return handle_M->IsShownOnScreen() && source_M->GetScreenPosition() == place_A; });
  }
  ~RealDrag() { source_M->Destroy(); }
  RealDrag(const RealDrag&) = delete;
  RealDrag& operator=(const RealDrag&) = delete;

  bool shown() const { return shown_M; }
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
    mouse_M.MouseDown();
    const bool ended = run_until(ended_A);
    wxLog::SetLogLevel(levels);
    mouse_M.MouseMove(pointer_before);
    data_M = nullptr;
    return ended;
  }

private:
  wxFrame* source_M;
  wxPanel* handle_M;
  wxUIActionSimulator mouse_M;
  wxDataObject* data_M = nullptr;
  wxPoint to_M;
  bool shown_M = false;
};

} // namespace lvtest
