#include "kiv/replace_file_companions.h"

#include "kiv/file_identity.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace kiv::replace_detail {

int write_refusal = 0;

namespace {

namespace fs = std::filesystem;

// Left by earlier versions of the program: a copy of the old text, hidden and named as a temporary.
constexpr std::string_view hidden_copy_end = ".old";
// Beside the stem: the leading ".", and "." + a process id + "." + a number, each of ten digits
// at most, before the end.
constexpr std::size_t temporary_extra = 1 + 1 + 10 + 1 + 10 + temporary_end.size();
// "~" and sixteen hexadecimal digits.
constexpr std::size_t hash_size = 17;
constexpr std::string_view copy_mark = " (old text ";
// The mark, a number of ten digits at most and ")".
constexpr std::size_t copy_extra = copy_mark.size() + 10 + 1;
// A copy keeps the target's ending ("a.xlv" gives "a (old text 1).xlv") where it is one.
constexpr std::size_t longest_ending = 16;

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

// Whether name_A is start_A, a number, and end_A.
bool numbered(std::string_view name_A, std::string_view start_A, std::string_view end_A) {
  if (name_A.size() <= start_A.size() + end_A.size() || !name_A.starts_with(start_A) ||
      !name_A.ends_with(end_A))
    return false;
  return is_number(name_A.substr(start_A.size(), name_A.size() - start_A.size() - end_A.size()));
}

// Whether name_A is a temporary of stem_A (end_A .tmp), or a hidden copy that an earlier version
// left (end_A .old): ".<stem>.<number>.<number><end>".
bool is_hidden_of(std::string_view name_A, std::string_view stem_A, std::string_view end_A) {
  if (!name_A.starts_with('.') || !name_A.substr(1).starts_with(stem_A) || !name_A.ends_with(end_A))
    return false;
  std::string_view numbers = name_A.substr(1 + stem_A.size());
  numbers.remove_suffix(end_A.size());
  if (!numbers.starts_with('.'))
    return false;
  numbers.remove_prefix(1);
  const std::size_t dot = numbers.find('.');
  return dot != std::string_view::npos && is_number(numbers.substr(0, dot)) &&
         is_number(numbers.substr(dot + 1));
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

std::string data_home() {
  if (const char* data = std::getenv("XDG_DATA_HOME"); data && data[0] == '/')
    return data;
  const char* home = std::getenv("HOME");
  return home && home[0] == '/' ? std::string(home) + "/.local/share" : std::string();
}

// Calls each_A with the name of every entry of the folder folder_A.
template <class Each>
void for_each_entry(int folder_A, const Each& each_A) {
  const int listed = ::openat(folder_A, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  DIR* const folder = listed >= 0 ? ::fdopendir(listed) : nullptr;
  if (!folder) {
    if (listed >= 0)
      ::close(listed);
    return;
  }
  std::vector<std::string> names;
  while (const dirent* entry = ::readdir(folder))
    names.emplace_back(entry->d_name);
  ::closedir(folder);
  for (const std::string& name : names)
    each_A(name);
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

constexpr const char* new_text_attribute = "user.lorvane.new_text";

// The new text's digest and length, as record_new_text notes them.
std::string new_text_note(std::uint64_t digest_A, std::uint64_t size_A) {
  char note[64];
  std::snprintf(note, sizeof note, "%016llx %llu", static_cast<unsigned long long>(digest_A),
                static_cast<unsigned long long>(size_A));
  return note;
}

// Whether the file open as file_A holds, whole, the text noted on the copy open as copy_A. Its
// length is asked first: a torn file seldom has the new text's, and is not read then.
bool holds_noted_text(int copy_A, int file_A) {
  char note[64] = {};
  const ssize_t noted = ::fgetxattr(copy_A, new_text_attribute, note, sizeof note - 1);
  unsigned long long digest = 0;
  unsigned long long size = 0;
  struct stat file {};
  if (noted <= 0 || std::sscanf(note, "%16llx %llu", &digest, &size) != 2 ||
      ::fstat(file_A, &file) != 0 || static_cast<unsigned long long>(file.st_size) != size)
    return false;
  std::string text(static_cast<std::size_t>(size), '\0');
  for (std::size_t at = 0; at < text.size();) {
    const ssize_t read =
        ::pread(file_A, text.data() + at, text.size() - at, static_cast<off_t>(at));
    if (read < 0 && errno == EINTR)
      continue;
    if (read <= 0)
      return false;
    at += static_cast<std::size_t>(read);
  }
  return content_digest(text) == digest;
}

// Removes name_A from folder_A when no save holds its lock, and, for a copy (file_A not -1), when
// its file, open as file_A, is whole: it holds the same bytes as the copy, or the text noted on
// it. A file that the user may not open stays.
void remove_if_stale(int folder_A, const std::string& name_A, int file_A, bool copy_A) {
  const unique_descriptor entry(
      ::openat(folder_A, name_A.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  struct stat status {};
  if (entry.get() < 0 || ::fstat(entry.get(), &status) != 0 || !S_ISREG(status.st_mode) ||
      !try_lock(entry.get()) || !names_it(folder_A, name_A, entry.get()))
    return;
  if (copy_A &&
      (file_A < 0 || (!same_bytes(entry.get(), file_A) && !holds_noted_text(entry.get(), file_A))))
    return;
  ::unlinkat(folder_A, name_A.c_str(), 0);
}

void clear_copies(int folder_A, const std::string& name_A, int file_A) {
  const CopyName copy = copy_name_of(folder_A, name_A);
  for_each_entry(folder_A, [&](const std::string& entry) {
    if (numbered(entry, copy.start, copy.end))
      remove_if_stale(folder_A, entry, file_A, true);
  });
}

// The folder that holds the file path_A and the file's name in it, resolved as a save would.
std::optional<Target> target_of(const fs::path& path_A) {
  try {
    Target target = resolve_target(path_A);
    if (target.refusal != 0 || target.name.empty())
      return std::nullopt;
    return target;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

} // namespace

bool try_lock(int descriptor_A) {
  return ::flock(descriptor_A, LOCK_EX | LOCK_NB) == 0;
}

bool names_it(int folder_A, const std::string& name_A, int descriptor_A) {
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
  if (write_refusal != 0) {
    errno = write_refusal;
    return -1;
  }
  static unsigned counter = 0;
  const std::string start = "." + stem_A + "." + std::to_string(::getpid()) + ".";
  for (int attempt = 0; attempt < 100; ++attempt) {
    name_A = start + std::to_string(++counter) + std::string(temporary_end);
    const int descriptor =
        ::openat(folder_A, name_A.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, mode_A);
    if (descriptor < 0 && errno != EEXIST)
      return -1;
    if (descriptor < 0)
      continue;
    // Another save that clears stale files may have taken the new file for one before it was
    // locked; it has removed it then, or is about to.
    if (try_lock(descriptor) && names_it(folder_A, name_A, descriptor))
      return descriptor;
    ::close(descriptor);
  }
  errno = EEXIST;
  return -1;
}

[[noreturn]] void fail_to_create(const std::filesystem::path& path_A, const Target& target_A,
                                 int error_A) {
  if (error_A == EACCES || error_A == EPERM || error_A == EROFS)
    fail_in_folder(path_A, target_A.folder_name, error_A);
  fail_access(path_A, error_A);
}

fs::path own_copy_folder(const fs::path& path_A) {
  const std::string data = data_home();
  if (data.empty())
    return {};
  return fs::path(data) / "lorvane" / "kept copies" / hash_text(path_A.native()).substr(1);
}

bool name_copy(int folder_A, const std::string& name_A, const std::string& temporary_A,
               std::string& copy_A) {
  const CopyName copy = copy_name_of(folder_A, name_A);
  for (unsigned number = 1; number <= 1000; ++number) {
    copy_A = copy.start + std::to_string(number) + copy.end;
    if (::renameat2(folder_A, temporary_A.c_str(), folder_A, copy_A.c_str(), RENAME_NOREPLACE) == 0)
      return true;
    if (errno != EEXIST)
      return false;
  }
  errno = EEXIST;
  return false;
}

void record_new_text(int copy_A, std::string_view contents_A) {
  const std::string note = new_text_note(content_digest(contents_A), contents_A.size());
  (void)::fsetxattr(copy_A, new_text_attribute, note.data(), note.size(), 0);
}

void clear_companions(const Target& target_A, const std::string& stem_A, int file_A) {
  const auto clear = [&](int folder_A) {
    for_each_entry(folder_A, [&](const std::string& entry) {
      if (is_hidden_of(entry, stem_A, temporary_end))
        remove_if_stale(folder_A, entry, -1, false);
      else if (is_hidden_of(entry, stem_A, hidden_copy_end))
        remove_if_stale(folder_A, entry, file_A, true);
    });
    clear_copies(folder_A, target_A.name, file_A);
  };
  clear(target_A.folder.get());
  const fs::path own = own_copy_folder(target_A.folder_name / target_A.name);
  if (own.empty())
    return;
  const unique_descriptor own_folder(::open(own.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  if (own_folder.get() >= 0)
    clear(own_folder.get());
}

std::vector<fs::path> copies_of(const fs::path& path_A) {
  std::vector<fs::path> found;
  const std::optional<Target> target = target_of(path_A);
  if (!target)
    return found;
  const auto look_in = [&](int folder_A, const fs::path& folder_name_A) {
    const CopyName copy = copy_name_of(folder_A, target->name);
    const std::string stem = temporary_stem(*target);
    for_each_entry(folder_A, [&](const std::string& entry) {
      if (numbered(entry, copy.start, copy.end) ||
          (folder_A == target->folder.get() && is_hidden_of(entry, stem, hidden_copy_end)))
        found.push_back(folder_name_A / entry);
    });
  };
  look_in(target->folder.get(), target->folder_name);
  const fs::path own = own_copy_folder(target->folder_name / target->name);
  const unique_descriptor own_folder(
      own.empty() ? -1 : ::open(own.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  if (own_folder.get() >= 0)
    look_in(own_folder.get(), own);
  std::sort(found.begin(), found.end());
  return found;
}

} // namespace kiv::replace_detail
