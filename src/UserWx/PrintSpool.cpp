#include "src/UserWx/PrintSpool.h"

#include "kiv/read_file.h"
#include "kiv/replace_file.h"
#include "kiv/text.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <string_view>
#include <system_error>
#include <utility>

namespace LVUserWx {

namespace {

// A printed file is taken whole into memory before it replaces the chosen one: far more than the
// longest Findings log prints to.
constexpr std::size_t largest_printed_file = std::size_t{1} << 30;

// The start of a spool's name, and the six letters that mkostemp puts after it.
constexpr std::string_view spool_start = "lorvane-print-";
constexpr std::size_t spool_letters = 6;

// Takes a write lock of the system's (held by the open file, not the process) on the file open as
// file_A, without waiting: whether it took it.
bool lock_spool(int file_A) {
  struct flock lock {};
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;
  return ::fcntl(file_A, F_OFD_SETLK, &lock) == 0;
}

// Removes from folder_A the spools (named start_A and six letters) of the user's own that a print
// cut short left there: those whose lock nobody holds, as every spool is locked while it lives.
void clear_stale_spools(const std::filesystem::path& folder_A, const std::string& start_A) {
  namespace fs = std::filesystem;
  std::error_code unread;
  for (fs::directory_iterator entry(folder_A, unread), end; !unread && entry != end;
       entry.increment(unread)) {
    const std::string name = entry->path().filename().string();
    if (!name.starts_with(start_A) || name.size() != start_A.size() + spool_letters)
      continue;
    const int file =
        ::open(entry->path().c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (file < 0)
      continue;
    struct stat open {};
    struct stat named {};
    if (::fstat(file, &open) == 0 && S_ISREG(open.st_mode) && open.st_uid == ::geteuid() &&
        lock_spool(file) && ::lstat(entry->path().c_str(), &named) == 0 &&
        named.st_dev == open.st_dev && named.st_ino == open.st_ino)
      ::unlink(entry->path().c_str());
    ::close(file);
  }
}

} // namespace

PrintSpool::PrintSpool(const std::string& chosen_A) : chosen_M(chosen_A) {
  namespace fs = std::filesystem;
  const fs::path chosen(chosen_A);
  const fs::path folder = chosen.has_parent_path() ? chosen.parent_path() : fs::path(".");
  // Appended rather than "." + the start: GCC 12 at -O3 takes the literal's insertion for an
  // overlapping copy (its bug 105651), a warning that fails the Release build.
  std::string hidden = ".";
  hidden.append(spool_start);
  clear_stale_spools(folder, hidden);
  int cause = make_in(folder / (hidden + "XXXXXX"));
  if (cause == EACCES || cause == EPERM || cause == EROFS) {
    std::error_code error;
    const fs::path temporary = fs::temp_directory_path(error);
    if (!error) {
      clear_stale_spools(temporary, std::string(spool_start));
      cause = make_in(temporary / (std::string(spool_start) + "XXXXXX"));
    }
  }
  if (cause != 0)
    fault_M = "couldn't write file \"" + kiv::shown_text(chosen_A) +
              "\": " + kiv::within_sentence(std::generic_category().message(cause));
}

PrintSpool::~PrintSpool() {
  if (!path_M.empty())
    ::unlink(path_M.c_str());
  if (file_M >= 0)
    ::close(file_M);
}

void PrintSpool::replace_chosen() const {
  kiv::replace_file(chosen_M, kiv::read_bounded_file(path_M, largest_printed_file));
}

int PrintSpool::make_in(const std::filesystem::path& template_A) {
  std::string name = template_A.string();
  const int file = ::mkostemp(name.data(), O_CLOEXEC);
  if (file < 0)
    return errno;
  // Held open for the lock alone: GTK opens the file by its name. A file system that takes no
  // locks leaves a spool cut short where it is.
  (void)lock_spool(file);
  file_M = file;
  path_M = std::move(name);
  return 0;
}

} // namespace LVUserWx
