#include "kiv/replace_file.h"

#include "kiv/access_list.h"
#include "kiv/replace_file_companions.h"
#include "kiv/replace_file_kept.h"
#include "kiv/replace_file_walk.h"
#include "kiv/signals_held.h"
#include "kiv/text.h"
#include "kiv/unique_descriptor.h"
#include "src/Exception/BaseException.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace kiv {
namespace {

namespace fs = std::filesystem;
using namespace replace_detail;

// What a test has a save meet (scoped_save_fault, scoped_kill_mid_write, scoped_access_steps), and
// how long a save waits for another program's lock on its file (scoped_lock_patience).
struct Seams {
  std::optional<save_fault> fault;
  int fault_at = 0;
  int fault_error = 0;
  bool kill_mid_write = false;
  std::optional<copy_naming> kill_at_naming;
  std::function<void()> access_step;
  std::chrono::milliseconds patience{10000};
};
Seams seams;

// The writes of a save, counted for scoped_save_fault.
int writes_counted = 0;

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

// Refuses what the walk found, where it is no file that the user may replace.
void require_replaceable_target(const fs::path& path_A, const Target& target_A) {
  if (target_A.refusal == EACCES || target_A.refusal == EPERM)
    fail_in_folder(path_A, target_A.folder_name, target_A.refusal);
  if (target_A.refusal != 0)
    fail_access(path_A, target_A.refusal);
  require_no_other_kind(path_A, target_A);
  if (const int refusal = refusal_to_replace(target_A))
    fail_access(path_A, refusal);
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

// A save's writes go a piece at a time, each counted, so that a test can meet a kill, a signal or
// a failing disk at any one of them (scoped_save_fault).
constexpr std::size_t piece_size = std::size_t{1} << 20;

// Counts a step of the save and meets the fault of scoped_save_fault there, where it is this
// step's: false for a failing write, with errno set.
bool step_passes_fault() {
  if (!seams.fault || ++writes_counted != seams.fault_at)
    return true;
  if (*seams.fault == save_fault::kill)
    ::raise(SIGKILL);
  if (*seams.fault == save_fault::terminate)
    ::raise(SIGTERM);
  if (*seams.fault == save_fault::stop)
    ::raise(SIGSTOP);
  if (*seams.fault == save_fault::failing_write) {
    errno = seams.fault_error;
    return false;
  }
  return true;
}

bool write_counted_at(int descriptor_A, std::string_view contents_A, off_t at_A) {
  while (!contents_A.empty()) {
    const std::string_view piece = contents_A.substr(0, piece_size);
    if (!step_passes_fault() || !write_all_at(descriptor_A, piece, at_A))
      return false;
    contents_A.remove_prefix(piece.size());
    at_A += static_cast<off_t>(piece.size());
  }
  return true;
}

// A file system that cannot sync (EINVAL) has still taken the data.
bool synced(int descriptor_A) {
  return ::fsync(descriptor_A) == 0 || errno == EINVAL;
}

// Makes a change of the folder's names (a rename, a new or a removed file) last; a folder that
// cannot be synced loses nothing already written.
void sync_folder(int folder_A) {
  const int folder = ::openat(folder_A, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder >= 0) {
    ::fsync(folder);
    ::close(folder);
  }
}

// Every change of who may open a file that the save makes goes through these, each followed by the
// step where a test looks at the file: a change made otherwise would be a moment that no test
// sees. Each answers as the system's call does, errno as that call left it.
template <class Call>
int changing_access(const Call& call_A) {
  const int answer = call_A();
  const int error = errno;
  if (seams.access_step)
    seams.access_step();
  errno = error;
  return answer;
}

int change_owner(int file_A, uid_t owner_A, gid_t group_A) {
  return changing_access([&] { return ::fchown(file_A, owner_A, group_A); });
}

int change_mode(int file_A, mode_t mode_A) {
  return changing_access([&] { return ::fchmod(file_A, mode_A); });
}

int set_attribute(int file_A, const char* name_A, std::string_view value_A) {
  return changing_access(
      [&] { return ::fsetxattr(file_A, name_A, value_A.data(), value_A.size(), 0); });
}

int remove_attribute(int file_A, const char* name_A) {
  return changing_access([&] { return ::fremovexattr(file_A, name_A); });
}

// A value that the system writes into the caller's buffer, whose size it is asked first:
// read_A(buffer, size) answers as fgetxattr does. Asked again where it grew meanwhile (ERANGE);
// none where it cannot be read (errno says why).
template <class Read>
std::optional<std::string> value_of_any_size(const Read& read_A) {
  for (int attempt = 0; attempt < 4; ++attempt) {
    const ssize_t size = read_A(nullptr, 0);
    if (size < 0)
      return std::nullopt;
    std::string value(static_cast<std::size_t>(size), '\0');
    const ssize_t read = read_A(value.data(), value.size());
    if (read >= 0) {
      value.resize(static_cast<std::size_t>(read));
      return value;
    }
    if (errno != ERANGE)
      return std::nullopt;
  }
  return std::nullopt;
}

// The value of the extended attribute name_A of the file open as file_A; none when it has none,
// or it cannot be read (errno says why).
std::optional<std::string> attribute_of(int file_A, const char* name_A) {
  return value_of_any_size([&](char* buffer_A, std::size_t size_A) {
    return ::fgetxattr(file_A, name_A, buffer_A, size_A);
  });
}

// The names of the extended attributes of the file open as file_A, each ended by a zero; none
// when they cannot be listed (errno says why).
std::optional<std::string> attribute_names_of(int file_A) {
  return value_of_any_size(
      [&](char* buffer_A, std::size_t size_A) { return ::flistxattr(file_A, buffer_A, size_A); });
}

// Gives the new file the owner and group of the file that it is to replace, while it is still
// private to the user. False where the system will not (another user's file, a group that the
// user is not in).
bool take_owner_of(int descriptor_A, const struct stat& old_A) {
  struct stat now {};
  if (::fstat(descriptor_A, &now) != 0)
    return false;
  return (now.st_uid == old_A.st_uid && now.st_gid == old_A.st_gid) ||
         change_owner(descriptor_A, old_A.st_uid, old_A.st_gid) == 0;
}

// Gives the new file the access list and the user's extended attributes (user.*) of the file
// that it is to replace, and no access list that the old one has not (one taken from the
// folder's default list). The save's own notes (user.lorvane.*) stay behind: they belong to the
// file they were made for. False where the file system or the system will not: only the file
// itself keeps them then. Other attributes (the system's security labels) are the system's own
// to give.
bool take_attributes_of(int old_A, int new_A) {
  if (seams.fault == save_fault::refused_attributes)
    return false;
  const std::optional<std::string> names = attribute_names_of(old_A);
  if (!names)
    return errno == ENOTSUP;
  bool has_access_list = false;
  bool taken = true;
  for (std::size_t at = 0; at < names->size() && taken;) {
    const std::string name = names->c_str() + at;
    at += name.size() + 1;
    const bool access_list = name == access_list::attribute_name;
    if ((!access_list && !name.starts_with("user.")) || name.starts_with("user.lorvane."))
      continue;
    has_access_list = has_access_list || access_list;
    const std::optional<std::string> value = attribute_of(old_A, name.c_str());
    if (!value && errno == ENODATA)
      continue;
    taken = value && set_attribute(new_A, name.c_str(), *value) == 0;
  }
  if (taken && !has_access_list && remove_attribute(new_A, access_list::attribute_name) != 0 &&
      errno != ENODATA && errno != ENOTSUP)
    taken = false;
  return taken;
}

// Gives the new file the mode of the file that it is to replace, last: only now may whoever the
// old file let in open it. False where the system will not, or gives it in name only (a set-group
// bit that it drops), and where the new file is not, after all, what the old one was.
bool take_mode_of(int descriptor_A, const struct stat& old_A) {
  struct stat now {};
  if (::fstat(descriptor_A, &now) != 0 || ((now.st_mode & 07777) != (old_A.st_mode & 07777) &&
                                           change_mode(descriptor_A, old_A.st_mode & 07777) != 0))
    return false;
  return ::fstat(descriptor_A, &now) == 0 && now.st_uid == old_A.st_uid &&
         now.st_gid == old_A.st_gid && (now.st_mode & 07777) == (old_A.st_mode & 07777);
}

// Makes the new file, open as new_A, what the old one (open as old_A, whose status is status_A)
// is, before it holds any text: false where only the old file itself can keep that.
bool take_what_it_is(int new_A, int old_A, const struct stat& status_A) {
  return take_owner_of(new_A, status_A) && take_attributes_of(old_A, new_A) &&
         take_mode_of(new_A, status_A);
}

// An access list for a copy of the file whose status is old_A and whose own list is list_A (none
// where it has none), a copy that is not the file owner's or not in the file's group: whoever
// the file's list lets read or write it, by name, as its owner or as a member of its group, the
// copy's lets as well, its mask already applied; others as the file lets them. The copy's own
// owner (who saves) keeps reading and writing it; the copy's own group is given what the file
// gives that group, or nothing where the file does not name it: rather too little than too much.
std::string copy_access_list(const struct stat& copy_A, const struct stat& old_A,
                             const std::optional<std::string>& list_A) {
  using namespace access_list;
  const std::vector<entry> file = list_A ? entries_of(*list_A) : std::vector<entry>{};
  mode_t mask = 07;
  mode_t owning_group = (old_A.st_mode >> 3) & 07;
  for (const entry& each : file) {
    if (each.tag == mask_entry)
      mask = each.permissions;
    if (each.tag == owning_group_entry)
      owning_group = each.permissions;
  }
  // What the file lets each user and each group it names do, by id; an owner's entry comes before
  // any other of the same id, as the system reads a list, and a group's adds to another of its id.
  std::map<std::uint32_t, mode_t> users = {{old_A.st_uid, (old_A.st_mode >> 6) & 06}};
  std::map<std::uint32_t, mode_t> groups = {{old_A.st_gid, owning_group & mask & 06}};
  for (const entry& each : file) {
    if (each.tag == user_entry)
      users.emplace(each.id, each.permissions & mask & 06);
    if (each.tag == group_entry)
      groups[each.id] |= each.permissions & mask & 06;
  }
  std::vector<entry> entries = {
      {owner_entry, static_cast<std::uint16_t>(((copy_A.st_mode >> 6) | 06) & 07), no_id},
      {other_entry, static_cast<std::uint16_t>(old_A.st_mode & 06), no_id}};
  mode_t group_class = 0;
  const auto group_class_entry = [&](std::uint16_t tag_A, mode_t permissions_A,
                                     std::uint32_t id_A) {
    entries.push_back({tag_A, static_cast<std::uint16_t>(permissions_A), id_A});
    group_class |= permissions_A;
  };
  for (const auto& [user, permissions] : users)
    if (user != copy_A.st_uid)
      group_class_entry(user_entry, permissions, user);
  const auto own_group = groups.find(copy_A.st_gid);
  group_class_entry(owning_group_entry, own_group == groups.end() ? 0 : own_group->second, no_id);
  for (const auto& [group, permissions] : groups)
    if (group != copy_A.st_gid)
      group_class_entry(group_entry, permissions, group);
  entries.push_back({mask_entry, static_cast<std::uint16_t>(group_class), no_id});
  return list_of(std::move(entries));
}

// Gives the copy of the old text the file's group and mode, so that whoever may read the file may
// read the copy, and nobody else: its access list too, or, where the copy cannot be the file's
// owner's or group's (a classmate saves a learner's file), a list that lets the file's owner, its
// group and those its list names read it as they may read the file. The user who saves keeps the
// copy, as their own file. The list comes before the mode, which a folder's default list would
// otherwise widen to every user it names.
void give_copy_access(int copy_A, int file_A, const struct stat& old_A) {
  (void)change_owner(copy_A, ::geteuid() == 0 ? old_A.st_uid : static_cast<uid_t>(-1),
                     old_A.st_gid);
  struct stat now {};
  if (::fstat(copy_A, &now) != 0)
    return;
  const bool owners = now.st_uid == old_A.st_uid;
  const bool groups = now.st_gid == old_A.st_gid;
  mode_t mode = old_A.st_mode & 0666;
  if (!groups)
    mode &= ~mode_t{070};
  if (!owners)
    mode |= 0600;
  const std::optional<std::string> list = attribute_of(file_A, access_list::attribute_name);
  if (owners && groups) {
    // Nor one that the folder's default list gave the copy, which the file has not.
    if (list)
      (void)set_attribute(copy_A, access_list::attribute_name, *list);
    else
      (void)remove_attribute(copy_A, access_list::attribute_name);
    (void)change_mode(copy_A, mode);
    return;
  }
  struct stat wanted = now;
  wanted.st_mode = (now.st_mode & ~mode_t{07777}) | mode;
  const std::string own = copy_access_list(wanted, old_A, list);
  // A mode alone where the file system takes no list, as then no folder's default list widens it.
  if (set_attribute(copy_A, access_list::attribute_name, own) != 0 &&
      !attribute_of(copy_A, access_list::attribute_name))
    (void)change_mode(copy_A, mode);
}

// Copies size_A bytes from the start of from_A to to_A, from its start too; digest_A continues the
// digest of the bytes copied.
bool copy_bytes(int from_A, int to_A, off_t size_A, std::uint64_t& digest_A) {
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
    const std::string_view piece(buffer.data(), static_cast<std::size_t>(read));
    digest_A = content_digest_continued(digest_A, piece);
    if (!write_counted_at(to_A, piece, at))
      return false;
    at += read;
  }
  return true;
}

// Makes room on the disk for size_A bytes of the file before a byte of its own is overwritten, so
// that a full disk is found while its old text still stands whole. The file's length stays as it
// is, so that a kill before the first write leaves the old text and nothing more. 0 when it has,
// or when the file system cannot say in advance (a write that fails then puts the old text back);
// else the system's reason.
int make_room(int file_A, std::size_t size_A) {
  if (size_A == 0)
    return 0;
  if (::fallocate(file_A, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(size_A)) == 0)
    return 0;
  const int error = errno;
  return error == EOPNOTSUPP || error == ENOSYS || error == EINVAL ? 0 : error;
}

// Writes contents_A over the file's own text from its start, to its end. The seam of
// scoped_kill_mid_write ends the process once the first half stands.
bool overwrite(int file_A, std::string_view contents_A) {
  const std::size_t first = seams.kill_mid_write ? contents_A.size() / 2 : contents_A.size();
  if (!write_counted_at(file_A, contents_A.substr(0, first), 0))
    return false;
  if (seams.kill_mid_write)
    ::raise(SIGKILL);
  return write_counted_at(file_A, contents_A.substr(first), static_cast<off_t>(first)) &&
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

// The copy of a file's old text that a save into the file itself keeps while it writes: where it
// is, its names, and its record.
struct OldTextCopy {
  unique_descriptor folder;
  fs::path folder_name;
  // Outside the file's folder, where that takes no new file: the user's own data folder.
  bool in_data_folder = false;
  std::string temporary;
  // Its name as a copy, once it is whole; empty before.
  std::string name;
  unique_descriptor file;
  std::optional<CopyRecord> record;

  fs::path path() const { return folder_name / name; }
  // Removes the copy, and then its record: a record outlives its copy, never the other way round.
  void drop() {
    ::unlinkat(folder.get(), (name.empty() ? temporary : name).c_str(), 0);
    if (record)
      forget_record(*record);
  }
};

// Fails for the copy of the old text: where it is in the user's data folder, that folder and its
// reason are named, not the file's.
[[noreturn]] void fail_for_copy(const fs::path& path_A, const OldTextCopy& copy_A,
                                const std::string& name_A, int error_A) {
  if (error_A == EEXIST)
    fail_in_the_way(path_A, copy_A.folder_name / name_A);
  if (copy_A.in_data_folder)
    fail_for_own_folder(path_A, {copy_A.folder_name, reason_of(error_A)});
  fail(path_A, error_A);
}

// Makes the temporary that is to hold the copy of the old text: in the file's folder, or, where
// that takes no new file, in the user's own data folder for it.
OldTextCopy start_copy(const fs::path& path_A, const Target& target_A, const std::string& stem_A) {
  OldTextCopy copy;
  copy.folder = unique_descriptor(::fcntl(target_A.folder.get(), F_DUPFD_CLOEXEC, 0));
  copy.folder_name = target_A.folder_name;
  copy.file = unique_descriptor(create_temporary(copy.folder.get(), stem_A, 0600, copy.temporary));
  if (copy.file.get() >= 0 || (errno != EACCES && errno != EPERM) || write_refusal != 0) {
    if (copy.file.get() < 0)
      fail_to_create(path_A, target_A, copy.temporary, errno);
    return copy;
  }
  OwnFolderRefusal refusal;
  std::optional<OwnFolder> own =
      own_copy_folder(target_A.folder_name / target_A.name, true, refusal);
  if (!own)
    fail_for_own_folder(path_A, refusal);
  copy.folder = std::move(own->folder);
  copy.folder_name = std::move(own->name);
  copy.in_data_folder = true;
  copy.file = unique_descriptor(create_temporary(copy.folder.get(), stem_A, 0600, copy.temporary));
  if (copy.file.get() < 0)
    fail_for_copy(path_A, copy, copy.temporary, errno);
  return copy;
}

// Fills the copy with the old text of the file target_A names, open as file_A (whose status is
// old_A), as readable as the file is, records it and gives it its name, each made to outlast a
// crash before the old text is touched. The record names the copy before the copy takes the name
// (and again for each name tried, where one is taken): a kill at any moment leaves no copy under
// its name that no record names, only a hidden temporary or a record of a name that nothing has
// taken, which the next save of the file clears away.
void fill_copy(const fs::path& path_A, OldTextCopy& copy_A, const Target& target_A, int file_A,
               const struct stat& old_A, std::string_view contents_A) {
  give_copy_access(copy_A.file.get(), file_A, old_A);
  std::uint64_t old_digest = content_digest({});
  struct stat copy_status {};
  const bool filled = copy_bytes(file_A, copy_A.file.get(), old_A.st_size, old_digest) &&
                      synced(copy_A.file.get()) && ::fstat(copy_A.file.get(), &copy_status) == 0;
  int error = errno;
  bool named = false;
  if (filled) {
    const RecordedFile file =
        recorded_file(file_A, {}, old_A, target_A.folder_name / target_A.name);
    struct timespec now {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    CopyRecord record{{},
                      static_cast<std::uint64_t>(copy_status.st_dev),
                      static_cast<std::uint64_t>(copy_status.st_ino),
                      static_cast<std::uint32_t>(copy_status.st_uid),
                      file.path,
                      static_cast<std::uint64_t>(old_A.st_dev),
                      static_cast<std::uint64_t>(old_A.st_ino),
                      file.born_seconds,
                      file.born_nanoseconds,
                      old_digest,
                      static_cast<std::uint64_t>(old_A.st_size),
                      content_digest(contents_A),
                      contents_A.size(),
                      now.tv_sec,
                      now.tv_nsec,
                      {}};
    // Without a record the save goes on: its copy stands beside the file, unnamed and never
    // removed.
    named = name_copy(copy_A.folder.get(), target_A.name, copy_A.temporary, copy_A.name,
                      [&](const std::string& name_A) {
                        record.copy = copy_A.folder_name / name_A;
                        if (keep_record(record))
                          copy_A.record = record;
                        if (seams.kill_at_naming == copy_naming::before)
                          ::raise(SIGKILL);
                      });
    error = errno;
    if (named && seams.kill_at_naming == copy_naming::after)
      ::raise(SIGKILL);
  }
  if (!named) {
    const std::string tried = copy_A.name;
    copy_A.name.clear();
    copy_A.drop();
    fail_for_copy(path_A, copy_A, tried, error);
  }
  sync_folder(copy_A.folder.get());
}

// Writes contents_A into the file itself, where a new file could not take its place without
// changing what the file is (kiv/replace_file.h tells when, and what this road keeps).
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

  // Written under a temporary's name, so that a copy under its own name is always whole.
  OldTextCopy copy = start_copy(path_A, target_A, stem_A);
  fill_copy(path_A, copy, target_A, file.get(), old, contents_A);
  if (const int error = make_room(file.get(), contents_A.size())) {
    copy.drop();
    fail(path_A, error);
  }

  struct stat status {};
  if (!overwrite(file.get(), contents_A) || ::fstat(file.get(), &status) != 0) {
    const int error = errno;
    std::uint64_t put_back = 0;
    if (copy_bytes(copy.file.get(), file.get(), old.st_size, put_back) &&
        ::ftruncate(file.get(), old.st_size) == 0 && synced(file.get())) {
      copy.drop();
      fail(path_A, error);
    }
    const std::string reason = reason_of(error) + "; the text it held before is kept in \"" +
                               shown_text(copy.path().string()) + "\"";
    throw file_error(failure(path_A, reason), path_A, reason);
  }
  // The file is whole: a kill before the copy goes leaves it, and the next save removes it.
  (void)step_passes_fault();
  copy.drop();
  sync_folder(copy.folder.get());
  return identity_written(&status, contents_A);
}

// Writes contents_A to a new file beside the target, made what the old file is, and renames it
// over the target; where the new file cannot be what the old one is, writes into the file itself
// instead (kiv/replace_file.h tells when). locked_A is the old file, open.
std::optional<file_identity> write_by_rename(const fs::path& path_A, const Target& target_A,
                                             int locked_A, const std::string& stem_A,
                                             std::string_view contents_A) {
  // Private until it has the old file's owner, group, list and mode; a file new to the folder is
  // made as any other.
  std::string temporary;
  const int descriptor =
      create_temporary(target_A.folder.get(), stem_A, target_A.exists ? 0600 : 0666, temporary);
  if (descriptor < 0) {
    // A file that the user may write in a folder that takes no new file is written into itself.
    if (target_A.exists && (errno == EACCES || errno == EPERM) && write_refusal == 0)
      return write_in_place(path_A, target_A, stem_A, contents_A);
    fail_to_create(path_A, target_A, temporary, errno);
  }
  if (target_A.exists && !take_what_it_is(descriptor, locked_A, target_A.status)) {
    ::close(descriptor);
    ::unlinkat(target_A.folder.get(), temporary.c_str(), 0);
    return write_in_place(path_A, target_A, stem_A, contents_A);
  }
  bool written = write_counted_at(descriptor, contents_A, 0) && synced(descriptor);
  int error = errno;
  // A second handle on the new file outlives the first, whose closing must still report a
  // failure, so that the file can be asked about once it bears the target's name.
  const unique_descriptor kept(written ? ::fcntl(descriptor, F_DUPFD_CLOEXEC, 0) : -1);
  if (written && kept.get() < 0)
    error = errno;
  if (::close(descriptor) != 0 && written) {
    written = false;
    error = errno;
  }
  if (!written || kept.get() < 0) {
    ::unlinkat(target_A.folder.get(), temporary.c_str(), 0);
    fail(path_A, error);
  }
  if (::renameat(target_A.folder.get(), temporary.c_str(), target_A.folder.get(),
                 target_A.name.c_str()) != 0) {
    error = errno;
    ::unlinkat(target_A.folder.get(), temporary.c_str(), 0);
    fail_access(path_A, error);
  }
  struct stat status {};
  const bool known = ::fstat(kept.get(), &status) == 0;
  // Make the rename itself last.
  sync_folder(target_A.folder.get());
  return identity_written(known ? &status : nullptr, contents_A);
}

// How often a save that waits for another's lock tells its caller so.
constexpr std::chrono::milliseconds waiting_word_interval{100};

// Opens the target for writing, as only a writer's lock can be taken on it; for reading as well
// where the user may, so that the file's text can be told whole before a copy of it is removed.
unique_descriptor open_to_lock(const fs::path& path_A, const Target& target_A) {
  constexpr int flags = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
  unique_descriptor file(::openat(target_A.folder.get(), target_A.name.c_str(), O_RDWR | flags));
  if (file.get() < 0 && errno == EACCES)
    file =
        unique_descriptor(::openat(target_A.folder.get(), target_A.name.c_str(), O_WRONLY | flags));
  if (file.get() < 0)
    fail_access(path_A, errno);
  return file;
}

// Why a save that waited for the lock held by answer_A was refused.
std::string held_reason(lock_answer answer_A) {
  return answer_A == lock_answer::readers_hold
             ? "another program is reading the file and has not let go of it"
             : "another program holds the file and has not let go of it";
}

// Takes the save's lock on the file open as file_A, waiting while another program holds a lock
// on it, a reader's as a writer's, though not for ever: a save that is stuck must not stop this
// one without a word. Signals are let through meanwhile, as nothing is written yet. Only a file
// system without locks lets the save go on without it; any other refusal ends the save.
void wait_for_lock(const fs::path& path_A, int file_A, const save_hooks& hooks_A) {
  const auto free_or_fail = [&](lock_answer answer_A) {
    if (answer_A == lock_answer::failed)
      fail(path_A, errno);
    return answer_A == lock_answer::taken || answer_A == lock_answer::no_locks;
  };
  lock_answer answer = take_lock(file_A);
  if (free_or_fail(answer))
    return;
  const signals_let_through let_through;
  const auto start = std::chrono::steady_clock::now();
  const auto until = start + seams.patience;
  auto next_word = start + waiting_word_interval;
  for (;;) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    answer = take_lock(file_A);
    if (free_or_fail(answer))
      return;
    const auto now = std::chrono::steady_clock::now();
    if (now >= until) {
      const std::string reason = held_reason(answer);
      throw file_error(failure(path_A, reason), path_A, reason);
    }
    if (hooks_A.waiting && now >= next_word) {
      next_word = now + waiting_word_interval;
      hooks_A.waiting();
    }
  }
}

// The file that the name names, locked, and where it is; no file where none stands there.
struct HeldTarget {
  Target target;
  unique_descriptor file;
};

// Follows the name, refuses what may not be replaced, and takes the lock on the file. Another
// save may have put a new file in the old one's place while this one waited for its lock: the lock
// is then taken again, on the file that the name now names, and that file's status is the one the
// save keeps.
HeldTarget hold_what_the_name_names(const fs::path& path_A, const save_hooks& hooks_A) {
  for (int attempt = 0;; ++attempt) {
    HeldTarget held{resolve_target(path_A), unique_descriptor()};
    require_replaceable_target(path_A, held.target);
    if (!held.target.exists)
      return held;
    held.file = open_to_lock(path_A, held.target);
    wait_for_lock(path_A, held.file.get(), hooks_A);
    if (still_named(held.target.folder.get(), held.target.name, held.file.get()) &&
        ::fstat(held.file.get(), &held.target.status) == 0) {
      require_replaceable_target(path_A, held.target);
      return held;
    }
    if (attempt == 100)
      fail(path_A, EAGAIN);
  }
}

// The file open as locked_A for reading, or another descriptor of it that is, where the lock's
// is open for writing alone; -1 in the held descriptor's place where the user may not read it.
unique_descriptor readable_copy_of(const Target& target_A, int locked_A) {
  if ((::fcntl(locked_A, F_GETFL) & O_ACCMODE) == O_RDWR)
    return unique_descriptor(::fcntl(locked_A, F_DUPFD_CLOEXEC, 0));
  unique_descriptor readable(::openat(target_A.folder.get(), target_A.name.c_str(),
                                      O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  struct stat status {};
  if (readable.get() >= 0 &&
      (::fstat(readable.get(), &status) != 0 || status.st_dev != target_A.status.st_dev ||
       status.st_ino != target_A.status.st_ino))
    return unique_descriptor();
  return readable;
}

// Clears away what earlier saves of the file left and no longer need: temporaries beside it and
// in the user's own folder for its copies, and the copies of its old text that they recorded.
void clear_companions(const HeldTarget& held_A, const std::string& stem_A) {
  const unique_descriptor readable = held_A.target.exists
                                         ? readable_copy_of(held_A.target, held_A.file.get())
                                         : unique_descriptor();
  const uid_t owner = held_A.target.exists ? held_A.target.status.st_uid : ::geteuid();
  clear_temporaries(held_A.target.folder.get(), stem_A, owner, readable.get());
  OwnFolderRefusal refusal;
  if (const std::optional<OwnFolder> own =
          own_copy_folder(held_A.target.folder_name / held_A.target.name, false, refusal))
    clear_temporaries(own->folder.get(), stem_A, ::geteuid(), -1);
  if (held_A.target.exists)
    clear_recorded_copies(recorded_file(held_A.file.get(), {}, held_A.target.status,
                                        held_A.target.folder_name / held_A.target.name),
                          held_A.target.folder.get(), readable.get());
}

} // namespace

std::optional<file_identity> replace_file(const fs::path& path_A, std::string_view contents_A,
                                          const save_hooks& hooks_A) {
  const signals_held held_signals;
  const HeldTarget held = hold_what_the_name_names(path_A, hooks_A);
  if (hooks_A.locked)
    hooks_A.locked();
  const std::string stem = temporary_stem(held.target);
  clear_companions(held, stem);
  // A new file in the old one's place would part it from its other names.
  if (held.target.exists && held.target.status.st_nlink > 1)
    return write_in_place(path_A, held.target, stem, contents_A);
  return write_by_rename(path_A, held.target, held.file.get(), stem, contents_A);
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

scoped_kill_mid_write::scoped_kill_mid_write()
    : previous_M(std::exchange(seams.kill_mid_write, true)) {}

scoped_kill_mid_write::~scoped_kill_mid_write() {
  seams.kill_mid_write = previous_M;
}

scoped_kill_at_copy_naming::scoped_kill_at_copy_naming(copy_naming moment_A)
    : previous_M(std::exchange(seams.kill_at_naming, moment_A)) {}

scoped_kill_at_copy_naming::~scoped_kill_at_copy_naming() {
  seams.kill_at_naming = previous_M;
}

scoped_save_fault::scoped_save_fault(save_fault fault_A, int at_write_A, int error_A) {
  seams.fault = fault_A;
  seams.fault_at = at_write_A;
  seams.fault_error = error_A;
  writes_counted = 0;
}

scoped_save_fault::~scoped_save_fault() {
  seams.fault.reset();
}

namespace {

int& refusal_of(refused_call call_A) {
  return call_A == refused_call::lock ? lock_refusal : rename_refusal;
}

} // namespace

scoped_refusal::scoped_refusal(refused_call call_A, int error_A)
    : call_M(call_A), previous_M(std::exchange(refusal_of(call_A), error_A)) {}

scoped_refusal::~scoped_refusal() {
  refusal_of(call_M) = previous_M;
}

scoped_access_steps::scoped_access_steps(std::function<void()> each_A)
    : previous_M(std::exchange(seams.access_step, std::move(each_A))) {}

scoped_access_steps::~scoped_access_steps() {
  seams.access_step = std::move(previous_M);
}

scoped_lock_patience::scoped_lock_patience(std::chrono::milliseconds patience_A)
    : previous_M(std::exchange(seams.patience, patience_A)) {}

scoped_lock_patience::~scoped_lock_patience() {
  seams.patience = previous_M;
}

std::vector<kept_copy> kept_copies(const std::filesystem::path& path_A) {
  std::vector<kept_copy> found;
  Target target;
  try {
    target = resolve_target(path_A);
  } catch (const std::exception&) {
    return found;
  }
  if (target.refusal != 0 || !target.exists || !S_ISREG(target.status.st_mode))
    return found;
  for (const CopyRecord& record : standing_copies_of(recorded_file(
           target.folder.get(), target.name, target.status, target.folder_name / target.name))) {
    const auto made = std::chrono::system_clock::time_point(
        std::chrono::duration_cast<std::chrono::system_clock::duration>(
            std::chrono::seconds(record.made_seconds) +
            std::chrono::nanoseconds(record.made_nanoseconds)));
    found.push_back({record.copy, std::chrono::file_clock::from_sys(made)});
  }
  std::stable_sort(found.begin(), found.end(), [](const kept_copy& a_A, const kept_copy& b_A) {
    return a_A.written > b_A.written;
  });
  return found;
}

std::error_code folder_write_access(const std::filesystem::path& folder_A) {
  if (::faccessat(AT_FDCWD, folder_A.c_str(), W_OK | X_OK, AT_EACCESS) != 0)
    return {errno, std::generic_category()};
  return {};
}

} // namespace kiv
