/*
 * Reads local pages, pictures and the layout archive under a size bound picked from the file's
 * extension, and gives the toolkit their bytes as a stream in memory. OpenFile reads the whole
 * file before it builds that stream, so the toolkit itself never reads from disk here.
 * read_shown_page applies the same bound for callers that want the text alone. Both put a small
 * HTML page with the reason in place of a page that fails to read.
 */
#include "src/UserWx/BoundedFileHandlerWx.h"

#include "kiv/markup.h"
#include "kiv/read_file.h"
#include "kiv/replace_file.h"
#include "src/Exception/BaseException.h"

#include <wx/filename.h>
#include <wx/mstream.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <memory>

namespace LVUserWx {

namespace {

// The shipped pages and pictures are a few kilobytes and the archive some tens.
constexpr std::size_t largest_page = 1024 * 1024;
constexpr std::size_t largest_picture = 4 * 1024 * 1024;
constexpr std::size_t largest_layout_archive = 16 * 1024 * 1024;

std::string lower_extension(const std::filesystem::path& path_A) {
  std::string extension = path_A.extension().string();
  // The parameter is an unsigned char because std::tolower is undefined for negative values other
  // than EOF, which a byte outside ASCII can be as a plain char.
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c_A) { return static_cast<char>(std::tolower(c_A)); });
  return extension;
}

bool is_page(const std::filesystem::path& path_A) {
  const std::string extension = lower_extension(path_A);
  return extension == ".html" || extension == ".htm";
}

// A memory stream that owns the bytes it hands out.
class OwnedBytesStream : public wxMemoryInputStream {
public:
  // The base class is built first, while bytes_A still owns the string. Moving the pointer leaves
  // the string object where it is, so the address the base took stays valid; moving a string held
  // by value could relocate its characters.
  explicit OwnedBytesStream(std::unique_ptr<std::string> bytes_A)
      : wxMemoryInputStream(bytes_A->data(), bytes_A->size()), bytes_M(std::move(bytes_A)) {}

private:
  std::unique_ptr<std::string> bytes_M;
};

} // namespace

std::size_t largest_shown_file(const std::filesystem::path& path_A) {
  if (is_page(path_A))
    return largest_page;
  if (lower_extension(path_A) == ".zip")
    return largest_layout_archive;
  return largest_picture;
}

std::string unreadable_page(const std::string& reason_A) {
  return "<html><head><title>Page not shown</title></head><body><p>Lorvane cannot show this "
         "page: " +
         kiv::html_escape(reason_A) +
         ".</p><p>Re-installing Lorvane should help.</p></body></html>";
}

std::string read_shown_page(const std::filesystem::path& path_A) {
  try {
    return kiv::read_bounded_file(path_A, largest_shown_file(path_A));
  } catch (const LVException::RuntimeError& error) {
    return unreadable_page(error.message());
  }
}

bool BoundedFileHandlerWx::CanOpen(const wxString& location_A) {
  return local_M.CanOpen(location_A);
}

wxFSFile* BoundedFileHandlerWx::OpenFile(wxFileSystem&, const wxString& location_A) {
  // The toolkit's own handler takes the name so.
  const wxFileName name = wxFileSystem::URLToFileName(GetRightLocation(location_A));
  const std::filesystem::path path(name.GetFullPath().fn_str().data());
  // Stays empty for a file that was read: the toolkit then works the type out from the location.
  std::string mime_type;
  auto bytes = std::make_unique<std::string>();
  try {
    *bytes = kiv::read_bounded_file(path, largest_shown_file(path));
  } catch (const LVException::RuntimeError& error) {
    // A missing file is the toolkit's to report; a page that cannot be read says why instead.
    if (const auto* access = dynamic_cast<const kiv::file_access_error*>(&error);
        access && (access->cause() == ENOENT || access->cause() == ENOTDIR))
      return nullptr;
    if (is_page(path)) {
      *bytes = unreadable_page(error.message());
      // Named outright, since these bytes are HTML whatever the extension would suggest.
      mime_type = "text/html";
    }
  }
  return new wxFSFile(new OwnedBytesStream(std::move(bytes)), location_A,
                      wxString::FromUTF8(mime_type), GetAnchor(location_A),
                      name.GetModificationTime());
}

wxString BoundedFileHandlerWx::FindFirst(const wxString& pattern_A, int flags_A) {
  return local_M.FindFirst(pattern_A, flags_A);
}

wxString BoundedFileHandlerWx::FindNext() {
  return local_M.FindNext();
}

} // namespace LVUserWx
