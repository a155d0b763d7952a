#pragma once

#include "kiv/file_identity.h"
#include "kiv/replace_file.h"

#include <cstddef>
#include <filesystem>
#include <string>

namespace kiv {

// The name is that of a folder, a named pipe, a device or a socket: nothing to read as a file.
class not_a_file_error : public file_error {
public:
  not_a_file_error(const std::string& message_A, bool folder_A, const std::filesystem::path& path_A,
                   const std::string& reason_A)
      : file_error(message_A, path_A, reason_A), folder_M(folder_A) {}
  // A failure told again in other words: neither the file nor the reason is kept apart.
  not_a_file_error(const std::string& message_A, bool folder_A)
      : file_error(message_A, {}, {}), folder_M(folder_A) {}

  bool is_folder() const noexcept { return folder_M; }

private:
  bool folder_M;
};

// The bytes of the regular file path_A (a symbolic link is followed), at most limit_A + 1 of
// them, so that the caller can tell a file longer than it takes. Opening never waits, not even
// for a named pipe without a writer: a name that is no regular file (a named pipe, a device, a
// socket) throws not_a_file_error, "couldn't open file "<path>": it is a folder" or "...: it is
// not a file"; a file that cannot be opened throws file_access_error "couldn't open file
// "<path>": <reason>"; a failure while reading throws file_error "couldn't read file "<path>":
// <reason>".
std::string read_regular_file(const std::filesystem::path& path_A, std::size_t limit_A);
// The same, giving also the identity of the file read, asked of the opened file before its first
// byte is read: a change made while it is read makes the file differ from that identity. It holds
// the digest of the bytes read when they are the whole file, none when the file is longer than
// limit_A.
std::string read_regular_file(const std::filesystem::path& path_A, std::size_t limit_A,
                              file_identity& identity_A);

// Whether the file at path_A, read now, holds the very bytes whose digest identity_A keeps, and is
// still the same file of the same size and modification time; false when it cannot be read or the
// identity keeps no digest.
bool holds_bytes_of(const std::filesystem::path& path_A, const file_identity& identity_A);

// The whole of the regular file path_A, read as read_regular_file reads it, for a reader that
// has no use for a file longer than limit_A: such a file throws file_error "couldn't read file
// "<path>": it is larger than <limit>" ("64 KiB", "16 MiB"). The messages name the file by its
// absolute path: a program's own files are found from its folder, which the user does not see.
std::string read_bounded_file(const std::filesystem::path& path_A, std::size_t limit_A);

} // namespace kiv
