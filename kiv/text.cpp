#include "kiv/text.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <iterator>

namespace kiv {

std::optional<utf8_character> decode_utf8_character(std::string_view bytes_A) noexcept {
  if (bytes_A.empty())
    return std::nullopt;
  const auto byte = [&bytes_A](std::size_t at_A) -> unsigned {
    return at_A < bytes_A.size() ? static_cast<unsigned char>(bytes_A[at_A]) : 0u;
  };
  const unsigned lead = byte(0);
  if (lead < 0x80)
    return utf8_character{lead, 1};
  // The range of the second byte is narrowed where the lead byte alone would allow an overlong
  // form (E0, F0), a surrogate (ED) or a code point past U+10FFFF (F4); C0, C1 and F5 to FF
  // begin nothing.
  unsigned low = 0x80, high = 0xBF;
  std::size_t length = 0;
  char32_t code_point = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, code_point = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, code_point = lead & 0x0F;
    low = lead == 0xE0 ? 0xA0 : low, high = lead == 0xED ? 0x9F : high;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, code_point = lead & 0x07;
    low = lead == 0xF0 ? 0x90 : low, high = lead == 0xF4 ? 0x8F : high;
  } else {
    return std::nullopt;
  }
  for (std::size_t at = 1; at < length; ++at) {
    const unsigned next = byte(at);
    if (next < (at == 1 ? low : 0x80) || next > (at == 1 ? high : 0xBF))
      return std::nullopt;
    code_point = (code_point << 6) | (next & 0x3F);
  }
  return utf8_character{code_point, length};
}

bool is_valid_utf8(std::string_view bytes_A) noexcept {
  while (!bytes_A.empty()) {
    const std::optional<utf8_character> character = decode_utf8_character(bytes_A);
    if (!character)
      return false;
    bytes_A.remove_prefix(character->length);
  }
  return true;
}

void append_utf8(std::string& text_A, char32_t code_point_A) {
  if (code_point_A < 0x80) {
    text_A += static_cast<char>(code_point_A);
  } else if (code_point_A < 0x800) {
    text_A += static_cast<char>(0xC0 | (code_point_A >> 6));
    text_A += static_cast<char>(0x80 | (code_point_A & 0x3F));
  } else if (code_point_A < 0x10000) {
    text_A += static_cast<char>(0xE0 | (code_point_A >> 12));
    text_A += static_cast<char>(0x80 | ((code_point_A >> 6) & 0x3F));
    text_A += static_cast<char>(0x80 | (code_point_A & 0x3F));
  } else {
    text_A += static_cast<char>(0xF0 | (code_point_A >> 18));
    text_A += static_cast<char>(0x80 | ((code_point_A >> 12) & 0x3F));
    text_A += static_cast<char>(0x80 | ((code_point_A >> 6) & 0x3F));
    text_A += static_cast<char>(0x80 | (code_point_A & 0x3F));
  }
}

std::string code_point_name(char32_t code_point_A) {
  char name[12];
  std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(code_point_A));
  return name;
}

namespace {

bool is_direction_control(char32_t code_point_A) noexcept {
  return (code_point_A >= 0x202A && code_point_A <= 0x202E) ||
         (code_point_A >= 0x2066 && code_point_A <= 0x2069);
}

bool is_direction_mark(char32_t code_point_A) noexcept {
  return code_point_A == 0x061C || code_point_A == 0x200E || code_point_A == 0x200F;
}

} // namespace

std::optional<refused_character> refusal_of(char32_t code_point_A) noexcept {
  if (code_point_A < 0x20 || (code_point_A >= 0x7F && code_point_A <= 0x9F))
    return refused_character::control;
  if (is_direction_control(code_point_A))
    return refused_character::direction_control;
  if (code_point_A == 0xFFFE || code_point_A == 0xFFFF)
    return refused_character::noncharacter;
  if (code_point_A == 0x2028 || code_point_A == 0x2029)
    return refused_character::separator;
  return std::nullopt;
}

std::optional<text_fault> find_text_fault(std::string_view text_A,
                                          std::string_view tolerated_A) noexcept {
  for (std::size_t offset = 0; offset < text_A.size();) {
    const std::optional<utf8_character> character = decode_utf8_character(text_A.substr(offset));
    if (!character) {
      std::size_t end = offset + 1;
      while (end < text_A.size() && !decode_utf8_character(text_A.substr(end)))
        ++end;
      return text_fault{std::nullopt, 0, offset, end - offset};
    }
    const std::optional<refused_character> refused = refusal_of(character->code_point);
    if (refused && tolerated_A.find(text_A.substr(offset, character->length)) == tolerated_A.npos)
      return text_fault{refused, character->code_point, offset, character->length};
    offset += character->length;
  }
  return std::nullopt;
}

bool changes_text_direction(char32_t code_point_A) noexcept {
  return is_direction_control(code_point_A) || is_direction_mark(code_point_A);
}

