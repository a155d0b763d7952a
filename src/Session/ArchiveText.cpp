#include "src/Session/ArchiveText.h"

#include "kiv/text.h"
#include "src/Exception/BaseException.h"

#include <boost/archive/archive_exception.hpp>

#include <array>
#include <optional>
#include <string>

namespace LVSession {

namespace {

constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";

// The code points of the bytes 0x80 to 0x9F; the bytes from 0xA0 up are the code points of the
// same number.
constexpr std::array<char32_t, 32> windows_1252_high = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// A file of that code page: not UTF-8, yet no UTF-8 character beyond ASCII in it (a byte order
// mark is one) and no byte that the code page leaves undefined. In a file that holds both
// well-formed UTF-8 and bytes that are not, the UTF-8 is the text and the rest is damage: read as
// Windows-1252, every one of its letters and signs would turn into two or three others.
bool is_windows_1252_text(std::string_view bytes_A) noexcept {
  bool valid = true;
  for (std::size_t at = 0; at < bytes_A.size();) {
    const std::optional<kiv::utf8_character> character =
        kiv::decode_utf8_character(bytes_A.substr(at));
    if (character && character->length > 1)
      return false;
    const auto value = static_cast<unsigned char>(bytes_A[at]);
    if (value >= 0x80 && value < 0xA0 && windows_1252_high[value - 0x80] == value)
      return false;
    valid = valid && character.has_value();
    at += character ? character->length : 1;
  }
  return !valid;
}

// A file written in text mode on Windows has CR LF after its XML declaration, its first line.
bool has_windows_line_ends(std::string_view text_A) noexcept {
  const std::size_t line_end = text_A.find('\n');
  return line_end != std::string_view::npos && line_end > 0 && text_A[line_end - 1] == '\r';
}

std::string without_carriage_returns_before_line_feeds(std::string_view text_A) {
  std::string result;
  result.reserve(text_A.size());
  for (std::size_t i = 0; i < text_A.size(); ++i)
    if (text_A[i] != '\r' || i + 1 == text_A.size() || text_A[i + 1] != '\n')
      result += text_A[i];
  return result;
}

} // namespace

too_large_archive_error::too_large_archive_error()
    : not_an_archive_error("a file larger than " +
                           std::to_string(max_session_file_size / (1024 * 1024)) +
                           " MiB, the most a session file may hold") {}

std::string read_archive_bytes(std::istream& in_A) {
  std::string bytes;
  char buffer[1 << 16];
  while (in_A.read(buffer, sizeof buffer) || in_A.gcount() > 0) {
    bytes.append(buffer, static_cast<std::size_t>(in_A.gcount()));
    if (bytes.size() > max_session_file_size)
      throw too_large_archive_error();
  }
  if (in_A.bad())
    throw boost::archive::archive_exception(boost::archive::archive_exception::input_stream_error);
  return bytes;
}

std::string windows_1252_to_utf8(std::string_view bytes_A) {
  std::string text;
  text.reserve(bytes_A.size() + bytes_A.size() / 4);
  for (const char byte : bytes_A) {
    const auto value = static_cast<unsigned char>(byte);
    if (value < 0x80)
      text += byte;
    else if (value < 0xA0)
      kiv::append_utf8(text, windows_1252_high[value - 0x80]);
    else
      kiv::append_utf8(text, value);
  }
  return text;
}

std::string session_text_as_utf8(std::string bytes_A) {
  if (is_windows_1252_text(bytes_A))
    bytes_A = windows_1252_to_utf8(bytes_A);
  else if (bytes_A.starts_with(byte_order_mark))
    bytes_A.erase(0, byte_order_mark.size());
  if (has_windows_line_ends(bytes_A))
    bytes_A = without_carriage_returns_before_line_feeds(bytes_A);
  return bytes_A;
}

} // namespace LVSession
