#include "kiv/replace_file.h"

#include "kiv/text.h"
#include "kiv/unique_descriptor.h"
#include "src/Exception/BaseException.h"

#include <algorithm>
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

// While true, a save that writes into the file itself ends the process half-way
// (scoped_kill_mid_write).
bool kill_mid_write = false;

// The system says "Too many levels of symbolic links", which tells a user nothing, and says it
// alike of links that lead round in a circle and of a long chain of them. The walk below tells the
// two apart; this text is true of both, for where the system alone knows.
constexpr const char* too_many_links_reason =
    "it leads through too many symbolic links (more than 40)";
constexpr const char* circle_reason = "it is a symbolic link that leads round in a circle";

std::string reason_of(int error_A) {
  return error_A == ELOOP ? too_many_links_reason : within_sentence(std::strerror(error_A));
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
constexpr std::size_t max_links = 40;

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
// of the folder the link led to. Links that lead round in a circle, and more of them than the
// system follows, are refused.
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
  // Where each link was met: the walk goes on from a link by its folder, the link and the parts
  // still to follow alone, so a walk that meets a link again with all three the same would go
  // round for ever.
  struct followed_link {
    dev_t folder_device;
    ino_t folder_inode;
    dev_t device;
    ino_t inode;
    std::vector<std::string> rest;
    bool operator==(const followed_link&) const = default;
  };
  std::vector<followed_link> followed;
  while (!parts.empty() && target.refusal == 0) {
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
      struct stat folder {};
      ::fstat(target.folder.get(), &folder);
      followed_link here{folder.st_dev, folder.st_ino, status.st_dev, status.st_ino, parts};
      if (std::find(followed.begin(), followed.end(), here) != followed.end())
        fail_access(path_A, circle_reason, ELOOP);
      if (followed.size() == max_links)
        fail_access(path_A, ELOOP);
      followed.push_back(std::move(here));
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
// The old text's copy while a file is written in place: as long as temporary_end, so that the
// same room serves.
constexpr std::string_view copy_end = ".old";
static_assert(copy_end.size() == temporary_end.size());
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

// Creates a file that did not exist before, beside target_A, named for it with the end end_A,
// and opens it for reading and writing. mode_A is given to the system, which takes the user's
// mask from it.
int create_beside(const Target& target_A, const std::string& stem_A, std::string_view end_A,
                  mode_t mode_A, std::string& name_A) {
  if (write_refusal != 0) {
    errno = write_refusal;
    return -1;
  }
  static unsigned counter = 0;
  const std::string start = "." + stem_A + "." + std::to_string(::getpid()) + ".";
  for (int attempt = 0; attempt < 100; ++attempt) {
    name_A = start + std::to_string(++counter) + std::string(end_A);
    const int descriptor = ::openat(target_A.folder.get(), name_A.c_str(),
                                    O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, mode_A);
    if (descriptor >= 0 || errno != EEXIST)
      return descriptor;
  }
  errno = EEXIST;
  return -1;
}

// The file beside the target could not be made: said of the folder where it is the folder that
// refused.
[[noreturn]] void fail_to_create(const fs::path& path_A, const Target& target_A, int error_A) {
  if (error_A == EACCES || error_A == EPERM || error_A == EROFS)
    fail_in_folder(path_A, target_A.folder_name, error_A);
  fail_access(path_A, error_A);
}

bool write_all_at(int descriptor_A, std::string_view contents_A, off_t at_A) {
  while (!contents_A.empty()) {
    const ssize_t written = ::pwrite(descriptor_A, contents_A.data(), contents_A.size(), at_A);
    if (written < 0) {
      if (errno == EINTR)
        continue;
      return false;
    }
    contents_A.remove_prefix(static_cast<std::size_t>(written));
    at_A += written;
  }
  return true;
}

// A file system that cannot sync (EINVAL) has still taken the data.
bool synced(int descriptor_A) {
  return ::fsync(descriptor_A) == 0 || errno == EINVAL;
}

// Makes a change of the folder's names (a rename, a new or a removed file) last; a folder that
// cannot be synced loses nothing already written.
void sync_folder(const Target& target_A) {
  const int folder = ::openat(target_A.folder.get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder >= 0) {
    ::fsync(folder);
    ::close(folder);
  }
}

// Gives the new file the owner, group and mode of the file that it is to replace, before it
// holds any text. False where the system will not (another user's file, a group that the user is
// not in, a set-group bit it drops), or gives them in name only: only the file itself keeps them.
bool take_status_of(int descriptor_A, const struct stat& old_A) {
  struct stat now {};
  if (::fstat(descriptor_A, &now) != 0)
    return false;
  if ((now.st_uid != old_A.st_uid || now.st_gid != old_A.st_gid) &&
      ::fchown(descriptor_A, old_A.st_uid, old_A.st_gid) != 0)
    return false;
  // After the owner: a change of owner clears the set-user and set-group bits.
  if (::fstat(descriptor_A, &now) != 0 || ((now.st_mode & 07777) != (old_A.st_mode & 07777) &&
                                           ::fchmod(descriptor_A, old_A.st_mode & 07777) != 0))
    return false;
  return ::fstat(descriptor_A, &now) == 0 && now.st_uid == old_A.st_uid &&
         now.st_gid == old_A.st_gid && (now.st_mode & 07777) == (old_A.st_mode & 07777);
}

// Copies size_A bytes from the start of from_A to to_A, from its start too.
bool copy_bytes(int from_A, int to_A, off_t size_A) {
  std::string buffer(std::size_t{1} << 16, '\0');
  for (off_t at = 0; at < size_A;) {
    const ssize_t read = ::pread(from_A, buffer.data(), buffer.size(), at);
    if (read < 0 && errno == EINTR)
      continue;
    if (read <= 0) {
      if (read == 0)
        errno = EIO; // the file grew shorter under us: the copy would not be whole
      return false;
    }
    if (!write_all_at(to_A, std::string_view(buffer.data(), static_cast<std::size_t>(read)), at))
      return false;
    at += read;
  }
  return true;
}

// Makes room on the disk for size_A bytes of the file before a byte of its own is overwritten, so
// that a full disk is found while its old text (old_size_A bytes) still stands whole. 0 when it
// has, or when the file system cannot say in advance (a write that fails then puts the old text
// back); else the system's reason, with the file's size as it was.
int make_room(int file_A, std::size_t size_A, off_t old_size_A) {
  if (size_A == 0)
    return 0;
  const int error = ::posix_fallocate(file_A, 0, static_cast<off_t>(size_A));
  if (error == 0 || error == EOPNOTSUPP || error == ENOSYS || error == EINVAL)
    return 0;
  struct stat now {};
  if (::fstat(file_A, &now) == 0 && now.st_size != old_size_A)
    (void)::ftruncate(file_A, old_size_A);
  return error;
}

// Writes contents_A over the file's own text from its start, to its end. The seam of
// scoped_kill_mid_write ends the process once the first half stands.
bool overwrite(int file_A, std::string_view contents_A) {
  const std::size_t first = kill_mid_write ? contents_A.size() / 2 : contents_A.size();
  if (!write_all_at(file_A, contents_A.substr(0, first), 0))
    return false;
  if (kill_mid_write)
    ::raise(SIGKILL);
  return write_all_at(file_A, contents_A.substr(first), static_cast<off_t>(first)) &&
         ::ftruncate(file_A, static_cast<off_t>(contents_A.size())) == 0 && synced(file_A);
}

std::optional<file_identity> identity_written(const struct stat* status_A,
                                              std::string_view contents_A) {
  if (!status_A)
    return std::nullopt;
  file_identity identity = identity_of(*status_A);
  identity.digest = content_digest(contents_A);
  return identity;
}

// Writes contents_A into the file itself, where a new file could not take its place without
// changing what the file is: it has other names (hard links), or the user may not give a new file
// its owner or group. The file keeps its identity, its owner, group, mode and every name. Its old
// text is first copied to a private file beside it, synced, and the room for the new text is
// taken on the disk; only then is the old text overwritten. The copy goes once the new text is
// whole on disk. Should the writing fail, the old text is put back from the copy and the copy goes;
// should that fail too, the copy stays and the failure names it. A save killed half-way leaves the
// copy, which later saves neither remove nor overwrite.
std::optional<file_identity> write_in_place(const fs::path& path_A, const Target& target_A,
                                            const std::string& stem_A,
                                            std::string_view contents_A) {
  // Not blocking: should a pipe have taken the file's name meanwhile, it is refused below.
  const unique_descriptor file(::openat(target_A.folder.get(), target_A.name.c_str(),
                                        O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  if (file.get() < 0)
    fail_access(path_A, errno);
  struct stat old {};
  if (::fstat(file.get(), &old) != 0)
    fail(path_A, errno);
  if (!S_ISREG(old.st_mode))
    fail_access(path_A, "it is not a file", 0);

  std::string copy_name;
  const unique_descriptor copy(create_beside(target_A, stem_A, copy_end, 0600, copy_name));
  if (copy.get() < 0)
    fail_to_create(path_A, target_A, errno);
  const auto drop_copy = [&] { ::unlinkat(target_A.folder.get(), copy_name.c_str(), 0); };
  // The copy's name, too, must outlast a crash before the old text is touched.
  if (!copy_bytes(file.get(), copy.get(), old.st_size) || !synced(copy.get())) {
    const int error = errno;
    drop_copy();
    fail(path_A, error);
  }
  sync_folder(target_A);
  if (const int error = make_room(file.get(), contents_A.size(), old.st_size)) {
    drop_copy();
    fail(path_A, error);
  }

  struct stat status {};
  if (!overwrite(file.get(), contents_A) || ::fstat(file.get(), &status) != 0) {
    const int error = errno;
    if (copy_bytes(copy.get(), file.get(), old.st_size) &&
        ::ftruncate(file.get(), old.st_size) == 0 && synced(file.get())) {
      drop_copy();
      fail(path_A, error);
    }
    const std::string reason = reason_of(error) + "; the text it held before is kept in \"" +
                               shown_text((target_A.folder_name / copy_name).string()) + "\"";
    throw file_error(failure(path_A, reason), path_A, reason);
  }
  drop_copy();
  sync_folder(target_A);
  return identity_written(&status, contents_A);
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
  // A new file in the old one's place would part it from its other names.
  if (target.exists && target.status.st_nlink > 1)
    return write_in_place(path_A, target, stem, contents_A);

  // Private until it has the old file's owner, group and mode; a file new to the folder is made as
  // any other.
  std::string temporary;
  const int descriptor =
      create_beside(target, stem, temporary_end, target.exists ? 0600 : 0666, temporary);
  if (descriptor < 0)
    fail_to_create(path_A, target, errno);
  if (target.exists && !take_status_of(descriptor, target.status)) {
    ::close(descriptor);
    ::unlinkat(target.folder.get(), temporary.c_str(), 0);
    return write_in_place(path_A, target, stem, contents_A);
  }

  bool written = write_all_at(descriptor, contents_A, 0) && synced(descriptor);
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
  // Make the rename itself last.
  sync_folder(target);
  return identity_written(known ? &status : nullptr, contents_A);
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

scoped_kill_mid_write::scoped_kill_mid_write() : previous_M(std::exchange(kill_mid_write, true)) {}

scoped_kill_mid_write::~scoped_kill_mid_write() {
  kill_mid_write = previous_M;
}

std::error_code folder_write_access(const std::filesystem::path& folder_A) {
  if (::faccessat(AT_FDCWD, folder_A.c_str(), W_OK | X_OK, AT_EACCESS) != 0)
    return {errno, std::generic_category()};
  return {};
}

} // namespace kiv
