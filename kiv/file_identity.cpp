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
                       static_cast<std::int64_t>(status_A.st_ctim.tv_nsec),
                       std::nullopt};
}

std::uint64_t content_digest(std::string_view bytes_A) noexcept {
  std::uint64_t digest = 14695981039346656037ull;
  for (const char byte : bytes_A) {
    digest ^= static_cast<unsigned char>(byte);
    digest *= 1099511628211ull;
  }
  return digest;
}

std::optional<file_identity> identify_file(const std::filesystem::path& path_A) {
  struct stat status {};
  if (::stat(path_A.c_str(), &status) != 0)
    return std::nullopt;
  return identity_of(status);
}

} // namespace kiv
