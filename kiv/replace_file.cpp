#include "kiv/replace_file.h"

#include "kiv/replace_file_companions.h"
#include "kiv/replace_file_walk.h"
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
using namespace replace_detail;

// While true, a save that writes into the file itself ends the process half-way
// (scoped_kill_mid_write).
bool kill_mid_write = false;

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
