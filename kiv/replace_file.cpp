#include "kiv/replace_file.h"

#include "kiv/replace_file_companions.h"
#include "kiv/replace_file_walk.h"
#include "kiv/text.h"
#include "kiv/unique_descriptor.h"
#include "src/Exception/BaseException.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <tuple>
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

// What a test has a save meet (scoped_save_fault, scoped_kill_mid_write), and how long a save
// waits for another save of its file (scoped_lock_patience).
struct Seams {
  std::optional<save_fault> fault;
  int fault_at = 0;
  int fault_error = 0;
  bool kill_mid_write = false;
  std::chrono::milliseconds patience{10000};
};
Seams seams;

// The writes of the road into the file itself, counted for scoped_save_fault.
int writes_in_place = 0;

// The signals that would end the program while it saves: a save that they cut short would leave a
// file written into itself torn. They are held back while a save writes and take effect once it
// is whole, as they would have before it began.
constexpr std::array<int, 3> held_signals = {SIGTERM, SIGHUP, SIGINT};
volatile sig_atomic_t signal_arrived[held_signals.size()] = {};

extern "C" void note_signal(int signal_A) {
  for (std::size_t at = 0; at < held_signals.size(); ++at)
    if (held_signals[at] == signal_A)
      signal_arrived[at] = 1;
}

// While one lives, the held signals are noted instead of taken; the last of them (saves may run in
// several threads) puts back what the program did with each and raises those that arrived. A
// handler rather than a blocked mask, since the system hands a signal to any thread that does not
// block it. A signal the program ignores stays ignored.
class signals_held {
public:
  signals_held() {
    const std::lock_guard<std::mutex> lock(mutex_M);
    if (depth_M++ != 0)
      return;
    struct sigaction noting {};
    noting.sa_handler = note_signal;
    noting.sa_flags = SA_RESTART;
    sigfillset(&noting.sa_mask);
    for (std::size_t at = 0; at < held_signals.size(); ++at) {
      signal_arrived[at] = 0;
      installed_M[at] = ::sigaction(held_signals[at], nullptr, &previous_M[at]) == 0 &&
                        previous_M[at].sa_handler != SIG_IGN &&
                        ::sigaction(held_signals[at], &noting, nullptr) == 0;
    }
  }
  ~signals_held() {
    const std::lock_guard<std::mutex> lock(mutex_M);
    if (--depth_M != 0)
      return;
    for (std::size_t at = 0; at < held_signals.size(); ++at)
      if (installed_M[at])
        ::sigaction(held_signals[at], &previous_M[at], nullptr);
    for (std::size_t at = 0; at < held_signals.size(); ++at)
      if (installed_M[at] && signal_arrived[at] != 0) {
        signal_arrived[at] = 0;
        ::raise(held_signals[at]);
      }
  }
  signals_held(const signals_held&) = delete;
  signals_held& operator=(const signals_held&) = delete;

private:
  static inline std::mutex mutex_M;
  static inline int depth_M = 0;
  static inline struct sigaction previous_M[held_signals.size()] = {};
  static inline bool installed_M[held_signals.size()] = {};
};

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

// The writes of the road into the file itself go a piece at a time, each counted, so that a test
// can meet a kill, a signal or a failing disk at any one of them (scoped_save_fault).
constexpr std::size_t piece_size = std::size_t{1} << 20;

// Counts a step of the road into the file itself and meets the fault of scoped_save_fault there,
// where it is this step's: false for a failing write, with errno set.
bool step_met() {
  if (!seams.fault || ++writes_in_place != seams.fault_at)
    return true;
  if (*seams.fault == save_fault::kill)
    ::raise(SIGKILL);
  if (*seams.fault == save_fault::terminate)
    ::raise(SIGTERM);
  if (*seams.fault == save_fault::failing_write) {
    errno = seams.fault_error;
    return false;
  }
  return true;
}

