#include "src/UserWx/DnDFileWx.h"

#include "src/UserWx/MainWindowControlWx.h"
#include "src/UserWx/MainWindowWx.h"
#include "src/UserWx/UserWxUtility.h"

namespace LVUserWx {

DnDFileWx::~DnDFileWx() = default;

bool DnDFileWx::OnDropFiles(wxCoord, wxCoord, const wxArrayString& names_A) {
  bool taken = false;
  catch_and_report([&] {
    if (names_A.IsEmpty() || !names_A[0].Lower().EndsWith(".xlv"))
      return;
    if (const auto controller = frame_M->controller())
      taken = controller->load_session_file(names_A[0].utf8_string());
  });
  return taken;
}

} // namespace LVUserWx
