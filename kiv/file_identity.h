#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <tuple>

struct stat;

namespace kiv {

// Enough of a file's state to tell that something replaced or rewrote it: the file itself (device
// and inode) with its size and the times of its last change. A save that renames a new file over
// the old one changes the inode; one that writes in place changes the size or the modification
// time, and always the status-change time, which no program can set back as it can the other.
// That time moves as well when only the file's permissions or owner change, so an identity taken
// where its bytes were read or written keeps their digest, which tells the two apart.
struct file_identity {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::uint64_t size = 0;
  std::int64_t modified_seconds = 0;
  std::int64_t modified_nanoseconds = 0;
  std::int64_t changed_seconds = 0;
  std::int64_t changed_nanoseconds = 0;
  // content_digest of the very bytes read or written; empty when only the status was asked.
  std::optional<std::uint64_t> digest;

  bool operator==(const file_identity&) const = default;

  // All of the status but the change time.
  auto status_but_change_time() const noexcept {
    return std::tie(device, inode, size, modified_seconds, modified_nanoseconds);
  }
};

// The identity that a file's status, as stat or fstat gave it, describes; it has no digest.
file_identity identity_of(const struct stat& status_A);

// A digest of the bytes (64-bit FNV-1a): the same bytes give the same digest in every run, and
// bytes changed by another program give another one but by a chance too small to count.
std::uint64_t content_digest(std::string_view bytes_A) noexcept;

// The digest of bytes read a piece at a time: content_digest of a text is digest_A continued with
// its pieces, in order, from the digest of no bytes.
std::uint64_t content_digest_continued(std::uint64_t digest_A, std::string_view more_A) noexcept;

// The identity of the file at path_A, a symbolic link followed, without a digest; empty when
// there is no such file or it cannot be asked about.
std::optional<file_identity> identify_file(const std::filesystem::path& path_A);

} // namespace kiv
