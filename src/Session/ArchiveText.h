#pragma once

#include "src/Exception/BaseException.h"

#include <cstddef>
#include <istream>
#include <string>
#include <string_view>

namespace LVSession {

// A session file holds one investigation of a few hundred kilobytes at most; nothing larger is
// read, so that a wrong or hostile file cannot exhaust memory, and nothing larger is written, so
// that every file saved opens again.
inline constexpr std::size_t max_session_file_size = 16 * 1024 * 1024;

// The text is no session archive at all, rather than a damaged one: far larger than any, or
// without the archive's element where it belongs. The message names the fault, as those of other
// reading failures do.
class not_an_archive_error : public LVException::RuntimeError {
public:
  using LVException::RuntimeError::RuntimeError;
};

// The text is larger than any session file that the program opens (max_session_file_size): the
// message says so and names the bound, "a file larger than 16 MiB, the most a session file may
// hold".
class too_large_archive_error : public not_an_archive_error {
public:
  too_large_archive_error();
};

// Every byte of the stream. A stream longer than max_session_file_size fails with
// too_large_archive_error, one that cannot be read with the archive library's input stream error.
std::string read_archive_bytes(std::istream& in_A);

// Each byte read as the Windows-1252 code page and written as UTF-8. The five bytes that code
// page leaves undefined become the C1 controls of the same number, as Windows itself reads them.
std::string windows_1252_to_utf8(std::string_view bytes_A);

// The text of a session file as UTF-8 with the line ends the archive library writes. Files of the
// earlier Windows version hold their texts in the Windows-1252 code page although they declare
// UTF-8, and end their lines in CR LF: a file that is not valid UTF-8 and holds no UTF-8 character
// beyond ASCII is converted from that code page, and a file whose first line ends in CR LF has
// every CR LF turned into LF. A UTF-8 byte order mark is dropped. A file that mixes well-formed
// UTF-8 with bytes that are not, or holds a byte that the code page leaves undefined, is no text of
// that code page: it keeps its bytes, for the archive's check to refuse them by line.
std::string session_text_as_utf8(std::string bytes_A);

} // namespace LVSession
