#pragma once

#include <wx/dnd.h>

class MainWindowWx;

namespace LVUserWx {

// Opens a session file dropped on the main frame. Only the first address dropped counts, and only
// when it names a file on this computer whose name ends in ".xlv" in any letter case. The file's
// name is taken as the file system knows it (the toolkit's text of it may stand for another name).
class DnDFileWx : public wxFileDropTarget {
public:
  explicit DnDFileWx(MainWindowWx* frame_A);
  ~DnDFileWx() override;

  // Whether the file was taken. A session file is taken at once, and only once the drop has ended
  // (run_after_the_drop) does the frame's controller ask about unsaved work and open it, so that
  // the program the drag came from, which waits for the answer, is not held up by the question.
  // An address that names no file on this computer (a web address, or a file address with a host
  // other than "localhost"), or no file at all (one with a query, a fragment, an encoded "/" or
  // zero byte, or a zero byte in its line: AddressFault), a name that is no session file's, or one
  // that is not text (is_local_text), is refused, and told in a box once the drop has ended, with
  // its own reason; no names at all are refused without a word. Nothing escapes to the toolkit.
  bool OnDropFiles(wxCoord x_A, wxCoord y_A, const wxArrayString& names_A) override;

private:
  MainWindowWx* frame_M;
};

} // namespace LVUserWx
