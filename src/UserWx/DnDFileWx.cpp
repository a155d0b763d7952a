#include "src/UserWx/DnDFileWx.h"

#include "kiv/text.h"
#include "src/Exception/BaseException.h"
#include "src/UserWx/MainWindowControlWx.h"
#include "src/UserWx/MainWindowWx.h"
#include "src/UserWx/NestedLoopWx.h"
#include "src/UserWx/ToolkitSeamsWx.h"
#include "src/UserWx/UserWxUtility.h"

#include <wx/weakref.h>

#include <algorithm>
#include <cctype>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

namespace LVUserWx {

namespace {

// The names of a drop as the toolkit gives them, with each name's bytes as the file system knows
// it (dropped_file_names).
class DroppedFilesWx : public wxFileDataObject {
public:
  bool SetData(size_t size_A, const void* data_A) override {
    bytes_M.clear();
    if (!wxFileDataObject::SetData(size_A, data_A))
      return false;
    if (data_A)
      bytes_M = dropped_file_names({static_cast<const char*>(data_A), size_A});
    if (bytes_M.size() != GetFilenames().size())
      bytes_M.clear();
    return true;
  }
  using wxFileDataObject::SetData;

  // The bytes of name_A, a name of the last drop; its bytes in the toolkit's file-name encoding
  // when it is none.
  std::string bytes_of(const wxString& name_A) const {
    const wxArrayString& names = GetFilenames();
    for (std::size_t at = 0; at < bytes_M.size(); ++at)
      if (names[at] == name_A)
        return bytes_M[at];
    const wxCharBuffer bytes = name_A.fn_str();
    return bytes.data() ? std::string(bytes.data(), bytes.length()) : std::string();
  }

  void forget() { bytes_M.clear(); }

private:
  std::vector<std::string> bytes_M;
};

bool is_session_file_name(const std::string& name_A) {
  constexpr std::string_view ending = ".xlv";
  return name_A.size() >= ending.size() &&
         std::equal(ending.begin(), ending.end(), name_A.end() - ending.size(),
                    [](char wanted_A, char given_A) {
                      return wanted_A == std::tolower(static_cast<unsigned char>(given_A));
                    });
}

} // namespace

DnDFileWx::DnDFileWx(MainWindowWx* frame_A) : frame_M(frame_A) {
  SetDataObject(new DroppedFilesWx);
}

DnDFileWx::~DnDFileWx() = default;

bool DnDFileWx::OnDropFiles(wxCoord, wxCoord, const wxArrayString& names_A) {
  auto* dropped = static_cast<DroppedFilesWx*>(GetDataObject());
  try {
    if (names_A.IsEmpty())
      return false;
    const std::string name = dropped->bytes_of(names_A[0]);
    dropped->forget();
    if (!is_session_file_name(name))
      throw LVException::RuntimeError("\"" + kiv::shown_text(name) +
                                      "\" is not a session file.\n\nLorvane opens investigations "
                                      "saved as session files, whose names end in \".xlv\".");
    if (!is_local_text(name))
      throw LVException::RuntimeError(not_text_refusal(name));
    run_after_the_drop(this, [frame = wxWeakRef<MainWindowWx>(frame_M), name] {
      if (frame)
        if (const auto controller = frame->controller())
          controller->load_session_file(name);
    });
    return true;
  } catch (...) {
    // The program that the drag came from waits for the drop's answer, and a box shown now would
    // hold it up.
    report_after_the_drop(std::current_exception());
  }
  return false;
}

} // namespace LVUserWx
