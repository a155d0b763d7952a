#include "kiv/replace_file_kept.h"

#include "kiv/file_identity.h"
#include "kiv/replace_file.h"
#include "kiv/replace_file_companions.h"
#include "kiv/replace_file_walk.h"
#include "kiv/text.h"

#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string_view>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

namespace kiv::replace_detail {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view record_end = ".record";
constexpr std::string_view record_heading = "lorvane copy record 2\n";
// The folder, within the program's, of the folders of each file's records.
constexpr const char* records_folder_name = "copy records";
// A record holds two paths and a few numbers, twice.
constexpr std::size_t largest_record = 65536;

// Makes a change of the folder's names last; a folder that cannot be synced loses nothing already
// written.
void sync_folder_of(int folder_A) {
  const unique_descriptor folder(::openat(folder_A, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (folder.get() >= 0)
    ::fsync(folder.get());
}

std::string data_home() {
  if (const char* data = std::getenv("XDG_DATA_HOME"); data && data[0] == '/')
    return data;
  const char* home = std::getenv("HOME");
  return home && home[0] == '/' ? std::string(home) + "/.local/share" : std::string();
}

// The user's data folder, and, when make_A, the folders missing on its way, made reachable by the
// user alone as the desktop's rules ask. A link there is the user's own choice, and followed.
std::optional<OwnFolder> open_data_home(bool make_A, OwnFolderRefusal& refusal_A) {
  const fs::path data = data_home();
  if (data.empty()) {
    // No folder to name: fail_for_own_folder says that none could be found.
    refusal_A = {{}, "neither $XDG_DATA_HOME nor $HOME names one"};
    return std::nullopt;
  }
  if (make_A) {
    fs::path made;
    for (const fs::path& part : data) {
      made /= part;
      (void)::mkdir(made.c_str(), 0700);
    }
  }
  OwnFolder home{unique_descriptor(::open(data.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC)), data};
  if (home.folder.get() >= 0)
    return home;
  if (make_A || errno != ENOENT)
    refusal_A = {data, reason_of(errno)};
  return std::nullopt;
}

// Why the entry whose status is status_A is no folder of the user's own; "" where it is one.
std::string foreign_folder_reason(const struct stat& status_A) {
  if (S_ISLNK(status_A.st_mode))
    return "it is a symbolic link";
  if (!S_ISDIR(status_A.st_mode))
    return "it is not a folder";
  if (status_A.st_uid != ::geteuid())
    return "it belongs to another user";
  return {};
}

// The folder name_A in parent_A, the user's own, made where missing when make_A; private_A keeps
// others out of it (its mode is changed through the folder held open, never through a name that
// a link could have taken meanwhile).
std::optional<OwnFolder> own_folder_in(const OwnFolder& parent_A, const std::string& name_A,
                                       bool make_A, bool private_A, OwnFolderRefusal& refusal_A) {
  const fs::path name = parent_A.name / name_A;
  struct stat named {};
  int answer = ::fstatat(parent_A.folder.get(), name_A.c_str(), &named, AT_SYMLINK_NOFOLLOW);
  if (answer != 0 && errno == ENOENT && make_A) {
    if (::mkdirat(parent_A.folder.get(), name_A.c_str(), 0700) != 0 && errno != EEXIST) {
      refusal_A = {parent_A.name, reason_of(errno)};
      return std::nullopt;
    }
    answer = ::fstatat(parent_A.folder.get(), name_A.c_str(), &named, AT_SYMLINK_NOFOLLOW);
  }
  if (answer != 0) {
    if (make_A || errno != ENOENT)
      refusal_A = {name, reason_of(errno)};
    return std::nullopt;
  }
  if (const std::string reason = foreign_folder_reason(named); !reason.empty()) {
    refusal_A = {name, reason};
    return std::nullopt;
  }
  OwnFolder folder{unique_descriptor(::openat(parent_A.folder.get(), name_A.c_str(),
                                              O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC)),
                   name};
  struct stat open {};
  if (folder.folder.get() < 0 || ::fstat(folder.folder.get(), &open) != 0) {
    refusal_A = {name, reason_of(errno)};
    return std::nullopt;
  }
  if (const std::string reason = foreign_folder_reason(open);
      !reason.empty() || open.st_ino != named.st_ino || open.st_dev != named.st_dev) {
    refusal_A = {name, reason.empty() ? "it was replaced while it was opened" : reason};
    return std::nullopt;
  }
  if (make_A && private_A && (open.st_mode & 077) != 0 &&
      ::fchmod(folder.folder.get(), 0700) != 0) {
    refusal_A = {name, reason_of(errno)};
    return std::nullopt;
  }
  return folder;
}

// The record's text once: its numbers, the lengths of the two paths and the paths, then the
// digest of all that.
std::string record_block(const CopyRecord& record_A) {
  char numbers[640];
  std::snprintf(numbers, sizeof numbers,
                "%" PRIu64 " %" PRIu64 " %" PRIu32 "\n%" PRIu64 " %" PRIu64 " %" PRId64 " %" PRId64
                "\n%016" PRIx64 " %" PRIu64 "\n%016" PRIx64 " %" PRIu64 "\n%" PRId64 " %" PRId64
                "\n%zu %zu\n",
                record_A.copy_device, record_A.copy_inode, record_A.copy_owner,
                record_A.file_device, record_A.file_inode, record_A.file_born_seconds,
                record_A.file_born_nanoseconds, record_A.old_digest, record_A.old_size,
                record_A.new_digest, record_A.new_size, record_A.made_seconds,
                record_A.made_nanoseconds, record_A.file.native().size(),
                record_A.copy.native().size());
  std::string block = std::string(record_heading) + numbers + record_A.file.native() +
                      record_A.copy.native() + "\n";
  char check[24];
  std::snprintf(check, sizeof check, "%016" PRIx64 "\n", content_digest(block));
  return block + check;
}

// The record that block_A holds, one of the record's two; none where it is not whole.
std::optional<CopyRecord> record_of(std::string_view block_A) {
  constexpr std::size_t check_size = 17;
  if (block_A.size() < record_heading.size() + check_size || !block_A.starts_with(record_heading) ||
      !block_A.ends_with('\n'))
    return std::nullopt;
  const std::string_view body = block_A.substr(0, block_A.size() - check_size);
  char check[24];
  std::snprintf(check, sizeof check, "%016" PRIx64 "\n", content_digest(body));
  if (block_A.substr(body.size()) != check)
    return std::nullopt;
  std::size_t numbers_end = record_heading.size();
  for (int line = 0; line < 6; ++line) {
    numbers_end = body.find('\n', numbers_end);
    if (numbers_end == std::string_view::npos)
      return std::nullopt;
    ++numbers_end;
  }
  const std::string numbers(
      body.substr(record_heading.size(), numbers_end - record_heading.size()));
  CopyRecord record;
  std::size_t file_length = 0;
  std::size_t copy_length = 0;
  int read = 0;
  if (std::sscanf(numbers.c_str(),
                  "%" SCNu64 " %" SCNu64 " %" SCNu32 "\n%" SCNu64 " %" SCNu64 " %" SCNd64
                  " %" SCNd64 "\n%16" SCNx64 " %" SCNu64 "\n%16" SCNx64 " %" SCNu64 "\n%" SCNd64
                  " %" SCNd64 "\n%zu %zu\n%n",
                  &record.copy_device, &record.copy_inode, &record.copy_owner, &record.file_device,
                  &record.file_inode, &record.file_born_seconds, &record.file_born_nanoseconds,
                  &record.old_digest, &record.old_size, &record.new_digest, &record.new_size,
                  &record.made_seconds, &record.made_nanoseconds, &file_length, &copy_length,
                  &read) != 15 ||
      static_cast<std::size_t>(read) != numbers.size())
    return std::nullopt;
  const std::string_view paths = body.substr(numbers_end);
  if (file_length == 0 || copy_length == 0 || paths.size() != file_length + copy_length + 1 ||
      paths.find('\0') != std::string_view::npos)
    return std::nullopt;
  record.file = std::string(paths.substr(0, file_length));
  record.copy = std::string(paths.substr(file_length, copy_length));
  return record;
}

// The record that a record file's text text_A holds: its first block, or its second where the
// first is spoilt; none where neither is whole.
std::optional<CopyRecord> record_in(std::string_view text_A) {
  const std::string_view first = text_A.substr(0, text_A.size() / 2);
  const std::string_view second = text_A.substr(text_A.size() / 2);
  if (std::optional<CopyRecord> record = record_of(first))
    return record;
  return record_of(second);
}

// What a record file holds: a record, or none where it cannot be read.
struct ReadRecord {
  std::string name;
  std::optional<CopyRecord> record;
};

// The record named name_A in the folder folder_A: a regular file of the user's own; none where
// there is no such file, a record that cannot be read where it holds no whole one.
std::optional<ReadRecord> read_record(int folder_A, const std::string& name_A) {
  const unique_descriptor file(
      ::openat(folder_A, name_A.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  struct stat status {};
  if (file.get() < 0 || ::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode) ||
      status.st_uid != ::geteuid())
    return std::nullopt;
  ReadRecord read{name_A, std::nullopt};
  if (status.st_size > static_cast<off_t>(largest_record))
    return read;
  std::string text(static_cast<std::size_t>(status.st_size), '\0');
  if (::pread(file.get(), text.data(), text.size(), 0) != static_cast<ssize_t>(text.size()))
    return read;
  read.record = record_in(text);
  if (read.record)
    read.record->name = name_A;
  return read;
}

// Whether name_A is the hidden name of a record being written.
bool is_record_being_written(const std::string& name_A) {
  return name_A.starts_with('.') && name_A.ends_with(record_end);
}

// Removes the hidden record name_A in folder_A that a save cut short left half-written: one whose
// lock nobody holds (a save holds it while it writes).
void remove_half_written(int folder_A, const std::string& name_A) {
  const unique_descriptor file(
      ::openat(folder_A, name_A.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  struct stat status {};
  if (file.get() >= 0 && ::fstat(file.get(), &status) == 0 && S_ISREG(status.st_mode) &&
      status.st_uid == ::geteuid() && take_lock(file.get()) == lock_answer::taken &&
      still_named(folder_A, name_A, file.get()))
    ::unlinkat(folder_A, name_A.c_str(), 0);
}

// Each record in the folder of a file's records, read or not, with its own name there; where
// clear_A (a save, not a reader), the half-written ones of saves cut short are removed on the way.
std::vector<ReadRecord> records_in(int folder_A, bool clear_A) {
  std::vector<ReadRecord> records;
  for (const std::string& name : entry_names(folder_A)) {
    if (is_record_being_written(name)) {
      if (clear_A)
        remove_half_written(folder_A, name);
    } else if (name.ends_with(record_end)) {
      if (std::optional<ReadRecord> read = read_record(folder_A, name))
        records.push_back(std::move(*read));
    }
  }
  return records;
}

std::string file_key(std::uint64_t device_A, std::uint64_t inode_A) {
  return std::to_string(device_A) + "-" + std::to_string(inode_A);
}

// "<data>/lorvane/copy records", made where missing when make_A. The first time it is made, the
// hidden half-written records that earlier versions left in the kept-copies folder go: they
// wrote each record there, and one cut short stayed for good.
std::optional<OwnFolder> records_root(bool make_A) {
  OwnFolderRefusal refusal;
  std::optional<OwnFolder> data = open_data_home(make_A, refusal);
  std::optional<OwnFolder> program =
      data ? own_folder_in(*data, "lorvane", make_A, false, refusal) : std::nullopt;
  if (!program)
    return std::nullopt;
  struct stat before {};
  const bool new_here =
      make_A &&
      ::fstatat(program->folder.get(), records_folder_name, &before, AT_SYMLINK_NOFOLLOW) != 0 &&
      errno == ENOENT;
  std::optional<OwnFolder> root =
      own_folder_in(*program, records_folder_name, make_A, true, refusal);
  if (root && new_here) {
    sync_folder_of(program->folder.get());
    if (const std::optional<OwnFolder> kept =
            own_folder_in(*program, "kept copies", false, false, refusal))
      for (const std::string& name : entry_names(kept->folder.get()))
        if (is_record_being_written(name))
          ::unlinkat(kept->folder.get(), name.c_str(), 0);
  }
  return root;
}

// The folder of the records of the file device_A, inode_A (and the folder that holds it), made
// where missing when make_A.
struct RecordsFolder {
  OwnFolder root;
  OwnFolder folder;
};
std::optional<RecordsFolder> records_folder(std::uint64_t device_A, std::uint64_t inode_A,
                                            bool make_A) {
  std::optional<OwnFolder> root = records_root(make_A);
  if (!root)
    return std::nullopt;
  OwnFolderRefusal refusal;
  struct stat before {};
  const std::string key = file_key(device_A, inode_A);
  const bool new_here =
      make_A && ::fstatat(root->folder.get(), key.c_str(), &before, AT_SYMLINK_NOFOLLOW) != 0 &&
      errno == ENOENT;
  std::optional<OwnFolder> folder = own_folder_in(*root, key, make_A, true, refusal);
  if (!folder)
    return std::nullopt;
  if (new_here)
    sync_folder_of(root->folder.get());
  return RecordsFolder{std::move(*root), std::move(*folder)};
}

// Removes the folder of a file's records once it holds none.
void remove_if_empty(const RecordsFolder& records_A) {
  ::unlinkat(records_A.root.folder.get(), records_A.folder.name.filename().c_str(), AT_REMOVEDIR);
}

bool same_file(const struct stat& status_A, std::uint64_t device_A, std::uint64_t inode_A) {
  return static_cast<std::uint64_t>(status_A.st_dev) == device_A &&
         static_cast<std::uint64_t>(status_A.st_ino) == inode_A;
}

// Whether the copy that record_A names stands as it was made: the very file, a regular file, its
// owner the same. Where it does not, whether it has gone for good: another file in its place, or
// none in a folder that can be reached and is on the copy's own device. A copy whose folder is out
// of reach for now (a removable drive unplugged, whose empty mount point may stand in its place;
// a network folder away) may come back, and is not gone.
bool copy_stands(const CopyRecord& record_A, bool& gone_A) {
  struct stat status {};
  if (::lstat(record_A.copy.c_str(), &status) != 0) {
    struct stat folder {};
    gone_A = (errno == ENOENT || errno == ENOTDIR) &&
             ::stat(record_A.copy.parent_path().c_str(), &folder) == 0 && S_ISDIR(folder.st_mode) &&
             static_cast<std::uint64_t>(folder.st_dev) == record_A.copy_device;
    return false;
  }
  gone_A = !same_file(status, record_A.copy_device, record_A.copy_inode);
  return !gone_A && S_ISREG(status.st_mode) && status.st_uid == record_A.copy_owner;
}

// Whether record_A is a record of the file file_A: the very file on disk, made when the record's
// file was (where the file system tells), and found where the record's was, or still named by the
// record's name (a second name of the file, as a hard link gives it). Another file given a deleted
// one's inode is not the same.
bool is_its_file(const CopyRecord& record_A, const RecordedFile& file_A) {
  if (!same_file(file_A.status, record_A.file_device, record_A.file_inode))
    return false;
  const bool born_known =
      (record_A.file_born_seconds != 0 || record_A.file_born_nanoseconds != 0) &&
      (file_A.born_seconds != 0 || file_A.born_nanoseconds != 0);
  if (born_known && (record_A.file_born_seconds != file_A.born_seconds ||
                     record_A.file_born_nanoseconds != file_A.born_nanoseconds))
    return false;
  if (record_A.file == file_A.path)
    return true;
  struct stat named {};
  return ::stat(record_A.file.c_str(), &named) == 0 &&
         same_file(named, record_A.file_device, record_A.file_inode);
}

// Whether the copy of record_A, open as copy_A, holds exactly the old text that its save put there.
bool holds_its_old_text(const CopyRecord& record_A, int copy_A) {
  return text_digest(copy_A) == std::make_pair(record_A.old_digest, record_A.old_size);
}

// Whether the copy of record_A stands as it was made and holds the old text that its save put
// there: the text the file held before, and no learner's work saved under the copy's name since.
bool holds_what_was_kept(const CopyRecord& record_A) {
  const unique_descriptor copy(
      ::open(record_A.copy.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  struct stat status {};
  return copy.get() >= 0 && ::fstat(copy.get(), &status) == 0 &&
         same_file(status, record_A.copy_device, record_A.copy_inode) && S_ISREG(status.st_mode) &&
         status.st_uid == record_A.copy_owner && holds_its_old_text(record_A, copy.get());
}

// Removes the copy of record_A where it holds exactly its old text and the file holds that text
// or the new one, whole; true when it has gone.
bool remove_if_unneeded(const CopyRecord& record_A, int readable_A) {
  const unique_descriptor folder(
      ::open(record_A.copy.parent_path().c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  const std::string name = record_A.copy.filename().native();
  const unique_descriptor copy(
      ::openat(folder.get(), name.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  struct stat status {};
  if (copy.get() < 0 || ::fstat(copy.get(), &status) != 0 ||
      !same_file(status, record_A.copy_device, record_A.copy_inode) || !S_ISREG(status.st_mode) ||
      status.st_uid != record_A.copy_owner || take_lock(copy.get()) != lock_answer::taken)
    return false;
  const auto file_text = readable_A >= 0 ? text_digest(readable_A) : std::nullopt;
  const std::pair<std::uint64_t, std::uint64_t> old_text{record_A.old_digest, record_A.old_size};
  const std::pair<std::uint64_t, std::uint64_t> new_text{record_A.new_digest, record_A.new_size};
  if (!file_text || (*file_text != old_text && *file_text != new_text) ||
      !holds_its_old_text(record_A, copy.get()) || !still_named(folder.get(), name, copy.get()))
    return false;
  return ::unlinkat(folder.get(), name.c_str(), 0) == 0;
}

// Removes, from the folder folder_A, the copy of the file's old text whose record cannot be read,
// where it holds exactly what the file (open for reading as readable_A) holds: nothing is lost
// with it then. The record's name begins with the copy's inode; the copy is a "... (old text
// <n>)..." file of that inode with no other name, which no save is writing, and the user's own
// (or, for the superuser, whose saves give their copies the file's owner, file_owner_A's).
void clear_copy_of_unreadable(int folder_A, const std::string& record_name_A, int readable_A,
                              uid_t file_owner_A) {
  const std::optional<std::pair<std::uint64_t, std::uint64_t>> file_text =
      readable_A >= 0 ? text_digest(readable_A) : std::nullopt;
  char* end = nullptr;
  const unsigned long long inode = std::strtoull(record_name_A.c_str(), &end, 10);
  if (folder_A < 0 || !file_text || end == record_name_A.c_str() || *end != '-')
    return;
  for (const std::string& name : entry_names(folder_A)) {
    struct stat status {};
    if (name.find(" (old text ") == std::string::npos ||
        ::fstatat(folder_A, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0 ||
        static_cast<unsigned long long>(status.st_ino) != inode)
      continue;
    const unique_descriptor copy(
        ::openat(folder_A, name.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (copy.get() >= 0 && ::fstat(copy.get(), &status) == 0 && S_ISREG(status.st_mode) &&
        (status.st_uid == ::geteuid() || (::geteuid() == 0 && status.st_uid == file_owner_A)) &&
        status.st_nlink == 1 && static_cast<unsigned long long>(status.st_ino) == inode &&
        take_lock(copy.get()) == lock_answer::taken && text_digest(copy.get()) == file_text &&
        still_named(folder_A, name, copy.get()))
      ::unlinkat(folder_A, name.c_str(), 0);
  }
}

} // namespace

std::optional<OwnFolder> kept_copies_folder(bool make_A, OwnFolderRefusal& refusal_A) {
  std::optional<OwnFolder> data = open_data_home(make_A, refusal_A);
  std::optional<OwnFolder> program =
      data ? own_folder_in(*data, "lorvane", make_A, false, refusal_A) : std::nullopt;
  return program ? own_folder_in(*program, "kept copies", make_A, true, refusal_A) : std::nullopt;
}

std::optional<OwnFolder> own_copy_folder(const fs::path& path_A, bool make_A,
                                         OwnFolderRefusal& refusal_A) {
  std::optional<OwnFolder> kept = kept_copies_folder(make_A, refusal_A);
  // The same name gives the same folder in every run, so that a later save finds its copies.
  char hash[17];
  std::snprintf(hash, sizeof hash, "%016llx",
                static_cast<unsigned long long>(content_digest(path_A.native())));
  return kept ? own_folder_in(*kept, hash, make_A, true, refusal_A) : std::nullopt;
}

[[noreturn]] void fail_for_own_folder(const fs::path& path_A, const OwnFolderRefusal& refusal_A) {
  const std::string reason =
      refusal_A.folder.empty()
          ? "its folder takes no new file, and no data folder could be found to keep a copy of "
            "its old text instead: " +
                refusal_A.reason
          : "its folder takes no new file, and the folder \"" +
                shown_text(refusal_A.folder.string()) +
                "\" can't keep a copy of its old text instead: " + refusal_A.reason;
  throw file_error(failure(path_A, reason), path_A, reason);
}

RecordedFile recorded_file(int folder_A, const std::string& name_A, const struct stat& status_A,
                           const fs::path& path_A) {
  RecordedFile file{path_A, status_A, 0, 0};
  struct statx born {};
  const int flags = name_A.empty() ? AT_EMPTY_PATH : AT_SYMLINK_NOFOLLOW;
  if (::statx(folder_A, name_A.c_str(), flags, STATX_BTIME, &born) == 0 &&
      (born.stx_mask & STATX_BTIME) != 0) {
    file.born_seconds = born.stx_btime.tv_sec;
    file.born_nanoseconds = born.stx_btime.tv_nsec;
  }
  return file;
}

bool keep_record(CopyRecord& record_A) {
  const std::optional<RecordsFolder> records =
      records_folder(record_A.file_device, record_A.file_inode, true);
  if (!records)
    return false;
  const int folder = records->folder.folder.get();
  if (record_A.name.empty())
    record_A.name =
        std::to_string(record_A.copy_inode) + "-" + random_name_part() + std::string(record_end);
  const std::string block = record_block(record_A);
  const std::string text = block + block;
  // Appended rather than "." + the part: GCC 12 at -O3 takes the literal's insertion for an
  // overlapping copy (its bug 105651).
  std::string temporary = ".";
  temporary += random_name_part();
  temporary += record_end;
  // Locked while it is written, so that the next save tells it from one that a kill left.
  const unique_descriptor file(
      ::openat(folder, temporary.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
  const bool kept_whole =
      file.get() >= 0 && take_lock(file.get()) != lock_answer::writer_holds &&
      ::pwrite(file.get(), text.data(), text.size(), 0) == static_cast<ssize_t>(text.size()) &&
      ::fsync(file.get()) == 0 &&
      ::renameat(folder, temporary.c_str(), folder, record_A.name.c_str()) == 0;
  if (!kept_whole) {
    if (file.get() >= 0)
      ::unlinkat(folder, temporary.c_str(), 0);
    return false;
  }
  return ::fsync(folder) == 0 || errno == EINVAL;
}

void forget_record(const CopyRecord& record_A) {
  if (record_A.name.empty())
    return;
  if (const std::optional<RecordsFolder> records =
          records_folder(record_A.file_device, record_A.file_inode, false)) {
    ::unlinkat(records->folder.folder.get(), record_A.name.c_str(), 0);
    remove_if_empty(*records);
  }
}

std::vector<CopyRecord> standing_copies_of(const RecordedFile& file_A) {
  std::vector<CopyRecord> standing;
  const std::optional<RecordsFolder> records =
      records_folder(static_cast<std::uint64_t>(file_A.status.st_dev),
                     static_cast<std::uint64_t>(file_A.status.st_ino), false);
  if (!records)
    return standing;
  bool gone = false;
  for (ReadRecord& read : records_in(records->folder.folder.get(), false))
    if (read.record && is_its_file(*read.record, file_A) && copy_stands(*read.record, gone) &&
        holds_what_was_kept(*read.record))
      standing.push_back(std::move(*read.record));
  return standing;
}

void clear_recorded_copies(const RecordedFile& file_A, int folder_A, int readable_A) {
  const std::optional<RecordsFolder> records =
      records_folder(static_cast<std::uint64_t>(file_A.status.st_dev),
                     static_cast<std::uint64_t>(file_A.status.st_ino), false);
  if (!records)
    return;
  const int records_folder_held = records->folder.folder.get();
  for (const ReadRecord& read : records_in(records_folder_held, true)) {
    if (!read.record) {
      clear_copy_of_unreadable(folder_A, read.name, readable_A, file_A.status.st_uid);
      OwnFolderRefusal refusal;
      if (const std::optional<OwnFolder> own = own_copy_folder(file_A.path, false, refusal))
        clear_copy_of_unreadable(own->folder.get(), read.name, readable_A, file_A.status.st_uid);
      ::unlinkat(records_folder_held, read.name.c_str(), 0);
      continue;
    }
    const CopyRecord& record = *read.record;
    bool gone = false;
    const bool stands = copy_stands(record, gone);
    if (gone || (stands && is_its_file(record, file_A) && remove_if_unneeded(record, readable_A)))
      ::unlinkat(records_folder_held, read.name.c_str(), 0);
  }
  remove_if_empty(*records);
}

std::optional<std::pair<std::uint64_t, std::uint64_t>> text_digest(int file_A) {
  std::uint64_t digest = content_digest({});
  std::uint64_t size = 0;
  std::string piece(std::size_t{1} << 16, '\0');
  for (;;) {
    const ssize_t read = ::pread(file_A, piece.data(), piece.size(), static_cast<off_t>(size));
    if (read < 0 && errno == EINTR)
      continue;
    if (read < 0)
      return std::nullopt;
    if (read == 0)
      return std::make_pair(digest, size);
    digest = content_digest_continued(
        digest, std::string_view(piece.data(), static_cast<std::size_t>(read)));
    size += static_cast<std::uint64_t>(read);
  }
}

} // namespace kiv::replace_detail
