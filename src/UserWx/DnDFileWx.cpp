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
#include <utility>
#include <vector>

namespace LVUserWx {

namespace {

// The names of a drop as the toolkit gives them, and the addresses of the drop they came from,
// each with its file's name as the file system knows it (dropped_addresses).
class DroppedFilesWx : public wxFileDataObject {
public:
  bool SetData(size_t size_A, const void* data_A) override {
    addresses_M.clear();
    if (!wxFileDataObject::SetData(size_A, data_A))
      return false;
    if (data_A)
      addresses_M = dropped_addresses({static_cast<const char*>(data_A), size_A});
    // Only a list read as the port read it tells which name is which.
    const auto files =
        std::count_if(addresses_M.begin(), addresses_M.end(),
                      [](const DroppedAddress& address_A) { return address_A.file; });
    if (static_cast<std::size_t>(files) != GetFilenames().size())
      addresses_M.clear();
    return true;
  }
  using wxFileDataObject::SetData;

  // The addresses of the last drop, taken, so that a drop is read once; none when the names did
  // not come from a list of addresses.
  std::vector<DroppedAddress> take_addresses() { return std::exchange(addresses_M, {}); }

  // The bytes of name_A, a name of the drop of addresses_A; its bytes in the toolkit's file-name
  // encoding when it is none.
  std::string bytes_of(const wxString& name_A,
                       const std::vector<DroppedAddress>& addresses_A) const {
    const wxArrayString& names = GetFilenames();
    std::size_t at = 0;
    for (const DroppedAddress& address : addresses_A)
      if (address.file && at < names.size() && names[at++] == name_A)
        return *address.file;
    const wxCharBuffer bytes = name_A.fn_str();
    return bytes.data() ? std::string(bytes.data(), bytes.length()) : std::string();
  }

private:
  std::vector<DroppedAddress> addresses_M;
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
    const std::vector<DroppedAddress> addresses = dropped->take_addresses();
    // The toolkit leaves out an address that names no file here, and would take the next name
    // for the first.
    if (!addresses.empty() && !addresses.front().file)
      throw LVException::RuntimeError(
          "\"" + kiv::shown_text(addresses.front().address) +
          "\" can't be opened: it is not a file on this computer.\n\nLorvane opens only files on "
          "this computer. Please save the file to a folder first, then open it from there.");
    if (names_A.IsEmpty())
      return false;
    const std::string name = dropped->bytes_of(names_A[0], addresses);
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