bool write_counted_at(int descriptor_A, std::string_view contents_A, off_t at_A) {
  while (!contents_A.empty()) {
    const std::string_view piece = contents_A.substr(0, piece_size);
    if (!step_met() || !write_all_at(descriptor_A, piece, at_A))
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

constexpr const char* access_list_name = "system.posix_acl_access";

// The value of the extended attribute name_A of the file open as file_A; none when it has none,
// or it cannot be read (errno says why).
std::optional<std::string> attribute_of(int file_A, const char* name_A) {
  for (int attempt = 0; attempt < 4; ++attempt) {
    const ssize_t size = ::fgetxattr(file_A, name_A, nullptr, 0);
    if (size < 0)
      return std::nullopt;
    std::string value(static_cast<std::size_t>(size), '\0');
    const ssize_t read = ::fgetxattr(file_A, name_A, value.data(), value.size());
    if (read >= 0) {
      value.resize(static_cast<std::size_t>(read));
      return value;
    }
    if (errno != ERANGE)
      return std::nullopt;
  }
  return std::nullopt;
}

// Gives the new file the access list and the user's extended attributes (user.*) of the file
// that it is to replace, and no access list that the old one has not (one taken from the
// folder's default list). False where the file system or the system will not: only the file
// itself keeps them then. Other attributes (the system's security labels) are the system's own
// to give.
bool take_attributes_of(int old_A, int new_A) {
  if (seams.fault == save_fault::refused_attributes)
    return false;
  std::string names;
  for (int attempt = 0;; ++attempt) {
    const ssize_t size = ::flistxattr(old_A, nullptr, 0);
    if (size < 0)
      return errno == ENOTSUP;
    names.assign(static_cast<std::size_t>(size), '\0');
    const ssize_t listed = ::flistxattr(old_A, names.data(), names.size());
    if (listed >= 0) {
      names.resize(static_cast<std::size_t>(listed));
      break;
    }
    if (errno != ERANGE || attempt == 3)
      return false;
  }
  bool has_access_list = false;
  for (std::size_t at = 0; at < names.size();) {
    const std::string name = names.c_str() + at;
    at += name.size() + 1;
    const bool access_list = name == access_list_name;
    if (!access_list && !name.starts_with("user."))
      continue;
    has_access_list = has_access_list || access_list;
    const std::optional<std::string> value = attribute_of(old_A, name.c_str());
    if (!value && errno == ENODATA)
      continue;
    if (!value || ::fsetxattr(new_A, name.c_str(), value->data(), value->size(), 0) != 0)
      return false;
  }
  if (!has_access_list && ::fremovexattr(new_A, access_list_name) != 0 && errno != ENODATA &&
      errno != ENOTSUP)
    return false;
  return true;
}

// The tags of an access list's entries, in the order the system keeps them.
enum access_tag : std::uint16_t {
  owner_entry = 0x01,
  user_entry = 0x02,
  owning_group_entry = 0x04,
  group_entry = 0x08,
  mask_entry = 0x10,
  other_entry = 0x20,
};

struct AccessEntry {
  std::uint16_t tag = 0;
  std::uint16_t permissions = 0;
  std::uint32_t id = 0;
};

constexpr std::uint32_t no_id = 0xFFFFFFFF;
constexpr std::uint32_t access_list_version = 2;

// The entries of an access list in the system's form (little-endian: the version, then a tag, its
// permissions and an id for each); none where it is no such list.
std::vector<AccessEntry> access_entries(const std::string& list_A) {
  const auto value = [&](std::size_t at_A, int bytes_A) {
    std::uint32_t result = 0;
    for (int byte = bytes_A - 1; byte >= 0; --byte)
      result = (result << 8) | static_cast<unsigned char>(list_A[at_A + byte]);
    return result;
  };
  std::vector<AccessEntry> entries;
  if (list_A.size() < 4 || (list_A.size() - 4) % 8 != 0 || value(0, 4) != access_list_version)
    return entries;
  for (std::size_t at = 4; at < list_A.size(); at += 8)
    entries.push_back({static_cast<std::uint16_t>(value(at, 2)),
                       static_cast<std::uint16_t>(value(at + 2, 2)), value(at + 4, 4)});
  return entries;
}

// The list of entries_A in the system's form, its entries in the order that the system asks.
std::string access_list_of(std::vector<AccessEntry> entries_A) {
  std::sort(entries_A.begin(), entries_A.end(), [](const AccessEntry& a, const AccessEntry& b) {
    return std::tie(a.tag, a.id) < std::tie(b.tag, b.id);
  });
  std::string list;
  const auto put = [&](std::uint32_t value_A, int bytes_A) {
    for (int byte = 0; byte < bytes_A; ++byte)
      list.push_back(static_cast<char>((value_A >> (8 * byte)) & 0xFF));
  };
  put(access_list_version, 4);
  for (const AccessEntry& entry : entries_A) {
    put(entry.tag, 2);
    put(entry.permissions, 2);
    put(entry.id, 4);
  }
  return list;
}

// An access list for a copy of the file whose status is old_A and whose own list is list_A (none
// where it has none), a copy that is not the file owner's or not in the file's group: whoever
// the file's list lets read or write it, by name, as its owner or as a member of its group, the
// copy's lets as well, its mask already applied; others as the file lets them. The copy's own
// owner (who saves) keeps reading and writing it; the copy's own group is given what the file
// gives that group, or nothing where the file does not name it: rather too little than too much.
std::string copy_access_list(const struct stat& copy_A, const struct stat& old_A,
                             const std::optional<std::string>& list_A) {
  const std::vector<AccessEntry> file =
      list_A ? access_entries(*list_A) : std::vector<AccessEntry>{};
  mode_t mask = 07;
  mode_t owning_group = (old_A.st_mode >> 3) & 07;
  for (const AccessEntry& entry : file) {
    if (entry.tag == mask_entry)
      mask = entry.permissions;
    if (entry.tag == owning_group_entry)
      owning_group = entry.permissions;
  }
  // What the file lets each user and each group it names do, by id; an owner's entry comes before
  // any other of the same id, as the system reads a list, and a group's adds to another of its id.
  std::map<std::uint32_t, mode_t> users = {{old_A.st_uid, (old_A.st_mode >> 6) & 06}};
  std::map<std::uint32_t, mode_t> groups = {{old_A.st_gid, owning_group & mask & 06}};
  for (const AccessEntry& entry : file) {
    if (entry.tag == user_entry)
      users.emplace(entry.id, entry.permissions & mask & 06);
    if (entry.tag == group_entry)
      groups[entry.id] |= entry.permissions & mask & 06;
  }
  std::vector<AccessEntry> entries = {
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
  return access_list_of(std::move(entries));
}

// Gives the copy of the old text the file's group and mode, so that whoever may read the file may
// read the copy, and nobody else: its access list too, or, where the copy cannot be the file's
// owner's or group's (a classmate saves a learner's file), a list that lets the file's owner, its
// group and those its list names read it as they may read the file. The user who saves keeps the
// copy, as their own file.
void give_copy_access(int copy_A, int file_A, const struct stat& old_A) {
  (void)::fchown(copy_A, ::geteuid() == 0 ? old_A.st_uid : static_cast<uid_t>(-1), old_A.st_gid);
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
  ::fchmod(copy_A, mode);
  const std::optional<std::string> list = attribute_of(file_A, access_list_name);
  if (owners && groups) {
    // Nor one that the folder's default list gave the copy, which the file has not.
    if (list)
      (void)::fsetxattr(copy_A, access_list_name, list->data(), list->size(), 0);
    else
      (void)::fremovexattr(copy_A, access_list_name);
    return;
  }
  if (::fstat(copy_A, &now) != 0)
    return;
  const std::string own = copy_access_list(now, old_A, list);
  (void)::fsetxattr(copy_A, access_list_name, own.data(), own.size(), 0);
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
    if (!write_counted_at(to_A, std::string_view(buffer.data(), static_cast<std::size_t>(read)),
                          at))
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

// The folder of the user's own that keeps the copies of the target's old text, made when it is
// not there, and reachable by its user alone.
CopyPlace own_place(const Target& target_A) {
  CopyPlace place;
  place.folder_name = own_copy_folder(target_A.folder_name / target_A.name);
  if (place.folder_name.empty()) {
    errno = ENOENT;
    return place;
  }
  std::error_code failure;
  fs::create_directories(place.folder_name, failure);
  if (!failure)
    fs::permissions(place.folder_name, fs::perms::owner_all, failure);
  if (failure) {
    errno = failure.value();
    return place;
  }
  place.folder = unique_descriptor(
      ::open(place.folder_name.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  return place;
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

  CopyPlace place;
  place.folder = unique_descriptor(::fcntl(target_A.folder.get(), F_DUPFD_CLOEXEC, 0));
  place.folder_name = target_A.folder_name;
  // Written under a temporary's name, so that a copy under its own name is always whole.
  std::string temporary;
  unique_descriptor copy(create_temporary(place.folder.get(), stem_A, 0600, temporary));
  if (copy.get() < 0 && (errno == EACCES || errno == EPERM) && write_refusal == 0) {
    // The file's folder takes no new file: the copy goes to a folder of the user's own.
    const int refusal = errno;
    place = own_place(target_A);
    if (place.folder.get() < 0)
      fail_in_folder(path_A, target_A.folder_name, refusal);
    copy = unique_descriptor(create_temporary(place.folder.get(), stem_A, 0600, temporary));
  }
  if (copy.get() < 0)
    fail_to_create(path_A, target_A, errno);
  std::string copy_name;
  const auto drop_copy = [&] {
    ::unlinkat(place.folder.get(), (copy_name.empty() ? temporary : copy_name).c_str(), 0);
  };
  record_new_text(copy.get(), contents_A);
  give_copy_access(copy.get(), file.get(), old);
  // The copy's name, too, must outlast a crash before the old text is touched.
  if (!copy_bytes(file.get(), copy.get(), old.st_size) || !synced(copy.get()) ||
      !name_copy(place.folder.get(), target_A.name, temporary, copy_name)) {
    const int error = errno;
    copy_name.clear();
    drop_copy();
    fail(path_A, error);
  }
  sync_folder(place.folder.get());
  if (const int error = make_room(file.get(), contents_A.size())) {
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
                               shown_text((place.folder_name / copy_name).string()) + "\"";
    throw file_error(failure(path_A, reason), path_A, reason);
  }
  // The file is whole: a kill before the copy goes leaves it, and the next save removes it.
  (void)step_met();
  drop_copy();
  sync_folder(place.folder.get());
  return identity_written(&status, contents_A);
}

// How often a save that waits for another's lock tells its caller so.
constexpr std::chrono::milliseconds waiting_word_interval{100};

// Opens the target and takes the save's lock on it, waiting while another save holds it, though
// not for ever: a save that is stuck must not stop this one without a word.
unique_descriptor lock_target(const fs::path& path_A, const Target& target_A,
                              const save_hooks& hooks_A) {
  constexpr int flags = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
  unique_descriptor file(::openat(target_A.folder.get(), target_A.name.c_str(), O_RDONLY | flags));
  if (file.get() < 0 && errno == EACCES)
    file =
        unique_descriptor(::openat(target_A.folder.get(), target_A.name.c_str(), O_WRONLY | flags));
  if (file.get() < 0)
    fail_access(path_A, errno);
  const auto start = std::chrono::steady_clock::now();
  const auto until = start + seams.patience;
  auto next_word = start + waiting_word_interval;
  while (!try_lock(file.get())) {
    if (errno != EWOULDBLOCK && errno != EINTR)
      return file; // a file system without locks: the save goes on as it did without them
    const auto now = std::chrono::steady_clock::now();
    if (now >= until) {
      const std::string reason = "another save of the same file that has not ended";
      throw file_error(failure(path_A, reason), path_A, reason);
    }
    if (hooks_A.waiting && now >= next_word) {
      next_word = now + waiting_word_interval;
      hooks_A.waiting();
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return file;
}

} // namespace

std::optional<file_identity> replace_file(const fs::path& path_A, std::string_view contents_A,
                                          const save_hooks& hooks_A) {
  const signals_held held;
  Target target;
  unique_descriptor locked;
  // Another save may have put a new file in the old one's place while this one waited for its
  // lock: the lock is then taken again, on the file that the name now names.
  for (int attempt = 0;; ++attempt) {
    target = resolve_target(path_A);
    if (target.refusal == EACCES || target.refusal == EPERM)
      fail_in_folder(path_A, target.folder_name, target.refusal);
    if (target.refusal != 0)
      fail_access(path_A, target.refusal);
    require_no_other_kind(path_A, target);
    if (const int refusal = refusal_to_replace(target))
      fail_access(path_A, refusal);
    if (!target.exists)
      break;
    locked = lock_target(path_A, target, hooks_A);
    if (names_it(target.folder.get(), target.name, locked.get()) &&
        ::fstat(locked.get(), &target.status) == 0)
      break;
    if (attempt == 100)
      fail(path_A, EAGAIN);
  }
  if (hooks_A.locked)
    hooks_A.locked();
  const std::string stem = temporary_stem(target);
  clear_companions(target, stem, locked.get());
  // A new file in the old one's place would part it from its other names.
  if (target.exists && target.status.st_nlink > 1)
    return write_in_place(path_A, target, stem, contents_A);

  // Private until it has the old file's owner, group and mode; a file new to the folder is made as
  // any other.
  std::string temporary;
  const int descriptor =
      create_temporary(target.folder.get(), stem, target.exists ? 0600 : 0666, temporary);
  if (descriptor < 0) {
    // A file that the user may write in a folder that takes no new file is written into itself.
    if (target.exists && (errno == EACCES || errno == EPERM) && write_refusal == 0)
      return write_in_place(path_A, target, stem, contents_A);
    fail_to_create(path_A, target, errno);
  }
  if (target.exists && (!take_status_of(descriptor, target.status) ||
                        !take_attributes_of(locked.get(), descriptor) ||
                        !take_status_of(descriptor, target.status))) {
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
  sync_folder(target.folder.get());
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

scoped_kill_mid_write::scoped_kill_mid_write()
    : previous_M(std::exchange(seams.kill_mid_write, true)) {}

scoped_kill_mid_write::~scoped_kill_mid_write() {
  seams.kill_mid_write = previous_M;
}

scoped_save_fault::scoped_save_fault(save_fault fault_A, int at_write_A, int error_A) {
  seams.fault = fault_A;
  seams.fault_at = at_write_A;
  seams.fault_error = error_A;
  writes_in_place = 0;
}

scoped_save_fault::~scoped_save_fault() {
  seams.fault.reset();
}

scoped_lock_patience::scoped_lock_patience(std::chrono::milliseconds patience_A)
    : previous_M(std::exchange(seams.patience, patience_A)) {}

scoped_lock_patience::~scoped_lock_patience() {
  seams.patience = previous_M;
}

std::vector<kept_copy> kept_copies(const std::filesystem::path& path_A) {
  std::vector<kept_copy> found;
  for (const fs::path& copy : copies_of(path_A)) {
    std::error_code unknown;
    const fs::file_time_type written = fs::last_write_time(copy, unknown);
    found.push_back({copy, unknown ? fs::file_time_type::min() : written});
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
