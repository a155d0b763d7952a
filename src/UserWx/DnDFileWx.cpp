#include "src/UserWx/DnDFileWx.h"

#include "src/UserWx/MainWindowControlWx.h"
#include "src/UserWx/MainWindowWx.h"
#include "src/UserWx/NestedLoopWx.h"

#include <exception>

namespace LVUserWx {

DnDFileWx::~DnDFileWx() = default;

bool DnDFileWx::OnDropFiles(wxCoord, wxCoord, const wxArrayString& names_A) {
  try {
    if (names_A.IsEmpty() || !names_A[0].Lower().EndsWith(".xlv"))
      return false;
    if (const auto controller = frame_M->controller())
      return controller->load_session_file(names_A[0].utf8_string());
  } catch (...) {
    // The program that the drag came from waits for the drop's answer, and a box shown now would
    // hold it up.
    report_after_the_drop(std::current_exception());
  }
  return false;
}

} // namespace LVUserWx
