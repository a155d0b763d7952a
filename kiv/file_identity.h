#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

struct stat;

namespace kiv {

// Enough of a file's state to tell that something replaced or rewrote it: the file itself (device
// and inode) with its size and the times of its last change. A save that renames a new file over
// the old one changes the inode; one that writes in place changes the size or the modification
// time, and always the status-change time, which no program can set back as it can the other.
struct file_identity {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::uint64_t size = 0;
  std::int64_t modified_seconds = 0;
  std::int64_t modified_nanoseconds = 0;
  std::int64_t changed_seconds = 0;
  std::int64_t changed_nanoseconds = 0;

  bool operator==(const file_identity&) const = default;
};

// The identity that a file's status, as stat or fstat gave it, describes.
file_identity identity_of(const struct stat& status_A);

// The identity of the file at path_A, a symbolic link followed; empty when there is no such file
// or it cannot be asked about.
std::optional<file_identity> identify_file(const std::filesystem::path& path_A);

} // namespace kiv
