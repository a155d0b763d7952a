#include "kiv/replace_file_companions.h"

#include "kiv/file_identity.h"
#include "kiv/text.h"

#include <array>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <optional>

#include <dirent.h>
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kiv::replace_detail {

int write_refusal = 0;
int lock_refusal = 0;
int rename_refusal = 0;

namespace {

namespace fs = std::filesystem;

// Left by earlier versions of the program: a copy of the old text, hidden and named as a temporary.
constexpr std::string_view hidden_copy_end = ".old";
// Beside the stem: the leading ".", and "." + a process id + "." + a number, each of ten digits
// at most, before the end, as earlier versions named their temporaries; room enough for "." and
// the random part of today's.
constexpr std::size_t temporary_extra = 1 + 1 + 10 + 1 + 10 + temporary_end.size();
constexpr std::size_t random_part_size = 12;
// "~" and sixteen hexadecimal digits.
constexpr std::size_t hash_size = 17;
constexpr std::string_view copy_mark = " (old text ";
// The mark, a number of ten digits at most and ")".
constexpr std::size_t copy_extra = copy_mark.size() + 10 + 1;
// A copy keeps the target's ending ("a.xlv" gives "a (old text 1).xlv") where it is one.
constexpr std::size_t longest_ending = 16;
// The copies' numbers tried in order, lowest first, before numbers that nobody can foresee.
constexpr unsigned numbers_in_order = 100;
// How many names that nobody can foresee are tried before the name is given up: each is taken
// beforehand by a chance too small to count, so only a fault of the system's comes so far.
constexpr int unforeseeable_tries = 100;

std::string hash_text(std::string_view name_A) {
  // The same name gives the same stem in every run, so a later save finds the files.
  char text[hash_size + 1];
  std::snprintf(text, sizeof text, "~%016llx",
                static_cast<unsigned long long>(content_digest(name_A)));
  return text;
}

std::size_t longest_name(int folder_A) {
  const long name_max = ::fpathconf(folder_A, _PC_NAME_MAX);
  return name_max > 0 ? static_cast<std::size_t>(name_max) : NAME_MAX;
}

// name_A, or, where it is longer than room_A, its start cut on a character's start and followed
// by the hash of the whole name.
std::string fitted(const std::string& name_A, std::size_t room_A) {
  if (name_A.size() <= room_A)
    return name_A;
  std::size_t cut = room_A > hash_size ? room_A - hash_size : 0;
  while (cut > 0 && (static_cast<unsigned char>(name_A[cut]) & 0xC0) == 0x80)
    --cut;
  return name_A.substr(0, cut) + hash_text(name_A);
}

bool is_number(std::string_view text_A) {
  return !text_A.empty() && text_A.size() <= 10 &&
         text_A.find_first_not_of("0123456789") == std::string_view::npos;
}

bool is_random_part(std::string_view text_A) {
  return text_A.size() == random_part_size &&
         text_A.find_first_not_of("0123456789"
                                  "ABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                  "abcdefghijklmnopqrstuvwxyz") == std::string_view::npos;
}

// The part of name_A between ".<stem_A>." and end_A; none where name_A is not of that shape.
std::optional<std::string_view> hidden_part(std::string_view name_A, std::string_view stem_A,
                                            std::string_view end_A) {
  if (!name_A.starts_with('.') || !name_A.substr(1).starts_with(stem_A) ||
      !name_A.ends_with(end_A) || name_A.size() < 1 + stem_A.size() + 1 + end_A.size())
    return std::nullopt;
  std::string_view part = name_A.substr(1 + stem_A.size());
  part.remove_suffix(end_A.size());
  if (!part.starts_with('.'))
    return std::nullopt;
  return part.substr(1);
}

// "<number>.<number>", as earlier versions named their hidden files.
bool is_two_numbers(std::string_view part_A) {
  const std::size_t dot = part_A.find('.');
  return dot != std::string_view::npos && is_number(part_A.substr(0, dot)) &&
         is_number(part_A.substr(dot + 1));
}

// Whether name_A is a temporary of stem_A: today's, or one that an earlier version left.
bool is_temporary_of(std::string_view name_A, std::string_view stem_A) {
  const std::optional<std::string_view> part = hidden_part(name_A, stem_A, temporary_end);
  return part && (is_random_part(*part) || is_two_numbers(*part));
}

bool is_hidden_copy_of(std::string_view name_A, std::string_view stem_A) {
  const std::optional<std::string_view> part = hidden_part(name_A, stem_A, hidden_copy_end);
  return part && is_two_numbers(*part);
}

// A copy's name before and after its number.
struct CopyName {
  std::string start;
  std::string end;
};

CopyName copy_name_of(int folder_A, const std::string& name_A) {
  const std::size_t dot = name_A.rfind('.');
  const std::size_t ending =
      dot != std::string::npos && dot > 0 && name_A.size() - dot <= longest_ending
          ? name_A.size() - dot
          : 0;
  const std::size_t limit = longest_name(folder_A);
  const std::size_t room = limit > copy_extra + ending ? limit - copy_extra - ending : 0;
  // Appended rather than ")" + the ending: GCC 12 at -O3 takes the literal's insertion for an
  // overlapping copy (its bug 105651), a warning that fails the Release build.
  std::string end = ")";
  end.append(name_A, name_A.size() - ending, ending);
  return {fitted(name_A.substr(0, name_A.size() - ending), room) + std::string(copy_mark), end};
}

// Bytes that nobody can foresee: the system's, or, where it has none to give, a digest of what
// differs between two calls in any one process and between processes.
void random_bytes(unsigned char* bytes_A, std::size_t size_A) {
  if (::getrandom(bytes_A, size_A, GRND_NONBLOCK) == static_cast<ssize_t>(size_A))
    return;
  static std::uint64_t calls = 0;
  struct timespec now {};
  ::clock_gettime(CLOCK_MONOTONIC, &now);
  const std::uint64_t seed[] = {static_cast<std::uint64_t>(now.tv_nsec),
                                static_cast<std::uint64_t>(now.tv_sec),
                                static_cast<std::uint64_t>(::getpid()), ++calls};
  std::uint64_t mixed =
      content_digest(std::string_view(reinterpret_cast<const char*>(seed), sizeof seed));
  for (std::size_t at = 0; at < size_A; ++at) {
    mixed = mixed * 6364136223846793005ull + 1442695040888963407ull;
    bytes_A[at] = static_cast<unsigned char>(mixed >> 56);
  }
}

// Renames from_A to to_A within the folder folder_A, never over another file: EEXIST where to_A
// is taken. Where the system will not rename so (a network file system), the file takes the new
// name as a second one, and loses the old.
bool rename_without_replacing(int folder_A, const std::string& from_A, const std::string& to_A) {
  int refusal = rename_refusal;
  if (refusal == 0) {
    if (::renameat2(folder_A, from_A.c_str(), folder_A, to_A.c_str(), RENAME_NOREPLACE) == 0)
      return true;
    refusal = errno;
  }
  if (refusal != EINVAL && refusal != ENOSYS) {
    errno = refusal;
    return false;
  }
  if (::linkat(folder_A, from_A.c_str(), folder_A, to_A.c_str(), 0) != 0)
    return false;
  // Should the old name stay, it is a temporary whose lock nobody holds, which the next save
  // clears away: the copy keeps its own name.
  ::unlinkat(folder_A, from_A.c_str(), 0);
  return true;
}

// fcntl F_OFD_SETLK, or the refusal that a test has the system give instead (scoped_refusal):
// EBADF only on a descriptor open for reading alone, as a network file system gives it.
int set_lock(int descriptor_A, struct flock& lock_A) {
  if (lock_refusal != 0 &&
      (lock_refusal != EBADF || (::fcntl(descriptor_A, F_GETFL) & O_ACCMODE) == O_RDONLY)) {
    errno = lock_refusal;
    return -1;
  }
  return ::fcntl(descriptor_A, F_OFD_SETLK, &lock_A);
}

// Whether the files open as first_A and second_A hold the same bytes.
bool same_bytes(int first_A, int second_A) {
  struct stat first {};
  struct stat second {};
  if (::fstat(first_A, &first) != 0 || ::fstat(second_A, &second) != 0 ||
      first.st_size != second.st_size)
    return false;
  std::string one(std::size_t{1} << 16, '\0');
  std::string other(one.size(), '\0');
  for (off_t at = 0; at < first.st_size;) {
    const ssize_t read = ::pread(first_A, one.data(), one.size(), at);
    if (read <= 0 || ::pread(second_A, other.data(), static_cast<std::size_t>(read), at) != read ||
        std::memcmp(one.data(), other.data(), static_cast<std::size_t>(read)) != 0)
      return false;
    at += read;
  }
  return true;
}

// Removes name_A from folder_A when it is a regular file whose lock nobody holds, the user's own
// or the file's owner's, file_owner_A (whose a superuser's save made it), and, for a copy
// (copy_A), whose bytes the file open as file_A holds as well. Another user's file under such a
// name is theirs, made by their own save or planted: it stays.
void remove_if_stale(int folder_A, const std::string& name_A, uid_t file_owner_A, bool copy_A,
                     int file_A) {
  struct stat named {};
  if (::fstatat(folder_A, name_A.c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0 ||
      !S_ISREG(named.st_mode) || (named.st_uid != ::geteuid() && named.st_uid != file_owner_A))
    return;
  const unique_descriptor entry(
      ::openat(folder_A, name_A.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  if (entry.get() < 0 || take_lock(entry.get()) != lock_answer::taken ||
      !still_named(folder_A, name_A, entry.get()))
    return;
  if (copy_A && (file_A < 0 || !same_bytes(entry.get(), file_A)))
    return;
  ::unlinkat(folder_A, name_A.c_str(), 0);
}

} // namespace

std::string random_name_part() {
  static constexpr std::string_view letters = "0123456789"
                                              "ABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                              "abcdefghijklmnopqrstuvwxyz";
  std::array<unsigned char, random_part_size> bytes{};
  random_bytes(bytes.data(), bytes.size());
  std::string part;
  for (const unsigned char byte : bytes)
    part.push_back(letters[byte % letters.size()]);
  return part;
}

lock_answer take_lock(int descriptor_A) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    struct flock whole {};
    whole.l_type = F_WRLCK;
    whole.l_whence = SEEK_SET;
    if (set_lock(descriptor_A, whole) == 0)
      return lock_answer::taken;
    if (errno == EINTR)
      continue;
    if (errno == EINVAL || errno == ENOLCK)
      return lock_answer::no_locks;
    if (errno != EAGAIN && errno != EACCES)
      return lock_answer::failed;
    // Who holds it, so that a save that waits in vain can say so: a reader's lock holds a save off
    // as a writer's does, or a save would write beside another that the reader's lock let by.
    if (::fcntl(descriptor_A, F_OFD_GETLK, &whole) != 0)
      return lock_answer::writer_holds;
    if (whole.l_type == F_UNLCK)
      continue; // let go meanwhile
    if (whole.l_type == F_WRLCK)
      return lock_answer::writer_holds;
    struct flock beside_readers {};
    beside_readers.l_type = F_RDLCK;
    beside_readers.l_whence = SEEK_SET;
    if (::fcntl(descriptor_A, F_OFD_GETLK, &beside_readers) != 0 ||
        beside_readers.l_type != F_UNLCK)
      return lock_answer::writer_holds;
    return lock_answer::readers_hold;
  }
  return lock_answer::writer_holds;
}

bool still_named(int folder_A, const std::string& name_A, int descriptor_A) {
  struct stat named {};
  struct stat open {};
  return ::fstatat(folder_A, name_A.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
         ::fstat(descriptor_A, &open) == 0 && named.st_dev == open.st_dev &&
         named.st_ino == open.st_ino;
}

std::string temporary_stem(const Target& target_A) {
  const std::size_t limit = longest_name(target_A.folder.get());
  return fitted(target_A.name, limit > temporary_extra ? limit - temporary_extra : 0);
}

int create_temporary(int folder_A, const std::string& stem_A, mode_t mode_A, std::string& name_A) {
  const std::string start = "." + stem_A + ".";
  for (int attempt = 0; attempt < unforeseeable_tries; ++attempt) {
    name_A = start + random_name_part() + std::string(temporary_end);
    errno = write_refusal;
    const int descriptor =
        write_refusal != 0
            ? -1
            : ::openat(folder_A, name_A.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, mode_A);
    if (descriptor < 0 && errno != EEXIST)
      return -1;
    if (descriptor < 0)
      continue;
    // Another save that clears stale files may have taken the new file for one before it was
    // locked; it has removed it then, or is about to.
    const lock_answer lock = take_lock(descriptor);
    if ((lock == lock_answer::taken || lock == lock_answer::no_locks) &&
        still_named(folder_A, name_A, descriptor))
      return descriptor;
    if (lock == lock_answer::failed) {
      const int error = errno;
      if (still_named(folder_A, name_A, descriptor))
        ::unlinkat(folder_A, name_A.c_str(), 0);
      ::close(descriptor);
      errno = error;
      return -1;
    }
    ::close(descriptor);
  }
  errno = EEXIST;
  return -1;
}

[[noreturn]] void fail_in_the_way(const std::filesystem::path& path_A,
                                  const std::filesystem::path& taken_A) {
  // Appended rather than "\"" + the name: GCC 12 at -O3 takes the literal's insertion for an
  // overlapping copy (its bug 105651).
  std::string reason = "\"";
  reason += shown_text(taken_A.string());
  reason += "\" is in the way, as is every other name that it tried for a file beside it";
  fail_access(path_A, reason, EEXIST);
}

[[noreturn]] void fail_to_create(const std::filesystem::path& path_A, const Target& target_A,
                                 const std::string& name_A, int error_A) {
  if (error_A == EEXIST)
    fail_in_the_way(path_A, target_A.folder_name / name_A);
  if (error_A == EACCES || error_A == EPERM || error_A == EROFS)
    fail_in_folder(path_A, target_A.folder_name, error_A);
  fail_access(path_A, error_A);
}

bool name_copy(int folder_A, const std::string& name_A, const std::string& temporary_A,
               std::string& copy_A, const std::function<void(const std::string&)>& before_each_A) {
  const CopyName copy = copy_name_of(folder_A, name_A);
  for (unsigned tried = 1; tried <= numbers_in_order + unforeseeable_tries; ++tried) {
    std::uint32_t number = tried;
    if (tried > numbers_in_order) {
      random_bytes(reinterpret_cast<unsigned char*>(&number), sizeof number);
      number = numbers_in_order + 1 + number % 999999900u;
    }
    copy_A = copy.start + std::to_string(number) + copy.end;
    if (before_each_A)
      before_each_A(copy_A);
    if (rename_without_replacing(folder_A, temporary_A, copy_A))
      return true;
    if (errno != EEXIST)
      return false;
  }
  errno = EEXIST;
  return false;
}

void clear_temporaries(int folder_A, const std::string& stem_A, uid_t file_owner_A, int file_A) {
  for (const std::string& entry : entry_names(folder_A)) {
    if (is_temporary_of(entry, stem_A))
      remove_if_stale(folder_A, entry, file_owner_A, false, -1);
    else if (is_hidden_copy_of(entry, stem_A))
      remove_if_stale(folder_A, entry, file_owner_A, true, file_A);
  }
}

std::vector<std::string> entry_names(int folder_A) {
  std::vector<std::string> names;
  const int listed = ::openat(folder_A, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  DIR* const folder = listed >= 0 ? ::fdopendir(listed) : nullptr;
  if (!folder) {
    if (listed >= 0)
      ::close(listed);
    return names;
  }
  while (const dirent* entry = ::readdir(folder))
    if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
      names.emplace_back(entry->d_name);
  ::closedir(folder);
  return names;
}

} // namespace kiv::replace_detail
