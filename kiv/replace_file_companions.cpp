#include "kiv/replace_file_companions.h"

#include "kiv/file_identity.h"
#include "kiv/text.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <limits>
#include <optional>

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kiv::replace_detail {

int write_refusal = 0;

namespace {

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

} // namespace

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

[[noreturn]] void fail_to_create(const std::filesystem::path& path_A, const Target& target_A,
                                 int error_A) {
  if (error_A == EACCES || error_A == EPERM || error_A == EROFS)
    fail_in_folder(path_A, target_A.folder_name, error_A);
  fail_access(path_A, error_A);
}

} // namespace kiv::replace_detail
