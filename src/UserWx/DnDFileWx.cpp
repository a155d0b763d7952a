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
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace LVUserWx {

namespace {

// The addresses of a drop's list as dropped_addresses reads them, which judge the drop: the
// toolkit reads the list into names its own way, which may name another file than the one meant,
// or none where the list names one.
class DroppedFilesWx : public wxFileDataObject {
public:
  bool SetData(size_t size_A, const void* data_A) override {
    addresses_M.reset();
    if (!wxFileDataObject::SetData(size_A, data_A))
      return false;
    if (data_A)
      addresses_M = dropped_addresses({static_cast<const char*>(data_A), size_A});
    return true;
  }
  using wxFileDataObject::SetData;

  // The addresses of the last drop, taken, so that a drop is read once; nothing when the names did
  // not come from a list of addresses.
  std::optional<std::vector<DroppedAddress>> take_addresses() {
    return std::exchange(addresses_M, std::nullopt);
  }

private:
  std::optional<std::vector<DroppedAddress>> addresses_M;
};

// The bytes of name_A in the toolkit's file-name encoding.
std::string file_name_bytes(const wxString& name_A) {
  const wxCharBuffer bytes = name_A.fn_str();
  return bytes.data() ? std::string(bytes.data(), bytes.length()) : std::string();
}

bool is_session_file_name(const std::string& name_A) {
  constexpr std::string_view ending = ".xlv";
  return name_A.size() >= ending.size() &&
         std::equal(ending.begin(), ending.end(), name_A.end() - ending.size(),
                    [](char wanted_A, char given_A) {
                      return wanted_A == std::tolower(static_cast<unsigned char>(given_A));
                    });
}

// Why the drop of address_A, which names no file to open, is refused: each reason says what the
// address holds that keeps it from naming one, and what the user can do.
std::string address_refusal(const DroppedAddress& address_A) {
  const std::string cannot = "\"" + kiv::shown_text(address_A.address) + "\" can't be opened: ";
  const std::string open_it = "\n\nPlease open the file with File > Open.";
  switch (address_A.fault) {
  case AddressFault::query:
    return cannot +
           "it has a query (the part from \"?\"), and a query is no part of a file's "
           "path." +
           open_it;
  case AddressFault::fragment:
    return cannot +
           "it has a fragment (the part from \"#\"), and a fragment is no part of a "
           "file's path." +
           open_it;
  case AddressFault::impossible_name:
    return cannot +
           "it names a file with \"/\" or a zero byte within a name (\"%2F\" or "
           "\"%00\"), which no file on this computer can have." +
           open_it;
  case AddressFault::zero_byte:
    return cannot +
           "the dropped list holds a zero byte within this address, which no address "
           "holds." +
           open_it;
  case AddressFault::none:
  case AddressFault::not_here: break;
  }
  return cannot + "it is not a file on this computer.\n\nLorvane opens only files on this "
                  "computer. Please save the file to a folder first, then open it from there.";
}

} // namespace

DnDFileWx::DnDFileWx(MainWindowWx* frame_A) : frame_M(frame_A) {
  SetDataObject(new DroppedFilesWx);
}

DnDFileWx::~DnDFileWx() = default;

bool DnDFileWx::OnDropFiles(wxCoord, wxCoord, const wxArrayString& names_A) {
  auto* dropped = static_cast<DroppedFilesWx*>(GetDataObject());
  try {
    const std::optional<std::vector<DroppedAddress>> addresses = dropped->take_addresses();
    if (addresses ? addresses->empty() : names_A.IsEmpty())
      return false;
    // The first address is the file meant: one that names no file here is not passed over for
    // the next.
    if (addresses && !addresses->front().file)
      throw LVException::RuntimeError(address_refusal(addresses->front()));
    const std::string name = addresses ? *addresses->front().file : file_name_bytes(names_A[0]);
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
