#include "kiv/file_identity.h"

#include <sys/stat.h>

namespace kiv {

std::optional<file_identity> identify_file(const std::filesystem::path& path_A) {
  struct stat status {};
  if (::stat(path_A.c_str(), &status) != 0)
    return std::nullopt;
  return file_identity{
      static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino),
      static_cast<std::uint64_t>(status.st_size), static_cast<std::int64_t>(status.st_mtim.tv_sec),
      static_cast<std::int64_t>(status.st_mtim.tv_nsec)};
}

} // namespace kiv
