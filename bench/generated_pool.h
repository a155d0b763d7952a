#pragma once

// A generated word pool for the benchmarks, so that they need no word list: made-up words of two
// to five syllables, each listed once, in a compatible pool order (by the length of their
// comparison forms).

#include "src/Core/Piece.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace lvbench {

inline std::vector<std::string> generated_words(std::size_t count_A) {
  const char* syllables[] = {
      "a",  "ab",   "ac", "ad",  "al", "an", "ar", "be", "bi", "bo", "ca",  "ce", "ci", "co", "de",
      "di", "do",   "er", "es",  "fa", "fi", "ga", "ge", "hy", "in", "ing", "is", "ke", "la", "le",
      "li", "lo",   "ly", "ma",  "me", "mi", "mo", "na", "ne", "ni", "no",  "ob", "on", "or", "pa",
      "pe", "pi",   "po", "pro", "ra", "re", "ri", "ro", "sa", "se", "si",  "so", "st", "ta", "te",
      "ti", "tion", "to", "tu",  "un", "ur", "va", "ve", "vi", "wa", "we",  "y"};
  std::mt19937 random(20240601);
  std::uniform_int_distribution<std::size_t> syllable(0, std::size(syllables) - 1);
  std::uniform_int_distribution<int> length(2, 5);
  std::set<std::string> unique;
  while (unique.size() < count_A) {
    std::string word;
    for (int count = length(random); count > 0; --count)
      word += syllables[syllable(random)];
    unique.insert(word);
  }
  std::vector<std::pair<std::size_t, std::string>> keyed;
  for (const std::string& word : unique)
    keyed.emplace_back(LVCore::make_piece_of_kind(word, LVCore::base_kind).comparison_form().size(),
                       word);
  std::stable_sort(keyed.begin(), keyed.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::string> words;
  for (auto& entry : keyed)
    words.push_back(std::move(entry.second));
  return words;
}

} // namespace lvbench
