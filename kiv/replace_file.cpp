#include "kiv/replace_file.h"

#include "kiv/text.h"
#include "kiv/unique_descriptor.h"
#include "src/Exception/BaseException.h"

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kiv {
namespace {

namespace fs = std::filesystem;

// What a test has the system answer instead of its own (scoped_write_refusal); 0 for the system's.
int write_refusal = 0;

// The system says "Too many levels of symbolic links", which tells a user nothing.
constexpr const char* loop_reason = "it is a symbolic link that leads round in a circle";

std::string reason_of(int error_A) {
  return error_A == ELOOP ? loop_reason : within_sentence(std::strerror(error_A));
}

std::string failure(const fs::path& path_A, const std::string& reason_A) {
  return "couldn't write file \"" + shown_text(path_A.string()) + "\": " + reason_A;
}

[[noreturn]] void fail(const fs::path& path_A, int error_A) {
  throw file_error(failure(path_A, reason_of(error_A)), path_A, reason_of(error_A));
}

[[noreturn]] void fail_access(const fs::path& path_A, const std::string& reason_A, int cause_A) {
  throw file_access_error(failure(path_A, reason_A), path_A, reason_A, cause_A);
}

[[noreturn]] void fail_access(const fs::path& path_A, int error_A) {
  fail_access(path_A, reason_of(error_A), error_A);
}

// The folder, not the file, would not take the new file: the user is to look at the folder.
[[noreturn]] void fail_in_folder(const fs::path& path_A, const fs::path& folder_A, int error_A) {
  const std::string reason = reason_of(error_A);
  throw file_access_error("couldn't write file \"" + shown_text(path_A.string()) +
                              "\" in the folder \"" + shown_text(folder_A.string()) +
                              "\": " + reason,
                          path_A, reason, error_A, folder_A);
}

// Where a name leads for writing. The folder is held open from the moment it was reached, so that
// a folder or a link put on the way afterwards cannot send the file elsewhere.
struct Target {
  unique_descriptor folder;
  // The folder's real name, for messages.
  fs::path folder_name;
  // The file's name in the folder; empty when the name leads to a folder itself ("/", "a/..").
  std::string name;
  bool exists = false;
  struct stat status {};
  // The system's answer where the name could not be followed to its end (a missing or closed
  // folder on the way, a name too long); 0 when it was.
  int refusal = 0;
};

// The system follows no more links than this in one name.
constexpr int max_links = 40;

// Whether the system would follow the link whose status is link_A, standing in the folder
// folder_A, for this program. In a folder that everyone may write but only owners may empty, as
// /tmp, it follows a link only for the link's owner or the folder's: another user's link there
// would have the program write where that user chose. The links are followed by hand, so the rule
// is kept by hand, whatever the system is set to do itself.
bool may_follow(int folder_A, const struct stat& link_A) {
  struct stat folder {};
  if (::fstat(folder_A, &folder) != 0)
    return false;
  const bool shared = (folder.st_mode & S_ISVTX) != 0 && (folder.st_mode & S_IWOTH) != 0;
  return !shared || link_A.st_uid == ::geteuid() || link_A.st_uid == folder.st_uid;
}

[[noreturn]] void fail_for_link(const fs::path& path_A, const fs::path& link_A) {
  fail_access(path_A,
              "it leads through another user's symbolic link \"" + shown_text(link_A.string()) +
                  "\" in a folder that everyone may write",
              EACCES);
}

// The parts of name_A pushed onto parts_A, which holds the parts still to follow last first, so
// that a link's parts take the link's place. A name that ends in "/" names a folder; a final "."
// keeps that.
void push_parts(std::string_view name_A, std::vector<std::string>& parts_A) {
  if (name_A.ends_with('/'))
    parts_A.emplace_back(".");
  while (!name_A.empty()) {
    const std::size_t slash = name_A.rfind('/');
    const std::string_view part =
        slash == std::string_view::npos ? name_A : name_A.substr(slash + 1);
    if (!part.empty())
      parts_A.emplace_back(part);
    name_A = name_A.substr(0, slash == std::string_view::npos ? 0 : slash);
  }
}

// Opens the folder where a name (a link's text, the caller's name) starts: the root for an
// absolute one, the working folder otherwise.
void start_at(std::string_view name_A, Target& target_A) {
  std::error_code unknown;
  if (name_A.starts_with('/')) {
    target_A.folder = unique_descriptor(::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC));
    target_A.folder_name = "/";
  } else {
    target_A.folder = unique_descriptor(::open(".", O_PATH | O_DIRECTORY | O_CLOEXEC));
    target_A.folder_name = fs::current_path(unknown);
    if (unknown)
      target_A.folder_name = ".";
  }
  if (target_A.folder.get() < 0)
    target_A.refusal = errno;
}

fs::path parent_name(const fs::path& folder_A) {
  const fs::path parent = folder_A.parent_path();
  return folder_A.filename() == "." || folder_A.filename() == ".." || parent.empty()
             ? folder_A / ".."
             : parent;
}

// The text of the link open as link_A; empty when it cannot be read.
std::string link_text(int link_A) {
  char text[PATH_MAX + 1];
  const ssize_t length = ::readlinkat(link_A, "", text, sizeof text);
  if (length <= 0 || length > PATH_MAX)
    return {};
  return std::string(text, static_cast<std::size_t>(length));
}

// Follows path_A a part at a time, as the system would open it, to the folder that holds the file
// and the file's name in it. Every symbolic link is followed here, the file's and a folder's on
// the way alike, so that each meets the rule of may_follow; a link whose file has gone leads to
// that file's name in its folder, where the file is made again, and a ".." after a link leads out
// of the folder the link led to. More links than the system follows lead round in a circle and are
// refused.
Target resolve_target(const fs::path& path_A) {
  Target target;
  const std::string& name = path_A.native();
  if (name.empty()) {
    target.refusal = ENOENT;
    return target;
  }
  start_at(name, target);
  std::vector<std::string> parts;
  push_parts(name, parts);
  for (int links = 0; !parts.empty() && target.refusal == 0;) {
    const std::string part = std::move(parts.back());
    parts.pop_back();
    const bool last = parts.empty();
    if (part == "." || part == "..") {
      if (part == "..") {
        target.folder = unique_descriptor(
            ::openat(target.folder.get(), "..", O_PATH | O_DIRECTORY | O_CLOEXEC));
        if (target.folder.get() < 0) {
          target.refusal = errno;
          break;
        }
        target.folder_name = parent_name(target.folder_name);
      }
      if (last)
        target.exists = ::fstat(target.folder.get(), &target.status) == 0;
      continue;
    }
    unique_descriptor entry(
        ::openat(target.folder.get(), part.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
    struct stat status {};
    if (entry.get() < 0 || ::fstat(entry.get(), &status) != 0) {
      if (!last || errno != ENOENT)
        target.refusal = errno;
      target.name = part;
      break;
    }
    if (S_ISLNK(status.st_mode)) {
      if (++links > max_links)
        fail_access(path_A, ELOOP);
      if (!may_follow(target.folder.get(), status))
        fail_for_link(path_A, target.folder_name / part);
      const std::string leads_to = link_text(entry.get());
      if (leads_to.empty()) {
        target.refusal = ENOENT;
        break;
      }
      if (leads_to.starts_with('/'))
        start_at(leads_to, target);
      push_parts(leads_to, parts);
      continue;
    }
    if (last) {
      target.name = part;
      target.exists = true;
      target.status = status;
    } else if (!S_ISDIR(status.st_mode)) {
      target.refusal = ENOTDIR;
    } else {
      target.folder = std::move(entry);
      target.folder_name /= part;
    }
  }
  return target;
}

constexpr std::string_view temporary_end = ".tmp";
// Beside the stem: the leading ".", and "." + a process id + "." + a number, each of ten digits
// at most, before the end.
constexpr std::size_t temporary_extra = 1 + 1 + 10 + 1 + 10 + temporary_end.size();
// "~" and sixteen hexadecimal digits.
constexpr std::size_t hash_size = 17;

std::string hash_text(std::string_view name_A) {
  // The same name gives the same stem in every run, so a later save finds the files.
  char text[hash_size + 1];
  std::snprintf(text, sizeof text, "~%016llx",
                static_cast<unsigned long long>(content_digest(name_A)));
  return text;
}

// The part of a temporary's name that stands for its target. A name that would make the
// temporary's name too long for the folder is cut, on a character's start, and the hash of the
// whole name keeps it apart from other targets that begin alike.
std::string temporary_stem(const Target& target_A) {
  const std::string& name = target_A.name;
  const long name_max = ::fpathconf(target_A.folder.get(), _PC_NAME_MAX);
  const std::size_t limit = name_max > 0 ? static_cast<std::size_t>(name_max) : NAME_MAX;
  const std::size_t room = limit > temporary_extra ? limit - temporary_extra : 0;
  if (name.size() <= room)
    return name;
  std::size_t cut = room > hash_size ? room - hash_size : 0;
  while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80)
    --cut;
  return name.substr(0, cut) + hash_text(name);
}

bool is_number(std::string_view text_A) {
  return !text_A.empty() && text_A.size() <= 10 &&
         text_A.find_first_not_of("0123456789") == std::string_view::npos;
}

// The process that wrote a temporary of this stem, when name_A is one.
std::optional<pid_t> writer_of(std::string_view name_A, std::string_view stem_A) {
  if (!name_A.starts_with('.') || !name_A.substr(1).starts_with(stem_A) ||
      !name_A.ends_with(temporary_end))
    return std::nullopt;
  std::string_view numbers = name_A.substr(1 + stem_A.size());
  numbers.remove_suffix(temporary_end.size());
  if (!numbers.starts_with('.'))
    return std::nullopt;
  numbers.remove_prefix(1);
  const std::size_t dot = numbers.find('.');
  if (dot == std::string_view::npos || !is_number(numbers.substr(0, dot)) ||
      !is_number(numbers.substr(dot + 1)))
    return std::nullopt;
  const long long pid = std::stoll(std::string(numbers.substr(0, dot)));
  if (pid <= 0 || pid > std::numeric_limits<pid_t>::max())
    return std::nullopt;
  return static_cast<pid_t>(pid);
}

// A save that was killed leaves its temporary behind; once its process is gone nobody will
// rename or remove it. A process that lives, or that belongs to someone else, keeps its file.
void remove_stale_temporaries(const Target& target_A, const std::string& stem_A) {
  const int listed = ::openat(target_A.folder.get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  DIR* const folder = listed >= 0 ? ::fdopendir(listed) : nullptr;
  if (!folder) {
    if (listed >= 0)
      ::close(listed);
    return;
  }
  while (const dirent* entry = ::readdir(folder)) {
    const std::optional<pid_t> writer = writer_of(entry->d_name, stem_A);
    if (!writer || *writer == ::getpid())
      continue;
    struct stat status {};
    if (::fstatat(target_A.folder.get(), entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0 &&
        S_ISREG(status.st_mode) && ::kill(*writer, 0) != 0 && errno == ESRCH)
      ::unlinkat(target_A.folder.get(), entry->d_name, 0);
  }
  ::closedir(folder);
}

// A folder, a named pipe, a device or a socket in the file's place is no file to replace: a rename
// over a folder fails, and one over the others would put a file in their place (over /dev/null,
// for the superuser). Said as reading says it.
void require_no_other_kind(const fs::path& path_A, const Target& target_A) {
  if (!target_A.exists || S_ISREG(target_A.status.st_mode))
    return;
  if (S_ISDIR(target_A.status.st_mode))
    fail_access(path_A, "it is a folder", EISDIR);
  fail_access(path_A, "it is not a file", 0);
}

// A read-only file stays as it is, although its folder would let it be replaced. The system
// answers for the user, with groups and access lists, and its reason is kept: a read-only file
// system is no matter of the user's permissions. The superuser, whom it lets write anything, still
// keeps a file that no one has the right to write. 0 when the file may be replaced.
int refusal_to_replace(const Target& target_A) {
  if (!target_A.exists || !S_ISREG(target_A.status.st_mode))
    return 0;
  if ((target_A.status.st_mode & 0222) == 0)
    return EACCES;
  if (write_refusal != 0)
    return write_refusal;
  return ::faccessat(target_A.folder.get(), target_A.name.c_str(), W_OK, AT_EACCESS) == 0 ? 0
                                                                                          : errno;
}

// Creates a file that did not exist before, beside target_A, and opens it for writing.
int create_temporary(const Target& target_A, const std::string& stem_A, std::string& temporary_A) {
  if (write_refusal != 0) {
    errno = write_refusal;
    return -1;
  }
  static unsigned counter = 0;
  const std::string start = "." + stem_A + "." + std::to_string(::getpid()) + ".";
  for (int attempt = 0; attempt < 100; ++attempt) {
    temporary_A = start + std::to_string(++counter) + std::string(temporary_end);
    const int descriptor = ::openat(target_A.folder.get(), temporary_A.c_str(),
                                    O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (descriptor >= 0 || errno != EEXIST)
      return descriptor;
  }
  errno = EEXIST;
  return -1;
}

bool write_all(int descriptor_A, std::string_view contents_A) {
  while (!contents_A.empty()) {
    const ssize_t written = ::write(descriptor_A, contents_A.data(), contents_A.size());
    if (written < 0) {
      if (errno == EINTR)
        continue;
      return false;
    }
    contents_A.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

} // namespace

std::optional<file_identity> replace_file(const fs::path& path_A, std::string_view contents_A) {
  const Target target = resolve_target(path_A);
  if (target.refusal == EACCES || target.refusal == EPERM)
    fail_in_folder(path_A, target.folder_name, target.refusal);
  if (target.refusal != 0)
    fail_access(path_A, target.refusal);
  require_no_other_kind(path_A, target);
  if (const int refusal = refusal_to_replace(target))
    fail_access(path_A, refusal);
  const std::string stem = temporary_stem(target);
  remove_stale_temporaries(target, stem);
  std::string temporary;
  const int descriptor = create_temporary(target, stem, temporary);
  if (descriptor < 0) {
    const int error = errno;
    if (error == EACCES || error == EPERM || error == EROFS)
      fail_in_folder(path_A, target.folder_name, error);
    fail_access(path_A, error);
  }

  if (target.exists)
    ::fchmod(descriptor, target.status.st_mode & 07777);

  // A file system that cannot sync (EINVAL) has still taken the data.
  bool written = write_all(descriptor, contents_A) && (::fsync(descriptor) == 0 || errno == EINVAL);
  int error = errno;
  // A second handle on the new file outlives the first, whose closing must still report a
  // failure, so that the file can be asked about once it bears the target's name.
  const int kept = written ? ::fcntl(descriptor, F_DUPFD_CLOEXEC, 0) : -1;
  if (written && kept < 0)
    error = errno;
  const auto release = [kept] {
    if (kept >= 0)
      ::close(kept);
  };
  if (::close(descriptor) != 0 && written) {
    written = false;
    error = errno;
  }
  if (!written || kept < 0) {
    release();
    ::unlinkat(target.folder.get(), temporary.c_str(), 0);
    fail(path_A, error);
  }
  if (::renameat(target.folder.get(), temporary.c_str(), target.folder.get(),
                 target.name.c_str()) != 0) {
    error = errno;
    release();
    ::unlinkat(target.folder.get(), temporary.c_str(), 0);
    fail_access(path_A, error);
  }
  struct stat status {};
  const bool known = ::fstat(kept, &status) == 0;
  release();

  // Make the rename itself last; a folder that cannot be synced loses nothing already written.
  const int folder_descriptor =
      ::openat(target.folder.get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder_descriptor >= 0) {
    ::fsync(folder_descriptor);
    ::close(folder_descriptor);
  }
  if (!known)
    return std::nullopt;
  file_identity identity = identity_of(status);
  identity.digest = content_digest(contents_A);
  return identity;
}

void require_replaceable(const std::filesystem::path& path_A) {
  const Target target = resolve_target(path_A);
  if (target.refusal == 0)
    require_no_other_kind(path_A, target);
}

scoped_write_refusal::scoped_write_refusal(int error_A)
    : previous_M(std::exchange(write_refusal, error_A)) {}

scoped_write_refusal::~scoped_write_refusal() {
  write_refusal = previous_M;
}

std::error_code folder_write_access(const std::filesystem::path& folder_A) {
  if (::faccessat(AT_FDCWD, folder_A.c_str(), W_OK | X_OK, AT_EACCESS) != 0)
    return {errno, std::generic_category()};
  return {};
}

} // namespace kiv
