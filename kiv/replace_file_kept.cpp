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
constexpr std::string_view record_heading = "lorvane copy record 1\n";
// A record holds a path and a few numbers.
constexpr std::size_t largest_record = 8192;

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
    refusal_A = {"$XDG_DATA_HOME", "the user has no data folder: neither $XDG_DATA_HOME nor $HOME "
                                   "names one"};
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

std::string record_name(const CopyRecord& record_A) {
  return std::to_string(record_A.copy_device) + "-" + std::to_string(record_A.copy_inode) +
         std::string(record_end);
}

std::string record_text(const CopyRecord& record_A) {
  char numbers[512];
  std::snprintf(numbers, sizeof numbers,
                "%" PRIu64 " %" PRIu64 " %" PRIu32 "\n%" PRIu64 " %" PRIu64 "\n%016" PRIx64
                " %" PRIu64 "\n%016" PRIx64 " %" PRIu64 "\n%" PRId64 " %" PRId64 "\n",
                record_A.copy_device, record_A.copy_inode, record_A.copy_owner,
                record_A.file_device, record_A.file_inode, record_A.old_digest, record_A.old_size,
                record_A.new_digest, record_A.new_size, record_A.made_seconds,
                record_A.made_nanoseconds);
  return std::string(record_heading) + numbers + record_A.copy.native();
}

// The record that text_A holds; none where it holds no whole record.
std::optional<CopyRecord> record_of(std::string_view text_A) {
  if (!text_A.starts_with(record_heading))
    return std::nullopt;
  text_A.remove_prefix(record_heading.size());
  std::size_t numbers_end = 0;
  for (int line = 0; line < 5; ++line) {
    numbers_end = text_A.find('\n', numbers_end);
    if (numbers_end == std::string_view::npos)
      return std::nullopt;
    ++numbers_end;
  }
  const std::string numbers(text_A.substr(0, numbers_end));
  CopyRecord record;
  int read = 0;
  if (std::sscanf(numbers.c_str(),
                  "%" SCNu64 " %" SCNu64 " %" SCNu32 "\n%" SCNu64 " %" SCNu64 "\n%16" SCNx64
                  " %" SCNu64 "\n%16" SCNx64 " %" SCNu64 "\n%" SCNd64 " %" SCNd64 "\n%n",
                  &record.copy_device, &record.copy_inode, &record.copy_owner, &record.file_device,
                  &record.file_inode, &record.old_digest, &record.old_size, &record.new_digest,
                  &record.new_size, &record.made_seconds, &record.made_nanoseconds, &read) != 11 ||
      static_cast<std::size_t>(read) != numbers.size())
    return std::nullopt;
  const std::string_view copy = text_A.substr(numbers_end);
  if (copy.empty() || copy.find('\0') != std::string_view::npos)
    return std::nullopt;
  record.copy = std::string(copy);
  return record;
}

// The record named name_A in the folder folder_A: a regular file of the user's own.
std::optional<CopyRecord> read_record(int folder_A, const std::string& name_A) {
  const unique_descriptor file(
      ::openat(folder_A, name_A.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  struct stat status {};
  if (file.get() < 0 || ::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode) ||
      status.st_uid != ::geteuid() || status.st_size > static_cast<off_t>(largest_record))
    return std::nullopt;
  std::string text(static_cast<std::size_t>(status.st_size), '\0');
  if (::pread(file.get(), text.data(), text.size(), 0) != static_cast<ssize_t>(text.size()))
    return std::nullopt;
  return record_of(text);
}

// Each record in the kept-copies folder, with its own name there.
std::vector<std::pair<std::string, CopyRecord>> records_in(int folder_A) {
  std::vector<std::pair<std::string, CopyRecord>> records;
  for (const std::string& name : entry_names(folder_A))
    if (name.ends_with(record_end) && !name.starts_with('.'))
      if (std::optional<CopyRecord> record = read_record(folder_A, name))
        records.emplace_back(name, std::move(*record));
  return records;
}

bool same_file(const struct stat& status_A, std::uint64_t device_A, std::uint64_t inode_A) {
  return static_cast<std::uint64_t>(status_A.st_dev) == device_A &&
         static_cast<std::uint64_t>(status_A.st_ino) == inode_A;
}

// Whether the copy that record_A names stands as it was made: the very file, a regular file, its
// owner the same. Where it does not, whether it has gone for good (another file, or none, in its
// place) rather than being out of reach.
bool copy_stands(const CopyRecord& record_A, bool& gone_A) {
  struct stat status {};
  if (::lstat(record_A.copy.c_str(), &status) != 0) {
    gone_A = errno == ENOENT || errno == ENOTDIR;
    return false;
  }
  gone_A = !same_file(status, record_A.copy_device, record_A.copy_inode);
  return !gone_A && S_ISREG(status.st_mode) && status.st_uid == record_A.copy_owner;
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
  const std::string reason = "its folder takes no new file, and the folder \"" +
                             shown_text(refusal_A.folder.string()) +
                             "\" can't keep a copy of its old text instead: " + refusal_A.reason;
  throw file_error(failure(path_A, reason), path_A, reason);
}

bool keep_record(const CopyRecord& record_A) {
  OwnFolderRefusal refusal;
  const std::optional<OwnFolder> kept = kept_copies_folder(true, refusal);
  if (!kept)
    return false;
  const int folder = kept->folder.get();
  const std::string text = record_text(record_A);
  // Appended rather than "." + the part: GCC 12 at -O3 takes the literal's insertion for an
  // overlapping copy (its bug 105651).
  std::string temporary = ".";
  temporary += random_name_part();
  temporary += record_end;
  const unique_descriptor file(
      ::openat(folder, temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
  const bool kept_whole =
      file.get() >= 0 &&
      ::pwrite(file.get(), text.data(), text.size(), 0) == static_cast<ssize_t>(text.size()) &&
      ::fsync(file.get()) == 0 &&
      ::renameat(folder, temporary.c_str(), folder, record_name(record_A).c_str()) == 0;
  if (!kept_whole) {
    if (file.get() >= 0)
      ::unlinkat(folder, temporary.c_str(), 0);
    return false;
  }
  return ::fsync(folder) == 0 || errno == EINVAL;
}

void forget_record(const CopyRecord& record_A) {
  OwnFolderRefusal refusal;
  if (const std::optional<OwnFolder> kept = kept_copies_folder(false, refusal))
    ::unlinkat(kept->folder.get(), record_name(record_A).c_str(), 0);
}

std::vector<CopyRecord> standing_copies_of(const struct stat& file_A) {
  std::vector<CopyRecord> standing;
  OwnFolderRefusal refusal;
  const std::optional<OwnFolder> kept = kept_copies_folder(false, refusal);
  if (!kept)
    return standing;
  bool gone = false;
  for (auto& [name, record] : records_in(kept->folder.get()))
    if (same_file(file_A, record.file_device, record.file_inode) && copy_stands(record, gone) &&
        holds_what_was_kept(record))
      standing.push_back(std::move(record));
  return standing;
}

void clear_recorded_copies(const struct stat& file_A, int readable_A) {
  OwnFolderRefusal refusal;
  const std::optional<OwnFolder> kept = kept_copies_folder(false, refusal);
  if (!kept)
    return;
  for (const auto& [name, record] : records_in(kept->folder.get())) {
    bool gone = false;
    const bool stands = copy_stands(record, gone);
    if (gone || (stands && same_file(file_A, record.file_device, record.file_inode) &&
                 remove_if_unneeded(record, readable_A)))
      ::unlinkat(kept->folder.get(), name.c_str(), 0);
  }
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
