#include "kiv/file_identity.h"

#include <sys/stat.h>

namespace kiv {

file_identity identity_of(const struct stat& status_A) {
  return file_identity{static_cast<std::uint64_t>(status_A.st_dev),
                       static_cast<std::uint64_t>(status_A.st_ino),
                       static_cast<std::uint64_t>(status_A.st_size),
                       static_cast<std::int64_t>(status_A.st_mtim.tv_sec),
                       static_cast<std::int64_t>(status_A.st_mtim.tv_nsec),
                       static_cast<std::int64_t>(status_A.st_ctim.tv_sec),
                       static_cast<std::int64_t>(status_A.st_ctim.tv_nsec)};
}

std::optional<file_identity> identify_file(const std::filesystem::path& path_A) {
  struct stat status {};
  if (::stat(path_A.c_str(), &status) != 0)
    return std::nullopt;
  return identity_of(status);
}

} // namespace kiv
