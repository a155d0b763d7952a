#include "kiv/replace_file.h"

#include "src/Exception/BaseException.h"

#include <cerrno>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kiv {
namespace {

namespace fs = std::filesystem;

std::string failure(const fs::path& path_A, int error_A) {
  return "couldn't write file \"" + path_A.string() + "\": " + std::strerror(error_A);
}

[[noreturn]] void fail(const fs::path& path_A, int error_A) {
  throw LVException::RuntimeError(failure(path_A, error_A));
}

[[noreturn]] void fail_access(const fs::path& path_A, int error_A) {
  throw file_access_error(failure(path_A, error_A));
}

// The file to replace: a symbolic link is followed, so that the link stays a link.
fs::path resolve_target(const fs::path& path_A) {
  std::error_code error;
  if (fs::is_symlink(path_A, error)) {
    fs::path resolved = fs::canonical(path_A, error);
    if (!error)
      return resolved;
  }
  return path_A;
}

// Creates a file that did not exist before, beside target_A, and opens it for writing.
int create_temporary(const fs::path& target_A, fs::path& temporary_A) {
  static unsigned counter = 0;
  const std::string stem = "." + target_A.filename().string() + "." + std::to_string(::getpid());
  for (int attempt = 0; attempt < 100; ++attempt) {
    temporary_A = target_A.parent_path() / (stem + "." + std::to_string(++counter) + ".tmp");
    const int descriptor =
        ::open(temporary_A.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (descriptor >= 0 || errno != EEXIST)
      return descriptor;
  }
  errno = EEXIST;
  return -1;
}

bool write_all(int descriptor_A, std::string_view contents_A) {
  while (!contents_A.empty()) {
    const ssize_t written = ::write(descriptor_A, contents_A.data(), contents_A.size());
    if (written < 0) {
      if (errno == EINTR)
        continue;
      return false;
    }
    contents_A.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

} // namespace

void replace_file(const fs::path& path_A, std::string_view contents_A) {
  const fs::path target = resolve_target(path_A);
  fs::path temporary;
  const int descriptor = create_temporary(target, temporary);
  if (descriptor < 0)
    fail_access(path_A, errno);

  struct stat old_file {};
  if (::stat(target.c_str(), &old_file) == 0 && S_ISREG(old_file.st_mode))
    ::fchmod(descriptor, old_file.st_mode & 07777);

  // A file system that cannot sync (EINVAL) has still taken the data.
  bool written = write_all(descriptor, contents_A) && (::fsync(descriptor) == 0 || errno == EINVAL);
  int error = errno;
  if (::close(descriptor) != 0 && written) {
    written = false;
    error = errno;
  }
  if (!written) {
    ::unlink(temporary.c_str());
    fail(path_A, error);
  }
  if (::rename(temporary.c_str(), target.c_str()) != 0) {
    error = errno;
    ::unlink(temporary.c_str());
    fail_access(path_A, error);
  }

  // Make the rename itself last; a folder that cannot be synced loses nothing already written.
  const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
  const int folder_descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder_descriptor >= 0) {
    ::fsync(folder_descriptor);
    ::close(folder_descriptor);
  }
}

} // namespace kiv
