#pragma once

#include <array>
#include <string>
#include <string_view>

namespace LVCore {

// The spellings an element may have without a vowel, in this order.
inline constexpr std::array<std::string_view, 3> vowelless_spellings{"s", "th", "ths"};

// True when text_A is strictly longer than ending_A and ends with it, byte for byte.
bool ends_with(const std::string& ending_A, const std::string& text_A) noexcept;

// True when no character of text_A is a vowel (a e i o u y); true for the empty text.
bool has_no_vowel(const std::string& text_A) noexcept;

// True when either text is empty, or when the tail has no vowel and is not a vowel-less
// spelling.
bool is_unacceptable_tail(const std::string& head_A, const std::string& tail_A) noexcept;

// False when text_A is longer than one of the vowel-less spellings and ends with it.
bool outside_vowelless_endings(const std::string& text_A) noexcept;

} // namespace LVCore
