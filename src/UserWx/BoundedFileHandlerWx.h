#pragma once

#include <wx/filesys.h>

#include <cstddef>
#include <filesystem>
#include <string>

namespace LVUserWx {

// The most the toolkit reads of one local file of a kind, by the file's extension: a page
// (".html", ".htm"), the layout archive (".zip"), or a picture or anything else a page names.
std::size_t largest_shown_file(const std::filesystem::path& path_A);

// The page an HTML window shows in place of one it cannot read, saying why (reason_A, as
// kiv::read_bounded_file words it) and what helps.
std::string unreadable_page(const std::string& reason_A);

// The text of the page at path_A, read within the bound of its kind; unreadable_page when it
// cannot be read so (no such file among the reasons).
std::string read_shown_page(const std::filesystem::path& path_A);

// The toolkit reads the pages and pictures of the HTML windows and the layout archive through its
// virtual file system, the layout archive and a page's links included. This handler goes before
// the toolkit's own for local files and reads each of them as the program reads every file
// (kiv::read_bounded_file): a named pipe, a device or a socket is never waited for, and no file
// is read past the bound of its kind. A file that exists but cannot be read in that way is not
// left to the toolkit's handler: a page becomes unreadable_page, anything else an empty file,
// which the toolkit then fails to show. A name that names no file is left to the next handler,
// which finds none either, so that the toolkit goes on to its other ways of reading a name.
class BoundedFileHandlerWx : public wxFileSystemHandler {
public:
  bool CanOpen(const wxString& location_A) override;
  wxFSFile* OpenFile(wxFileSystem& files_A, const wxString& location_A) override;
  // Finding files by pattern is the toolkit's own.
  wxString FindFirst(const wxString& pattern_A, int flags_A) override;
  wxString FindNext() override;

private:
  wxLocalFSHandler local_M;
};

} // namespace LVUserWx
