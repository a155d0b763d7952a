#pragma once

#include <wx/dnd.h>

class MainWindowWx;

namespace LVUserWx {

// Opens a session file dropped on the main frame. Only the first name dropped counts, and only
// when it ends in ".xlv" in any letter case; anything else is refused without a word.
class DnDFileWx : public wxFileDropTarget {
public:
  explicit DnDFileWx(MainWindowWx* frame_A) : frame_M(frame_A) {}
  ~DnDFileWx() override;

  // Whether the file was taken: false when it is refused, when the user keeps unsaved changes,
  // and when it cannot be read, which is reported in a box once the drop has ended
  // (report_after_the_drop). Nothing escapes to the toolkit.
  bool OnDropFiles(wxCoord x_A, wxCoord y_A, const wxArrayString& names_A) override;

private:
  MainWindowWx* frame_M;
};

} // namespace LVUserWx
