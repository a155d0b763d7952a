#include "kiv/read_file.h"

#include "kiv/text.h"
#include "kiv/unique_descriptor.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kiv {

namespace {

std::string failure_to(const char* verb_A, const std::filesystem::path& path_A,
                       const std::string& reason_A) {
  return std::string("couldn't ") + verb_A + " file \"" + shown_text(path_A.string()) +
         "\": " + reason_A;
}

[[noreturn]] void fail_to(const char* verb_A, const std::filesystem::path& path_A,
                          const std::string& reason_A) {
  throw file_error(failure_to(verb_A, path_A, reason_A), path_A, reason_A);
}

[[noreturn]] void fail_not_a_file(const std::filesystem::path& path_A, bool folder_A) {
  const char* reason = folder_A ? "it is a folder" : "it is not a file";
  throw not_a_file_error(failure_to("open", path_A, reason), folder_A, path_A, reason);
}

std::string size_text(std::size_t size_A) {
  constexpr std::size_t kibibyte = 1024;
  constexpr std::size_t mebibyte = kibibyte * kibibyte;
  if (size_A >= mebibyte && size_A % mebibyte == 0)
    return std::to_string(size_A / mebibyte) + " MiB";
  if (size_A >= kibibyte && size_A % kibibyte == 0)
    return std::to_string(size_A / kibibyte) + " KiB";
  return std::to_string(size_A) + (size_A == 1 ? " byte" : " bytes");
}

// read_regular_file; the digest, a pass over every byte, only when digest_A asks for it.
std::string read_file_bytes(const std::filesystem::path& path_A, std::size_t limit_A,
                            file_identity& identity_A, bool digest_A) {
  // Without O_NONBLOCK, opening a named pipe waits for a writer that may never come; the type is
  // asked of the file opened, so that no name swapped in meanwhile is read instead.
  const unique_descriptor file(
      ::open(path_A.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  struct stat status {};
  if (file.get() < 0 || ::fstat(file.get(), &status) != 0) {
    const int error = errno;
    // A socket cannot be opened at all (ENXIO); it is no file, as a pipe or a device is not.
    if (file.get() < 0 && ::stat(path_A.c_str(), &status) == 0 && !S_ISREG(status.st_mode) &&
        !S_ISDIR(status.st_mode))
      fail_not_a_file(path_A, false);
    const std::string reason = within_sentence(std::strerror(error));
    throw file_access_error(failure_to("open", path_A, reason), path_A, reason, error);
  }
  if (!S_ISREG(status.st_mode))
    fail_not_a_file(path_A, S_ISDIR(status.st_mode));
  identity_A = identity_of(status);

  std::string bytes;
  // The size is only a hint (a file may grow while it is read, or report none), but it spares
  // copying a large file's bytes as the text grows.
  bytes.reserve(std::min(static_cast<std::size_t>(std::max<off_t>(status.st_size, 0)), limit_A));
  char buffer[1 << 16];
  while (bytes.size() <= limit_A) {
    const ssize_t count = ::read(file.get(), buffer, sizeof buffer);
    if (count < 0 && errno == EINTR)
      continue;
    if (count < 0)
      fail_to("read", path_A, within_sentence(std::strerror(errno)));
    if (count == 0)
      break;
    bytes.append(buffer, static_cast<std::size_t>(count));
  }
  if (bytes.size() > limit_A + 1)
    bytes.resize(limit_A + 1);
  if (digest_A && bytes.size() <= limit_A)
    identity_A.digest = content_digest(bytes);
  return bytes;
}

} // namespace

std::string read_regular_file(const std::filesystem::path& path_A, std::size_t limit_A) {
  file_identity unused;
  return read_file_bytes(path_A, limit_A, unused, false);
}

std::string read_regular_file(const std::filesystem::path& path_A, std::size_t limit_A,
                              file_identity& identity_A) {
  return read_file_bytes(path_A, limit_A, identity_A, true);
}

bool holds_bytes_of(const std::filesystem::path& path_A, const file_identity& identity_A) {
  if (!identity_A.digest)
    return false;
  file_identity read;
  try {
    read_regular_file(path_A, identity_A.size, read);
  } catch (const file_error&) {
    return false;
  }
  return read.digest == identity_A.digest &&
         read.status_but_change_time() == identity_A.status_but_change_time();
}

std::string read_bounded_file(const std::filesystem::path& path_A, std::size_t limit_A) {
  std::error_code error;
  std::filesystem::path named = std::filesystem::absolute(path_A, error).lexically_normal();
  if (error)
    named = path_A;
  std::string bytes = read_regular_file(named, limit_A);
  if (bytes.size() > limit_A)
    fail_to("read", named, "it is larger than " + size_text(limit_A));
  return bytes;
}

} // namespace kiv