namespace {

// text_A with each character that keeps_A refuses, and each byte that is not UTF-8, replaced by
// what replace_A answers for its bytes.
template <class Keeps>
std::string replace_where(std::string_view text_A, Keeps keeps_A,
                          const std::function<std::string(std::string_view)>& replace_A) {
  std::string result;
  result.reserve(text_A.size());
  while (!text_A.empty()) {
    const std::optional<utf8_character> character = decode_utf8_character(text_A);
    const std::string_view bytes = text_A.substr(0, character ? character->length : 1);
    if (character && keeps_A(character->code_point))
      result.append(bytes);
    else
      result += replace_A(bytes);
    text_A.remove_prefix(bytes.size());
  }
  return result;
}

} // namespace

std::string replace_refused(std::string_view text_A,
                            const std::function<std::string(std::string_view)>& replace_A) {
  return replace_where(
      text_A, [](char32_t code_point_A) { return !refusal_of(code_point_A); }, replace_A);
}

namespace {

struct code_point_range {
  char32_t first;
  char32_t last;
};

// The characters that a text may hold and no one sees: Unicode's format characters (general
// category Cf) and the other default-ignorable code points (Default_Ignorable_Code_Point: variation
// selectors, Hangul fillers, reserved code points kept for more of them), after the Unicode
// Character Database 15.0. One hides between letters ("a" U+2060 "b" shows as "ab"), or turns or
// marks what stands beside it. The joiners U+200C and U+200D are left out: some scripts need them
// to be drawn right. In order, none touching the next.
constexpr code_point_range unseen_characters[] = {
    {0x00AD, 0x00AD},   {0x034F, 0x034F},   {0x0600, 0x0605},   {0x061C, 0x061C},
    {0x06DD, 0x06DD},   {0x070F, 0x070F},   {0x0890, 0x0891},   {0x08E2, 0x08E2},
    {0x115F, 0x1160},   {0x17B4, 0x17B5},   {0x180B, 0x180F},   {0x200B, 0x200B},
    {0x200E, 0x200F},   {0x202A, 0x202E},   {0x2060, 0x206F},   {0x3164, 0x3164},
    {0xFE00, 0xFE0F},   {0xFEFF, 0xFEFF},   {0xFFA0, 0xFFA0},   {0xFFF0, 0xFFFB},
    {0x110BD, 0x110BD}, {0x110CD, 0x110CD}, {0x13430, 0x1343F}, {0x1BCA0, 0x1BCA3},
    {0x1D173, 0x1D17A}, {0xE0000, 0xE0FFF},
};

bool is_unseen(char32_t code_point_A) noexcept {
  const auto after = std::upper_bound(
      std::begin(unseen_characters), std::end(unseen_characters), code_point_A,
      [](char32_t value_A, const code_point_range& range_A) { return value_A < range_A.first; });
  return after != std::begin(unseen_characters) && code_point_A <= std::prev(after)->last;
}

} // namespace

std::string shown_text(std::string_view text_A) {
  const auto shown_as_it_is = [](char32_t code_point_A) {
    return !refusal_of(code_point_A) && !is_unseen(code_point_A) && code_point_A != '\\';
  };
  return replace_where(text_A, shown_as_it_is, [](std::string_view bytes_A) {
    if (bytes_A == "\\")
      return std::string("\\\\");
    std::string shown;
    for (const char byte : bytes_A) {
      char escaped[5];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", static_cast<unsigned char>(byte));
      shown += escaped;
    }
    return shown;
  });
}

namespace {

// At most this many bytes that are not UTF-8 are named: a few tell the user what to look for,
// and a long run of them would fill the box.
constexpr std::size_t named_bytes = 8;

} // namespace

std::string text_fault_words(const text_fault& fault_A, std::string_view text_A) {
  if (!fault_A.refused) {
    std::string text = "bytes that are not UTF-8 (";
    const std::string_view bytes = text_A.substr(fault_A.offset, fault_A.length);
    constexpr std::string_view digits = "0123456789ABCDEF";
    for (std::size_t i = 0; i < bytes.size() && i < named_bytes; ++i) {
      const auto byte = static_cast<unsigned char>(bytes[i]);
      if (i > 0)
        text += ' ';
      text += digits[byte >> 4];
      text += digits[byte & 0xF];
    }
    return text + (bytes.size() > named_bytes ? " ...)" : ")");
  }
  const char* what = "";
  switch (*fault_A.refused) {
  case refused_character::control: what = "a control character"; break;
  case refused_character::direction_control: what = "a text direction control"; break;
  case refused_character::noncharacter: what = "a noncharacter"; break;
  case refused_character::separator: what = "a line or paragraph separator"; break;
  }
  return std::string(what) + " (" + code_point_name(fault_A.code_point) + ")";
}

std::string within_sentence(std::string reason_A) {
  if (!reason_A.empty())
    reason_A[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(reason_A[0])));
  return reason_A;
}

} // namespace kiv
