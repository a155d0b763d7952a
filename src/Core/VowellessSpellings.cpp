/*
 * Tests spellings for vowels and for the few endings allowed without one, by comparing against the
 * shared vowelless_spellings list. The tail rule accepts a whole match with that list, the ending
 * rule looks for a longer text that closes with an entry.
 */
#include "src/Core/VowellessSpellings.h"

#include "src/Core/LetterModifier.h"

#include <algorithm>

namespace LVCore {

namespace {

bool ends_with_view(std::string_view ending_A, std::string_view text_A) noexcept {
  return text_A.size() > ending_A.size() && text_A.ends_with(ending_A);
}

bool is_vowelless_spelling(std::string_view text_A) noexcept {
  return std::find(vowelless_spellings.begin(), vowelless_spellings.end(), text_A) !=
         vowelless_spellings.end();
}

} // namespace

bool ends_with(const std::string& ending_A, const std::string& text_A) noexcept {
  return ends_with_view(ending_A, text_A);
}

bool has_no_vowel(const std::string& text_A) noexcept {
  return std::none_of(text_A.begin(), text_A.end(), is_vowel);
}

bool is_unacceptable_tail(const std::string& head_A, const std::string& tail_A) noexcept {
  if (head_A.empty() || tail_A.empty())
    return true;
  return has_no_vowel(tail_A) && !is_vowelless_spelling(tail_A);
}

// "ths" gives false, since it is longer than "s" and ends with it, but "s" alone gives true.
bool outside_vowelless_endings(const std::string& text_A) noexcept {
  return std::none_of(vowelless_spellings.begin(), vowelless_spellings.end(),
                      [&](std::string_view ending) { return ends_with_view(ending, text_A); });
}

} // namespace LVCore
