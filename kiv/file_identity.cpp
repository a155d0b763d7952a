/*
 * Takes a file's identity from its stat fields and computes digests of bytes, separately: an
 * identity made here carries no digest.
 */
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
  return content_digest_continued(14695981039346656037ull, bytes_A);
}

// The digest is the only state, so digesting "a" and continuing with "b" equals digesting "ab" at
// once.
std::uint64_t content_digest_continued(std::uint64_t digest_A, std::string_view more_A) noexcept {
  for (const char byte : more_A) {
    // Without the cast a negative char would be sign-extended and alter the upper bytes too.
    digest_A ^= static_cast<unsigned char>(byte);
    digest_A *= 1099511628211ull;
  }
  return digest_A;
}

std::optional<file_identity> identify_file(const std::filesystem::path& path_A) {
  struct stat status {};
  // stat follows symbolic links, so the identity is the target's; any failure, not just a missing
  // file, gives nothing.
  if (::stat(path_A.c_str(), &status) != 0)
    return std::nullopt;
  return identity_of(status);
}

} // namespace kiv
